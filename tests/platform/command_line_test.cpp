/*
 * Feeds argument lists to the parser and checks the two halves of its result, an error text and a
 * set of options. An empty error means the line was accepted, so the success tests assert that
 * first and only then dereference the numeric options. The failure test looks only for a fragment
 * of each message, which leaves the rest of the wording free to change.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace cw::platform {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    // The seed is joined to its flag with "=" while the other values are separate arguments, so
    // both spellings are covered. --headless has to be present, because --autoplay is refused
    // without it.
    auto r = ParseCommandLine({"--headless", "--seconds", "3600", "--data-dir", "/tmp/x", "--seed=7",
                               "--content", "c.json", "--offline", "--autoplay", "--away", "90.5"});
    // ASSERT rather than EXPECT: after a failed parse the dereferences below could read empty
    // options.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.seconds, 3600);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.contentFile, "c.json");
    EXPECT_TRUE(r.options.offline && r.options.autoplay);
    EXPECT_EQ(*r.options.awaySeconds, 90.5);
}

TEST(CommandLineTest, RejectsBadLinesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--headless", "--seconds", "abc"}, "not \"abc\""},
        {{"--headless", "--seconds", "-5"}, "from 0 to"},
        {{"--headless", "--seconds", "inf"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless"}, "--headless needs --seconds"},
        {{"--autoplay"}, "--autoplay runs only with --headless"},
        {{"--help=yes"}, "takes no value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--headless", "--seconds", "1e300"}, "from 0 to 1000000"},
        {{"--headless", "--seconds", "1000000.5"}, "from 0 to 1000000"},
        {{"--headless", "--seconds", "0x10"}, "not \"0x10\""},
        {{"--headless", "--seconds", "1e3"}, "not \"1e3\""},
        {{"--headless", "--seconds", " 5"}, "not \" 5\""},
        {{"--headless", "--seconds", "5."}, "not \"5.\""},
        {{"--headless", "--seconds", "nan"}, "not \"nan\""},
        {{"--away", "9e11"}, "--away needs a number of seconds from 0 to 3153600000"},
        {{"--away", "1.7e308"}, "--away"},
        {{"--away", "3153600001"}, "--away"},
        {{"--away", "99999999999999999999999999999999999"}, "--away"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", " 7"}, "--seed"},
    };
    // A case passes when its fragment occurs anywhere in the error. An accepted line leaves the
    // error empty, so find returns npos and the case fails.
    for (auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]=" << c.args[0] << " error=" << r.error;
    }
}

// Both limits are inclusive: 1000000 is taken here, while 1000000.5 is refused above. The seed is
// 2^64 - 1, the largest 64-bit unsigned value, and one more is refused.
TEST(CommandLineTest, NumbersAtTheEndsOfTheirRangesAreTaken) {
    auto r = ParseCommandLine(
        {"--headless", "--seconds", "1000000", "--away", "3153600000", "--seed", "18446744073709551615"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.seconds, 1000000);
    EXPECT_EQ(*r.options.awaySeconds, 3153600000.0);
    EXPECT_EQ(*r.options.seed, 18446744073709551615ull);
    // Zero is a real value, not a missing one, and --away takes fractions of a second.
    r = ParseCommandLine({"--headless", "--seconds", "0", "--away", "0.5"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.seconds, 0);
    EXPECT_EQ(*r.options.awaySeconds, 0.5);
}

TEST(CommandLineTest, HelpListsTheFlags) {
    // The help is searched as plain text, so a flag dropped from it is reported by name.
    auto help = CommandLineHelp("cluckwerk");
    for (const char* f : {"--help", "--version", "--data-dir", "--content", "--headless", "--seconds",
                          "--seed", "--screenshot", "--offline", "--autoplay", "--away", "--print-economy"})
        EXPECT_NE(help.find(f), std::string::npos) << f;
}

}  // namespace
}  // namespace cw::platform

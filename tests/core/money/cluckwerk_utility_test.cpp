/*
 * Pins the number, enum and scrolling helpers of CluckwerkUtility to fixed results. The number
 * helpers are called directly with literal inputs. The enum draw runs through the shared
 * Random::Global(), which its test first seeds and then scripts, so both halves are repeatable.
 * The scrolling case builds a canvas, view, content and row in a local Engine and checks where the
 * content ends up.
 */
#include "core/money/cluckwerk_utility.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace cw {

enum class TestColour { RED, GREEN, BLUE };
// RandomEnumValue's range has to come from this count, since C++ cannot list enumerators, so it
// must change along with TestColour. A specialization must sit in a namespace enclosing its
// primary template, so it cannot move into the unnamed namespace below.
template <>
inline constexpr int kEnumValueCount<TestColour> = 3;

namespace {

TEST(CluckwerkUtility, RoundAndFloorToDecimals) {
    // 1.25 is exact in binary, so this is a true tie between 1.2 and 1.3.
    EXPECT_FLOAT_EQ(CluckwerkUtility::Round(1.25f, 1), 1.2f);  // half to even
    EXPECT_FLOAT_EQ(CluckwerkUtility::Round(1.35f, 1), 1.4f);
    EXPECT_FLOAT_EQ(CluckwerkUtility::Round(2.5f, 0), 2.0f);
    EXPECT_FLOAT_EQ(CluckwerkUtility::Round(3.14159f, 2), 3.14f);
    EXPECT_FLOAT_EQ(CluckwerkUtility::Floor(3.999f, 2), 3.99f);
    // Floor goes towards minus infinity: -1.01 scales to -10.1 and drops to -11, where truncation
    // would give -1.0.
    EXPECT_FLOAT_EQ(CluckwerkUtility::Floor(-1.01f, 1), -1.1f);
}

TEST(CluckwerkUtility, TidyUpLastDigitsClearsDigits) {
    EXPECT_EQ(CluckwerkUtility::TidyUpLastDigits(12345.0f, 2), 12300.0f);
    // The cleared digits are dropped, not rounded: 999 becomes 0 rather than 1000.
    EXPECT_EQ(CluckwerkUtility::TidyUpLastDigits(999.0f, 3), 0.0f);
    EXPECT_EQ(CluckwerkUtility::TidyUpLastDigits(57.0f, 0), 57.0f);
}

TEST(CluckwerkUtility, TidyUpKeepsTheLeadingDigits) {
    struct Case {
        float in;
        // True keeps two leading digits, false keeps one: 25 stays 25 or becomes 20.
        bool second;
        // True rounds to the nearest kept digit with ties to even (125 is 12.5 tens, so 120);
        // false cuts the rest off, so 8260 gives 8200 instead of 8300.
        bool nearest;
        float out;
    };
    const Case cases[] = {
        {12345, true, true, 12000},
        {8260, true, true, 8300},
        {125, true, true, 120},
        {135, true, true, 140},
        {25, true, true, 25},
        {150, true, true, 150},
        {25, false, true, 20},
        {150, false, true, 200},
        {98765, false, true, 100000},
        {9, true, true, 9},
        {0, true, true, 0},
        {-500, true, true, -500},
        {3e9f, true, true, 3e9f},
        {99.5f, true, true, 100},
        {8260, true, false, 8200},
        {79999, false, false, 70000},
        {100000000.0f, true, true, 100000000.0f},
        {1234567890.0f, true, true, 1200000000.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CluckwerkUtility::TidyUpLastDigits(c.in, c.second, c.nearest), c.out)
            << c.in << " " << c.second << " " << c.nearest;
}

TEST(CluckwerkUtility, DecimalNumbers) {
    EXPECT_TRUE(CluckwerkUtility::IsDecimalNumber(1.5f));
    EXPECT_TRUE(CluckwerkUtility::IsDecimalNumber(-0.25f));
    EXPECT_FALSE(CluckwerkUtility::IsDecimalNumber(3.0f));
    EXPECT_FALSE(CluckwerkUtility::IsDecimalNumber(-2e9f));
}

TEST(CluckwerkUtility, RandomEnumValueDrawsEveryValue) {
    Random::Global().Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = static_cast<int>(CluckwerkUtility::RandomEnumValue<TestColour>());
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The scripted 2 replaces the random draw, tying the integer to the enumerator with that
    // value.
    Random::Global().ScriptInts({2});
    EXPECT_EQ(CluckwerkUtility::RandomEnumValue<TestColour>(), TestColour::BLUE);
}

TEST(CluckwerkUtility, SnapToBringsTheRowToTheTop) {
    Engine engine;
    GameObject* canvasObj = engine.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    EnsureRect(*canvasObj);
    GameObject* view = engine.CreateObject("Scroll", canvasObj);
    RectTransform* viewRect = EnsureRect(*view);
    viewRect->sizeDelta = {400, 600};
    GameObject* content = engine.CreateObject("Content", view);
    RectTransform* contentRect = EnsureRect(*content);
    // With anchor and pivot both at the top, an anchoredPosition.y of 0 lines the content's top up
    // with the view's, and a positive y scrolls it up.
    contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {400, 2000};
    GameObject* row = engine.CreateObject("Row5", content);
    RectTransform* rowRect = EnsureRect(*row);
    rowRect->anchorMin = rowRect->anchorMax = {0.5f, 1};
    rowRect->pivot = {0.5f, 0};  // bottom edge at its position
    rowRect->sizeDelta = {400, 100};
    // The bottom edge lies at -500 and the row is 100 high, so its top is at -400 and the content
    // must rise by 400.
    rowRect->anchoredPosition = {0, -500};  // rows 0-4 above it
    CluckwerkUtility::SnapTo(rowRect, viewRect, contentRect, 0);
    // The row's top edge now meets the top of the view.
    EXPECT_NEAR(contentRect->anchoredPosition.y, 400, 1e-3);
    Rect r = rowRect->WorldRect(), v = viewRect->WorldRect();
    EXPECT_NEAR(r.y + r.height, v.y + v.height, 1e-3);
    CluckwerkUtility::SnapTo(nullptr, viewRect, contentRect, 0);  // ignored
}

}  // namespace
}  // namespace cw

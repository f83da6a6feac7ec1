/*
 * Drives the banner that tells the player saving has failed, through reports made to SaveStatus.
 * The test reports a failure or a success, runs a frame, then reads whether the banner shows and
 * with what text. SaveStatus outlives a single test, so the fixture resets it both before and
 * after.
 */
#include "ui/hud/save_failure_banner.h"

#include "core/save/save_status.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/headless.h"

namespace cw::test {
namespace {

class SaveFailureBannerTest : public HeadlessTest {
protected:
    SaveFailureBannerTest() {
        SaveStatus::Reset();
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {540, 960};
        EnsureRect(*canvas);
        banner = SaveFailureBanner::Create(canvas);
        Frame();
    }
    ~SaveFailureBannerTest() override { SaveStatus::Reset(); }

    GameObject* canvas = nullptr;
    SaveFailureBanner* banner = nullptr;
};

TEST_F(SaveFailureBannerTest, ShowsOncePerFailureWithTheReasonAndGoesWhenSavingWorks) {
    EXPECT_FALSE(banner->showing());
    SaveStatus::ReportFailed("/data/cluckwerk", "No space left on device");
    Frame();
    ASSERT_TRUE(banner->showing());
    EXPECT_EQ(banner->message->text, "Your progress can't be saved: No space left on device");

    // The player closes it with OK; the timed saves that keep failing do not bring it back.
    banner->panel->FindChild("OK")->GetComponent<Button>()->onClick.Invoke();
    // No frame runs between the click and this check: OK hides the banner at once.
    EXPECT_FALSE(banner->showing());
    // Four more failures, each followed by 30 frames of 1/60 s, make 2 s in which the banner has
    // to stay hidden.
    for (int i = 0; i < 4; ++i) {
        SaveStatus::ReportFailed("/data/cluckwerk", "No space left on device");
        Frames(30);
    }
    EXPECT_FALSE(banner->showing());

    // Saving works again, then fails anew: the player hears of it again.
    SaveStatus::ReportSaved("/data/cluckwerk");
    // This frame lets the banner notice the success before the next failure is reported.
    Frame();
    SaveStatus::ReportFailed("/data/cluckwerk", "Read-only file system");
    Frame();
    ASSERT_TRUE(banner->showing());
    EXPECT_EQ(banner->message->text, "Your progress can't be saved: Read-only file system");
    SaveStatus::ReportSaved("/data/cluckwerk");
    Frame();
    EXPECT_FALSE(banner->showing());  // gone by itself
}

}  // namespace
}  // namespace cw::test

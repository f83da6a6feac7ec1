// Renders the play view off-screen at the moments a new player meets: a new game, the
// first chicken, a growing pile, after the sale and the return after an absence.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "farm/autoplay/autoplayer.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_fixture.h"
#include "farm/shop/select_egg_dialog.h"
#include "platform/sdl/window.h"

namespace cw::test {

class PlayScreens : public PlayTest {
protected:
    static constexpr float kNestXs[3] = {-3.f, 0.f, 3.f};
    PlayScreens() {
        Input::Reset();
        Screen::SetSize(540, 960);
        FontMetrics::Set(nullptr);
        WorldView::Set(nullptr);
    }
    ~PlayScreens() override {
        if (image) SDL_FreeSurface(image);
    }
    bool Shoot(const std::string& name) {
        if (image) SDL_FreeSurface(image);
        image = nullptr;
        const std::string dir = std::string(CW_BINARY_DIR) + "/test_output";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        platform::WindowOptions o;
        o.audio = false;
        if (!platform::RenderScreenshot(engine, path, o)) return false;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return false;
        image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return image != nullptr;
    }
    // Mean brightness of a box (bottom-left origin, in the picture's pixels).
    double Brightness(int x0, int y0, int w, int h) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y0 + h; y += 2)
            for (int x = x0; x < x0 + w; x += 2, ++n) {
                auto* p =
                    static_cast<const uint8_t*>(image->pixels) + (image->h - 1 - y) * image->pitch + x * 4;
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / n : 0;
    }
    SDL_Surface* image = nullptr;
};

TEST_F(PlayScreens, TheFirstMinutesOfAFarm) {
    GameController* gc = Play();
    Advance(1.5);
    ASSERT_TRUE(Shoot("play-new-game.png"));
    const double floorEmpty = Brightness(60, 150, 420, 60);

    gc->slotIndex = 4;
    gc->OnSpawnChickItem(0, 0, 4);
    Advance(4);
    ASSERT_TRUE(Shoot("play-first-chicken.png"));

    gc->gameState->softMoneyAmount.amount += 2000;
    for (int i : {0, 1, 2, 3, 5}) {
        gc->slotIndex = i;
        gc->OnSpawnChickItem(i % 3, 0, i);
    }
    Advance(5);
    for (int i = 0; i < 60; ++i) Lay(0, i % 3, i == 30, {-3.5f + (i % 12) * 0.6f, 1.f + (i / 12) * 0.5f, 0});
    Advance(4);
    ASSERT_TRUE(Shoot("play-eggs-piling.png"));
    const double floorFull = Brightness(60, 150, 420, 60);
    EXPECT_NE(floorFull, floorEmpty);

    PlayView::OnCollectPilePressed();
    Advance(1.5);
    ASSERT_TRUE(Shoot("play-after-selling.png"));
    EXPECT_EQ(EggPile::Count(), 0);

    Autoplayer::SimulateAway(engine, 2 * 3600);
    Advance(0.5);
    ASSERT_TRUE(OfflineEarningsDialog::IsOpen());
    ASSERT_TRUE(Shoot("play-offline-earnings.png"));
    // The dialog darkens the farm around its box.
    EXPECT_LT(Brightness(10, 860, 40, 40), 120);
}

// A returning player sees at a glance which chickens sleep and which are stressed, and a
// pile of a few hundred eggs heaps up instead of lying one egg thick.
TEST_F(PlayScreens, SleepersStressAndAHeapedPile) {
    GameController* gc = Play();
    Advance(0.5);
    Nest(4)->OnPlusButtonPressed();
    Advance(0.5);
    ASSERT_TRUE(SelectEggDialog::IsOpen());
    ASSERT_TRUE(Shoot("play-chicken-shop.png"));
    SelectEggDialog::Hide();
    Advance(0.5);
    gc->gameState->softMoneyAmount.amount += 5000;
    for (int i = 0; i < 9; ++i) {
        gc->slotIndex = i;
        gc->OnSpawnChickItem(i % 3, 0, i);
    }
    Advance(6);
    for (int i : {0, 4, 8}) Nest(i)->SetSleeping(true);
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 10; ++i) Lay(0, i % 3, false, {kNestXs[i % 3] + 0.1f * (i % 4), -2.f, 0});
        Advance(0.25);
    }
    for (int i : {2, 6}) {
        Nest(i)->ResetLastTapTime();
        Nest(i)->slot->item()->state.stressProgress = 0.85f;
    }
    Advance(1.2);
    ASSERT_TRUE(Shoot("play-sleep-stress-heap.png"));
    for (int i : {0, 4, 8}) EXPECT_EQ(Nest(i)->currentSprite->sleepLook(), 1.f);

    View()->SetUpgradesViewVisible(true);
    Advance(0.5);
    ASSERT_TRUE(Shoot("play-upgrades-view.png"));
    // The card's header says the nest's level.
    GameObject* level = Nest(0)->upgradeControls->FindChild("HeaderLevel/Text");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<Text>()->text, Str("Level ", Nest(0)->slot->upgradeLevel));
}

}  // namespace cw::test

/*
 * Starts a game session and listens to its audio object. One test publishes a sound event and
 * reads back the name last played; the other walks the item database and looks up every clip its
 * audio events name. Both load the sound library before play starts.
 */
#include "effects/game_audio.h"

#include "app/game_install.h"
#include "core/game/game_events.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/events.h"
#include "platform/sdl/window.h"
#include "session/session_fixture.h"

namespace cw::test {

class GameAudioTest : public SessionTest {};

TEST_F(GameAudioTest, GameSoundEventsPlayTheirClipsAndTheMusicLoops) {
    ASSERT_GT(platform::LoadSoundLibrary(), 0);
    InstallGame();
    ASSERT_NE(StartPlay(), nullptr);
    Frame();
    GameAudio* audio = GameAudio::Instance;
    ASSERT_NE(audio, nullptr);
    GameObject* music = audio->gameObject().FindChild("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(music->GetComponent<AudioSource>()->loop);

    Publish(SoundRequested{"chicken_tap"});  // what a tapped chicken asks for
    EXPECT_EQ(audio->lastPlayed(), "chicken_tap");
    // An unknown name only logs a warning; the last played name stays at the earlier one.
    audio->PlayEvent("no_such_event");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound event named no_such_event"));
    EXPECT_EQ(audio->lastPlayed(), "chicken_tap");
}

TEST_F(GameAudioTest, EveryEventInTheContentNamesASynthesisedClip) {
    ASSERT_GT(platform::LoadSoundLibrary(), 0);
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    for (const auto& e : gc->itemDatabase->audioEvents)
        for (const auto& clip : e.clips)
            EXPECT_TRUE(AudioClipLibrary::Global().Has(clip)) << e.name << " -> " << clip;
}

}  // namespace cw::test

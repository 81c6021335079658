/*
 * Drives music, one-shot sounds and video through simulated time and checks the state they report.
 * Step and RunFor move the clock in steps of 0.25 s, so the expected clips, volumes and positions
 * follow from the seconds run so far. Two tests set the time scale to zero halfway, which must
 * stop neither fades nor playback.
 */
#include <gtest/gtest.h>

#include "engine/media/Audio.hpp"
#include "engine/media/MediaStatus.hpp"
#include "engine/media/VideoPlayer.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class MediaTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Clips are given as name and length in seconds; the tests below count on home-a giving
        // way to home-b after 2 s.
        Audio::AddPlaylist({"Home", {{"home-a", 2}, {"home-b", 3}}});
        Audio::AddPlaylist({"Main", {{"main-a", 10}}});
    }
};

TEST_F(MediaTest, PlaylistSwitchFadesOutAndInOnUnscaledTime) {
    EXPECT_FALSE(Audio::PlayPlaylist("Nowhere"));
    ASSERT_TRUE(Audio::PlayPlaylist("Home", 1, 0));
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 1);
    RunFor(2, 0.25f);
    EXPECT_EQ(Audio::CurrentClip(), "home-b") << "the first clip lasted 2 s";

    SetTimeScale(0);  // a paused game keeps its fades going
    ASSERT_TRUE(Audio::PlayPlaylist("Main", 1, 2));
    // The times count from the switch. With a fade of 2 s the old playlist goes out in 1 s and the
    // new one comes in over 2 s, so at 1.5 s Main stands at 0.5 / 2 = 0.25.
    const struct {
        double at;
        const char* playlist;
        float volume;
    } points[] = {{0.25, "Home", 0.75f}, {0.5, "Home", 0.5f}, {1.0, "Main", 0},
                  {1.5, "Main", 0.25f},  {3.0, "Main", 1},    {4.0, "Main", 1}};
    double elapsed = 0;
    for (auto& p : points) {
        RunFor(p.at - elapsed, 0.25f);
        elapsed = p.at;
        SCOPED_TRACE(p.at);
        EXPECT_EQ(Audio::CurrentPlaylist(), p.playlist);
        EXPECT_NEAR(Audio::MusicVolume(), p.volume, 1e-5);
    }
    EXPECT_EQ(Audio::CurrentClip(), "main-a");

    Audio::FadePlaylistVolume(0, 0.5f);
    Audio::SetBusVolume(Audio::MUSIC_BUS, 0.5f);
    RunFor(0.25, 0.25f);
    // Halfway through the fade the playlist is at 0.5, and the bus halves that to 0.25. The mute
    // below then gives zero at once, without waiting for the fade.
    EXPECT_NEAR(Audio::MusicVolume(), 0.25f, 1e-5);
    Audio::SetPlaylistMute(true);
    EXPECT_EQ(Audio::MusicVolume(), 0);
    EXPECT_NE(MediaStatusLines().front().find("(muted)"), std::string::npos);
}

// Replacing the playing playlist with a shorter one must not leave the clip index past its end.
TEST_F(MediaTest, ReplacingThePlayingPlaylistKeepsTheClipInRange) {
    ASSERT_TRUE(Audio::PlayPlaylist("Home", 0, 0));
    RunFor(2.5, 0.25f);
    ASSERT_EQ(Audio::CurrentClip(), "home-b");
    // The second clip was playing, and the new list has only one.
    Audio::AddPlaylist({"Home", {{"home-c", 1}}});
    EXPECT_EQ(Audio::CurrentClip(), "home-c");
    // Longer than the single clip of 1 s, so the playlist has to come round to it again.
    RunFor(1.5, 0.25f);
    EXPECT_EQ(Audio::CurrentClip(), "home-c");
    // An empty playlist stays current but has no clip, and time must still run on over it.
    Audio::AddPlaylist({"Home", {}});
    EXPECT_EQ(Audio::CurrentClip(), "");
    RunFor(1, 0.25f);
    EXPECT_EQ(Audio::CurrentPlaylist(), "Home");
}

TEST_F(MediaTest, OneShotsAreKeptWithTheirBusState) {
    Audio::SetBusMute(Audio::SE_BUS, true);
    Audio::PlayOneShot("click", 0.5f, 1.2f);
    Audio::SetBusMute(Audio::SE_BUS, false);
    // With the click before them these make one sound more than the limit, so the click is the one
    // dropped.
    for (int i = 0; i < Audio::RECENT_LIMIT; ++i) Audio::PlayOneShot("hit");
    ASSERT_EQ(static_cast<int>(Audio::RecentSounds().size()), Audio::RECENT_LIMIT);
    EXPECT_EQ(Audio::RecentSounds().front().name, "hit") << "the oldest went out";
    Audio::ClearRecentSounds();
    Audio::SetBusMute(Audio::SE_BUS, true);
    Audio::PlayOneShot("click", 0.5f, 1.2f);
    const PlayedSound& s = Audio::RecentSounds().back();
    EXPECT_EQ(s.volume, 0.5f);
    EXPECT_EQ(s.pitch, 1.2f);
    // A muted bus does not keep the sound off the list; it is only marked as not audible.
    EXPECT_FALSE(s.audible);
    float v = 0;
    EXPECT_FALSE(Audio::GetMixerFloat("MasterVolume", v));
    Audio::SetMixerFloat("MasterVolume", -80);
    EXPECT_TRUE(Audio::GetMixerFloat("MasterVolume", v));
    EXPECT_EQ(v, -80);
}

TEST_F(MediaTest, VideoPlaysForItsLengthAndStops) {
    auto* go = GameObject::Create("Splash");
    // Kept inactive until the clip and the play-on-awake flag are set, so that activation finds
    // the final settings.
    go->SetActive(false);
    auto* video = go->AddComponent<VideoPlayer>();
    video->SetClip("logo", 2.5);
    video->SetPlayOnAwake(false);
    video->SetTargetTexture(std::make_shared<RenderTexture>(RenderTexture{"logo-rt", 1280, 720}));
    go->SetActive(true);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->Length(), 2.5);
    int ends = 0;
    auto endListener = video->loopPointReached.AddListener([&](VideoPlayer&) { ++ends; });
    video->Play();
    SetTimeScale(0);
    RunFor(1, 0.25f);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_DOUBLE_EQ(video->Time(), 1);
    EXPECT_EQ(VideoPlayer::StatusLines(), (std::vector<std::string>{"video: logo 1.0/2.5 s"}));
    // This makes 3 s in all, past the clip's 2.5 s, so it ends once and stops.
    RunFor(2, 0.25f);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(ends, 1);
    video->SetLooping(true);
    video->Play();
    RunFor(3, 0.25f);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(ends, 2) << "played again from the start and looped once";
    // 3 s of a looping 2.5 s clip leave 0.5 s of the second round.
    EXPECT_DOUBLE_EQ(video->Time(), 0.5);
    video->Stop();
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->Time(), 0);
    video->TargetTexture()->Release();
    EXPECT_FALSE(video->TargetTexture()->created);
}

}  // namespace

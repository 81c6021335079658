/*
 * Keeps the state of a music player, its buses and one-shot sounds without producing any sound.
 * The static Audio functions share one AudioSystem, created on first use, which registers itself
 * with the engine for frame updates. Asking for a playlist while another plays only records it as
 * pending and begins a fade-out; OnUpdate makes the switch when that fade ends, and otherwise
 * moves the clip time and index on. Playlists are looked up by name each time, so no pointer to
 * one is kept between frames.
 */
#include "engine/media/Audio.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

struct Bus {
    float volume = 1;
    bool mute = false;
};

// A linear fade of one value on unscaled time.
struct Fade {
    // The defaults describe a finished fade with value 1, so assigning an empty Fade restores full
    // volume.
    float from = 1, to = 1, seconds = 0, elapsed = 0;
    bool active = false;
    void Start(float current, float target, float duration) {
        from = current;
        to = target;
        seconds = duration;
        elapsed = 0;
        active = true;
    }
    float Value() const {
        // A duration of zero gives the target at once and so avoids the division. From 1 to 0 over
        // 0.5 seconds, the value after 0.25 seconds is 0.5.
        return !active || seconds <= 0 || elapsed >= seconds ? to : from + (to - from) * (elapsed / seconds);
    }
    // Returns true on the frame the fade ends.
    bool Advance(float dt) {
        if (!active) return false;
        elapsed += dt;
        // A fade of zero seconds passes this test and still reports its end, which a pending
        // playlist needs in order to start.
        if (seconds > 0 && elapsed < seconds) return false;
        active = false;
        return true;
    }
};

class AudioSystem final : public FrameSystem {
public:
    AudioSystem() {
        Engine::AddSystem(this);
        ResetRegistry::Add("Audio", [] { Audio::Reset(); });
    }
    void OnUpdate() override;
    // A frame in which only the playing clip moves on can be skipped; its time is counted alike.
    void BoundDue(DueBounds& bounds) const override {
        // A running fade changes the volume over time and its end may start a playlist, so no
        // frame can be left out.
        if (playlistFade.active || switchFade.active) {
            bounds.everyFrame = true;
        } else if (const AudioClip* clip = PlayingClip(); clip && clip->length > 0) {
            // The clip time counts in floats: well before its end, ask every frame.
            double at = DueBounds::Early(Time::UnscaledTime(), clip->length - clipTime, 1) - 1e-3;
            // Taking the minimum keeps an earlier time that is already in the bounds.
            bounds.unscaled = std::min(bounds.unscaled, at);
        }
    }
    void OnSkippedFrame() override {
        // Fades are not advanced here because BoundDue asks for every frame while one is active.
        if (PlayingClip()) clipTime += Time::UnscaledDeltaTime();
    }
    const AudioClip* PlayingClip() const;

    std::map<std::string, Bus> buses;
    std::vector<MusicPlaylist> playlists;
    std::string current;  // playing playlist, empty when none
    std::string pending;  // playlist waiting for the fade-out to end
    float pendingFadeIn = 0;
    // Must stay below the clip count of the current playlist while that list has clips, since it
    // is used unchecked as an index; StartPlaylist and AddPlaylist set it back to 0 for this.
    int clipIndex = 0;
    float clipTime = 0;
    Fade switchFade;
    Fade playlistFade{1, 1, 0, 0, false};
    bool playlistMuted = false;
    std::vector<PlayedSound> recent;
    std::map<std::string, float> mixer;
};

AudioSystem& S() {
    static AudioSystem s;
    return s;
}

void StartPlaylist(const std::string& name, float fadeIn) {
    auto& s = S();
    s.current = name;
    s.clipIndex = 0;
    s.clipTime = 0;
    s.switchFade.Start(0, 1, fadeIn);
}

}  // namespace

const AudioClip* AudioSystem::PlayingClip() const {
    if (current.empty()) return nullptr;
    const MusicPlaylist* list = Audio::FindPlaylist(current);
    if (!list || list->clips.empty()) return nullptr;
    return &list->clips[static_cast<std::size_t>(clipIndex)];
}

void AudioSystem::OnUpdate() {
    float dt = Time::UnscaledDeltaTime();
    playlistFade.Advance(dt);
    // Advance also returns true when a fade-in ends; pending is empty then, so nothing is
    // switched.
    if (switchFade.Advance(dt) && !pending.empty()) {
        std::string next = std::move(pending);
        // A moved-from string has no guaranteed content, and a name left here would trigger
        // another switch.
        pending.clear();
        StartPlaylist(next, pendingFadeIn);
    }
    if (current.empty()) return;
    const MusicPlaylist* list = Audio::FindPlaylist(current);
    if (!list || list->clips.empty()) return;
    clipTime += dt;
    const AudioClip& clip = list->clips[static_cast<std::size_t>(clipIndex)];
    if (clip.length > 0 && clipTime >= clip.length) {
        // The overshoot is carried over: if a 3 second clip has reached 3.1, the next clip begins
        // at 0.1. The modulo below leads from the last clip back to the first.
        clipTime -= clip.length;
        clipIndex = (clipIndex + 1) % static_cast<int>(list->clips.size());
    }
}

// Indexing the map inserts a missing bus with its defaults, so even a query adds an entry.
float Audio::BusVolume(const std::string& bus) { return S().buses[bus].volume; }
void Audio::SetBusVolume(const std::string& bus, float volume) {
    S().buses[bus].volume = std::clamp(volume, 0.0f, 1.0f);
}
bool Audio::IsBusMuted(const std::string& bus) { return S().buses[bus].mute; }
void Audio::SetBusMute(const std::string& bus, bool mute) { S().buses[bus].mute = mute; }

void Audio::AddPlaylist(MusicPlaylist playlist) {
    auto& lists = S().playlists;
    for (auto& p : lists)
        if (p.name == playlist.name) {
            // The replacement keeps its place in the list. If it is the one playing, it goes on at
            // the same clip index and time as long as that index still exists.
            p = std::move(playlist);
            // The playing list may have shrunk under its clip index.
            if (S().current == p.name && S().clipIndex >= static_cast<int>(p.clips.size())) {
                S().clipIndex = 0;
                S().clipTime = 0;
            }
            return;
        }
    lists.push_back(std::move(playlist));
}

// The pointer refers into the playlists vector, so do not hold it across AddPlaylist or Reset.
const MusicPlaylist* Audio::FindPlaylist(const std::string& name) {
    for (auto& p : S().playlists)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> Audio::PlaylistNames() {
    std::vector<std::string> out;
    for (auto& p : S().playlists) out.push_back(p.name);
    return out;
}

bool Audio::PlayPlaylist(const std::string& name, float fadeOut, float fadeIn) {
    auto& s = S();
    if (!FindPlaylist(name)) return false;
    if (s.pending.empty() && s.current == name) return true;
    if (s.current.empty()) {
        StartPlaylist(name, fadeIn);
        return true;
    }
    s.pending = name;
    s.pendingFadeIn = fadeIn;
    // The present value is read before Start overwrites the fade, so interrupting a fade-in at 0.4
    // fades down from 0.4 without a jump. The old playlist stays current until OnUpdate sees the
    // end.
    s.switchFade.Start(s.switchFade.Value(), 0, fadeOut);
    return true;
}

void Audio::StopMusic() {
    auto& s = S();
    s.current.clear();
    s.pending.clear();
    // Clip index and time may keep old values here because StartPlaylist sets both again.
    s.switchFade = {};
}

const std::string& Audio::CurrentPlaylist() { return S().current; }

std::string Audio::CurrentClip() {
    auto& s = S();
    const MusicPlaylist* list = s.current.empty() ? nullptr : FindPlaylist(s.current);
    if (!list || list->clips.empty()) return {};
    return list->clips[static_cast<std::size_t>(s.clipIndex)].name;
}

float Audio::PlaylistVolume() { return S().playlistFade.Value(); }
void Audio::FadePlaylistVolume(float target, float seconds) {
    S().playlistFade.Start(PlaylistVolume(), target, seconds);
}
bool Audio::IsPlaylistMuted() { return S().playlistMuted; }
void Audio::SetPlaylistMute(bool mute) { S().playlistMuted = mute; }

float Audio::MusicVolume() {
    auto& s = S();
    if (s.current.empty() || s.playlistMuted || IsBusMuted(MUSIC_BUS)) return 0;
    // The factors multiply: a bus at 0.8, playlists at 0.5 and a switch fade at 0.5 give 0.2.
    return BusVolume(MUSIC_BUS) * PlaylistVolume() * s.switchFade.Value();
}

void Audio::PlayOneShot(const std::string& name, float volume, float pitch, const std::string& bus) {
    auto& r = S().recent;
    // Whether the sound is audible is settled now; muting or unmuting the bus later does not alter
    // the entry.
    r.push_back({name, bus, volume, pitch, !IsBusMuted(bus), Time::UnscaledTime()});
    if (static_cast<int>(r.size()) > RECENT_LIMIT) r.erase(r.begin());
}

const std::vector<PlayedSound>& Audio::RecentSounds() { return S().recent; }
void Audio::ClearRecentSounds() { S().recent.clear(); }

void Audio::SetMixerFloat(const std::string& parameter, float value) { S().mixer[parameter] = value; }
// On false, the caller's value is left untouched.
bool Audio::GetMixerFloat(const std::string& parameter, float& value) {
    auto it = S().mixer.find(parameter);
    if (it == S().mixer.end()) return false;
    value = it->second;
    return true;
}

std::vector<std::string> Audio::StatusLines() {
    auto& s = S();
    std::vector<std::string> out;
    char buf[64];
    if (!s.current.empty()) {
        std::snprintf(buf, sizeof buf, "%.2f", MusicVolume());
        out.push_back("music: " + s.current + " / " + CurrentClip() + " volume " + buf +
                      (s.playlistMuted ? " (muted)" : ""));
    }
    if (!s.pending.empty()) out.push_back("music next: " + s.pending);
    for (auto& [name, bus] : s.buses)
        if (bus.mute) out.push_back("bus " + name + " muted");
    if (!s.recent.empty()) {
        const PlayedSound& last = s.recent.back();
        out.push_back("sound: " + last.name + (last.audible ? "" : " (muted)"));
    }
    return out;
}

void Audio::Reset() {
    auto& s = S();
    s.buses.clear();
    s.playlists.clear();
    s.current.clear();
    s.pending.clear();
    s.clipIndex = 0;
    s.clipTime = 0;
    s.switchFade = {};
    s.playlistFade = {};
    s.playlistMuted = false;
    s.recent.clear();
    s.mixer.clear();
}

}  // namespace engine

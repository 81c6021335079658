// Audio service: buses, per-scene music playlists with volume fades, one-shot sounds and the mixer's
// exposed parameters. Nothing is heard; the state is kept for tests and the headless screen.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds; 0 keeps the clip playing until the playlist changes
};

struct MusicPlaylist {
    std::string name;  // scenes start the playlist of their own name
    std::vector<AudioClip> clips;
};

struct PlayedSound {
    std::string name;
    std::string bus;
    float volume = 1;
    float pitch = 1;
    bool audible = true;  // false when its bus was muted
    double time = 0;      // unscaled time when played
};

// Fades and playlists run on unscaled time, so a paused game keeps its music.
class Audio {
public:
    static constexpr const char* MUSIC_BUS = "Music";
    static constexpr const char* SE_BUS = "SE";

    // Buses exist on first use with volume 1, unmuted.
    static float BusVolume(const std::string& bus);
    static void SetBusVolume(const std::string& bus, float volume);
    static bool IsBusMuted(const std::string& bus);
    static void SetBusMute(const std::string& bus, bool mute);

    static void AddPlaylist(MusicPlaylist playlist);
    static const MusicPlaylist* FindPlaylist(const std::string& name);
    static std::vector<std::string> PlaylistNames();
    // Fades the playing music out over `fadeOut` seconds, switches, then fades in over `fadeIn`.
    // Unknown names are refused; the playing playlist is not restarted.
    static bool PlayPlaylist(const std::string& name, float fadeOut = 0.5f, float fadeIn = 0.5f);
    static void StopMusic();
    static const std::string& CurrentPlaylist();
    static std::string CurrentClip();
    // The playlists' own volume, which scene changes fade, apart from the switch fades.
    static float PlaylistVolume();
    static void FadePlaylistVolume(float target, float seconds);
    static bool IsPlaylistMuted();
    static void SetPlaylistMute(bool mute);
    // What the music is heard at: bus volume × playlist volume × switch fade, 0 when muted or stopped.
    static float MusicVolume();

    static void PlayOneShot(const std::string& name, float volume = 1, float pitch = 1,
                            const std::string& bus = SE_BUS);
    // The last sounds played, oldest first (at most RECENT_LIMIT).
    static const std::vector<PlayedSound>& RecentSounds();
    static void ClearRecentSounds();
    static constexpr int RECENT_LIMIT = 32;

    static void SetMixerFloat(const std::string& parameter, float value);
    // False when the parameter was never set.
    static bool GetMixerFloat(const std::string& parameter, float& value);

    // What is playing, one line each, for the headless screen and the console.
    static std::vector<std::string> StatusLines();
    static void Reset();
};

}  // namespace engine

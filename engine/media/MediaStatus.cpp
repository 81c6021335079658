/*
 * Collects the status text of audio and video by appending the players' lines to the audio list.
 */
#include "engine/media/MediaStatus.hpp"

#include "engine/media/Audio.hpp"
#include "engine/media/VideoPlayer.hpp"

namespace engine {

std::vector<std::string> MediaStatusLines() {
    auto lines = Audio::StatusLines();
    auto video = VideoPlayer::StatusLines();
    lines.insert(lines.end(), video.begin(), video.end());
    return lines;
}

}  // namespace engine

/*
 * Simulates playback by moving a clock through a clip of known length. Awake enters a player in a
 * shared list that StatusLines reads, and OnDestroy takes it out. While playing, Update adds
 * unscaled time and invokes loopPointReached when the end is reached, whether the clip loops or
 * stops.
 */
#include "engine/media/VideoPlayer.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Handles, so that players destroyed without their hooks (an engine reset) drop out.
std::vector<Ref<VideoPlayer>>& Players() {
    static std::vector<Ref<VideoPlayer>> players;
    auto& v = players;
    // Purging on each call lets StatusLines use the handles without a null check.
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<VideoPlayer>& p) { return !p; }), v.end());
    return players;
}
}  // namespace

void VideoPlayer::SetClip(std::string name, double lengthSeconds) {
    m_ClipName = std::move(name);
    m_Length = std::max(0.0, lengthSeconds);
    m_Time = 0;
    m_Playing = false;
}

void VideoPlayer::Play() {
    if (m_ClipName.empty()) return;
    if (m_Time >= m_Length) m_Time = 0;  // a clip that ran out plays again from its start
    m_Playing = true;
}

void VideoPlayer::Stop() {
    m_Playing = false;
    m_Time = 0;
}

void VideoPlayer::Awake() { Players().emplace_back(this); }

void VideoPlayer::OnEnable() {
    if (m_PlayOnAwake) Play();
}

// Stop also rewinds, so a player enabled again does not resume midway.
void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() {
    auto& v = Players();
    v.erase(std::remove(v.begin(), v.end(), Ref<VideoPlayer>(this)), v.end());
}

void VideoPlayer::Update() {
    if (!m_Playing) return;
    m_Time += engine::Time::UnscaledDeltaTime();
    if (m_Time < m_Length) return;
    // The length test keeps the loop below from running forever on an empty clip. Looping keeps
    // the overshoot: 2.3 in a 2 second clip becomes 0.3.
    if (m_Loop && m_Length > 0) {
        while (m_Time >= m_Length) m_Time -= m_Length;
    } else {
        m_Time = m_Length;
        m_Playing = false;
    }
    // Invoked last, so handlers see the updated time and playing state, and once per update even
    // if several loops were passed.
    loopPointReached.Invoke(*this);
}

std::vector<std::string> VideoPlayer::StatusLines() {
    std::vector<std::string> out;
    char buf[96];
    for (auto& ref : Players()) {
        VideoPlayer* p = ref.Get();
        if (!p->IsActiveAndEnabled() || p->m_ClipName.empty()) continue;
        std::snprintf(buf, sizeof buf, " %.1f/%.1f s%s", p->m_Time, p->m_Length, p->m_Playing ? "" : " (stopped)");
        out.push_back("video: " + p->m_ClipName + buf);
    }
    return out;
}

}  // namespace engine

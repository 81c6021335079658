/*
 * Decides when the client is idle enough for the next console line, and ties frames to network
 * answers when the clock is driven by hand. On the real-time clock ReadyForLine is polled and
 * counts settled frames in file-local state, which LineRan clears for the next line. On the
 * hand-driven clock HoldClockForNetwork installs a frame system that waits at the end of each
 * frame, and SettleWithoutTime steps zero-length frames until the network is quiet.
 */
#include "game/app/ConsoleSession.hpp"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/WebSocket.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

namespace {
using SteadyClock = std::chrono::steady_clock;

// Work in flight includes answers that are posted but have not yet run, whereas
// AwaitNetworkAnswers looks only at unanswered work. That is why a frame must still be stepped
// after waiting.
bool NetworkQuiet() {
    return engine::net::HttpClient::InFlight() == 0 && engine::net::WebSocket::HandshakesInFlight() == 0;
}

// A panel in its show or hide animation, or a sub-panel whose window is fading in or out.
bool PanelAnimating() {
    for (const UIPanelBase* panel : UIManager::AllPanels()) {
        if (panel->GetState() == UIPanelBase::State::Showing || panel->GetState() == UIPanelBase::State::Hiding)
            return true;
        // Only an alpha strictly between 0 and 1 counts as a fade; a window resting at either end
        // is settled.
        for (const UISubPanelBase* sub : panel->GetGameObject()->GetComponentsInChildren<UISubPanelBase>())
            if (const auto* group = sub->GetGameObject()->GetComponent<engine::CanvasGroup>())
                if (group->Alpha() > 0 && group->Alpha() < 1) return true;
    }
    return false;
}

std::string Seconds(double s) {
    char buf[32];
    // %g drops trailing zeros, so a bound of 20.0 reads "20" in the note.
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// Ends each frame of the hand-driven clock by awaiting the answers to what the frame sent, so an
// answer always runs in the frame after its request, however fast the network is.
class NetworkGate final : public engine::FrameSystem {
public:
    void OnEndOfFrame() override { ConsoleSession::AwaitNetworkAnswers(ConsoleSession::SETTLE_BOUND_SECONDS); }
    // A frame with an answer awaited is never skipped: its end is where the answer is awaited.
    void BoundDue(engine::DueBounds& bounds) const override {
        if (!NetworkQuiet()) bounds.everyFrame = true;
    }
};

NetworkGate s_Gate;
// A reset takes the gate out of the engine, so HoldClockForNetwork has to be called again
// afterwards.
const engine::ResetHook s_GateReset{"ConsoleSession", [] { engine::Engine::RemoveSystem(&s_Gate); }};

// Real-time clock: settled frames in a row since when, and when the current line began waiting.
int s_SettledFrames = 0;
std::optional<SteadyClock::time_point> s_SettledSince;
std::optional<SteadyClock::time_point> s_WaitingSince;
const engine::ResetHook s_LineReset{"ConsoleSession.Line", [] { ConsoleSession::LineRan(); }};
}  // namespace

std::vector<std::string> ConsoleSession::Unsettled() {
    std::vector<std::string> reasons;
    if (engine::net::HttpClient::InFlight() > 0) reasons.emplace_back("a backend call");
    if (engine::net::WebSocket::HandshakesInFlight() > 0) reasons.emplace_back("the push handshake");
    if (SceneLoader::isLoading() || engine::SceneManager::HasPendingLoads()) reasons.emplace_back("a scene load");
    if (PanelAnimating()) reasons.emplace_back("a panel showing or hiding");
    if (UIBlocker::IsBlocking()) reasons.emplace_back("the input blocker");
    return reasons;
}

std::string ConsoleSession::BoundNote(const std::vector<std::string>& reasons) {
    std::string note = "(ran after " + Seconds(SETTLE_BOUND_SECONDS) + " s still waiting on ";
    for (std::size_t i = 0; i < reasons.size(); ++i) note += (i > 0 ? ", " : "") + reasons[i];
    return note + ")";
}

// Blocks the calling thread and polls every 200 microseconds without running any answer. The
// counters are tested before the bound, so even a bound of 0 returns true when nothing is
// outstanding.
bool ConsoleSession::AwaitNetworkAnswers(double boundSeconds) {
    const auto until = SteadyClock::now() +
                       std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(boundSeconds));
    while (engine::net::HttpClient::Unanswered() > 0 || engine::net::WebSocket::HandshakesUnanswered() > 0) {
        if (SteadyClock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Each round waits for answers to be posted, then steps a frame of no length to run them. An
// answer may send a new request, so the loop tests again. All rounds share one bound: with 20 s
// allowed and 15 s gone, the next wait gets 5 s.
std::vector<std::string> ConsoleSession::SettleWithoutTime(double boundSeconds) {
    const auto start = SteadyClock::now();
    while (!NetworkQuiet()) {
        const double left = boundSeconds - std::chrono::duration<double>(SteadyClock::now() - start).count();
        if (left <= 0 || !AwaitNetworkAnswers(left)) {
            std::vector<std::string> reasons = Unsettled();
            // An empty list means success to the caller, so a general reason stands in if the
            // specific ones have cleared by the time the bound is reported.
            return reasons.empty() ? std::vector<std::string>{"the network"} : reasons;
        }
        engine::Engine::Step(0);
    }
    return {};
}

void ConsoleSession::HoldClockForNetwork() { engine::Engine::AddSystem(&s_Gate); }

bool ConsoleSession::ReadyForLine(std::string& note) {
    const auto now = SteadyClock::now();
    if (!s_WaitingSince) s_WaitingSince = now;
    std::vector<std::string> reasons = Unsettled();
    if (reasons.empty()) {
        if (!s_SettledSince) s_SettledSince = now;
        // Both limits must hold. At 60 frames a second the third settled frame comes about 33 ms
        // after the first, so the 0.25 s decides; with frames of 0.3 s the count of three decides.
        return ++s_SettledFrames >= SETTLED_FRAMES &&
               std::chrono::duration<double>(now - *s_SettledSince).count() >= SETTLED_SECONDS;
    }
    // A busy frame restarts the settled count but leaves s_WaitingSince alone, so the 20 s bound
    // covers the line's whole wait and not just the latest busy spell.
    s_SettledFrames = 0;
    s_SettledSince.reset();
    if (std::chrono::duration<double>(now - *s_WaitingSince).count() < SETTLE_BOUND_SECONDS) return false;
    note = BoundNote(reasons);
    return true;
}

// Must follow each line that runs: without it the settled count stays full and ReadyForLine would
// let the next line through at once.
void ConsoleSession::LineRan() {
    s_SettledFrames = 0;
    s_SettledSince.reset();
    s_WaitingSince.reset();
}

}  // namespace game

// How the client runs the console lines it reads: a line runs once the client has settled from the
// one before (no backend call or push handshake in flight, no scene load, no panel showing or
// hiding, no input blocker), or after SETTLE_BOUND_SECONDS of real time, with a note of what it was
// still waiting on. Under the hand-driven clock the network answers in real time while game time
// stands: a frame waits for the answers to what it sent, so a script plays the same on every run.
#pragma once

#include <string>
#include <vector>

namespace game {

class ConsoleSession {
public:
    // Real time a line waits for the client to settle before it runs anyway.
    static constexpr double SETTLE_BOUND_SECONDS = 20;
    // How long the client must stay settled in real time before the next line: a tap's work may
    // start a frame later, and the backend refuses an account call within 200 ms of the last.
    static constexpr int SETTLED_FRAMES = 3;
    static constexpr double SETTLED_SECONDS = 0.25;

    // What the client is busy with now, in a few words each ("a backend call", ...); empty when settled.
    static std::vector<std::string> Unsettled();
    // The note of a line that ran after the bound: "(ran after 20 s still waiting on a backend call)".
    static std::string BoundNote(const std::vector<std::string>& reasons);

    // Hand-driven clock: blocks for at most `boundSeconds` of real time until every request and
    // handshake sent has its answer posted to the main thread; false when the bound ran out.
    static bool AwaitNetworkAnswers(double boundSeconds);
    // Hand-driven clock: runs the answers of the network in frames that take no time, until no
    // request or handshake is in flight; the reasons still holding when the bound ran out, or none.
    static std::vector<std::string> SettleWithoutTime(double boundSeconds = SETTLE_BOUND_SECONDS);
    // Hand-driven clock: from now on every frame ends by awaiting the answers to what it sent.
    static void HoldClockForNetwork();

    // Real-time clock, called between frames: true once the next line may run, with `note` set
    // when it runs because the bound ran out.
    static bool ReadyForLine(std::string& note);
    // A line ran: the next one waits for the client to settle again.
    static void LineRan();
};

}  // namespace game

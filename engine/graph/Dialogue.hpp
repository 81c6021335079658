// The dialogue-graph runtime's one report the client reads: whether a dialogue runs now.
#pragma once

namespace engine {

class Dialogue {
public:
    static bool isDialogueRunning() { return s_Running; }
    // Set by the dialogue runtime (and by tests) when a dialogue starts and ends.
    static void SetDialogueRunning(bool running) { s_Running = running; }

private:
    static bool s_Running;
};

}  // namespace engine

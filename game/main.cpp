// The client: starts the engine and runs the frame loop in real time; lines typed on standard
// input are handled on the main thread.
#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/app/BuildConstants.hpp"

namespace {
void HandleLine(const std::string& line) {
    if (line == "quit" || line == "exit") {
        engine::Application::Quit();
    } else if (line == "help" || line.empty()) {
        std::printf("commands: help, quit\n");
    } else {
        std::printf("unknown command: %s (type help)\n", line.c_str());
    }
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = false, .echoLog = true});
    engine::Application::SetVersion(game::BuildConstants::version);
    engine::Log::Info("Client " + std::string(game::BuildConstants::version) + " started");

    std::atomic<bool> inputClosed{false};
    std::thread input([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            engine::Engine::Post([line] { HandleLine(line); });
            if (line == "quit" || line == "exit") break;
        }
        inputClosed = true;
    });
    input.detach();

    engine::Engine::RunRealtime([&] { return !inputClosed || !engine::Engine::InFrame(); }, 60);
    engine::Log::Info("Client stopped");
    return 0;
}

// Test world for game screens: the user-interface root with the game's panels registered, a fresh
// current game state, and the local backend on loopback with the client signed in to its account and
// game environments. Tests answer the cloud functions they use and read the toasts shown.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/async/Task.hpp"
#include "engine/cloud/Settings.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace testsupport {

class ScreenWorldTest : public WorldTest {
protected:
    using Handler = std::function<std::string(const backend::CallContext&)>;

    void SetUp() override;
    void TearDown() override;

    // Answers `command` of `function` ("data", "account", "battle", "activity" or "warehouse"); every call
    // is noted.
    void Answer(const std::string& function, const std::string& command, Handler handler);
    // {"code":1,"msg":"","data":<dataJson>} and {"code":0,"msg":<msg>}.
    static std::string Ok(const std::string& dataJson);
    static std::string Refused(const std::string& msg);
    // The parameter records that `command` received, in order.
    std::vector<std::string> Calls(const std::string& command) const;
    // The commands of every call, in the order they came.
    std::vector<std::string> CallOrder() const;

    // Steps frames until the task ends; the loopback backend answers in real time.
    template <class T>
    T Finish(engine::Task<T> task, double wallSeconds = 5) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, wallSeconds));
        return task.Result();
    }
    void Finish(engine::Task<void> task, double wallSeconds = 5) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, wallSeconds));
    }
    // Steps until `done`, letting backend replies arrive.
    bool Until(const std::function<bool()>& done, double wallSeconds = 5) { return StepUntil(done, wallSeconds); }
    // The texts of the toasts on screen now.
    static std::vector<std::string> Hints();
    static bool HintShown(const std::string& text);
    // Opens a panel through the panel manager.
    template <class T>
    T* Open();

    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};

private:
    mutable std::mutex m_Mutex;                 // handlers run on the backend's thread
    std::map<std::string, Handler> m_Handlers;  // by "function/command"
    std::vector<std::pair<std::string, std::string>> m_Calls;
};

}  // namespace testsupport

#include "game/ui/UIManager.hpp"

namespace testsupport {

template <class T>
T* ScreenWorldTest::Open() {
    return Finish(game::UIManager::ShowAsync<T>(false));
}

}  // namespace testsupport

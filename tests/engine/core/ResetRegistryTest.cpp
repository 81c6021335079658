// The one reset registry: entries register once by name, run in order, a failing one is logged and
// the others still run, and Engine::Reset runs them all.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;

class ResetRegistryTest : public testsupport::WorldTest {};

std::vector<std::string> s_Ran;

TEST_F(ResetRegistryTest, EntriesRegisterOnceAndEngineResetRunsThemInOrder) {
    s_Ran.clear();
    EXPECT_TRUE(ResetRegistry::Add("test first", [] { s_Ran.push_back("first"); }));
    EXPECT_FALSE(ResetRegistry::Add("test first", [] { s_Ran.push_back("second copy"); }));
    EXPECT_TRUE(ResetRegistry::Add("test throws", [] { throw std::runtime_error("broken reset"); }));
    EXPECT_TRUE(ResetRegistry::Add("test last", [] { s_Ran.push_back("last"); }));
    EXPECT_TRUE(ResetRegistry::Contains("test first"));
    log.Clear();

    Engine::Reset();
    EXPECT_EQ(s_Ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Contains("Reset of test throws"));
}

TEST_F(ResetRegistryTest, TheEnginesOwnStateIsRegistered) {
    // Each registers when first used.
    Tweens::ActiveCount();
    Disposable timer = Timer::AfterFrames(1, [] {});
    Task<void> task = static_cast<Task<void>>(NextFrameAsync());
    for (const char* name : {"Tasks", "Tweens", "Timers", "Resources"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ResetRegistry::Contains(name));
    }
}

}  // namespace

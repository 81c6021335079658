// Process-wide state of the client goes back to its start with Engine::Reset alone: no test and no
// start-up code resets it by hand.
#include <string>

#include "engine/cloud/Settings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/app/PreloadManager.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/Singleton.hpp"
#include "tests/support/World.hpp"

namespace {

class ResetTest : public testsupport::WorldTest {};

int s_Inits = 0;

class Counted : public game::Singleton<Counted> {
public:
    int value = 0;

protected:
    void OnInit() override { ++s_Inits; }
};

TEST_F(ResetTest, ASingletonIsMadeAgainAfterEngineReset) {
    s_Inits = 0;
    Counted::instance().value = 5;
    EXPECT_EQ(&Counted::instance(), &Counted::instance());
    engine::Engine::Reset();
    EXPECT_EQ(Counted::instance().value, 0);
    EXPECT_EQ(s_Inits, 2);
}

TEST_F(ResetTest, TheSettingsPathFollowsTheDataPathOfTheNextWorld) {
    const std::string first = game::SettingsManager::SettingsPath();
    EXPECT_EQ(first, DataPath() + "/settings.json");
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(DataPath() + "/other");
    EXPECT_EQ(game::SettingsManager::SettingsPath(), DataPath() + "/other/settings.json");
}

TEST_F(ResetTest, TheCloudClientForgetsItsKeyAndTheSettingsGoBackToTheirDefaults) {
    auto settings = engine::cloud::Settings::Current();
    settings.salt = "anothersalt99";
    engine::cloud::Settings::SetCurrent(settings);
    EXPECT_EQ(game::TcbUtil::hash(), "MTQ2OTY2OTA3NTgyY2UwMT");
    engine::Engine::Reset();
    EXPECT_EQ(engine::cloud::Settings::Current().salt, engine::cloud::Settings{}.salt);
    EXPECT_EQ(game::TcbUtil::hash(), "ZjM3MzY4MjFmNzliMzk1Nj");
}

TEST_F(ResetTest, EveryProcessWideStateOfTheClientIsRegistered) {
    game::DefaultRandom();
    for (const char* name : {"SceneLoader", "SettingsManager", "PreloadManager", "SystemUtils", "GlobalObjectCreator",
                             "EffectFactory", "TcbUtil", "ConfigLoader", "CloudSettings", "DefaultRandom"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::ResetRegistry::Contains(name));
    }
}

}  // namespace

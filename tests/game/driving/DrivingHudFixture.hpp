// A driving game in the screen world: the feature panels a drive hides and shows, the manager's
// template with its HUD, drives started and quit as the features do, and what the HUD floats.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/GameData.hpp"
#include "engine/json/Json.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

class DrivingHudFixture : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterPanelContent<game::LoadingPanel>();
        game::RegisterPanelContent<game::MainViewPanel>();
        game::RegisterPanelContent<game::ChatPanel>();
        game::RegisterPanelContent<game::SurfaceDetectPanel>();
        game::RegisterPanelContent<game::SpecialEventPanel>();
        game::RegisterPanelContent<game::TA03TravelPlatformPanel>();
        game::RegisterPanelContent<game::ActivityCenterPanel>();
        game::RegisterDrivingGameContent();
        for (const char* name : {"MainViewPanel", "ChatPanel", "SurfaceDetectPanel", "SpecialEventPanel"}) {
            auto open = game::UIManager::ShowAsync(name, false);
            ASSERT_TRUE(Until([&] { return open.IsDone(); }));
            ASSERT_NE(open.Result(), nullptr) << name;
        }
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync("MessageBox")));
    }
    // A drive of `mode` that has passed its countdown.
    bool StartDrive(game::DrivingGameMode mode) {
        // A travel drive starts from today's map, which the platform has fetched.
        if (mode == game::DrivingGameMode::Travel) game::TA03TravelPlatformPanel::currentMapId = 1;
        game::DrivingGameManager::StartGame(mode);
        const bool up = Until([] {
            return game::DrivingGameManager::isDriving && !game::UIManager::IsPanelShow<game::LoadingPanel>() &&
                   game::UIManager::IsPanelShow<game::DrivingGamePanel>();
        });
        engine::Engine::RunFor(3.5, 0.02f);
        return up;
    }
    bool QuitDrive() {
        game::DrivingGameManager::QuitGame();
        return Until([] { return !game::DrivingGameManager::isDriving; });
    }
    static game::DrivingGamePanel* Hud() { return game::UIManager::FindPanel<game::DrivingGamePanel>(); }
    static game::Car* TheCar() { return game::DrivingGameManager::car(); }
    // The texts floating now.
    static std::vector<std::string> Floating() {
        std::vector<std::string> texts;
        engine::RectTransform* container = game::FloatingText::container();
        if (!container) return texts;
        // A text over a label of a camera canvas moves to that canvas: search from the top.
        engine::GameObject* top = container->GetGameObject();
        while (top->Parent()) top = top->Parent();
        for (game::FloatingText* f : top->GetComponentsInChildren<game::FloatingText>())
            if (f->GetGameObject()->ActiveInHierarchy()) texts.push_back(f->label()->GetText());
        return texts;
    }
    static bool FloatingShown(const std::string& text) {
        const std::vector<std::string> texts = Floating();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Taps the object at `path` below `root`.
    static void TapIn(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root ? root->Find(path) : nullptr;
        ASSERT_NE(go, nullptr) << path;
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    static void LoadState(const std::string& state) {
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
    }
};

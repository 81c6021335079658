// Test fixture: the screen world with the main view's content (without the event entries, which
// ask the backend), a player at a given top level and the unlock rows a test sets.
#pragma once

#include <memory>
#include <string>

#include "engine/content/Content.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/MainViewItem.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace hubtest {

class MainViewTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        game::RegisterPanelContent<game::MailPanel>();
        data = game::GameData::current;
        Top(1, 1);
        data->flags.skipNoviceGuide = true;  // past level 1-1 the map would repair the guide
        game::UnlockManager::SetUnlockConfigs({});
        // The box is loaded before the main scene, as the start-up does.
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    void Top(int chapter, int level) {
        data->topChapter = chapter;
        data->topLevel = level;
    }
    game::MainViewPanel* OpenView() {
        game::MainViewPanel* view = Open<game::MainViewPanel>();
        RunFor(0.5);
        return view;
    }
    static bool TabOn(game::MainViewPageType page) {
        game::MainViewItem* item = game::MainViewPanel::instance()->FindItem(page);
        return item && item->toggle()->IsOn();
    }
    static bool Shown(const std::string& panelName) { return game::UIManager::IsPanelShow(panelName); }
    static bool DotShown(const game::UIItem* item) { return item && item->GetRedDot() && item->GetRedDot()->IsShow(); }
    static game::UIItem* Item(const std::string& path) {
        engine::GameObject* go = game::MainViewPanel::instance()->GetGameObject()->Find(path);
        return go ? go->GetComponent<game::UIItem>() : nullptr;
    }
    static std::string Side(const char* name) { return std::string(game::MainViewPanel::SIDE_ITEMS) + "/" + name; }

    std::shared_ptr<game::GameData> data;
};

}  // namespace hubtest

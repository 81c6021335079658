// Commander skills on the battle sandbox: the user-interface root (toasts, the input blocker, the
// information pop-up), a commander skill table, test texts and the battle screen's four buttons.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/battle/skills/UseCommanderSkillPanel.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/DataBridge.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/UiBuilder.hpp"

namespace battletest {

class CommanderSkillFixture : public testsupport::BattleSandbox {
protected:
    // Unlock levels 1, 5, 10 and 20; costs 30, 0 (never available), 50 and 80.
    static constexpr const char* TABLE = R"([
        {"skillType": 0, "unlockLevel": 1, "energyCost": 30, "skillParams": [50]},
        {"skillType": 1, "unlockLevel": 5, "energyCost": 0, "skillParams": [20, 2]},
        {"skillType": 2, "unlockLevel": 10, "energyCost": 50, "skillParams": [25]},
        {"skillType": 3, "unlockLevel": 20, "energyCost": 80, "skillParams": [30]}])";

    void SetUp() override {
        BattleSandbox::SetUp();
        UseConfigFolder(DataPath());
        WriteTable(TABLE);
        ASSERT_TRUE(engine::Localization::LoadTable(
            "test", R"({"指挥官技能解锁描述":"{0} opens at level {1}","指挥官能量不足提示":"needs {0} energy",
                        "指挥官技能冷却提示":"{0} cooling down","时空射击":"Shot","恢复":"Heal","复活":"Revive",
                        "群体削弱":"Weaken","恢复描述":"heals {0}%","群体削弱描述":"-{0}% for {1} rounds"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
        game::RegisterUIFrameworkContent();
        game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);
        game::RegisterSkillInfoPanelContent();
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        Step();
        ASSERT_TRUE(root->IsDone() && root->Result().Succeeded());
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
        game::DataBridge::commanderLevel.SetValue(10);
    }

    void WriteTable(const std::string& json) { WriteConfigTable(DataPath(), "CommanderSkillConfig", json); }

    // The executer of `field` with its screen's buttons started.
    game::BattleExecuter* Battle(game::BattleFieldType field = game::BattleFieldType::主战场) {
        game::BattleExecuter* executer = Executer(field);
        if (executer) Step(2);
        return executer;
    }
    static game::CommanderSkillItem* Button(game::BattleExecuter* executer, game::CommanderSkillType type) {
        for (const auto& item : executer->battleUI()->commanderSkillItems())
            if (item && item->targetSkillType == type) return item.Get();
        return nullptr;
    }
    // A short tap as the event system gives it: press, release, click, on every handler of the button.
    static void Tap(game::CommanderSkillItem* item) {
        engine::PointerEventData e;
        engine::GameObject* go = item->GetGameObject();
        engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(go, [&](auto& h) { h.OnPointerDown(e); });
        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(go, [&](auto& h) { h.OnPointerUp(e); });
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(go, [&](auto& h) { h.OnPointerClick(e); });
    }
    // A battle with an enemy on the field and `energy` to spend.
    game::BattleExecuter* Ready(int energy) {
        game::BattleExecuter* executer = Battle();
        if (!executer) return nullptr;
        executer->hasEnemy = true;
        executer->commanderEnergy.SetValue(energy);
        return executer;
    }
    static game::UseCommanderSkillPanel* CutIn(game::BattleExecuter* executer) {
        return executer->battleUI()->useCommanderSkillPanel.Get();
    }
    static bool Interactable(game::CommanderSkillItem* item) { return item->GetSelectable()->IsInteractable(); }

    // The texts of the toasts shown now (after a frame for the first toast's panel to load).
    std::vector<std::string> Hints() {
        Step(2);
        return testsupport::ToastTexts();
    }
    bool HintShown(const std::string& text) {
        const std::vector<std::string> hints = Hints();
        return std::find(hints.begin(), hints.end(), text) != hints.end();
    }
};

}  // namespace battletest

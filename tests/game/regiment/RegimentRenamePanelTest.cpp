// The rename (the world's word service knows "坏人"): the confirm enabled only for another name, size tags taken out, the sensitive-word
// and empty-name stops, and the badges taken only after the backend accepted.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/RegimentRenamePanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentPanel;
using game::RegimentRenamePanel;
using Role = game::Proto::RegimentRole;

// Runs the rename from the hub through to its effects. Show taps its way to the rename panel, a
// test types a name and awaits the confirm, and the checks cover the backend calls, the badges,
// the regiment's name and the hints. The order of the steps matters: size tags are removed first,
// the word and empty-name checks follow, and badges are taken only once the backend has accepted.
class RegimentRenamePanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary) << R"([{"level":1,"activity":100,"buildAdditions":[20]}])";
        game::RegisterRegimentPanelContent();
        game::GameData::current->uid = "u1";
        game::GameData::current->regimentData.regimentId = "r1";
        // Exactly the price of one rename, so one succeeds and a second can't be paid for.
        game::DataBridge::snowFoxBadge.SetValue(200);
        // The flag is read on each call, so a test can turn refusal on after SetUp has registered
        // the answer.
        Answer("data", "regiment", [this](const backend::CallContext&) { return refuse ? Refused("该战团名称已被使用") : Ok("{}"); });
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        info->name = "雪原战团";
        // The player is the only member and the chief, so one object serves as list entry, own
        // record and chief.
        auto self = std::make_shared<game::Proto::RegimentMemberInfo>();
        self->uid = "u1";
        self->role = Role::ChiefCommander;
        info->members.push_back(self);
        RegimentPanel::regimentInfo = info;
        RegimentPanel::selfMemberInfo = self;
        RegimentPanel::chiefCommanderMemberInfo = self;
    }
    // Takes the player's route: hub, affairs, information, rename. Panels take some frames to
    // open, so the later taps are repeated until one lands. The checks inside don't stop the test,
    // which is why each caller asserts the result.
    RegimentRenamePanel* Show() {
        RegimentPanel* hub = Open<RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        EXPECT_TRUE(engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/Window/AffairButton").ok);
        EXPECT_TRUE(Until([] {
            return engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/SubPanels/RegimentAffairPanel/Window/Buttons/InfoButton").ok;
        }));
        EXPECT_TRUE(Until([] { return engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/SubPanels/RegimentInfoPanel/Window/RenameButton").ok; }));
        auto* panel = hub->FindSubPanel<RegimentRenamePanel>();
        EXPECT_TRUE(Until([panel] { return panel && panel->isShow(); }));
        return panel;
    }
    // Counts every "regiment" call, which works as a rename count because the way to the panel
    // makes none.
    std::size_t RenameCalls() const { return Calls("regiment").size(); }
    bool refuse = false;
};

TEST_F(RegimentRenamePanelTest, TheConfirmIsEnabledOnlyForAnotherNameAndSizeTagsAreTakenOut) {
    RegimentRenamePanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameInput()->GetText(), "雪原战团");
    // The field starts with the current name, so there is nothing to confirm yet.
    EXPECT_FALSE(panel->confirmButton()->IsInteractable());
    EXPECT_EQ(panel->costLabel()->GetText(), "200");
    // White means the badges suffice; 200 for a price of 200 is enough.
    EXPECT_EQ(panel->costLabel()->GetColor(), (engine::Color{1, 1, 1, 1}));
    // The button compares the raw text with the current name. A tagged copy of the same name
    // therefore counts as different, and an empty field does too; emptiness is caught only on
    // confirm.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"雪原", true}, {"雪原战团", false}, {"<size=40>雪原战团", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        panel->nameInput()->SetText(c.text);
        EXPECT_EQ(panel->confirmButton()->IsInteractable(), c.enabled);
    }
    panel->nameInput()->SetText("<size=40>雪原战团");
    Finish(panel->OnConfirmButtonClick());
    ASSERT_EQ(RenameCalls(), 1u);
    // The tag is gone from what is sent, even though the remaining name equals the current one.
    EXPECT_NE(Calls("regiment").back().find(R"("action":"name","newName":"雪原战团")"), std::string::npos) << Calls("regiment").back();
}

TEST_F(RegimentRenamePanelTest, ASensitiveOrEmptyNameStopsBeforeAnyCall) {
    RegimentRenamePanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->nameInput()->SetText("坏人战团");
    Finish(panel->OnConfirmButtonClick());
    EXPECT_TRUE(Until([] { return HintShown("名称中包含敏感词汇"); })) << testing::PrintToString(Hints());
    // Not empty as typed, but nothing is left once the tag is removed, so the empty check has to
    // come after the removal.
    panel->nameInput()->SetText("<size=30>");
    Finish(panel->OnConfirmButtonClick());
    EXPECT_TRUE(Until([] { return HintShown("战团名称不能为空"); })) << testing::PrintToString(Hints());
    EXPECT_EQ(RenameCalls(), 0u);
    EXPECT_EQ(RegimentPanel::regimentInfo->name, "雪原战团");
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 200);
}

TEST_F(RegimentRenamePanelTest, ExactlyTwoHundredBadgesRenameAndLeaveNone) {
    RegimentRenamePanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->nameInput()->SetText("冰川战团");
    Finish(panel->OnConfirmButtonClick());
    EXPECT_EQ(RenameCalls(), 1u);
    // 200 - 200 = 0: the local count drops by the full price after the accepted call.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    EXPECT_EQ(RegimentPanel::regimentInfo->name, "冰川战团");
    EXPECT_TRUE(Until([panel] { return !panel->isShow(); }));
    RegimentPanel* hub = game::UIManager::FindPanel<RegimentPanel>();
    EXPECT_TRUE(Until([hub] {
        return hub->GetGameObject()->Find("Window/NameLabel")->GetComponent<engine::TextBase>()->GetText() == "冰川战团";
    }));
    EXPECT_EQ(hub->GetGameObject()->Find("SubPanels/RegimentInfoPanel/Window/NameLabel")->GetComponent<engine::TextBase>()->GetText(),
              "冰川战团")
        << "the information page, open beneath, is redrawn";
    // Now short of badges: the cost shows red and the rename stops at the check.
    panel->Show();
    ASSERT_TRUE(Until([panel] { return panel->isShow(); }));
    // 0 badges are fewer than 200, so the label turns red.
    EXPECT_EQ(panel->costLabel()->GetColor(), (engine::Color{1, 0, 0, 1}));
    // Differs from the name just set, so the lack of badges is what stops this rename. The count
    // below stays at the one earlier call.
    panel->nameInput()->SetText("雪原战团");
    Finish(panel->OnConfirmButtonClick());
    EXPECT_EQ(RenameCalls(), 1u);
}

TEST_F(RegimentRenamePanelTest, ARefusedRenameTakesNoBadges) {
    refuse = true;
    RegimentRenamePanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->nameInput()->SetText("别家战团");
    Finish(panel->OnConfirmButtonClick());
    EXPECT_EQ(RenameCalls(), 1u);
    // The player sees the backend's own message.
    EXPECT_TRUE(Until([] { return HintShown("该战团名称已被使用"); })) << testing::PrintToString(Hints());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 200);
    EXPECT_EQ(RegimentPanel::regimentInfo->name, "雪原战团");
    // The panel closes only on success, so after a refusal another name can be tried at once.
    EXPECT_TRUE(panel->isShow());
}

}  // namespace

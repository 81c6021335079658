// The emblem editor: choices listed from the sprite labels in name order, every showing starting
// from the stored emblem, the hue and colour, and the confirm with its effect on the hub.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/ColorPicker.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/HueShift.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentChangeAvatarPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentChangeAvatarPanel;
using game::RegimentPanel;
using Role = game::Proto::RegimentRole;

// Drives the emblem editor over a stored emblem with icon 2, hue 90, texture 1 and red, set
// directly in the static fields of RegimentPanel. Show taps through the hub, the affairs page and
// the information page, so those pages are really open beneath the editor when a choice is
// confirmed. The tests then change toggles, slider and colour and compare the panel's working
// values, its preview, the call it sends and the emblems drawn elsewhere. A refused answer is
// chosen by the `refuse` flag.
class RegimentChangeAvatarPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary) << R"([{"level":1,"activity":100,"buildAdditions":[20]}])";
        // Registered out of order: the list is sorted by name.
        for (const char* name : {"Regiment_Icon03", "Regiment_Icon01", "Regiment_Icon02"})
            game::SpriteCache::Register(name, {160, 160}, {RegimentChangeAvatarPanel::ICON_LABEL});
        game::RegisterRegimentPanelContent();
        game::GameData::current->uid = "u1";
        game::GameData::current->regimentData.regimentId = "r1";
        // The flag is read when a call arrives and not here, so a test can set it after SetUp has
        // run.
        Answer("data", "regiment", [this](const backend::CallContext&) { return refuse ? Refused("徽章修改失败") : Ok("{}"); });
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        // Icon and texture are positions counted from 0 in the sorted lists, so icon 2 is drawn
        // with Regiment_Icon03. The stored colour has a leading "#", which ToHtmlRGBA leaves out.
        info->avatar = {.icon = 2, .iconHue = 90, .texture = 1, .textureColor = "#FF0000FF"};
        auto self = std::make_shared<game::Proto::RegimentMemberInfo>();
        self->uid = "u1";
        self->role = Role::ChiefCommander;
        info->members.push_back(self);
        // The player is the one member and the chief, and the list and both static pointers share
        // a single record.
        RegimentPanel::regimentInfo = info;
        RegimentPanel::selfMemberInfo = self;
        RegimentPanel::chiefCommanderMemberInfo = self;
    }
    RegimentChangeAvatarPanel* Show() {
        RegimentPanel* hub = Open<RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        EXPECT_TRUE(engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/Window/AffairButton").ok);
        // The affairs page needs some frames to open, so the tap is repeated until its button
        // takes it. The information page below is handled in the same way.
        EXPECT_TRUE(Until([] {
            return engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/SubPanels/RegimentAffairPanel/Window/Buttons/InfoButton").ok;
        }));
        EXPECT_TRUE(Until([] { return engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/SubPanels/RegimentInfoPanel/Window/AvatarButton").ok; }));
        auto* panel = hub->FindSubPanel<RegimentChangeAvatarPanel>();
        // Being shown is not enough: the choices and the stored emblem are in place once the panel
        // also reports ready.
        EXPECT_TRUE(Until([panel] { return panel && panel->isShow() && panel->isReady(); }));
        return panel;
    }
    static engine::Slider* Slider(RegimentChangeAvatarPanel* panel) {
        return panel->GetGameObject()->Find("Window/HueSlider")->GetComponent<engine::Slider>();
    }
    // The states are compared as whole lists, which proves that the expected toggle is on and that
    // the others are off.
    static std::vector<bool> States(const std::vector<engine::Toggle*>& toggles) {
        std::vector<bool> on;
        for (const engine::Toggle* t : toggles) on.push_back(t->IsOn());
        return on;
    }
    // `index` must be below `count`, as the write is not range-checked.
    static std::vector<bool> OnlyOn(std::size_t count, std::size_t index) {
        std::vector<bool> on(count, false);
        on[index] = true;
        return on;
    }
    bool refuse = false;
};

TEST_F(RegimentChangeAvatarPanelTest, TheChoicesAreTheLabelsSpritesInNameOrderStartingFromTheStoredEmblem) {
    RegimentChangeAvatarPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // The three names registered in SetUp are among the twelve and not added to them. The list
    // runs from Regiment_Icon01 at 0 to Regiment_Icon12 at 11.
    ASSERT_EQ(panel->iconNames().size(), 12u);
    EXPECT_EQ(panel->iconNames()[0], "Regiment_Icon01");
    EXPECT_EQ(panel->iconNames()[2], "Regiment_Icon03");
    EXPECT_EQ(panel->iconNames()[11], "Regiment_Icon12");
    ASSERT_EQ(panel->textureNames().size(), 6u);
    EXPECT_TRUE(std::is_sorted(panel->textureNames().begin(), panel->textureNames().end()));
    EXPECT_EQ(States(panel->iconItems()), OnlyOn(12, 2));
    EXPECT_EQ(States(panel->textureItems()), OnlyOn(6, 1));
    EXPECT_EQ(Slider(panel)->Value(), 90);
    EXPECT_EQ(panel->iconHue(), 90);
    EXPECT_EQ(engine::ColorPicker::ToHtmlRGBA(panel->textureColor()), "FF0000FF");
    auto* preview = panel->GetGameObject()->Find("Window/Preview")->GetComponent<game::RegimentAvatarItem>();
    // The preview's sprite is set some frames after the choice, so it is waited for, while the
    // working hue can be read at once.
    EXPECT_TRUE(Until([preview] { return preview->iconImage()->Sprite() == "Regiment_Icon03"; }));
    EXPECT_EQ(preview->iconHSVAdjuster()->Hue(), 90);

    // An unconfirmed choice is dropped by the next showing.
    panel->iconItems()[5]->SetIsOn(true);
    EXPECT_TRUE(Until([preview] { return preview->iconImage()->Sprite() == "Regiment_Icon06"; }));
    // With the icon chosen above, the hue and the colour now differ from the stored emblem too, so
    // the next showing has three values to restore.
    Slider(panel)->SetValue(200);
    panel->ChangeTextureColor({0, 0, 1, 1});
    // Switching the object off and on makes a new showing without leaving the hub, on the same
    // panel and the same toggles.
    panel->GetGameObject()->SetActive(false);
    panel->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Until([panel] { return panel->isReady(); }));
    EXPECT_EQ(States(panel->iconItems()), OnlyOn(12, 2));
    EXPECT_EQ(panel->iconHue(), 90);
    EXPECT_EQ(engine::ColorPicker::ToHtmlRGBA(panel->textureColor()), "FF0000FF");
    EXPECT_EQ(panel->iconNames().size(), 12u) << "the choices are built once";
}

TEST_F(RegimentChangeAvatarPanelTest, TheConfirmSendsTheChoiceAndRedrawsTheHub) {
    RegimentChangeAvatarPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->iconItems()[4]->SetIsOn(true);
    // The hue is cut to a whole number and not rounded: 359.7 gives 359, where rounding would give
    // 360.
    Slider(panel)->SetValue(359.7f);
    EXPECT_EQ(panel->iconHue(), 359);
    panel->ShowColorPicker();
    engine::GameObject* frame = panel->GetGameObject()->Find("Window/ColorPickerFrame");
    EXPECT_TRUE(frame->ActiveSelf());
    auto* field = frame->Find("ColorPicker/HexInput")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->GetText(), "#FF0000FF") << "the picker starts from the working colour";
    // Stands for typing a colour and leaving the field. The picker passes it on to the panel's
    // working colour at once, before any confirm.
    field->onEndEdit.Invoke("#00FF00FF");
    EXPECT_EQ(engine::ColorPicker::ToHtmlRGBA(panel->textureColor()), "00FF00FF");
    Finish(panel->OnConfirButtonClick());
    ASSERT_FALSE(Calls("regiment").empty());
    const std::string sent = Calls("regiment").back();
    // The choice is sent as one complete emblem: texture 1 was not touched and goes along, and the
    // colour gets its "#" back.
    EXPECT_NE(sent.find(R"("action":"avatar","avatar":{"icon":4,"iconHue":359,"texture":1,"textureColor":"#00FF00FF"})"), std::string::npos)
        << sent;
    // The answer is an empty "{}", so the stored emblem was filled in by the client from its own
    // choice.
    const game::RegimentAvatar& stored = RegimentPanel::regimentInfo->avatar;
    EXPECT_EQ(stored.icon, 4);
    EXPECT_EQ(stored.iconHue, 359);
    EXPECT_EQ(stored.textureColor, "#00FF00FF");
    EXPECT_TRUE(Until([panel] { return !panel->isShow(); }));
    RegimentPanel* hub = game::UIManager::FindPanel<RegimentPanel>();
    auto* emblem = hub->GetGameObject()->Find("Window/AvatarItem")->GetComponent<game::RegimentAvatarItem>();
    // Both the emblem's data and its drawn sprite are checked, since the sprite can follow later.
    // Icon 4 is the fifth name.
    EXPECT_TRUE(Until([emblem] { return emblem->avatar().icon == 4 && emblem->iconImage()->Sprite() == "Regiment_Icon05"; }));
    EXPECT_EQ(emblem->iconHSVAdjuster()->Hue(), 359);
    // The information page, open beneath, draws the new emblem too.
    auto* page = hub->GetGameObject()->Find("SubPanels/RegimentInfoPanel/Window/AvatarButton/AvatarItem")->GetComponent<game::RegimentAvatarItem>();
    EXPECT_EQ(page->avatar().icon, 4);
    EXPECT_EQ(page->avatar().textureColor, "#00FF00FF");
}

TEST_F(RegimentChangeAvatarPanelTest, ARefusedConfirmShowsTheReasonAndKeepsTheEmblem) {
    // Set before the confirm, so the call made by the button is the one refused.
    refuse = true;
    RegimentChangeAvatarPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->iconItems()[7]->SetIsOn(true);
    Finish(panel->OnConfirButtonClick());
    EXPECT_TRUE(Until([] { return HintShown("徽章修改失败"); })) << testing::PrintToString(Hints());
    // Icon 7 was the panel's working choice alone. The shared emblem changes after a success, so
    // it still holds 2, and the editor stays open.
    EXPECT_EQ(RegimentPanel::regimentInfo->avatar.icon, 2);
    EXPECT_TRUE(panel->isShow());
}

}  // namespace

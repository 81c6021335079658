// The member detail's display: the story and portrait buttons, sex marks, attribute values, the
// controls view mode hides, the attribute rows it opens and the share to the chat.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Opens the member detail on members built from config rows and compares its icons, labels and
// buttons with expected values. The fixture loads the battle figures before the member content is
// used, because the detail also shows a dressed figure. Show opens the panel, hands it the member
// and lets a few frames pass, so tests can read widgets directly afterwards. Some tests then press
// buttons and follow the result into the chat or the small info box. InfoMember derives the uuid
// from the id, as in "m1001", so two members of one id would share it.
std::shared_ptr<game::CharacterData> InfoMember(int id, int rarity = 3) {
    auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
    m->uuid = "m" + std::to_string(id);
    m->rarity = rarity;
    return m;
}

class CharacterInfoPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // With no unlock rows nothing is locked, which the share test depends on for the chat.
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterBattleFigureContent();
        // The preload needs the figure content registered just above, and it has to finish before
        // a detail panel asks for a figure.
        Finish(game::CharacterFactory::PreloadAsync());
        game::RegisterMemberContent();
    }
    // Gives null when the panel does not open; the tests assert on that before they touch a
    // widget.
    game::CharacterInfoPanel* Show(const std::shared_ptr<game::CharacterData>& member, bool viewMode = false) {
        auto* info = Open<game::CharacterInfoPanel>();
        if (info) info->SetData(member, nullptr, viewMode);
        RunFor(0.1);
        return info;
    }
    // A missing component reads as hidden instead of crashing, and the overload below does the
    // same for object references.
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
};

TEST_F(CharacterInfoPanelTest, StoryForRareMembersPortraitForUniqueOnesAndTheSexMark) {
    struct Case {
        int id;
        bool story, portrait, male;
    };
    // The two ids in the 1000s have a story. Of the two in the 2000s, only 2002 is a unique figure
    // and gets the portrait button, so 2001 shows neither.
    for (const Case c : {Case{1001, true, false, false}, Case{1002, true, false, true}, Case{2002, false, true, true},
                         Case{2001, false, false, false}}) {
        SCOPED_TRACE(c.id);
        game::CharacterInfoPanel* info = Show(InfoMember(c.id));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Active(info->m_StoryButton.Get()), c.story);
        EXPECT_EQ(Active(info->m_PortraitButton.Get()), c.portrait);
        EXPECT_EQ(Active(info->m_MaleIcon), c.male);
        // Exactly one of the two sex marks is visible, hence the negated flag.
        EXPECT_EQ(Active(info->m_FemaleIcon), !c.male);
        ASSERT_NE(info->characterAnimator(), nullptr);
        // The figure must be dressed with the very member the panel shows, compared as a pointer.
        EXPECT_EQ(info->characterAnimator()->characterData(), info->data());
        game::UIManager::Hide<game::CharacterInfoPanel>();
        RunFor(0.5);
    }
}

TEST_F(CharacterInfoPanelTest, TheAttributeLabelsShowTheComputedValuesAndTheStateMark) {
    auto member = InfoMember(1001, 4);
    member->level = 20;
    game::GameData::current->characterDatas = {member};
    // Placing the uuid in a team slot of the main battlefield is what turns the member's state
    // from free to fighting. The member has to be in the game data as well, and both must be set
    // before the panel opens.
    game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[2] = member->uuid;
    game::CharacterInfoPanel* info = Show(member);
    ASSERT_NE(info, nullptr);
    const game::UnitAttribute a = member->attribute();
    // The expected text uses the same formatter with the same limit of 6, so this checks which
    // value each label shows and not how large numbers are shortened.
    EXPECT_EQ(info->m_HpLabel->GetText(), game::BigIntegerExtensions::ToUnitString(game::BigInteger(a.hp), 6));
    EXPECT_EQ(info->m_SpeedLabel->GetText(), game::BigIntegerExtensions::ToUnitString(game::BigInteger(a.speed), 6));
    EXPECT_EQ(info->m_CELabel->GetText(), game::BigIntegerExtensions::ToUnitString(member->CalculateCE(), 6));
    EXPECT_TRUE(Active(info->m_BattleIcon));
    EXPECT_FALSE(Active(info->m_FreeIcon));
    EXPECT_EQ(info->m_StatusLabel->GetText(), game::StringExtensions::Translate("出战中"));
}

TEST_F(CharacterInfoPanelTest, ViewModeShowsNoControlThatChangesTheMember) {
    // The normal mode runs first and proves that the controls can be visible at all; without it,
    // the hidden state in view mode would say little.
    for (const bool viewMode : {false, true}) {
        SCOPED_TRACE(viewMode);
        game::CharacterInfoPanel* info = Show(InfoMember(1001), viewMode);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Active(info->m_ShareButton.Get()), !viewMode);
        EXPECT_EQ(Active(info->m_LevelUpButton.Get()), !viewMode);
        EXPECT_EQ(Active(info->m_StatusIcon), !viewMode);
        game::UIManager::Hide<game::CharacterInfoPanel>();
        RunFor(0.5);
    }
}

TEST_F(CharacterInfoPanelTest, ShareHidesTheDetailAndPutsTheMemberIntoTheChatInput) {
    auto member = InfoMember(1002, 5);
    game::CharacterInfoPanel* info = Show(member);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->m_ShareButtonLockableItem->isLocked()) << "no unlock rows: chat is open";
    // Sharing closes the detail and passes the member on to the chat, so both ends are checked
    // after the wait.
    info->OnShareButtonClick();
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::CharacterInfoPanel>());
    // The shared member is kept statically by ChatPanel, which is why it can be read without
    // looking up the panel.
    EXPECT_EQ(game::ChatPanel::sharedCharacter(), member);
    EXPECT_NE(game::ChatPanel::inputText().find(member->GetName()), std::string::npos);

    // Null gives a hint and must leave the member shared before in place.
    game::ChatPanel::ShareCharacter(nullptr);
    RunFor(0.1);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("分享角色信息为空")));
    EXPECT_EQ(game::ChatPanel::sharedCharacter(), member) << "a missing member changes nothing";
}

TEST_F(CharacterInfoPanelTest, TheInfoButtonsOpenTheBoxWithTheIconAndTheNamedValue) {
    // Registered here because no other test in this fixture opens the small info box.
    game::RegisterCharacterSimpleInfoPanelContent();
    game::CharacterInfoPanel* info = Show(InfoMember(2002));
    ASSERT_NE(info, nullptr);
    RunFor(0.2);
    // Pointers to members let one loop body run three buttons: click names the handler to call and
    // icon the image whose sprite the box must repeat.
    struct Case {
        void (game::CharacterInfoPanel::*click)();
        engine::Ref<engine::Image> game::CharacterInfoPanel::*icon;
        std::string text, sprite;
    };
    const auto tr = [](const char* key) { return game::StringExtensions::Translate(key); };
    // Member 2002 supplies all three values. The expected text is the translated label, a
    // full-width colon and the translated value.
    for (const Case& c : {Case{&game::CharacterInfoPanel::OnCareerBtnClick, &game::CharacterInfoPanel::m_CareerIcon,
                               tr("职业") + "：" + tr("传令兵"), "Icon_Career_Class_传令兵"},
                          Case{&game::CharacterInfoPanel::OnDamageTypeBtnClick, &game::CharacterInfoPanel::m_DamageTypeIcon,
                               tr("伤害类型") + "：" + tr("混合"), "Icon_DamageType_混合"},
                          Case{&game::CharacterInfoPanel::OnRaceTypeBtnClick, &game::CharacterInfoPanel::m_RaceTypeIcon,
                               tr("种族") + "：" + tr("机械"), "Icon_RaceType_机械"}}) {
        SCOPED_TRACE(c.text);
        (info->*c.click)();
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterSimpleInfoPanel>(); }));
        auto* box = game::UIManager::FindPanel<game::CharacterSimpleInfoPanel>();
        // Read from the panel's own icon first, so the box is compared with what the player sees
        // there as well as with the expected name.
        const std::string sprite = (info->*c.icon)->Sprite();
        EXPECT_EQ(sprite, c.sprite);
        EXPECT_EQ(box->m_TitleImage->Sprite(), sprite);
        EXPECT_EQ(box->m_Text->GetText(), c.text);
        // Only the box is closed; the detail stays open, since info is used again by the next
        // case.
        game::UIManager::Hide<game::CharacterSimpleInfoPanel>();
        RunFor(0.5);
    }
}

}  // namespace

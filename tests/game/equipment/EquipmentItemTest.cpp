// A member's equipment slot: its look with and without a piece, availability, the red dot's rules,
// the tap in view mode and for the player's own member; and the entry line of the entry lists.
#include <memory>

#include <gtest/gtest.h>

#include "game/data/CharacterData.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentSimpleItemBase.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {

using game::EquipmentPosition;

// The slots under test are built straight onto the Normal layer, with no character panel around
// them. Each test therefore supplies what the slot depends on, such as the member, view mode,
// availability and piece, and calls RefreshRedDot itself where the dot matters.
class EquipmentItemTest : public equipmenttest::EquipmentWorld {
protected:
    static engine::GameObject* Layer() {
        return game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
    }
    // The default position takes main-hand weapons, so that pieces from AddWeapon suit it without
    // further setup.
    static game::EquipmentItem* Slot(EquipmentPosition position = EquipmentPosition::主手武器) {
        return game::EquipmentItem::Make(Layer(), "Slot", position);
    }
    // A member of career 101 (primary weapon type 0), in the main team when `inLineup`.
    static engine::Text* MakeLabelFor(engine::GameObject* parent, const char* name) {
        return game::MakeLabel(name, parent, "");
    }
    // Each call appends another member with the same uuid to the current game data, so a test that
    // calls it repeatedly must clear the list first. Joining the team uses place 0 of the main
    // battlefield, the place to free again afterwards.
    static std::shared_ptr<game::CharacterData> Member(bool inLineup) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = "m1";
        member->id = 1001;
        member->rarity = 4;
        member->level = 1;
        member->career = static_cast<game::Career>(101);
        game::GameData::current->characterDatas.push_back(member);
        if (inLineup) game::DataBridge::JoinTeam(member, 0, game::BattleFieldType::主战场);
        return member;
    }
};

TEST_F(EquipmentItemTest, SettingAPieceShowsItAndRaisesTheEventEveryTime) {
    game::EquipmentItem* slot = Slot();
    int raised = 0;
    // Held in a local so that it outlives all three SetData calls that the counter has to see.
    engine::Subscription listen = slot->onEquipmentChanged().AddListener([&](game::EquipmentItem* item) {
        EXPECT_EQ(item, slot);
        ++raised;
    });
    auto piece = AddWeapon("w1", 3);
    slot->SetData(piece);
    slot->SetData(piece);
    EXPECT_EQ(raised, 2) << "the same piece again raises the event again";
    EXPECT_TRUE(slot->m_IconRoot->ActiveSelf());
    EXPECT_FALSE(slot->m_IconAdd->ActiveSelf());
    EXPECT_EQ(slot->m_RarityItem->rarity(), 3);
    EXPECT_EQ(slot->m_RankLabel->GetText(), piece->GetRankString());
    slot->SetData(nullptr);
    // Clearing the slot counts as a change too: two calls with the piece and one with null make
    // three events.
    EXPECT_EQ(raised, 3);
    EXPECT_FALSE(slot->m_IconRoot->ActiveSelf());
    EXPECT_TRUE(slot->m_IconAdd->ActiveSelf());
}

TEST_F(EquipmentItemTest, TheLevelLabelIsEmptyBelowLevelOne) {
    game::EquipmentItem* slot = Slot();
    // Level 0 gives an empty text and not "+0"; from level 1 on the number is shown with a plus
    // sign.
    const struct {
        int level;
        const char* text;
    } cases[] = {{0, ""}, {1, "+1"}, {3, "+3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto piece = AddWeapon("w" + std::to_string(c.level), 2);
        piece->SetLevel(c.level);
        slot->SetData(piece);
        EXPECT_EQ(slot->m_LevelLabel->GetText(), c.text);
    }
}

TEST_F(EquipmentItemTest, AnUnavailableSlotHidesItsMarksShowsTheBlockAndNoRedDot) {
    auto member = Member(true);
    AddWeapon("better", 3);  // a weapon of type 0 waits in the warehouse
    game::EquipmentItem* slot = Slot();
    slot->SetCharacterData(member);
    slot->SetData(nullptr);
    slot->RefreshRedDot();
    // Proves first that the dot can appear in this setup, so that its absence further down is
    // really due to the slot being unavailable.
    EXPECT_TRUE(slot->redDot->IsShow()) << "an available empty slot of a lineup member with a piece waiting";

    slot->SetData(AddWeapon("worn", 1));
    // Called after the piece is set, so it must hide rank, level and rarity marks that are already
    // showing.
    slot->SetAvailable(false);
    slot->RefreshRedDot();
    EXPECT_FALSE(slot->redDot->IsShow());
    EXPECT_TRUE(slot->m_Block->ActiveSelf());
    EXPECT_FALSE(slot->m_RarityItem->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(slot->m_LevelLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(slot->m_RankLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(slot->selectable()->Interactable());

    // The marks must come back from the availability change alone, with no second SetData.
    slot->SetAvailable(true);
    EXPECT_FALSE(slot->m_Block->ActiveSelf());
    EXPECT_TRUE(slot->m_RankLabel->GetGameObject()->ActiveSelf());
}

TEST_F(EquipmentItemTest, TheRedDotNeedsTheMainLineupAndTheOwnMember) {
    AddWeapon("better", 3);
    // The first case meets every condition, and each of the others breaks exactly one of them, so
    // a failure points at the rule concerned.
    const struct {
        const char* id;
        bool inLineup, viewMode, shown;
    } cases[] = {{"lineup", true, false, true}, {"not in the lineup", false, false, false},
                 {"view mode", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Member appends to this list and takes place 0 of the team, so both are emptied before
        // each case. Otherwise the lineup member of the first case would still be there in the
        // second.
        game::GameData::current->characterDatas.clear();
        game::DataBridge::LeaveTeam(0, game::BattleFieldType::主战场);
        game::EquipmentItem* slot = Slot();
        slot->SetCharacterData(Member(c.inLineup));
        // View mode, member and piece are all set before RefreshRedDot, which judges the slot by
        // its state at the time of the call.
        slot->SetIsViewMode(c.viewMode);
        slot->SetData(nullptr);
        slot->RefreshRedDot();
        EXPECT_EQ(slot->redDot->IsShow(), c.shown);
    }
}

TEST_F(EquipmentItemTest, AViewModeTapInspectsAndNeverOpensTheSelector) {
    game::EquipmentItem* slot = Slot();
    slot->SetIsViewMode(true);
    // An empty slot in view mode has nothing to inspect, so the tap gives only a hint and opens no
    // panel.
    slot->SetData(nullptr);
    engine::PointerEventData click;
    slot->OnPointerClick(click);
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("该位置没有装备")));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentInfoPanel>());

    // Made by hand and not through AddWeapon, so the piece is in no warehouse, just like one worn
    // by a member on view.
    auto worn = std::make_shared<game::WeaponData>();
    worn->id = 100001;
    worn->uuid = "worn";
    worn->AutoFill();
    slot->SetData(worn);
    slot->OnPointerClick(click);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));
    auto* info = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    EXPECT_EQ(info->equipmentData(), worn);
    EXPECT_EQ(info->operateMode(), game::ItemOperateMode::ShowOnly);
    // ShowOnly by itself would leave the share button visible, so the tap must also switch the
    // panel's buttons off.
    EXPECT_FALSE(info->m_ShareButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(info->m_LockToggle->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentSelector>());
}

TEST_F(EquipmentItemTest, AnOwnMembersTapOpensTheSelectorForTheSlotUnlessUnavailable) {
    game::EquipmentItem* slot = Slot(EquipmentPosition::护甲);
    slot->SetData(nullptr);
    // An unavailable slot must swallow the tap. The same tap is repeated after making it
    // available, which shows that nothing else was in the way.
    slot->SetAvailable(false);
    engine::PointerEventData click;
    slot->OnPointerClick(click);
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentSelector>());
    slot->SetAvailable(true);
    slot->OnPointerClick(click);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentSelector>(); }));
    // The selector keeps a pointer to the very slot that was tapped, so it knows which one to
    // fill.
    EXPECT_EQ(game::UIManager::FindPanel<game::EquipmentSelector>()->equipmentItem(), slot);
}

TEST_F(EquipmentItemTest, EntryLinesShowTranslatedNamesAndPercentTexts) {
    // A line can be made with or without the new marker. Without it m_NewLabel is null, so the
    // checks on it run only in the first pass.
    for (bool withMarker : {true, false}) {
        SCOPED_TRACE(withMarker);
        auto* line = game::EquipmentEntryItem::Make(Layer(), "Line", withMarker)->AddComponent<game::EquipmentEntryItem>();
        line->SetData("???", "+??%", true);
        EXPECT_EQ(line->m_ValLabel->GetText(), "+??%");
        if (withMarker) {
            EXPECT_TRUE(line->m_NewLabel->ActiveSelf());
        }
        // This overload takes a type and a number and must also clear the marker that the text
        // overload switched on. The number is already a percentage: 12.5 becomes +12.50%.
        line->SetData(game::EntryType::生命值, 12.5f);
        EXPECT_EQ(line->m_EntryLabel->GetText(), Tr("生命值"));
        EXPECT_EQ(line->m_ValLabel->GetText(), "+12.50%");
        if (withMarker) {
            EXPECT_FALSE(line->m_NewLabel->ActiveSelf());
        }
        EXPECT_EQ(static_cast<bool>(line->m_NewLabel), withMarker);
    }
}

// A derived item counts its clicks.
class CountingItem : public game::EquipmentSimpleItemBase {
public:
    void OnItemClick() override { ++clicks; }
    int clicks = 0;
};

TEST_F(EquipmentItemTest, TheSimpleItemShowsItsPieceOrNothingAndPassesClicksOn) {
    engine::GameObject* go = engine::GameObject::CreateUI("Simple", Layer());
    auto* item = go->AddComponent<CountingItem>();
    // The item is added to a bare object, so its root and labels have to be wired by hand before
    // the first SetData.
    item->m_Root = engine::GameObject::CreateUI("Root", go);
    item->m_LevelLabel = MakeLabelFor(item->m_Root.Get(), "Level");
    item->m_RankLabel = MakeLabelFor(item->m_Root.Get(), "Rank");
    auto piece = AddWeapon("s", 2);
    piece->SetLevel(4);
    item->SetData(piece);
    EXPECT_TRUE(item->m_Root->ActiveSelf());
    EXPECT_EQ(item->m_LevelLabel->GetText(), "+4");
    EXPECT_EQ(item->m_RankLabel->GetText(), piece->GetRankString());
    // Without a piece only the root is hidden. The item itself stays active and still passes the
    // click on, as the count below shows.
    item->SetData(nullptr);
    EXPECT_FALSE(item->m_Root->ActiveSelf());
    engine::PointerEventData click;
    item->OnPointerClick(click);
    EXPECT_EQ(item->clicks, 1);
}

}  // namespace

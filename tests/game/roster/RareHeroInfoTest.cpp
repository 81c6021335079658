// The rare information: the got mark or the fragment widget, the fragments against 60 and the whole
// sets an exchange uses, the fixed personality and rarity, and the panel hiding after an exchange.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/PropData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/RareHeroInfoPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// The same id is expected in the found record, in the useProp request and in the item box.
constexpr int RARE_DEBRIS_ID = 500007;  // 艾琳's fragments in the packaged prop table

// Shows the rare information for a character with or without held fragments and checks what the
// panel displays, sends and opens. HoldPieces puts a stack into the player's items, FindDebrisData
// finds it there by character, and ShowRare hands it to the panel. The exchange tests script the
// backend's answer with Answer before pressing the button, then compare the recorded request with
// the stack that HoldPieces returned.
class RareHeroInfoTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterHireContent();
        game::RegisterMemberContent();
        game::RegisterItemInfoPanelContent();
        game::RegisterBattleFigureContent();
        // The preload is run to its end here, so the tests can ask for character data straight
        // away.
        Finish(game::CharacterFactory::PreloadAsync());
    }
    // The player holds `pieces` fragments of 艾琳.
    std::shared_ptr<game::PropData> HoldPieces(int pieces) {
        // The id is set before AutoFill, and the stack is filed under the type read after it. Each
        // call adds one more stack, so a test that loops clears itemDataDict between its cases.
        // The returned pointer is the held stack itself, which lets a test watch its count change.
        auto prop = std::make_shared<game::PropData>();
        prop->id = RARE_DEBRIS_ID;
        prop->count = pieces;
        prop->AutoFill();
        game::GameData::current->itemDataDict[prop->type()].push_back(prop);
        return prop;
    }
    game::RareHeroInfoPanel* ShowRare(int id, bool got, std::shared_ptr<game::ItemDataBase> debris) {
        auto* panel = Open<game::RareHeroInfoPanel>();
        // The data is set after opening, and a second call in the same test gives the panel new
        // data.
        panel->SetData(game::CharacterFactory::GetDefaultData(id), got, std::move(debris));
        return panel;
    }
};

TEST_F(RareHeroInfoTest, AnOwnedCharacterShowsTheGotMarkAndNoFragmentsEvenWhenGiven) {
    // Fragments are passed although the character is owned, to show that the got flag decides: the
    // widget stays hidden and receives no data.
    auto* panel = ShowRare(1001, true, HoldPieces(125));
    EXPECT_TRUE(panel->m_GotText->ActiveSelf());
    EXPECT_FALSE(panel->m_RareHeroDebrisItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->m_RareHeroDebrisItem->data(), nullptr);

    // The stack of 125 from the first call is still held, so the lookup finds it and its count
    // reaches the widget.
    auto* notOwned = ShowRare(1001, false, game::RareHeroInfoPanel::FindDebrisData(1001));
    EXPECT_FALSE(notOwned->m_GotText->ActiveSelf());
    EXPECT_TRUE(notOwned->m_RareHeroDebrisItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notOwned->m_RareHeroDebrisItem->data()->count, 125);
}

TEST_F(RareHeroInfoTest, PiecesReadAgainstSixtyAndExchangeWholeSets) {
    struct Case {
        int pieces;
        const char* label;
        float slider;
        int sets;
    };
    // The label keeps the real count while the slider stops at its maximum of 60. The sets are the
    // whole quotient: 125 / 60 gives 2 with 5 left over, 60 gives 1 and 59 gives 0.
    for (const Case c : {Case{59, "59/60", 59, 0}, Case{125, "125/60", 60, 2}, Case{60, "60/60", 60, 1}}) {
        SCOPED_TRACE(c.pieces);
        auto* panel = ShowRare(1001, false, HoldPieces(c.pieces));
        game::RareHeroDebrisItem* debris = panel->m_RareHeroDebrisItem.Get();
        EXPECT_EQ(debris->m_SliderLabel->GetText(), c.label);
        EXPECT_FLOAT_EQ(debris->m_Slider->MaxValue(), 60);
        EXPECT_FLOAT_EQ(debris->m_Slider->Value(), c.slider);
        EXPECT_EQ(game::RareHeroDebrisItem::ExchangeSets(debris->data()->count), c.sets);
        EXPECT_EQ(debris->m_NameLabel->GetText(), debris->data()->GetName());
        // Without this the next case would add its stack beside the old one.
        game::GameData::current->itemDataDict.clear();
    }
}

TEST_F(RareHeroInfoTest, ThePersonalityShowsUnlockedAndTheRarityFourWhateverTheData) {
    auto* panel = Open<game::RareHeroInfoPanel>();
    for (const int rarity : {1, 4, 15}) {
        SCOPED_TRACE(rarity);
        // The rarity is changed on a clone, so the object that GetDefaultData returned keeps its
        // own. The panel must read 4 for all three values.
        auto member = game::CharacterFactory::GetDefaultData(1001)->Clone();
        member->rarity = rarity;
        panel->SetData(member, false);
        EXPECT_EQ(panel->m_RarityItem->rarity(), 4);
        // The size is asserted first because the personality is read at index 2. The cast then
        // proves that the third career item really is the personality one.
        ASSERT_GT(panel->m_CareerItems.size(), 2u);
        auto* personality = dynamic_cast<game::PersonalityItem*>(panel->m_CareerItems[2].Get());
        ASSERT_NE(personality, nullptr);
        EXPECT_FALSE(personality->isLocked());
        EXPECT_EQ(panel->m_NameLabel->GetText(), member->GetName());
    }
}

TEST_F(RareHeroInfoTest, ASuccessfulExchangeUsesTheWholeSetsAndHidesThePanel) {
    // The scripted reply holds two members, one for each whole set in 125 pieces.
    Answer("warehouse", "useProp", [](const backend::CallContext&) {
        return Ok(R"([{"uuid":"e1","id":1001,"level":1,"rarity":4},{"uuid":"e2","id":1001,"level":1,"rarity":4}])");
    });
    auto prop = HoldPieces(125);
    auto* panel = ShowRare(1001, false, game::RareHeroInfoPanel::FindDebrisData(1001));
    // 125 pieces make 2 sets, so the request carries count 2, the number of sets and not of
    // pieces. The held stack then loses 2 * 60 and keeps 5. The panel hides, and the received
    // members show in the multi-draw panel.
    panel->m_RareHeroDebrisItem->m_ExchangeBtn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::RareHeroInfoPanel>(); }));
    EXPECT_EQ(Calls("useProp"), std::vector<std::string>{R"({"command":"useProp","id":500007,"count":2})"});
    EXPECT_EQ(prop->count, 5);
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::DrawMultiHeroInfoPanel>(); }));
}

TEST_F(RareHeroInfoTest, FewerThanSixtyPiecesOnlyHintAndTheRefusedExchangeKeepsThePanel) {
    Answer("warehouse", "useProp", [](const backend::CallContext&) { return Refused("物品数量不足"); });
    // The order of the cases matters, because the recorded calls add up over the loop: 59 must
    // leave none, and 120, which makes two whole sets, then brings the total to one.
    for (const int pieces : {59, 120}) {
        SCOPED_TRACE(pieces);
        game::GameData::current->itemDataDict.clear();
        auto prop = HoldPieces(pieces);
        auto* panel = ShowRare(1001, false, game::RareHeroInfoPanel::FindDebrisData(1001));
        panel->m_RareHeroDebrisItem->m_ExchangeBtn->onClick.Invoke();
        // The client's own check shows the bare text, while a refusal by the backend is shown
        // behind the failure prefix.
        const std::string hint = pieces < 60 ? game::StringExtensions::Translate("物品数量不足")
                                             : game::StringExtensions::Translate("使用失败：") + "物品数量不足";
        EXPECT_TRUE(Until([&] { return HintShown(hint); }));
        // Gives a wrongly started hide time to finish before the panel is checked. The unchanged
        // count shows that a refused exchange takes no pieces from the stack.
        RunFor(0.5);
        EXPECT_TRUE(game::UIManager::IsPanelShow<game::RareHeroInfoPanel>());
        EXPECT_EQ(prop->count, pieces);
        EXPECT_EQ(Calls("useProp").size(), pieces < 60 ? 0u : 1u) << "fewer than 60 pieces send nothing";
    }
}

TEST_F(RareHeroInfoTest, WithoutHeldPiecesTheTableRowReadsZero) {
    // With nothing held, the lookup falls back to a record with count 0 instead of null. An id
    // such as 9999, which has no fragments, gives nullptr.
    const auto none = game::RareHeroInfoPanel::FindDebrisData(1001);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->id, RARE_DEBRIS_ID);
    EXPECT_EQ(none->count, 0);
    EXPECT_EQ(game::RareHeroInfoPanel::FindDebrisData(2003)->id, 500003);
    EXPECT_EQ(game::RareHeroInfoPanel::FindDebrisData(9999), nullptr);
    EXPECT_FALSE(game::RareHeroInfoPanel::IsCharacterGot(1001));
    // A member with nothing but its id set is enough, so ownership is decided by the character id
    // in the roster.
    auto member = std::make_shared<game::CharacterData>();
    member->id = 1001;
    game::GameData::current->characterDatas.push_back(member);
    EXPECT_TRUE(game::RareHeroInfoPanel::IsCharacterGot(1001));
}

TEST_F(RareHeroInfoTest, TheFragmentShowsItsTableRowReadOnlyAndGoHireLeavesForRecruitment) {
    auto* panel = ShowRare(1001, false, HoldPieces(125));
    engine::PointerEventData click;
    panel->m_RareHeroDebrisItem->OnPointerClick(click);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); }));
    auto* info = game::UIManager::FindPanel<game::ItemInfoPanel>();
    EXPECT_EQ(info->operateMode(), game::ItemOperateMode::ShowOnly);
    ASSERT_NE(info->data(), nullptr);
    EXPECT_EQ(info->data()->id, RARE_DEBRIS_ID);
    // Compares the pointers: both records have the same id, but they must be two objects.
    EXPECT_NE(info->data(), panel->m_RareHeroDebrisItem->data()) << "the table's record, not the held stack";
    game::UIManager::Hide<game::ItemInfoPanel>();
    RunFor(0.5);

    // The recruitment panel opens and this one closes; the two are waited for separately, so their
    // order does not matter.
    panel->OnGoHireBtnClick();
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::HirePanel>(); }));
    EXPECT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::RareHeroInfoPanel>(); }));
}

}  // namespace

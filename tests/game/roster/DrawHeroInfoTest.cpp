// The recruit result cards: the single card's type icons, their info boxes and its career strip with
// the exclusive gear preview, and the item cell of the ten-member list.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>

#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ExclusiveItem.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/roster/CareerItemBase.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/roster/DrawHeroInfoPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

// Opens the result panels with members built from the game's configuration and compares icons,
// texts and cells with values read from that same configuration. SetUp registers the content the
// card and its boxes need, Member builds the data, Exclusive picks the gear preview out of the
// career strip, and TapOk presses objects through the display. Expected labels go through Tr, so
// they follow the translation in use.
std::string Tr(const std::string& key) { return game::StringExtensions::Translate(key); }

class DrawHeroInfoTest : public hiretest::HireWorld {
protected:
    void SetUp() override {
        HireWorld::SetUp();
        game::RegisterCharacterSimpleInfoPanelContent();
        game::RegisterMemberContent();  // the type icons
        game::RegisterItemInfoPanelContent();
    }
    // Starts from the configuration of the id, then sets the rarity to 4. Members made from the
    // same id share a uuid, such as m2001.
    static std::shared_ptr<game::CharacterData> Member(int id) {
        auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        m->uuid = "m" + std::to_string(id);
        m->rarity = 4;
        return m;
    }
    static void TapOk(engine::GameObject* go) {
        // The tap goes through the display by path instead of calling onClick, so a tap the
        // display rejects fails here with its message and the current picture. The assertion only
        // leaves this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        const engine::DisplayResult tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << engine::Display::Picture();
    }
    static game::ExclusiveItem* Exclusive(game::DrawHeroInfoPanel* card) {
        // The strip mixes item types. The cast gives null for the others, so the first exclusive
        // item is returned, and null means there is none.
        for (const auto& item : card->m_CareerItems)
            if (auto* exclusive = dynamic_cast<game::ExclusiveItem*>(item.Get())) return exclusive;
        return nullptr;
    }
};

TEST_F(DrawHeroInfoTest, TheSingleCardShowsTheTypeIconsTheirBoxesAndTheExclusiveGearPreview) {
    const auto member = Member(1001);  // the character of exclusive gear 600001
    auto* card = Open<game::DrawHeroInfoPanel>();
    ASSERT_NE(card, nullptr);
    card->SetData(member, false);
    RunFor(0.2);
    ASSERT_GE(card->m_CareerItems.size(), 4u) << "passive, skill, personality and exclusive gear";
    EXPECT_EQ(card->m_BaseCareerIcon->Sprite(), member->careerConfig()->iconPath());
    // The enum name serves twice, as the end of the sprite name and as a translation key.
    const std::string damageType = boost::describe::enum_to_string(member->careerConfig()->damageType, "");
    const std::string raceType = boost::describe::enum_to_string(member->config()->raceType, "");
    EXPECT_EQ(card->m_DamageTypeIcon->Sprite(), "Icon_DamageType_" + damageType);
    EXPECT_EQ(card->m_RaceTypeIcon->Sprite(), "Icon_RaceType_" + raceType);

    game::ExclusiveItem* exclusive = Exclusive(card);
    ASSERT_NE(exclusive, nullptr);
    ASSERT_TRUE(exclusive->GetGameObject()->ActiveInHierarchy());
    // The preview shows the gear at level 10 and rarity 5 although the member has rarity 4, and
    // its exp is the total needed for that level at that rarity.
    EXPECT_EQ(exclusive->m_LevelLabel->GetText(), "+10");
    EXPECT_EQ(exclusive->m_RarityItem->rarity(), 5);
    ASSERT_NE(exclusive->config(), nullptr);
    EXPECT_EQ(exclusive->config()->id, 600001);
    EXPECT_EQ(exclusive->config()->exp, game::ConfigLoader::GetExclusiveLevelTotalExpNeeded(10, 5));

    // Each expected text is a translated label, a full-width colon and the translated enum name.
    const struct {
        engine::Button* button;
        std::string description;
    } boxes[] = {{card->m_BaseCareerBtn.Get(), Tr("职业") + "：" + Tr(boost::describe::enum_to_string(member->career, ""))},
                 {card->m_DamageTypeBtn.Get(), Tr("伤害类型") + "：" + Tr(damageType)},
                 {card->m_RaceTypeBtn.Get(), Tr("种族") + "：" + Tr(raceType)}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.description);
        ASSERT_NE(box.button, nullptr);
        ASSERT_NO_FATAL_FAILURE(TapOk(box.button->GetGameObject()));
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterSimpleInfoPanel>(); }));
        EXPECT_EQ(game::UIManager::FindPanel<game::CharacterSimpleInfoPanel>()->m_Text->GetText(), box.description);
        game::UIManager::Hide<game::CharacterSimpleInfoPanel>();
        // The box must be gone before the next round, or that round's wait would be met by the old
        // box and its text read instead.
        ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::CharacterSimpleInfoPanel>(); }));
    }
    ASSERT_NO_FATAL_FAILURE(TapOk(exclusive->GetGameObject()));
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); })) << "the gear to look at";
}

TEST_F(DrawHeroInfoTest, ACharacterWithoutExclusiveGearHidesItsPreview) {
    auto* card = Open<game::DrawHeroInfoPanel>();
    card->SetData(Member(2001), false);
    // The preview stays in the strip and is merely inactive, so its existence is checked first and
    // its own active flag second.
    ASSERT_NE(Exclusive(card), nullptr);
    EXPECT_FALSE(Exclusive(card)->GetGameObject()->ActiveSelf());
}

TEST_F(DrawHeroInfoTest, TheTenListShowsTheItemWonInAnItemCellAfterTheMembers) {
    std::vector<std::shared_ptr<game::CharacterData>> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(Member(2001));
    auto* list = Open<game::DrawMultiHeroInfoPanel>();
    ASSERT_NE(list, nullptr);
    std::shared_ptr<game::ItemDataBase> points = game::ConfigLoader::FindItemConfig(game::DrawMultiHeroInfoPanel::MEMBER_POINT_ID);
    ASSERT_NE(points, nullptr);
    // The same pointer is later compared with the cell's data, so the cell must hold this very
    // item and not an equal copy.
    list->SetData(ten, points);
    engine::GameObject* cell = list->GetGameObject()->Find("Window/FragmentItem");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->ActiveSelf());
    ASSERT_NE(cell->GetComponent<game::ItemGrid>(), nullptr);
    EXPECT_EQ(cell->GetComponent<game::ItemGrid>()->data(), points);
    // The item won has its own cell and does not count as an eleventh member item.
    EXPECT_EQ(list->memberNormalItems().size(), 10u);
    // The same list is filled again without an item, so the cell that was active a moment ago has
    // to be hidden.
    list->SetData(ten, nullptr);
    EXPECT_FALSE(cell->ActiveSelf());
}

}  // namespace

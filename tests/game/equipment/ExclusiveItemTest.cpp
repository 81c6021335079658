// The career strip's exclusive preview reads the shipped exclusive tables.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ExclusiveItem.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {
using equipmenttest::EquipmentWorld;

class ExclusiveItemTest : public EquipmentWorld {
protected:
    // A bare record with an id, enough for Init to look up the gear of that character.
    static std::shared_ptr<game::CharacterData> Member(int id) {
        auto member = std::make_shared<game::CharacterData>();
        member->id = id;
        return member;
    }
    // The base set-up has to run first, because the item is placed on a UI layer taken from
    // UIManager.
    void SetUp() override {
        EquipmentWorld::SetUp();
        item = game::ExclusiveItem::Make(game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    }
    game::ExclusiveItem* item = nullptr;
};

// The preview shows the gear at its best, so the item works on a private copy that it raises to
// rarity 5 and level 10.
TEST_F(ExclusiveItemTest, APreviewStandsAtLevelTenAndRarityFiveWhateverTheRowsRarity) {
    for (int characterId : {1002, 1001}) {  // rows of rarity 5 and 4
        SCOPED_TRACE(characterId);
        item->Init(Member(characterId));
        ASSERT_TRUE(item->GetGameObject()->ActiveSelf());
        const auto& copy = item->config();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->characterId, characterId);
        EXPECT_EQ(item->m_LevelLabel->GetText(), "+10");
        EXPECT_EQ(item->m_RarityItem->rarity(), 5);
        EXPECT_EQ(item->m_IconImage->Sprite(), copy->iconPath());
        // Looks up the row again by character to compare it with the copy. Writing to the row
        // itself would change the gear for every other reader of the table.
        auto row = game::FirstRow(game::ConfigLoader::exclusiveConfigs(),
                                  [characterId](const game::ExclusiveData& r) { return r.characterId == characterId; });
        ASSERT_NE(row, nullptr);
        EXPECT_NE(copy, row) << "a private copy";
        EXPECT_EQ(row->exp, 0) << "the table's row is left alone";
    }
    item->Init(Member(1002));
    EXPECT_EQ(item->config()->level(), 10);
    // Argument 0 means the current level, so this reads the tenth value and shows that the forced
    // level reaches the bonus too.
    EXPECT_EQ(item->config()->GetAdditionValue(0), 15.0f);
}

TEST_F(ExclusiveItemTest, ACharacterWithoutGearHidesTheItem) {
    // Binding a character with gear first means the second Init must clear a filled item, not just
    // leave a new one empty.
    item->Init(Member(1002));
    item->Init(Member(424242));
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(item->config(), nullptr);
    item->button()->onClick.Invoke();  // nothing to show
    // Panels open over several frames, so the test lets time pass before it concludes that none
    // came.
    Step(30);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
}

TEST_F(ExclusiveItemTest, ATapOpensTheItemPopUpOnTheCopyToLookAtOnly) {
    item->Init(Member(1002));
    item->button()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); }, 3));
    auto* panel = game::UIManager::FindPanel<game::ItemInfoPanel>();
    // The same object, not an equal one, so the pop-up shows the raised values and not those of
    // the table row.
    EXPECT_EQ(panel->data(), item->config());
    EXPECT_EQ(panel->operateMode(), game::ItemOperateMode::ShowOnly);
}

}  // namespace

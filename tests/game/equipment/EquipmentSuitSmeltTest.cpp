// The suit smelt window: the material it needs per piece, the red count, the checks before the box,
// the pieces the selector offers, and the star-probability pop-up of the workshop.
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/data/ArmorData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentStarProbabilityPanel.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/equipment/EquipmentSuitFixture.hpp"

namespace {

using game::EquipmentSuitSmeltWindow;

// Each test builds the window over the real suit tables that the fixture loads, so the ids below
// must exist there.
class EquipmentSuitSmeltTest : public suittest::SuitWorld {
protected:
    // Looks the suit up by a piece id. A piece that belongs to two suits yields whichever the
    // lookup meets first, which is why the table test picks one suit by index.
    static std::shared_ptr<game::EquipmentSuitConfig> SuitOf(int id) { return game::DataBridge::FindEquipmentSuitConfig(id); }
    // Returns the table's own record, not a copy, or null when the id is unknown or names
    // something that is not equipment. Callers dereference it directly, so pass equipment ids.
    static std::shared_ptr<game::EquipmentDataBase> Row(int id) {
        return std::dynamic_pointer_cast<game::EquipmentDataBase>(game::ConfigLoader::FindItemConfig(id));
    }
    // Init hands the window back, so the result is already bound to the target piece. The same
    // window can be given to Init again, as the count test does to refresh it.
    EquipmentSuitSmeltWindow* Make(int pieceId) {
        EquipmentSuitSmeltWindow* window = EquipmentSuitSmeltWindow::Make(Layer());
        return window->Init(SuitOf(pieceId), Row(pieceId));
    }
};

// The need is 100 per piece, except 200 for a primary weapon whose suit has no secondary one. The
// BT edition then doubles either figure: 100 becomes 200 and 200 becomes 400.
TEST_F(EquipmentSuitSmeltTest, TheMaterialCountDependsOnThePieceAndTheSuit) {
    const struct {
        const char* what;
        int id;
        int count;
    } cases[] = {
        {"a helmet", 200403, 100},
        {"the primary weapon of a suit without a secondary one", 100203, 200},
        {"the secondary weapon of a suit that has one", 100101, 100},
        {"the primary weapon of a suit with a secondary one", 100001, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 100101 is listed first by the career-free suit; the career-101 suit holds both weapons.
        const auto suit = c.id == 100101 ? game::ConfigLoader::equipmentSuitConfigs()[1] : SuitOf(c.id);
        ASSERT_NE(suit, nullptr);
        EXPECT_EQ(EquipmentSuitSmeltWindow::MaterialCountFor(*suit, *Row(c.id)), c.count);
    }
    // The flag is static and would leak into later tests, so it is put back below. The checks
    // between are EXPECT, not ASSERT, because a failing ASSERT would leave the test before the
    // reset.
    game::GlobalDefine::isBTServer = true;
    EXPECT_EQ(EquipmentSuitSmeltWindow::MaterialCountFor(*SuitOf(200403), *Row(200403)), 200) << "the BT edition doubles";
    EXPECT_EQ(EquipmentSuitSmeltWindow::MaterialCountFor(*SuitOf(100203), *Row(100203)), 400);
    game::GlobalDefine::isBTServer = false;
}

TEST_F(EquipmentSuitSmeltTest, InitShowsTheRarity6ResultAndTheCountRedWhenShort) {
    Piece<game::ArmorData>(200405, "h1", 5, 5);
    Piece<game::ArmorData>(200405, "h2", 5, 5);
    // One short of the 100 a helmet needs, so adding a single unit later crosses the threshold
    // exactly.
    AddStack<game::MaterialData>(400006, 99);
    EquipmentSuitSmeltWindow* window = Make(200403);
    EXPECT_EQ(window->targetDisplayData()->rarity, 6);
    EXPECT_EQ(window->targetDisplayData()->id, 200403);
    // Raising the rarity to 6 on the table's own row would change that piece for the whole
    // program, hence a separate object with the same id.
    EXPECT_NE(window->targetDisplayData(), Row(200403)) << "a copy";
    EXPECT_EQ(window->templateData()->rarity, 5);
    EXPECT_EQ(window->templateData()->rank, 5);
    EXPECT_EQ(window->m_MaterialCountLabel->GetText(), "×100");
    EXPECT_EQ(window->m_MaterialCountLabel->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(window->m_NameLabel->GetText(), Row(200403)->GetName());

    // Both conditions fail here, empty slots and 99 of 100 materials, so the click shows which
    // check runs first.
    window->OnConfirmButtonClick();
    RunFor(0.1);
    EXPECT_TRUE(HintShown(Tr("请选择需要熔炼的装备"))) << "a missing piece comes first";
    EXPECT_FALSE(HintShown(Tr("所需材料不足")));
    window->OnMaterialItemClick(window->m_MaterialItem1.Get());
    Pick("h1");
    window->OnMaterialItemClick(window->m_MaterialItem2.Get());
    Pick("h2");
    RunFor(3);
    window->OnConfirmButtonClick();
    RunFor(0.1);
    EXPECT_TRUE(HintShown(Tr("所需材料不足")));
    // The panel may never have been created or may exist hidden; both count as no box.
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    EXPECT_FALSE(box && box->IsShow());

    game::DataBridge::AddItem(400006, 1);
    // Init reads the stock again: 99 + 1 = 100 meets the need, so equality is enough for the white
    // label. It also drops h1 and h2, so a rebound window starts a new choice.
    window->Init(SuitOf(200403), Row(200403));
    EXPECT_EQ(window->m_MaterialCountLabel->GetColor(), engine::Color::White());
    EXPECT_EQ(window->materialWarehouseCount(), 100);
    EXPECT_EQ(window->m_MaterialItem1->data(), nullptr) << "Init empties the slots";
    EXPECT_TRUE(window->selectedEquipments().empty());
}

TEST_F(EquipmentSuitSmeltTest, TheSelectorOffersOnlyRarity5Rank5PiecesOfTheSubTypeNotChosenYet) {
    Piece<game::WeaponData>(100205, "good1", 5, 5);
    Piece<game::WeaponData>(100205, "good2", 5, 5);
    // Each of the next four pieces breaks one condition: rarity, rank, weapon sub type, or being a
    // weapon at all.
    Piece<game::WeaponData>(100205, "rarity4", 4, 5);
    Piece<game::WeaponData>(100205, "rank6", 5, 6);
    Piece<game::WeaponData>(100302, "otherType", 5, 5);
    Piece<game::ArmorData>(200405, "armour", 5, 5);
    EquipmentSuitSmeltWindow* window = Make(100203);
    window->OnMaterialItemClick(window->m_MaterialItem1.Get());
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"good1", "good2"}));
    Pick("good1");
    window->OnMaterialItemClick(window->m_MaterialItem2.Get());
    // good1 is still in stock but sits in the first slot, so it may not be used twice.
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"good2"}));
    Pick("good2");
    EXPECT_EQ(window->selectedEquipments().size(), 2u);
}

TEST_F(EquipmentSuitSmeltTest, TheStarProbabilitiesReadTheCurrentManufactureRow) {
    const int level = game::WorkshopPageManufacture::manufactureLevel();
    const auto row = game::ConfigLoader::GetWorkshopManufactureConfig(level, game::WorkshopItemType::防具);
    ASSERT_NE(row, nullptr);
    // The 3 is the number of star rows, which the size check below confirms before the loop
    // indexes the labels.
    game::EquipmentStarProbabilityPanel* panel = game::EquipmentStarProbabilityPanel::Make(Layer(), 3);
    panel->GetGameObject()->SetActive(true);
    panel->SetEquipmentType(game::WorkshopItemType::防具);
    ASSERT_EQ(panel->m_EquipmentStarLabels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Labels count from one while the weights count from zero: index 0 reads 1 star with
        // rarityWeights[0], index 2 reads 3 stars with rarityWeights[2].
        EXPECT_EQ(panel->m_EquipmentStarLabels[i]->GetText(),
                  game::StringExtensions::TranslateFormat("X星装备", static_cast<int>(i) + 1));
        EXPECT_EQ(panel->m_ProbabilityLabels[i]->GetText(), std::to_string(row->rarityWeights[i]) + "%");
    }
    // Position 0 means the text starts with the number, so a placeholder left unfilled would fail
    // here even if both sides above agreed.
    EXPECT_EQ(panel->m_EquipmentStarLabels[1]->GetText().find("2"), 0u) << "the translation fills the count";
}

}  // namespace

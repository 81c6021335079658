/*
 * Sets up the state for level-up panel checks with pieces put straight into the client's data.
 * SetUp gives the player 100000 gold, reloads that data and preloads the message box; the Add
 * helpers then fill the warehouse, and OpenFor comes last because the panel is handed its target
 * there. ExpText reads through the stored panel pointer, so it needs a successful OpenFor first.
 */
#include "tests/game/equipment/EquipmentLevelUpFixture.hpp"

#include "game/data/GameData.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"

namespace equipmenttest {

void EquipmentLevelUpWorld::SetUp() {
    EquipmentWorld::SetUp();
    game::GameData::current->gold = game::BigInteger(100000);
    game::GameData::LoadCurrent(game::GameData::current);
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
}

std::shared_ptr<game::ExclusiveData> EquipmentLevelUpWorld::AddExclusive(const std::string& uuid, int rarity,
                                                                        int exp) {
    auto gear = std::make_shared<game::ExclusiveData>();
    gear->id = 600001;
    gear->uuid = uuid;
    gear->rarity = rarity;
    gear->exp = exp;
    gear->AutoFill();
    game::GameData::current->itemDataDict[game::ItemType::专属].push_back(gear);
    return gear;
}

std::shared_ptr<game::WeaponData> EquipmentLevelUpWorld::AddPiece(const std::string& uuid, int rarity, int rank,
                                                                 int exp) {
    auto weapon = AddWeapon(uuid, rarity);
    weapon->rank = rank;
    weapon->exp = exp;
    return weapon;
}

game::EquipmentLevelUpPanel* EquipmentLevelUpWorld::OpenFor(std::shared_ptr<game::EquipmentDataBase> target) {
    panel = Open<game::EquipmentLevelUpPanel>();
    // The panel gets half a second to finish opening before it is given data; a test of data
    // arriving earlier has to open the panel itself.
    RunFor(0.5);
    if (panel) panel->SetData(std::move(target));
    return panel;
}

std::string EquipmentLevelUpWorld::ExpText() const { return panel->m_ExpLabel->GetText(); }

bool EquipmentLevelUpWorld::HintSoon(const std::string& text) {
    return Until([&] { return HintShown(text); }, 1);
}

}  // namespace equipmenttest

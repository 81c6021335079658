// The suit upgrade and the smelt window against the local backend's stored state: after each the
// stored warehouse holds what the client's does, the spent pieces and material gone on both sides.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentSuitInfoWindow.hpp"
#include "game/equipment/EquipmentSuitListDisplay.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/equipment/EquipmentSuitTargetItem.hpp"
#include "game/equipment/EquipmentSuitUpgradeDisplay.hpp"
#include "tests/game/equipment/EquipmentSuitFixture.hpp"

namespace {

namespace json = boost::json;

// The keys 1, 2 and 4 are item types, and the rows mirror the pieces and the stack SetUp creates
// on the client. Change both together, or the comparisons of Stored() with Client() fail before
// any action is at fault. The tests also edit this text by searching for exact fragments such as
// "rank":6, so its spacing matters.
const char* SUIT_BACKEND_STATE = R"({"gold":"100",
  "itemDataDict":{
    "1":[{"$type":"WeaponData","id":100203,"uuid":"gun","rarity":6,"rank":6},
         {"$type":"WeaponData","id":100203,"uuid":"a","rarity":6,"rank":6},
         {"$type":"WeaponData","id":100203,"uuid":"b","rarity":6,"rank":6}],
    "2":[{"$type":"ArmorData","id":200405,"uuid":"h1","rarity":5,"rank":5},
         {"$type":"ArmorData","id":200405,"uuid":"h2","rarity":5,"rank":5}],
    "4":[{"$type":"MaterialData","id":400006,"count":100}]}})";

class EquipmentSuitBackendTest : public suittest::SuitWorld {
protected:
    void SetUp() override {
        SuitWorld::SetUp();
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", SUIT_BACKEND_STATE);
        // Piece() also puts each item into the client's warehouse. Only gun is kept, because the
        // tests watch that same object for its rank.
        gun = Piece<game::WeaponData>(100203, "gun", 6, 6);
        Piece<game::WeaponData>(100203, "a", 6, 6);
        Piece<game::WeaponData>(100203, "b", 6, 6);
        Piece<game::ArmorData>(200405, "h1", 5, 5);
        Piece<game::ArmorData>(200405, "h2", 5, 5);
        AddStack<game::MaterialData>(400006, 100);
        game::GameData::LoadCurrent(game::GameData::current);
        // The counter takes in every notification from here on, setup steps included, so a test
        // sets reports to 0 just before the action it measures.
        m_Reports = game::DataBridge::itemDataNotifier.Subscribe([this](const auto&) { ++reports; });
    }
    // The warehouse by item type as uuid (or id and count) texts, stored and on the client.
    std::set<std::string> Stored() {
        std::set<std::string> items;
        // state holds the object by value, so it stays valid after the parsed temporary is gone.
        const json::object state = json::parse(entry->StoredGameData("u1")).as_object();
        for (const auto& [type, list] : state.at("itemDataDict").as_object())
            for (const json::value& item : list.as_array()) {
                const json::object& o = item.as_object();
                // A row with a uuid becomes type:uuid:rank, such as 1:gun:6, with a missing rank
                // read as 0. Any other row becomes id x count, such as 400006x100. Client() must
                // build the same texts, since the two sets are compared directly.
                items.insert(o.contains("uuid") ? std::string(type) + ":" + std::string(o.at("uuid").as_string()) + ":" +
                                                      std::to_string(o.contains("rank") ? o.at("rank").as_int64() : 0)
                                                : std::to_string(o.at("id").as_int64()) + "x" +
                                                      std::to_string(o.at("count").as_int64()));
            }
        return items;
    }
    static std::set<std::string> Client() {
        std::set<std::string> items;
        for (const auto& [type, list] : game::GameData::current->itemDataDict)
            for (const auto& item : list) {
                // The cast separates equipment from stacks here, where Stored() goes by the
                // presence of a uuid.
                const auto piece = std::dynamic_pointer_cast<game::EquipmentDataBase>(item);
                // The item type is printed as its number to match the keys of the stored JSON.
                items.insert(piece ? std::to_string(static_cast<int>(type)) + ":" + piece->uuid + ":" + std::to_string(piece->rank)
                                   : std::to_string(item->id) + "x" + std::to_string(item->count));
            }
        return items;
    }

    // Optional because the service needs the server and is built only in SetUp, after the base
    // class has set up.
    std::optional<backend::EntryService> entry;
    std::shared_ptr<game::WeaponData> gun;
    int reports = 0;

private:
    engine::Disposable m_Reports;
};

TEST_F(EquipmentSuitBackendTest, AnUpgradeRaisesTheRankOnBothSidesAndSpendsBothMaterials) {
    auto* display = game::EquipmentSuitUpgradeDisplay::Build(engine::GameObject::CreateUI("UpgradeDisplay", Layer()));
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    display->m_SelectButton->onClick.Invoke();
    engine::PointerEventData tap;
    display->m_MaterialItem1->OnPointerClick(tap);
    Pick("a");
    display->m_MaterialItem2->OnPointerClick(tap);
    Pick("b");
    reports = 0;
    display->m_ConfirmButton->onClick.Invoke();
    ConfirmBox();
    // The rank is read through the test's own pointer, so the wait ends only if the upgrade
    // changes the existing object instead of putting a new one in its place. The panel is waited
    // for too, because it is examined below.
    ASSERT_TRUE(Until([this] { return gun->rank == 7 && game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));

    // Pieces a and b are the whole price: gun goes from 6 to 7, while the helmets and the stack of
    // 100 stay as they were.
    EXPECT_EQ(Stored(), (std::set<std::string>{"1:gun:7", "2:h1:5", "2:h2:5", "400006x100"}));
    EXPECT_EQ(Client(), Stored());
    EXPECT_EQ(reports, 1) << "the warehouse reports once, after both materials left";
    EXPECT_EQ(display->m_MaterialItem1->data(), nullptr);
    EXPECT_EQ(display->m_MaterialItem2->data(), nullptr);
    EXPECT_EQ(display->m_TargetItem->data(), gun);
    auto* panel = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    ASSERT_NE(panel->data(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<game::EquipmentDataBase>(panel->data())->rank, 7);
}

// Two helmets of rarity 5 and 100 of material 400006 become one helmet 200403 of rarity 6. The
// weapons must come through untouched.
TEST_F(EquipmentSuitBackendTest, ASmeltAddsTheNewPieceAndTakesThePiecesAndTheMaterialOnBothSides) {
    auto* display = game::EquipmentSuitListDisplay::Build(engine::GameObject::CreateUI("SuitListDisplay", Layer()));
    Step(2);
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    // Tapping the helmet part hands its configuration to the smelt window, which is checked below
    // before any material is chosen.
    for (auto* part : display->m_InfoWindow->smeltPartItems())
        if (part->equipmentPosition == game::EquipmentPosition::头盔) part->OnClick();
    game::EquipmentSuitSmeltWindow* smelt = display->m_SmeltWindow.Get();
    ASSERT_NE(smelt->equipmentConfig(), nullptr);
    smelt->OnMaterialItemClick(smelt->m_MaterialItem1.Get());
    Pick("h1");
    smelt->OnMaterialItemClick(smelt->m_MaterialItem2.Get());
    Pick("h2");
    reports = 0;
    smelt->OnConfirmButtonClick();
    ConfirmBox();
    // The new piece is waited for first and the panel second, so a failure shows which of the two
    // did not arrive.
    ASSERT_TRUE(Until([] { return game::DataBridge::GetWarehouseItemCountById(200403) == 1; }));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));

    const auto& armour = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::防具);
    // A size of 1 proves that h1 and h2 have left and that exactly one piece was added. It also
    // guards the access to armour[0].
    ASSERT_EQ(armour.size(), 1u);
    const auto made = std::dynamic_pointer_cast<game::EquipmentDataBase>(armour[0]);
    EXPECT_EQ(made->rarity, 6);
    // The new uuid is not known beforehand, so it is read from the client and then expected in the
    // stored state. The stack is absent altogether: 100 less 100 leaves no row, not a row with
    // count 0.
    EXPECT_EQ(Stored(), (std::set<std::string>{"1:gun:6", "1:a:6", "1:b:6", "2:" + made->uuid + ":5"}));
    EXPECT_EQ(Client(), Stored());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(smelt->m_MaterialItem1->data(), nullptr);
    EXPECT_EQ(smelt->materialWarehouseCount(), 0);
}

TEST_F(EquipmentSuitBackendTest, ARefusedUpgradeChangesNothing) {
    // Renaming b to c in the stored state alone makes the client offer a piece the backend does
    // not have. The 10 is the length of the replaced text "uuid":"b", quotes included.
    entry->SetGameData("u1", std::string(SUIT_BACKEND_STATE).replace(std::string(SUIT_BACKEND_STATE).find("\"uuid\":\"b\""), 10,
                                                             "\"uuid\":\"c\""));
    auto* display = game::EquipmentSuitUpgradeDisplay::Build(engine::GameObject::CreateUI("UpgradeDisplay", Layer()));
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    display->SelectTarget();
    display->OnMaterialItemClick(display->m_MaterialItem1.Get());
    Pick("a");
    display->OnMaterialItemClick(display->m_MaterialItem2.Get());
    Pick("b");
    // Taken after the choices and before confirming. The comparison is with this copy and not with
    // Stored(), which differs on purpose by the renamed piece.
    const std::set<std::string> before = Client();
    display->OnConfirm();
    ConfirmBox();
    ASSERT_TRUE(Until([] { return HintShown(Tr("材料不可用")); }));
    EXPECT_EQ(Client(), before);
    EXPECT_EQ(gun->rank, 6);
    EXPECT_EQ(display->m_MaterialItem2->data()->uuid, "b") << "the choices stay";
}

TEST_F(EquipmentSuitBackendTest, ReachingRank10LeavesTheListAndGoesBackToItWithNoMaterialsOffered) {
    std::string state = SUIT_BACKEND_STATE;
    // Each match of 8 characters becomes rank 9, so the search can go on from the same place
    // without finding it again. The helmets, at rank 5, do not match.
    for (std::size_t at = state.find("\"rank\":6"); at != std::string::npos; at = state.find("\"rank\":6", at))
        state.replace(at, 8, "\"rank\":9");
    entry->SetGameData("u1", state);
    // The client's weapons get the same rank in place, which changes gun as well, so both sides
    // start from equal states.
    for (const auto& item : game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器))
        std::dynamic_pointer_cast<game::EquipmentDataBase>(item)->rank = 9;
    auto* display = game::EquipmentSuitUpgradeDisplay::Build(engine::GameObject::CreateUI("UpgradeDisplay", Layer()));
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    // All three weapons are candidates at rank 9. The test relies on the display having chosen
    // gun, since a and b are to be spent.
    ASSERT_EQ(display->selectedEquipmentData(), gun);
    display->SelectTarget();
    display->OnMaterialItemClick(display->m_MaterialItem1.Get());
    Pick("a");
    display->OnMaterialItemClick(display->m_MaterialItem2.Get());
    Pick("b");
    display->OnConfirm();
    ConfirmBox();
    ASSERT_TRUE(Until([this] { return gun->rank == 10; }));
    // Gives the slide back to the list time to finish before the window's position is read.
    RunFor(0.5);
    EXPECT_EQ(Client(), Stored());
    // With a and b spent and gun at 10, no weapon is left to upgrade, and the button leading to
    // smelting is expected in place of the list.
    EXPECT_TRUE(display->cellDatas().empty()) << "rank 10 is finished";
    EXPECT_TRUE(display->m_GoSmeltButton->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(display->m_SelectWindow->AnchoredPosition().x, 0) << "back to the list";
    EXPECT_EQ(display->m_MaterialItem1->data(), nullptr);
    EXPECT_EQ(display->m_MaterialItem2->data(), nullptr);
    EXPECT_TRUE(display->selectorSelectedEquipments().empty());
}

}  // namespace

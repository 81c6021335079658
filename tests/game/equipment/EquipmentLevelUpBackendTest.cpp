// The level-up panel against the local backend's stored state: the gold spent on both sides, the used
// materials gone from both warehouses, the success hint and the progress reports; and a refusal that
// keeps the preview and the picks.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentLevelUpBottomItem.hpp"
#include "game/equipment/EquipmentLevelUpDebrisItem.hpp"
#include "game/equipment/EquipmentLevelUpItemBase.hpp"
#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentLevelUpFixture.hpp"

namespace {

namespace json = boost::json;

// The account as the backend stores it, with items grouped by type number: 4 for materials, 1 for
// weapons and 6 for exclusive gear. SetUp repeats the same values for the client, so a change here
// must be made there as well. Gold is stored as a string.
const char* STATE = R"({"gold":"2000",
  "itemDataDict":{"4":[{"$type":"MaterialData","id":408001,"count":3},{"$type":"MaterialData","id":408002,"count":1}],
    "1":[{"$type":"WeaponData","id":100001,"uuid":"t","rarity":1,"rank":1},
         {"$type":"WeaponData","id":100001,"uuid":"m","rarity":1,"rank":1},
         {"$type":"WeaponData","id":100001,"uuid":"kept","rarity":1,"rank":1,"exp":500}],
    "6":[{"$type":"ExclusiveData","id":600001,"uuid":"x","rarity":4,"exp":0},
         {"$type":"ExclusiveData","id":600001,"uuid":"big","rarity":5,"exp":2000}]}})";

class EquipmentLevelUpBackendTest : public equipmenttest::EquipmentLevelUpWorld {
protected:
    void SetUp() override {
        EquipmentLevelUpWorld::SetUp();
        // The service is attached to the server after the base SetUp has run, and it is held in an
        // optional because it can't be constructed before then.
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", STATE);
        // Mission progress gets a fixed answer, since a level-up reports to it and these tests
        // read only the client's side of that.
        Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Ok("0"); });
        // The client's copy of the same state.
        game::GameData::current->itemDataDict.clear();
        // Same gold as in the stored state. A test that wants the two sides to disagree changes
        // just one of them afterwards.
        game::GameData::current->gold = game::BigInteger(2000);
        AddStack<game::MaterialData>(408001, 3);
        AddStack<game::MaterialData>(408002, 1);
        target = AddPiece("t", 1, 1, 0);
        AddPiece("m", 1, 1, 0);
        AddPiece("kept", 1, 1, 500);
        gear = AddExclusive("x", 4, 0);
        AddExclusive("big", 5, 2000);
        // Loaded again after the direct writes above, because the tests read gold and items
        // through DataBridge.
        game::GameData::LoadCurrent(game::GameData::current);
        // Reports of other mission types are dropped, so the list holds equipment level-ups only.
        m_Reports = game::WelfarePageMission::onMissionModified.AddListener(
            [this](game::CommanderMissionType type, int value, const std::vector<int>& args) {
                if (type == game::CommanderMissionType::装备升级) reports.push_back({value, args});
            });
    }
    // Parses the stored text anew on each call, so the result is a snapshot that later requests
    // don't change.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    std::int64_t StoredCount(int id) {
        // Kept in a local because the loop walks into it by reference; a temporary used inside the
        // loop's range could be destroyed before the first step.
        const json::object state = Stored();
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        // A stack that is gone from the stored state counts as zero.
        return 0;
    }
    std::vector<std::string> StoredWeapons() {
        std::vector<std::string> uuids;
        const json::object state = Stored();
        for (const json::value& piece : state.at("itemDataDict").at("1").as_array())
            uuids.emplace_back(piece.at("uuid").as_string());
        return uuids;
    }
    // Lists the client's weapons in warehouse order, so that it can be compared with the same
    // expected list as StoredWeapons.
    static std::vector<std::string> ClientWeapons() {
        std::vector<std::string> uuids;
        for (const auto& item : game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器))
            uuids.push_back(std::dynamic_pointer_cast<game::EquipmentDataBase>(item)->uuid);
        return uuids;
    }
    // Two debris and the piece "m" picked: 80 + 10.
    void PickNinety() {
        engine::PointerEventData e;
        for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::EquipmentLevelUpBottomItem>(true)) {
            const auto& material = cell->itemData();
            // Some cells carry no material and have to be skipped before their data is read.
            if (!material) continue;
            if (!material->isEquipment && material->crystalType == game::EquipmentCrystalType::初级装备结晶) {
                // Each click picks one more unit from the stack, so two clicks take two debris,
                // worth 40 experience each. A piece of equipment is picked whole with one click.
                cell->m_DebrisItem->OnPointerClick(e);
                cell->m_DebrisItem->OnPointerClick(e);
            } else if (material->isEquipment && material->equipmentData->uuid == "m") {
                cell->m_EquipItem->OnPointerClick(e);
            }
        }
        ASSERT_EQ(panel->previewExpAdded(), 90);
    }

    std::optional<backend::EntryService> entry;
    std::shared_ptr<game::WeaponData> target;
    std::shared_ptr<game::ExclusiveData> gear;
    struct Report {
        int value;
        std::vector<int> args;
    };
    std::vector<Report> reports;

private:
    // Declared after the list that its listener writes to. Members are destroyed in reverse order,
    // so the subscription goes first and the listener can't reach a list that is already gone.
    engine::Subscription m_Reports;
};

TEST_F(EquipmentLevelUpBackendTest, ALevelUpSpendsTheGoldAndTheMaterialsOnBothSidesAndReports) {
    OpenFor(target);
    PickNinety();
    panel->OnConfirmBtnClick();
    // The hint marks the end of the round trip, so everything below reads the state after the
    // backend's answer was applied.
    ASSERT_TRUE(Until([] { return HintShown(Tr("成功")); }));

    // One confirm must send one request, carrying the picks as counts of debris and crystals and a
    // list of uuids.
    const auto sent = entry->Params("warehouse");
    ASSERT_EQ(sent.size(), 1u);
    const json::object params = json::parse(sent[0]).as_object();
    EXPECT_EQ(params.at("addedExp").as_int64(), 90);
    EXPECT_EQ(params.at("usedDebris").as_int64(), 2);
    EXPECT_EQ(params.at("usedCrystal").as_int64(), 0);
    EXPECT_EQ(json::serialize(params.at("usedEquipments")), R"(["m"])");

    EXPECT_EQ(target->exp, 90);
    EXPECT_EQ(target->level(), 3);
    // The 90 experience cost 900 gold: 2000 less 900 leaves 1100. The next check expects the same
    // from the backend, which does its own sum.
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(1100));
    EXPECT_EQ(Stored().at("gold").as_string(), "1100");
    // Three debris less the two picked leaves one on each side, while the crystal, which was not
    // picked, stays at one.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408001), 1);
    EXPECT_EQ(StoredCount(408001), 1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408002), 1);
    EXPECT_EQ(ClientWeapons(), (std::vector<std::string>{"t", "kept"}));
    EXPECT_EQ(StoredWeapons(), (std::vector<std::string>{"t", "kept"}));
    EXPECT_EQ(panel->previewExpAdded(), 0) << "the preview starts again";
    EXPECT_EQ(panel->bottomDatas().size(), 3u) << "debris, crystal and the kept piece";

    ASSERT_EQ(reports.size(), 1u);
    // Reaching level 3 in one go is reported as a single level-up.
    EXPECT_EQ(reports[0].value, 1);
    EXPECT_EQ(reports[0].args, (std::vector<int>{0, 3}));
    // The daily table's third mission counts equipment level-ups.
    EXPECT_EQ(game::GameData::current->flags.dailyMissionProgressDict[2], 1);
}

TEST_F(EquipmentLevelUpBackendTest, ARefusalKeepsThePreviewAndThePicks) {
    // Lowers only the backend's gold to 10. The client still believes it has 2000, so its own
    // check passes and the refusal has to come from the backend. The replacement hits the gold
    // because it is the first "2000" in the text; the experience of "big" comes later.
    entry->SetGameData("u1", std::string(STATE).replace(std::string(STATE).find("2000"), 4, "10"));
    OpenFor(target);
    PickNinety();
    panel->OnConfirmBtnClick();
    ASSERT_TRUE(Until([] { return HintShown("金币余额不足"); }));
    // After a refusal nothing may have moved on the client: the picks, the experience, the gold,
    // the debris and all three weapons are as before, and no progress is reported.
    EXPECT_EQ(panel->previewExpAdded(), 90);
    EXPECT_EQ(target->exp, 0);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(2000));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408001), 3);
    EXPECT_EQ(ClientWeapons().size(), 3u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(EquipmentLevelUpBackendTest, TooLittleGoldIsCaughtBeforeAnyRequest) {
    // The reverse of the refusal case: now the client's gold is too low for the cost of 900, while
    // the backend still holds 2000. No request may be sent at all.
    game::DataBridge::gold.SetValue(game::BigInteger(100));
    OpenFor(target);
    PickNinety();
    panel->OnConfirmBtnClick();
    // Leaves time for a request to reach the backend, so that the empty list means none was sent.
    RunFor(0.5);
    EXPECT_TRUE(entry->Params("warehouse").empty());
    EXPECT_EQ(panel->previewExpAdded(), 90);
}

TEST_F(EquipmentLevelUpBackendTest, ExclusiveGearPastItsMaximumAsksThenStopsAtTheMaximumWithTheNewRolls) {
    OpenFor(gear);
    // The only material on offer is "big"; the gear being levelled is not offered as material for
    // itself.
    ASSERT_EQ(panel->bottomDatas().size(), 1u);
    engine::PointerEventData e;
    for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::EquipmentLevelUpBottomItem>(true))
        if (cell->itemData()) cell->m_EquipItem->OnPointerClick(e);
    ASSERT_EQ(panel->previewExpAdded(), 2600) << "0.8 x 2000 + 1000";
    panel->OnConfirmBtnClick();
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    // The question must come before the request, so nothing may have been sent until the box is
    // confirmed.
    EXPECT_TRUE(entry->Params("warehouse").empty());
    box->GetConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return HintShown(Tr("成功")); }));
    // Of the 2600 experience offered only 840 is kept. The rest is lost, and that loss is what the
    // player was asked about.
    EXPECT_EQ(gear->exp, 840) << "the total of level 8, rarity 4's maximum";
    EXPECT_EQ(gear->level(), 8);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(2000)) << "exclusive gear costs no gold";
    // Kept in a local because the reference on the next line points into it.
    const json::object state = Stored();
    const json::object& stored = state.at("itemDataDict").at("6").as_array()[0].as_object();
    EXPECT_EQ(stored.at("exp").as_int64(), 840);
    std::size_t rolls = 0;
    // Several rolls can land on the same entry type, so the values are added up over all types;
    // the number of types alone could be smaller than the levels gained.
    for (const auto& [type, values] : gear->exclusiveEntryDict) rolls += values.size();
    EXPECT_EQ(gear->exclusiveEntryDict.size(), stored.at("exclusiveEntryDict").as_object().size());
    EXPECT_EQ(rolls, 7u) << "one roll for each of the seven levels gained";
    // Only the levelled gear is left in the stored state, so the material was used up there too.
    EXPECT_EQ(state.at("itemDataDict").at("6").as_array().size(), 1u);
}

}  // namespace

// The reform panel against the local backend's stored state: the cost paid by item or badges, the
// pending results at half value for sub-entries and scaled for dual weapons, apply and restore on
// both sides, the daily limit and the close that asks first.
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentReformPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentLevelUpFixture.hpp"

namespace {

namespace json = boost::json;
using game::EntryType;
using game::EquipmentReformPanel;

// A rarity-4 piece (three entry rows) with a main entry and a sub-entry, and a dual weapon.
const char* STATE = R"({"snowFoxBadge":50,"flags":{"equipmentReformCount":0},
  "itemDataDict":{"4":[{"$type":"MaterialData","id":409030,"count":1}],
    "1":[{"$type":"WeaponData","id":100002,"uuid":"t","rarity":4,"rank":2,"entryDict":{"0":1.5,"2":3.5},"subEntries":[2]},
         {"$type":"WeaponData","id":100701,"uuid":"dual","rarity":4,"rank":1,"entryDict":{"0":1.0}}]}})";

// Client and backend hold the same two pieces, the one reform item and 50 badges, so both sides
// can be compared after each operation. Calls are checked through the recorded "warehouse"
// parameters, where every reform or restore sent adds one element.
class EquipmentReformTest : public equipmenttest::EquipmentLevelUpWorld {
protected:
    void SetUp() override {
        EquipmentLevelUpWorld::SetUp();
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", STATE);
        // Drops what the parent fixtures put into the warehouse, so the client holds just what
        // STATE describes.
        game::GameData::current->itemDataDict.clear();
        game::GameData::current->snowFoxBadge = 50;
        AddStack<game::MaterialData>(409030, 1);
        piece = Piece("t", 100002, {{EntryType::物理输出, 1.5f}, {EntryType::物理防御, 3.5f}});
        piece->subEntries = {EntryType::物理防御};
        dual = Piece("dual", 100701, {{EntryType::物理输出, 1.0f}});
        // Loaded once more because the badges and pieces were changed after the parent's SetUp had
        // loaded the data.
        game::GameData::LoadCurrent(game::GameData::current);
    }
    // The source dictionary keeps the raw values, and entryDict gets the processed ones. Dual
    // weapons are processed with an extra rate of 2, others with none.
    std::shared_ptr<game::WeaponData> Piece(const std::string& uuid, int id, game::EntryDict entries) {
        auto weapon = AddWeapon(uuid, 4, false, id);
        weapon->sourceEntryDict = entries;
        for (const auto& [type, value] : entries)
            weapon->entryDict[type] = game::EquipmentDataBase::ProcessEntryValue(type, value, weapon->isDual() ? 2.0f : std::optional<float>());
        return weapon;
    }
    // The first wait lets the panel open, the second lets the rows be filled before a test reads
    // them.
    EquipmentReformPanel* OpenReform(std::shared_ptr<game::EquipmentDataBase> target) {
        reform = Open<EquipmentReformPanel>();
        RunFor(0.2);
        reform->SetData(std::move(target));
        RunFor(0.2);
        return reform;
    }
    // Reforms row `row` and waits for the answer; a player's presses are further apart than the
    // client's repeat guard.
    void ReformRow(int row) {
        RunFor(0.3);
        reform->toggles()[static_cast<std::size_t>(row)]->SetIsOn(true);
        // The client counts the reform once the answer is applied.
        const int before = game::GameData::current->flags.equipmentReformCount;
        // The counter is read before the request goes out; read afterwards, it might already
        // include the answer and the wait would never end.
        reform->Reform();
        ASSERT_TRUE(Until([&] { return game::GameData::current->flags.equipmentReformCount > before; }));
    }
    // The button group is shown while results are pending, so its disappearance marks the end of
    // the apply on the client.
    void ApplyAndWait() {
        RunFor(0.3);
        reform->Apply();
        ASSERT_TRUE(Until([&] { return !reform->m_ButtonGroup->ActiveSelf(); }));
    }
    // An unknown uuid gives an empty object, and the `at` calls of the checks then throw instead
    // of passing quietly.
    json::object StoredPiece(const std::string& uuid) {
        const json::value state = json::parse(entry->StoredGameData("u1"));
        for (const json::value& p : state.at("itemDataDict").at("1").as_array())
            if (p.at("uuid").as_string() == uuid) return p.as_object();
        return {};
    }
    static std::string Percent(float v) { return engine::text::Format("+{0:0.00}%", v); }
    static std::set<EntryType> Keys(const game::EntryDict& dict) {
        std::set<EntryType> keys;
        for (const auto& [k, v] : dict) keys.insert(k);
        return keys;
    }
    // JSON object keys are strings, so the entry types are stored as decimal text, "0" and "2" in
    // STATE, and have to be converted back to compare with the client's keys.
    static std::set<EntryType> StoredKeys(const json::object& p) {
        std::set<EntryType> keys;
        for (const auto& kv : p.at("entryDict").as_object())
            keys.insert(static_cast<EntryType>(std::stoi(std::string(kv.key()))));
        return keys;
    }

    std::optional<backend::EntryService> entry;
    std::shared_ptr<game::WeaponData> piece, dual;
    EquipmentReformPanel* reform = nullptr;
};

// The first reform uses up the one item and leaves the 50 badges alone. From then on a reform
// costs 100 badges, so the second press is refused in the client, and after a top-up to 150 the
// third leaves 50 on both sides.
TEST_F(EquipmentReformTest, TheItemPaysFirstThenBadgesAndTheCostShownSwitches) {
    OpenReform(piece);
    EXPECT_TRUE(reform->m_ItemObject->ActiveSelf());
    EXPECT_FALSE(reform->m_BadgeObject->ActiveSelf());
    ReformRow(0);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409030), 0);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 50);
    EXPECT_FALSE(reform->m_ItemObject->ActiveSelf());
    EXPECT_TRUE(reform->m_BadgeObject->ActiveSelf());
    EXPECT_EQ(reform->m_BadgeCountLabel->GetColor(), (engine::Color{1, 0, 0, 1})) << "50 badges are short of 100";
    EXPECT_EQ(game::GameData::current->flags.equipmentReformCount, 1);

    reform->Reform();
    RunFor(0.5);
    // The one recorded call is the first reform; the refused press must not add another.
    EXPECT_EQ(entry->Params("warehouse").size(), 1u) << "the badge check refuses without a call";

    game::DataBridge::snowFoxBadge.SetValue(150);
    // The backend checks its own copy, so the stored badges are raised too. The 17 characters
    // replaced are exactly the text "snowFoxBadge":50 with its quotes.
    entry->SetGameData("u1", std::string(entry->StoredGameData("u1")).replace(
                                 entry->StoredGameData("u1").find(R"("snowFoxBadge":50)"), 17, R"("snowFoxBadge":150)"));
    ReformRow(0);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 50);
    EXPECT_EQ(json::parse(entry->StoredGameData("u1")).at("snowFoxBadge").as_int64(), 50);
}

// Halving happens in the display alone. The label shows half of the result, while the piece and
// the stored state keep the full value, and the new type takes the old one's place in subEntries.
TEST_F(EquipmentReformTest, ASubEntryShowsAndAppliesAtHalfValueStaysASubEntryAndIsStoredWhole) {
    OpenReform(piece);
    ASSERT_EQ(reform->originEntryKeys(), (std::vector<EntryType>{EntryType::物理输出, EntryType::物理防御}));
    EXPECT_EQ(reform->entryItems()[1]->m_ValLabel->GetText(), Percent(piece->entryDict[EntryType::物理防御] * 0.5f));
    ReformRow(1);
    // A copy, taken before the apply, because the pending result is gone from the row afterwards
    // while its type and value are still needed.
    const EquipmentReformPanel::EntryInfo result = *reform->resultEntries()[1];
    EXPECT_TRUE(reform->resultEntryItems()[1]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reform->resultEntryItems()[1]->m_ValLabel->GetText(), Percent(result.value * 0.5f));

    ApplyAndWait();
    EXPECT_EQ(piece->entryDict.at(result.entry), result.value) << "stored unhalved";
    EXPECT_EQ(piece->subEntries, (std::vector<EntryType>{result.entry}));
    EXPECT_EQ(reform->entryItems()[1]->m_ValLabel->GetText(), Percent(result.value * 0.5f));
    EXPECT_FALSE(reform->resultEntryItems()[1]->GetGameObject()->ActiveSelf());
    const json::object stored = StoredPiece("t");
    EXPECT_EQ(StoredKeys(stored), Keys(piece->entryDict));
    EXPECT_EQ(json::serialize(stored.at("subEntries")), "[" + std::to_string(static_cast<int>(result.entry)) + "]");
}

// The backend stores the raw roll and knows nothing of the rate in that value; the client applies
// the factor 2 when the answer arrives. The test repeats the same calculation from the stored
// roll, so an exact float comparison holds.
TEST_F(EquipmentReformTest, ADualWeaponsRollIsScaledWithTheExtraRate) {
    OpenReform(dual);
    ReformRow(0);
    const auto sent = json::parse(entry->Params("warehouse").back()).as_object();
    EXPECT_EQ(sent.at("operation").as_string(), "reform");
    EXPECT_EQ(sent.at("targetEntry").as_int64(), 0);
    // The owner is null because the weapon lies in the warehouse and no member wears it.
    EXPECT_TRUE(sent.at("owner").is_null());
    const json::object stored =
        json::parse(entry->StoredGameData("u1")).at("equipmentReformResults").at("dual").at("0").as_object();
    const auto entryType = static_cast<EntryType>(stored.at("entry").as_int64());
    const auto rolled = static_cast<float>(stored.at("value").to_number<double>());
    const float scaled = game::EquipmentDataBase::ProcessEntryValue(entryType, rolled, 2.0f);
    EXPECT_EQ(reform->resultEntries()[0]->value, scaled);
    EXPECT_EQ(reform->resultEntryItems()[0]->m_ValLabel->GetText(), Percent(scaled));
}

TEST_F(EquipmentReformTest, TwoRowsReformedBeforeApplyAreBothReplacedOnBothSides) {
    game::DataBridge::snowFoxBadge.SetValue(500);
    // The first "50" in STATE is the badge count, so this turns 50 into 500 for the backend to
    // match the client. The item pays for the first row and badges for the second.
    entry->SetGameData("u1", std::string(STATE).replace(std::string(STATE).find("50"), 2, "500"));
    OpenReform(piece);
    ReformRow(0);
    ReformRow(1);
    const EntryType first = reform->resultEntries()[0]->entry, second = reform->resultEntries()[1]->entry;
    // One apply covers both pending rows. Afterwards neither old type is left, and the rows keep
    // their order with the new types.
    ApplyAndWait();
    EXPECT_EQ(Keys(piece->entryDict), (std::set<EntryType>{first, second}));
    EXPECT_EQ(reform->originEntryKeys(), (std::vector<EntryType>{first, second}));
    EXPECT_EQ(StoredKeys(StoredPiece("t")), Keys(piece->entryDict));
}

// The piece has two entries for three rows. The empty third row can be selected, but a reform
// there sends nothing, costs no item and leaves no pending result to apply.
TEST_F(EquipmentReformTest, ARowBeyondThePiecesEntriesDoesNothing) {
    OpenReform(piece);
    ASSERT_EQ(reform->entryItems().size(), 3u) << "rarity 4 has three rows";
    EXPECT_EQ(reform->entryItems()[2]->m_EntryLabel->GetText(), "???");
    reform->toggles()[2]->SetIsOn(true);
    EXPECT_EQ(reform->currentSelectedIndex(), 2);
    reform->Reform();
    RunFor(0.5);
    EXPECT_TRUE(entry->Params("warehouse").empty());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409030), 1);
    EXPECT_FALSE(reform->m_ButtonGroup->ActiveSelf());
}

TEST_F(EquipmentReformTest, AtOneHundredReformsTheLabelReadsARedZeroAndReformIsRefused) {
    // The limit is 100 a day, so this count leaves 0. It is set before the panel opens so that the
    // label is first drawn with it.
    game::GameData::current->flags.equipmentReformCount = 100;
    OpenReform(piece);
    EXPECT_EQ(reform->reformLeftCount(), 0);
    EXPECT_EQ(reform->m_LeftCountLabel->GetText(),
              Tr("今日剩余改造次数") + "：" + game::StringExtensions::Colorful("0", engine::Color{1, 0, 0, 1}));
    reform->Reform();
    EXPECT_TRUE(HintSoon(Tr("今日改造次数已用完")));
    EXPECT_TRUE(entry->Params("warehouse").empty());
}

// A reform leaves a result that is not yet decided, so HideSelf asks instead of closing. Cancel
// keeps the panel, the result and the single call made so far; confirm closes it and sends a
// restore as the second call.
TEST_F(EquipmentReformTest, ClosingWithAPendingResultAsksAndRestoresOnlyWhenConfirmed) {
    OpenReform(piece);
    ReformRow(0);
    reform->HideSelf();
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    box->GetCancelButton()->onClick.Invoke();
    RunFor(0.5);
    EXPECT_TRUE(reform->IsShow());
    EXPECT_TRUE(reform->m_ButtonGroup->ActiveSelf());
    EXPECT_EQ(entry->Params("warehouse").size(), 1u);

    reform->HideSelf();
    RunFor(0.5);
    ASSERT_TRUE(box->IsShow());
    box->GetConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return !reform->IsShow(); }));
    ASSERT_TRUE(Until([&] { return entry->Params("warehouse").size() == 2; }));
    EXPECT_EQ(json::parse(entry->Params("warehouse").back()).at("operation").as_string(), "restore");
    // The rolled type never reached the piece: its keys are still the two it started with.
    EXPECT_EQ(Keys(piece->entryDict), (std::set<EntryType>{EntryType::物理输出, EntryType::物理防御}));
}

}  // namespace

// The member detail's deferred uploads against the local backend: the equipment set after a selector
// action, the level gained on the device with its progress reported once, automatic equipping and
// unequipping, the arrows and the jump to promotion.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::EquipmentPosition;

using game::Tr;

// Describes one item once, so that Make and Stored build the client object and the backend record
// from the same values. The constants below initialise it by position, so the order of the fields
// must stay.
struct Piece {
    const char* type;  // the record class
    int id;
    const char* uuid;
    int rarity;
};

// Give must run first: it seeds both sides and creates `entry`, which MemberCalls and StoredMember
// dereference. A test then acts on the panel, waits, and compares what was sent with what the
// backend stored and the client holds.
class MemberEquipmentTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
    }
    void TearDown() override {
        // Hiding the detail can start an upload. It is hidden and awaited here, while the backend
        // and its stored state still exist and before the base class tears the world down.
        game::UIManager::Hide<game::CharacterInfoPanel>();
        AwaitUploads();
        ScreenWorldTest::TearDown();
    }
    void AwaitUploads() {
        if (auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>()) {
            EXPECT_TRUE(Until([info] { return !info->isUploading(); }));
        }
        RunFor(0.3);
    }
    // A member of career 101 (or `career`) at `level`, wearing `worn` (slot, piece).
    std::shared_ptr<game::CharacterData> Member(const std::string& uuid, int level, int id = 1001, int career = 101) {
        auto m = std::make_shared<game::CharacterData>();
        m->uuid = uuid;
        m->id = id;
        m->rarity = 4;
        m->level = level;
        m->career = static_cast<game::Career>(career);
        return m;
    }
    static std::shared_ptr<game::EquipmentDataBase> Make(const Piece& p) {
        std::shared_ptr<game::EquipmentDataBase> piece;
        // Copied into a string so that == compares the text; on the raw pointers it would compare
        // addresses.
        const std::string type = p.type;
        if (type == "WeaponData") piece = std::make_shared<game::WeaponData>();
        else if (type == "ExclusiveData") piece = std::make_shared<game::ExclusiveData>();
        else piece = std::make_shared<game::ArmorData>();
        piece->id = p.id;
        piece->uuid = p.uuid;
        piece->rarity = p.rarity;
        piece->rank = 1;
        // Runs last, so that the id, rarity and rank are already set. The rank of 1 matches the
        // one Stored writes.
        piece->AutoFill();
        return piece;
    }
    // Must stay in step with Make: a field added to one belongs in the other too, or client and
    // backend start from different pieces.
    static json::object Stored(const Piece& p) {
        return json::object{{"$type", p.type}, {"id", p.id}, {"uuid", p.uuid}, {"rarity", p.rarity}, {"rank", 1}};
    }
    // Client and backend hold the same members (with their worn pieces) and warehouse.
    void Give(const std::vector<std::pair<std::shared_ptr<game::CharacterData>, std::vector<std::pair<int, Piece>>>>& members,
              const std::vector<Piece>& warehouse, const std::string& gold = "10000000") {
        json::array stored;
        for (const auto& [m, worn] : members) {
            // Six nulls, one per slot. With braces instead of parentheses this would be an array
            // holding the single number 6.
            json::array slots(6);
            for (const auto& [slot, p] : worn) {
                m->equipments[static_cast<std::size_t>(slot)] = Make(p);
                m->equipments[static_cast<std::size_t>(slot)]->owner = m;
                slots[static_cast<std::size_t>(slot)] = Stored(p);
            }
            game::GameData::current->characterDatas.push_back(m);
            // The level is copied into the record now, so a later change to m->level stays on the
            // client until it is uploaded.
            stored.push_back(json::object{{"uuid", m->uuid}, {"id", m->id}, {"level", m->level}, {"rarity", m->rarity},
                                          {"career", static_cast<int>(m->career)}, {"equipments", slots}});
        }
        json::object dict;
        for (const Piece& p : warehouse) {
            auto piece = Make(p);
            game::GameData::current->itemDataDict[piece->type()].push_back(piece);
            // The backend's key is the id divided by 100000, so 100002 goes under "1", 200202
            // under "2" and 600002 under "6". Indexing a missing key inserts null, which the next
            // line turns into an array before the first push.
            json::value& list = dict[std::to_string(p.id / 100000)];
            if (!list.is_array()) list.emplace_array();
            list.as_array().push_back(Stored(p));
        }
        // The client holds this amount whatever `gold` says; the parameter reaches only the stored
        // state. A test can thus have the backend refuse a cost the client could pay.
        game::GameData::current->gold = 10000000;
        game::GameData::current->expBook = 100000;
        game::GameData::current->flags.mainMissionIndex = 2;  // "有队员等级达到几级"
        game::GameData::LoadCurrent(game::GameData::current);
        entry.emplace(server, "assets/Backend");
        // Kept in the fixture so that a test can change one field and store the whole state again.
        // Gold is written as text, the books as a number.
        state = json::object{{"gold", gold}, {"expBook", 100000}, {"memberCapacity", 60},
                             {"characterDatas", stored}, {"itemDataDict", dict}};
        entry->SetGameData("u1", json::serialize(state));
    }
    game::CharacterInfoPanel* Detail(const std::shared_ptr<game::CharacterData>& member) {
        auto* info = Open<game::CharacterInfoPanel>();
        info->SetData(member);
        return info;
    }
    // Refused requests are included: the failed level upload is counted here although the stored
    // level stays at 10.
    std::vector<json::object> MemberCalls(const char* command) const {
        std::vector<json::object> calls;
        for (const std::string& p : entry->Params("member"))
            if (json::value v = json::parse(p); v.at("command") == command) calls.push_back(v.as_object());
        return calls;
    }
    // Parses the stored text afresh, so the result is a snapshot. An unknown uuid gives an empty
    // object, on which the callers' at() then throws.
    json::object StoredMember(const std::string& uuid) {
        const json::value st = json::parse(entry->StoredGameData("u1"));
        for (const json::value& m : st.at("characterDatas").as_array())
            if (m.at("uuid") == uuid.c_str()) return m.as_object();
        return {};
    }
    static game::EquipmentItem* Slot(game::CharacterInfoPanel* info, EquipmentPosition position) {
        return info->equipmentItems()[static_cast<std::size_t>(position)].Get();
    }

    // The levels reported to the commander missions' member-level count, in order.
    std::vector<int> LevelReports() const { return m_LevelReports; }

    std::optional<backend::EntryService> entry;
    json::object state;

private:
    std::vector<int> m_LevelReports;
    // Declared after m_LevelReports, so the vector exists before the listener can fire and is
    // destroyed after the subscription.
    engine::Subscription m_LevelListener = game::WelfarePageMission::onMissionModified.AddListener(
        [this](game::CommanderMissionType type, int, const std::vector<int>& args) {
            if (type == game::CommanderMissionType::队员升级 && !args.empty()) m_LevelReports.push_back(args[0]);
        });
};

const Piece W1{"WeaponData", 100001, "w1", 2};
const Piece W2{"WeaponData", 100002, "w2", 3};
const Piece A1{"ArmorData", 200202, "a1", 3};   // body armour of type 2
const Piece A2{"ArmorData", 200201, "a2", 2};   // the career-101 suit, type 2
const Piece K1{"WeaponData", 100101, "k1", 2};  // type 1 (the shield line's primary)
const Piece K2{"WeaponData", 100102, "k2", 3};
const Piece X2{"ExclusiveData", 600002, "x2", 5};  // the gear of character 1002

TEST_F(MemberEquipmentTest, OpeningAndClosingUnchangedCallsNothing) {
    auto a = Member("a", 10);
    Give({{a, {{0, W1}}}}, {W2});
    Detail(a);
    game::UIManager::Hide<game::CharacterInfoPanel>();
    // Waits before checking for an empty list; otherwise a request started by the hide could
    // arrive after the check and go unnoticed.
    AwaitUploads();
    EXPECT_TRUE(entry->Params("member").empty());
}

TEST_F(MemberEquipmentTest, OnePieceThroughTheSelectorSendsTheSixSlotsOnce) {
    auto a = Member("a", 10);
    Give({{a, {{3, A1}}}}, {W1, W2});
    auto* info = Detail(a);
    auto* selector = Open<game::EquipmentSelector>();
    selector->SetEqiupmentItem(Slot(info, EquipmentPosition::主手武器));
    ASSERT_EQ(selector->cellDatas().size(), 2u);
    EXPECT_EQ(selector->cellDatas()[0]->equipment->uuid, "w2") << "the higher priority first";
    selector->Select(true, false);
    ASSERT_TRUE(Until([&] { return MemberCalls("refreshEquipments").size() == 1; }));
    AwaitUploads();
    // Held by value because `slots` below refers into it, while the list returned by MemberCalls
    // is a temporary.
    const json::object sent = MemberCalls("refreshEquipments")[0];
    const json::array& slots = sent.at("equipments").as_array();
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[0].at("uuid"), "w2");
    EXPECT_EQ(slots[0].at("id").as_int64(), 100002);
    EXPECT_EQ(slots[3].at("uuid"), "a1") << "an untouched slot carries its piece";
    for (std::size_t i : {1u, 2u, 4u, 5u}) EXPECT_TRUE(slots[i].is_null()) << i;
    EXPECT_EQ(StoredMember("a").at("equipments").at(0).at("uuid"), "w2");
    EXPECT_EQ(a->equipments[0]->uuid, "w2");

    // The hide is a second occasion for an upload. The count stays at 1 only if the panel knows
    // that the finished upload already covered the change.
    game::UIManager::Hide<game::CharacterInfoPanel>();
    AwaitUploads();
    EXPECT_EQ(MemberCalls("refreshEquipments").size(), 1u) << "hiding after the upload sends nothing more";
    EXPECT_TRUE(MemberCalls("levelUp").empty());
}

TEST_F(MemberEquipmentTest, GainedLevelsUploadAtTheArrowAndReportOnce) {
    auto a = Member("a", 10);
    Give({{a, {}}}, {});
    auto* info = Detail(a);
    // Set directly, without LevelUp, so nothing is paid on the client. The panel took the member
    // at level 10, which makes 11, 12 and 13 the levels to report.
    a->level = 13;  // three levels gained on the device
    Finish(info->SwitchCharacter(true));  // no member list is shown: it only uploads
    ASSERT_EQ(MemberCalls("levelUp").size(), 1u);
    EXPECT_EQ(MemberCalls("levelUp")[0].at("newLevel").as_int64(), 13);
    EXPECT_EQ(StoredMember("a").at("level").as_int64(), 13);
    EXPECT_EQ(game::GameData::current->flags.mainMissionValue, 13) << "the level reached, reported once";
    EXPECT_EQ(LevelReports(), (std::vector<int>{11, 12, 13})) << "each gained level once";
    game::UIManager::Hide<game::CharacterInfoPanel>();
    AwaitUploads();
    EXPECT_EQ(MemberCalls("levelUp").size(), 1u);
    EXPECT_EQ(game::GameData::current->flags.mainMissionValue, 13);
    EXPECT_EQ(LevelReports(), (std::vector<int>{11, 12, 13}));
}

TEST_F(MemberEquipmentTest, AFailedLevelUploadAndItsRetryReportOnce) {
    auto a = Member("a", 10);
    Give({{a, {}}}, {}, "0");  // the backend's player cannot pay
    auto* info = Detail(a);
    a->level = 13;
    Finish(info->CheckNeedUploadAsync(false));
    ASSERT_EQ(MemberCalls("levelUp").size(), 1u);
    EXPECT_EQ(StoredMember("a").at("level").as_int64(), 10);
    EXPECT_EQ(game::GameData::current->flags.mainMissionValue, 13) << "reported whatever the outcome";
    // `state` still lists the member at level 10, so storing it again changes the gold alone and
    // leaves the three levels to be uploaded.
    state["gold"] = "10000000";
    entry->SetGameData("u1", json::serialize(state));
    RunFor(0.3);  // past the repeat guard
    // The levels were reported with the first attempt, so this one must send the request without
    // reporting; the list below keeps three entries and not six.
    Finish(info->CheckNeedUploadAsync(false));
    ASSERT_EQ(MemberCalls("levelUp").size(), 2u) << "sent again";
    EXPECT_EQ(StoredMember("a").at("level").as_int64(), 13);
    EXPECT_EQ(game::GameData::current->flags.mainMissionValue, 13) << "the retry reports nothing again";
    EXPECT_EQ(LevelReports(), (std::vector<int>{11, 12, 13}));
}

TEST_F(MemberEquipmentTest, AutomaticEquippingSkipsUnavailableSlotsAndKeepsAFirstPiece) {
    // Career 104 holds one weapon: its secondary slot is unavailable and mirrors the primary.
    auto k = Member("k", 1, 1002, 104);
    // K1 is left over for the secondary slot and X2 belongs to this member's id, so both slots
    // staying empty below is due to the slots and not to a lack of pieces.
    Give({{k, {{0, K2}}}}, {K1, A1, A2, X2});
    auto* info = Detail(k);
    EXPECT_FALSE(Slot(info, EquipmentPosition::副手武器)->available());
    info->AutoConfigEquipment();
    ASSERT_TRUE(Until([&] { return MemberCalls("refreshEquipments").size() == 1; }));
    AwaitUploads();
    EXPECT_EQ(k->equipments[0]->uuid, "k2") << "the worn piece comes first and stays";
    EXPECT_EQ(k->equipments[1], nullptr) << "the unavailable slot takes nothing";
    // The mirror is display only: the slot's item shows k2 while the member's own entry 1 stays
    // null, and null is what gets sent.
    EXPECT_EQ(Slot(info, EquipmentPosition::副手武器)->data(), k->equipments[0]) << "it shows the primary weapon";
    ASSERT_NE(k->equipments[3], nullptr);
    EXPECT_EQ(k->equipments[3]->uuid, "a1");
    EXPECT_EQ(k->equipments[5], nullptr) << "the exclusive slot is hidden up to rarity 10";
    const json::array slots = MemberCalls("refreshEquipments")[0].at("equipments").as_array();
    EXPECT_TRUE(slots[1].is_null());
    EXPECT_EQ(StoredMember("k").at("equipments").at(3).at("uuid"), "a1");

    info->OnAutoUnequipBtnClick();
    ASSERT_TRUE(Until([&] { return MemberCalls("refreshEquipments").size() == 2; }));
    AwaitUploads();
    for (const auto& piece : k->equipments) EXPECT_EQ(piece, nullptr);
    // k1 stayed in the warehouse all along and k2 has come back from the primary slot, which makes
    // two.
    EXPECT_EQ(game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器).size(), 2u);
    // Named first, since looping directly over the returned object would leave the loop with a
    // dangling reference before C++23.
    const json::object stored = StoredMember("k");
    for (const json::value& slot : stored.at("equipments").as_array()) EXPECT_TRUE(slot.is_null());
}

TEST_F(MemberEquipmentTest, TheArrowsWrapAroundTheRosterList) {
    auto a = Member("a", 10), b = Member("b", 20, 2001, 301);
    Give({{a, {}}, {b, {}}}, {});
    Open<game::MainViewPanel>();
    RunFor(0.5);
    auto* roster = Open<game::MemberPanel>();
    RunFor(0.5);
    const auto sorted = roster->GetSortedCharacterDatas();
    ASSERT_GE(sorted.size(), 2u);
    const auto first = sorted.front(), last = sorted[1];
    auto* info = Detail(last);
    // With the member list open the arrow moves on as well as uploads; from the last of two
    // members, one step right wraps to the first.
    Finish(info->SwitchCharacter(true));
    ASSERT_TRUE(Until([&] { return info->data() == first; })) << "right on the last shows the first";
    Finish(info->SwitchCharacter(false));
    ASSERT_TRUE(Until([&] { return info->data() == last; })) << "left on the first shows the last";
}

TEST_F(MemberEquipmentTest, LockedPromotionHintsAndTheDetailStaysAndInfoBoxesName) {
    // Replaces the empty list from SetUp and keeps promotion locked for this member, so it must
    // come before GotoPromotion.
    game::UnlockManager::SetUnlockConfigs({game::UnlockConfig{game::UnlockType::队员进阶, 99, 1}});
    auto a = Member("a", 10);
    Give({{a, {}}}, {});
    auto* info = Detail(a);
    info->GotoPromotion();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(game::UnlockManager::GetUnlockDescription(game::UnlockType::队员进阶)));
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::CharacterInfoPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::CharacterPromotionPanel>());

    info->OnCareerBtnClick();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterSimpleInfoPanel>(); }));
    auto* box = game::UIManager::FindPanel<game::CharacterSimpleInfoPanel>();
    EXPECT_EQ(box->m_Text->GetText(), Tr("职业") + "：" + Tr("突击兵"));
    EXPECT_EQ(box->m_Text->Alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(box->m_TitleText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(box->m_TitleImage->GetGameObject()->ActiveSelf());
}

TEST_F(MemberEquipmentTest, TheSlotsTakeTheDetailsAttributeContextAndDropItOnClose) {
    auto a = Member("a", 10);
    Give({{a, {{0, W1}}}}, {});
    game::AttributeOverrideData lab;
    lab.combatLabLevel = 3;
    // Compared by pointer below, so the slots must hold this very object; an equal copy would
    // fail.
    auto context = std::make_shared<const game::AttributeOverrideData>(lab);
    auto* info = Open<game::CharacterInfoPanel>();
    info->SetData(a, nullptr, true, context, game::BattleFieldType::主战场);
    for (const auto& slot : info->equipmentItems()) EXPECT_EQ(slot->attributeOverrideData(), context);
    game::UIManager::Hide<game::CharacterInfoPanel>();
    AwaitUploads();
    // The panel's slots are still reachable after the hide, so a context kept there could carry
    // over to the next opening.
    for (const auto& slot : info->equipmentItems()) EXPECT_EQ(slot->attributeOverrideData(), nullptr);
}

}  // namespace

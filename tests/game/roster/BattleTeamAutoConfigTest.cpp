/*
 * Checks how a battle team is filled automatically from the roster, without opening any panel. The
 * fixture writes small tables in which rarity decides a member's strength, then builds six bare
 * slots for one field. Tests add members, run ConfigSlots over those slots and read the result as
 * text that compares what a slot shows with what the team has saved. Slots must be unlocked,
 * filled and then locked in that order when a locked slot is to keep an earlier entry.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::BattleFieldType;
using game::BattleMemberItem;
using game::BattleTeamPanel;
using game::CharacterData;
using game::DataBridge;

class BattleTeamAutoConfigTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        WriteTable("CareerConfig.json", R"([{"career": 101, "baseCareer": 101, "baseAttribute": {"hp": 60000}}])");
        WriteTable("CharacterConfig.json", R"([{"id": 1, "rarity": 3, "career": 101},
            {"id": 2, "rarity": 3, "career": 101}, {"id": 3, "rarity": 3, "career": 101}])");
        // Rarities 3 and 4 grow alike, 5 doubles.
        WriteTable("RarityGrowth.json", R"([{"rarity": 3, "growth": 1}, {"rarity": 4, "growth": 1},
            {"rarity": 5, "growth": 2}])");
        data = std::make_shared<game::GameData>();
        game::GameData::LoadCurrent(data);
        for (int i = 0; i < 6; ++i) {
            auto* slot = engine::GameObject::Create("Slot" + std::to_string(i))->AddComponent<BattleMemberItem>();
            // The index ties the slot to its entry in the saved team, and Slots uses it to look
            // that entry up.
            slot->SetIndex(i);
            slot->Init(FIELD, nullptr, true);
            slots.push_back(slot);
        }
    }
    std::shared_ptr<CharacterData> Add(int id, int rarity, const std::string& uuid) {
        auto member = std::make_shared<CharacterData>();
        member->id = id;
        // The number matches the career in the tables written above, so the member finds its base
        // attributes there.
        member->career = static_cast<decltype(member->career)>(101);
        member->rarity = rarity;
        member->uuid = uuid;
        data->characterDatas.push_back(member);
        return member;
    }
    // The uuid in each slot, "-" for none; the saved team must agree. A locked slot shows nothing
    // and keeps its saved entry: "L" and that entry.
    std::string Slots() const {
        std::string text;
        const DataBridge::Team& team = DataBridge::GetBattleTeam(FIELD);
        for (const BattleMemberItem* slot : slots) {
            if (slot->isLocked()) {
                text += (slot->data() ? "shown!" : "L") + team[static_cast<std::size_t>(slot->index())].value_or("-") + " ";
                continue;
            }
            const std::string shown = slot->data() ? slot->data()->uuid : "-";
            const std::string saved = team[static_cast<std::size_t>(slot->index())].value_or("-");
            // Agreement prints one uuid; a difference prints both, as in "a5!=a3", so a failure
            // tells which side was left behind.
            text += shown == saved ? shown : shown + "!=" + saved;
            text += " ";
        }
        return text;
    }
    static constexpr BattleFieldType FIELD = BattleFieldType::自动推进;
    std::shared_ptr<game::GameData> data;
    std::vector<BattleMemberItem*> slots;
};

// Members a3 and a5 share id 1, so the stronger a5 is taken and a3 is left out. With slot 1
// locked, b3 moves on to slot 2 and the saved a3 stays behind the lock.
TEST_F(BattleTeamAutoConfigTest, TheStrongestMemberOfEachCharacterFillsTheSlotsInOrder) {
    struct Case {
        const char* name;
        std::vector<int> lockedSlots;
        bool rejectAll;
        std::string slots;
    };
    const Case cases[] = {
        {"two of one character", {}, false, "a5 b3 - - - - "},
        {"a locked slot is skipped", {1}, false, "a5 La3 b3 - - - "},
        {"a filter that rejects everyone", {}, true, "- - - - - - "},
    };
    Add(1, 3, "a3");
    Add(1, 5, "a5");
    Add(2, 3, "b3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale members first, so the configuration has to clear them.
        for (BattleMemberItem* slot : slots) {
            // Rows share the slots, so a lock from the row before is lifted before the stale
            // member goes in.
            slot->SetIsLocked(false);
            DataBridge::JoinTeam(data->characterDatas[0], slot->index(), FIELD);
            slot->SetData(data->characterDatas[0]);
        }
        // Locking comes after the filling, so the locked slot has a saved entry to keep.
        for (int locked : c.lockedSlots) slots[static_cast<std::size_t>(locked)]->SetIsLocked(true);
        BattleTeamPanel::MemberFilter filter;
        if (c.rejectAll) filter = [](const CharacterData&) { return false; };
        // The call succeeds even when the filter rejects everyone, and the slots are then emptied.
        // An empty roster, by contrast, returns false.
        ASSERT_TRUE(BattleTeamPanel::ConfigSlots(FIELD, slots, filter));
        EXPECT_EQ(Slots(), c.slots);
    }
}

// Growth is 1 for both rarity 3 and rarity 4, so all three are equally strong. Rarity puts b4 in
// front although it was added second, and a3 and c3 keep the order they were added in.
TEST_F(BattleTeamAutoConfigTest, EqualPowerPutsTheHigherRarityFirst) {
    Add(1, 3, "a3");
    Add(2, 4, "b4");
    Add(3, 3, "c3");
    ASSERT_TRUE(BattleTeamPanel::ConfigSlots(FIELD, slots, nullptr));
    EXPECT_EQ(Slots(), "b4 a3 c3 - - - ");
}

TEST_F(BattleTeamAutoConfigTest, AnEmptyRosterChangesNothing) {
    EXPECT_FALSE(BattleTeamPanel::ConfigSlots(FIELD, slots, nullptr));
    EXPECT_EQ(Slots(), "- - - - - - ");
}

}  // namespace

// The synchro slots: the cooldown's price and text, placing a member through the selector, taking it
// out into a cooldown, the countdown and clearing it, against the local backend.
#include <chrono>
#include <ctime>
#include <map>

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberSelector.hpp"
#include "tests/game/roster/SynchroWorld.hpp"

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;
using game::GameData;
using game::StringExtensions;
using game::SynchroMemberCell;

using game::Tr;
// The instant as the client writes it.
std::string Iso(game::DateTimeOffset t) { return std::string(json::parse(engine::json::ToJson(t)).as_string()); }

// Runs the slot cells against a backend whose stored state can be read back. The tests act on a
// cell, wait for the client's GameData to change, then call ExpectStoredAgrees to compare both
// sides.
class SynchroMemberCellTest : public SynchroWorld {
protected:
    // The client's clock a little ahead of the backend's, which times the cooldowns.
    void SetUp() override {
        SynchroWorld::SetUp();
        // The two seconds keep a fresh one-day cooldown just under 24 h on the client, so it reads
        // "23:" and costs 24 started hours, 240 badges. With a client clock behind the backend, a
        // 25th hour would have started and the price would be 250.
        SetWallClock(static_cast<std::int64_t>(std::time(nullptr)) + 2);
    }
    // The client's slots, members' levels and badges agree with the stored ones.
    void ExpectStoredAgrees() {
        const json::object stored = Stored();
        // JSON object keys are text, so the slot numbers are converted back to int before the two
        // maps are compared. A state without the key counts as having no occupied slot.
        std::map<int, std::string> slots;
        if (const json::value* storedSlots = stored.if_contains("synchroMembers"))
            for (const auto& kv : storedSlots->as_object())
                slots[std::stoi(std::string(kv.key()))] = std::string(kv.value().as_string());
        EXPECT_EQ(slots, GameData::current->synchroMembers);
        const json::value* times = stored.if_contains("synchroFinishTimes");
        // Only the number of running cooldowns is compared here, not their instants. An absent key
        // counts as zero.
        EXPECT_EQ(times ? times->as_object().size() : 0u, GameData::current->synchroFinishTimes.size());
        // Members are matched by uuid, not by position, and the result is dereferenced at once, so
        // each stored member must also exist on the client.
        for (const json::value& m : stored.at("characterDatas").as_array())
            EXPECT_EQ(m.at("level").as_int64(),
                      game::DataBridge::FindCharacterByUUID(std::string(m.at("uuid").as_string()))->level);
        EXPECT_EQ(stored.at("snowFoxBadge").to_number<std::int64_t>(), game::DataBridge::snowFoxBadge.Value());
    }
    game::MemberSelector* Selector() { return game::UIManager::FindPanel<game::MemberSelector>(); }
};

TEST_F(SynchroMemberCellTest, ClearingCostsTenBadgesPerStartedHour) {
    struct Case {
        std::chrono::seconds remaining;
        int cost;
    };
    // A started hour is paid in full: 1 h 59 min counts as two hours and costs 20, exactly 1 h
    // costs 10, and one second more costs 20 again. Zero or negative time is free.
    for (const Case c : {Case{1h + 59min, 20}, Case{10min, 10}, Case{1h, 10}, Case{1h + 1s, 20}, Case{24h, 240},
                         Case{0s, 0}, Case{-5min, 0}}) {
        SCOPED_TRACE(c.remaining.count());
        EXPECT_EQ(SynchroMemberCell::ClearCost(c.remaining), c.cost);
    }
}

TEST_F(SynchroMemberCellTest, TheCooldownReadsWholeHoursMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        std::chrono::milliseconds remaining;
        const char* clock;
    };
    // Hours are not folded into days, so 27 h stays 27. Milliseconds are cut off, not rounded: 9 s
    // and 999 ms still reads 9. Time already past is held at zero.
    for (const Case c : {Case{27h + 3min + 9s, "27:3:9"}, Case{27h + 3min + 9s + 999ms, "27:3:9"},
                         Case{59s, "0:0:59"}, Case{0s, "0:0:0"}, Case{-3s, "0:0:0"}}) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(SynchroMemberCell::CooldownText(c.remaining), Tr("冷却中") + "\n" + c.clock);
    }
}

TEST_F(SynchroMemberCellTest, ASlotShowsItsStateFromTheGameState) {
    Serve(R"({"synchroCapacity":6,"synchroMembers":{"0":"a"},"mainTeam":["a"],
              "synchroFinishTimes":{"2":"2020-01-01T00:00:00+00:00"}})");
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    // This cooldown is set on the client after the page has opened, so it needs the RefreshMembers
    // below to show. It is relative to the client's own clock, which lets the label be checked as
    // exactly 2:0:0 at the end.
    GameData::current->synchroFinishTimes[1] = engine::Clock::UtcNow() + 2h;
    page->RefreshMembers();
    // One flag for each control of the cell, in the order in which the loop checks them. The self
    // button stays in place and is tested for being interactable, the others for being active.
    struct Case {
        int slot;
        bool self, add, cooldown, battle, free, lock;
    };
    // Occupied by a main-team member; cooling; cooled down long ago (free); free; locked.
    for (const Case c : {Case{0, true, false, false, true, false, false}, Case{1, false, false, true, false, false, false},
                         Case{2, true, true, false, false, false, false}, Case{5, true, true, false, false, false, false},
                         Case{6, false, false, false, false, false, true}}) {
        // With a capacity of 6, slot 5 is the last usable one and slot 6 the first locked one.
        // Slot 2 has a finish time in the past, which must look the same as slot 5, which has
        // none.
        SCOPED_TRACE(c.slot);
        SynchroMemberCell* cell = CellOf(page, c.slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_SelfButton->IsInteractable(), c.self);
        EXPECT_EQ(cell->m_AddButton->GetGameObject()->ActiveSelf(), c.add);
        EXPECT_EQ(cell->m_CooldownButton->GetGameObject()->ActiveSelf(), c.cooldown);
        EXPECT_EQ(cell->m_BattleIcon->ActiveSelf(), c.battle);
        EXPECT_EQ(cell->m_FreeIcon->ActiveSelf(), c.free);
        EXPECT_EQ(cell->m_LockIcon->ActiveSelf(), c.lock);
    }
    const auto a = game::DataBridge::FindCharacterByUUID("a");
    game::MemberDetailItem* detail = CellOf(page, 0)->detailItem();
    ASSERT_TRUE(detail && detail->m_NameLabel && detail->m_LevelLabel);
    EXPECT_EQ(detail->m_NameLabel->GetText(), a->GetName());
    EXPECT_EQ(detail->m_LevelLabel->GetText(), std::to_string(a->actualLevel()));
    EXPECT_TRUE(detail->m_InfoRoot->ActiveSelf());
    EXPECT_FALSE(CellOf(page, 5)->detailItem()->m_InfoRoot->ActiveSelf()) << "a free slot shows no member";
    // No time is run between setting the finish time and the redraw, so the full two hours are
    // still left.
    EXPECT_EQ(CellOf(page, 1)->m_CooldownLabel->GetText(), Tr("冷却中") + "\n2:0:0");
}

TEST_F(SynchroMemberCellTest, AnOccupiedSlotRaisesTheHighestMemberCombatPower) {
    Serve(R"({"synchroLevel":120,"synchroMembers":{"0":"a"}})");
    const auto a = game::DataBridge::FindCharacterByUUID("a");
    // A placed member carries the synchro level, so the served level 5 is raised to 120 before the
    // expected power is computed.
    a->level = 120;
    const game::BigInteger ce = a->CalculateCE();
    // A power above 1 keeps the lowered record of ce - 1 positive, so the raise below starts from
    // a real earlier record.
    ASSERT_GT(ce, 1);
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    // Only the slots redraw: the member list's cells report nothing here.
    GameData::current->statData.maxMemberCE = ce - 1;
    // The record stands one below the member's power, so redrawing the occupied slot has to lift
    // it to exactly ce.
    page->RefreshMembers();
    EXPECT_EQ(GameData::current->statData.maxMemberCE, ce);
    EXPECT_EQ(CellOf(page, 0)->detailItem()->CE(), ce);

    // Now the record is one above the power. A redraw that simply assigned the member's power
    // would lower it.
    GameData::current->statData.maxMemberCE = ce + 1;
    page->RefreshMembers();
    EXPECT_EQ(GameData::current->statData.maxMemberCE, ce + 1) << "a lower power leaves the record";
}

TEST_F(SynchroMemberCellTest, TheCountdownStopsAtZeroAndTheSlotThenShowsAsFree) {
    Serve();
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    GameData::current->synchroFinishTimes[0] = engine::Clock::UtcNow() + 3s;
    page->RefreshMembers();
    SynchroMemberCell* cell = CellOf(page, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->m_CooldownButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cell->m_CooldownLabel->GetText(), Tr("冷却中") + "\n0:0:3");
    // After 1.05 s, 1.95 s of the 3 s are left, which reads as 1. The extra 0.05 s keeps the check
    // off the exact second.
    RunFor(1.05);  // whole seconds left, truncated
    EXPECT_EQ(cell->m_CooldownLabel->GetText(), Tr("冷却中") + "\n0:0:1");
    // In total 3.05 s have passed, so the end lies just behind. The cell must change to its free
    // look by itself, as no RefreshMembers is called here.
    RunFor(2);
    EXPECT_EQ(cell->m_CooldownLabel->GetText(), Tr("冷却中") + "\n0:0:0");
    EXPECT_FALSE(cell->m_CooldownButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cell->m_AddButton->GetGameObject()->ActiveSelf());
    RunFor(2);
    EXPECT_EQ(cell->m_CooldownLabel->GetText(), Tr("冷却中") + "\n0:0:0") << "no count below 0";
}

TEST_F(SynchroMemberCellTest, PlacingTakingOutAndClearingKeepTheStoredStateInStep) {
    // The 240 badges are exactly the price of clearing a fresh cooldown of just under 24 h, so the
    // balance must end at 0. Member b sits in slot 3 to give the selector someone to leave out.
    Serve(R"({"synchroLevel":250,"snowFoxBadge":240,"synchroMembers":{"3":"b"}})");
    GameData::current->characterDatas.back()->level = 1;
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);

    // The selector offers no member of any slot.
    Tap(CellOf(page, 0)->m_AddButton.Get());
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberSelector>(); }));
    RunFor(0.5);
    ASSERT_EQ(Selector()->datas().size(), 1u);
    EXPECT_EQ(Selector()->datas()[0]->characterData->uuid, "a");
    // The player's taps: the entry, then the selector's confirm, then the box's.
    const auto cells = Selector()->GetGameObject()->GetComponentsInChildren<game::MemberSelectorCell>();
    ASSERT_EQ(cells.size(), 1u);
    Tap(cells[0]);
    RunFor(0.2);
    Tap(Selector()->m_ConfirmButton.Get());
    Confirm();
    // Confirm returns once the box is tapped, so the test waits for the slot to appear in the game
    // state before it reads the level.
    ASSERT_TRUE(Until([] { return GameData::current->synchroMembers.contains(0); }));
    EXPECT_EQ(GameData::current->synchroMembers.at(0), "a");
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 250);
    ExpectStoredAgrees();

    // Taking a level-250 member out leaves it at level 1 and the slot cooling for the backend's day.
    RunFor(0.5);
    Tap(CellOf(page, 0)->m_SelfButton.Get());
    Confirm();
    ASSERT_TRUE(Until([] { return !GameData::current->synchroMembers.contains(0); }));
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 1);
    ASSERT_TRUE(GameData::current->synchroFinishTimes.contains(0));
    // The first 16 characters reach to the minute, as in 2020-01-01T00:00. Seconds, fractions and
    // the offset are left out of the comparison.
    EXPECT_EQ(Iso(GameData::current->synchroFinishTimes.at(0)).substr(0, 16),
              std::string(Stored().at("synchroFinishTimes").at("0").as_string()).substr(0, 16));
    ExpectStoredAgrees();
    SynchroMemberCell* cell = CellOf(page, 0);
    EXPECT_TRUE(cell->m_CooldownButton->GetGameObject()->ActiveSelf());
    // The four extra bytes are the line break and "23:". Minutes and seconds are not compared.
    EXPECT_EQ(cell->m_CooldownLabel->GetText().substr(0, Tr("冷却中").size() + 4), Tr("冷却中") + "\n23:");

    // A cooling slot refuses before the selector opens.
    game::UIManager::Hide<game::MemberSelector>();
    RunFor(0.5);
    cell->SelectStartMember();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("当前位置冷却中")));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MemberSelector>());

    // 23 h 59 min left: 24 started hours, 240 badges.
    Tap(cell->m_CooldownButton.Get());
    Confirm();
    ASSERT_TRUE(Until([] { return GameData::current->synchroFinishTimes.empty(); }));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    ExpectStoredAgrees();
    EXPECT_TRUE(CellOf(page, 0)->m_AddButton->GetGameObject()->ActiveSelf());
}

TEST_F(SynchroMemberCellTest, RefusalsBeforeACallAreHintsAndSendNothing) {
    Serve(R"({"synchroMembers":{"0":"a"}})");
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    SynchroMemberCell* occupied = CellOf(page, 0);
    SynchroMemberCell* free = CellOf(page, 1);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* hint;
    };
    // Each case breaks one condition: no member, a member already in slot 0, a filled slot offered
    // the unplaced b, and an empty slot to take out of. The hint keys all differ, so one case's
    // hint is not another's expected text.
    const Case cases[] = {
        {"no member", [&] { free->StartSynchro(nullptr); }, "角色不存在"},
        {"a member of a slot", [&] { free->StartSynchro(game::DataBridge::FindCharacterByUUID("a")); }, "该角色已同步"},
        {"a slot with a member", [&] { occupied->StartSynchro(game::DataBridge::FindCharacterByUUID("b")); },
         "当前位置已有同步角色"},
        {"taking out of an empty slot", [&] { free->FinishSynchro(); }, "当前位置无角色"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        RunFor(0.3);
        EXPECT_TRUE(HintShown(Tr(c.hint)));
    }
    RunFor(1);
    // The extra second gives a late call time to arrive. The check covers member calls of any
    // operation, not just starts.
    EXPECT_TRUE(entry->Params("member").empty());
}

TEST_F(SynchroMemberCellTest, ARefusedStartShowsTheBackendsMessageAndChangesNothing) {
    Serve();
    // The client still believes slot 0 is free, so its own checks pass and the request goes out.
    // Only the backend can refuse it.
    StoreOnly(R"({"synchroMembers":{"0":"b"}})");  // the backend has the slot taken
    game::SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    CellOf(page, 0)->StartSynchro(game::DataBridge::FindCharacterByUUID("a"));
    // The text is compared as written, without Tr, because it comes from the backend.
    EXPECT_TRUE(Until([] { return HintShown("当前位置已有同步角色"); })) << ::testing::PrintToString(Hints());
    EXPECT_EQ(SynchroCalls("start").size(), 1u);
    EXPECT_TRUE(GameData::current->synchroMembers.empty());
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 5);
}

}  // namespace

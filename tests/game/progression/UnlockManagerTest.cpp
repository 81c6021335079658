// The unlock table: first row per type, progress measured across timelines, the hint text, and the
// packaged table with its failure.
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {

using game::UnlockConfig;
using game::UnlockManager;
using game::UnlockType;

// These tests feed the static UnlockManager either rows injected through SetUnlockConfigs or a
// JSON table written by the derived fixture, then move the player's progress and ask whether a
// type is locked. The fixture makes a new GameData current for each test and keeps a pointer to
// that same object, so writing through it changes what CheckIsLocked sees without another load.
// The last suite injects no rows and checks the table as it is packaged.
class UnlockManagerTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        data = std::make_shared<game::GameData>();
        game::GameData::LoadCurrent(data);
    }
    void Top(int chapter, int level) {
        data->topChapter = chapter;
        data->topLevel = level;
    }
    std::shared_ptr<game::GameData> data;
};

TEST_F(UnlockManagerTest, LockFollowsTheFirstRowOfTheTypeAgainstTheTopLevel) {
    // 商店 has two rows on purpose: at 3-4 the later 1-1 row would open it, so staying locked there
    // shows that the first row alone decides.
    UnlockManager::SetUnlockConfigs({{UnlockType::商店, 3, 5}, {UnlockType::招募, 1, 1}, {UnlockType::商店, 1, 1}});
    struct Case {
        int chapter, level;
        bool locked;
    };
    // The chapter is compared first and the level only within the same chapter: 2-30 is locked
    // although 30 exceeds 5, while 4-0 is open although 0 is below 5. The bound is inclusive, so
    // 3-5 itself opens the type.
    for (const Case& c : {Case{0, 0, true}, Case{3, 4, true}, Case{2, 30, true}, Case{3, 5, false}, Case{3, 6, false},
                          Case{4, 1, false}, Case{4, 0, false}}) {
        Top(c.chapter, c.level);
        EXPECT_EQ(UnlockManager::CheckIsLocked(UnlockType::商店), c.locked) << c.chapter << "-" << c.level;
    }
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::招募));
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::战团)) << "a type without a row is open";
    EXPECT_EQ(UnlockManager::GetUnlockDescription(UnlockType::战团), "");
}

TEST_F(UnlockManagerTest, FeaturesOpenBeforeATimeTravelStayOpen) {
    UnlockManager::SetUnlockConfigs({{UnlockType::竞技场, 4, 10}, {UnlockType::时空门, 5, 1}});
    Top(6, 3);
    ASSERT_FALSE(UnlockManager::CheckIsLocked(UnlockType::竞技场));
    // The travel resets the chapters of the new timeline.
    data->currentTimeline = 1;
    // With the top timeline at 1, the 1-0 set next still counts as past 4-10 and 5-1. Compared by
    // chapter and level alone, both types would lock again.
    data->SetTopTimelineLevel(1);
    Top(1, 0);
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::竞技场));
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::时空门));
}

TEST_F(UnlockManagerTest, HintIsTheTranslatedTextOfTheFirstRowOpenOrNot) {
    // The phrase with X-X is the lookup key; {0} and {1} in its translation take the chapter and
    // level of the row, so 2-10 becomes 通关2-10解锁.
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"通关X-X解锁":"通关{0}-{1}解锁"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    UnlockManager::SetUnlockConfigs({{UnlockType::聊天, 2, 10}, {UnlockType::聊天, 1, 1}});
    Top(1, 1);
    EXPECT_TRUE(UnlockManager::CheckIsLocked(UnlockType::聊天)) << "the second row does not count";
    EXPECT_EQ(UnlockManager::GetUnlockDescription(UnlockType::聊天), "通关2-10解锁");
    // 9-9 passes the 2-10 row, yet the text stays, so a non-empty description does not tell a
    // caller that the type is locked.
    Top(9, 9);
    EXPECT_EQ(UnlockManager::GetUnlockDescription(UnlockType::聊天), "通关2-10解锁");
}

TEST_F(UnlockManagerTest, WithoutGameDataARuleIsLocked) {
    UnlockManager::SetUnlockConfigs({{UnlockType::熔炼, 1, 1}});
    // Both holders of player data are emptied, so no progress can be read. A type with a row then
    // counts as locked, even for 1-1, while one without a row needs no progress to be open.
    game::GameData::LoadCurrent(nullptr);
    game::DataBridge::Init(nullptr);
    EXPECT_TRUE(UnlockManager::CheckIsLocked(UnlockType::熔炼));
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::战团));
}

class UnlockTableTest : public UnlockManagerTest {
protected:
    // Call this before the first UnlockManager lookup of a test, because the rows are read once
    // and then kept.
    void Write(const std::string& json) { WriteTable("UnlockConfig.json", json); }
};

TEST_F(UnlockTableTest, PackagedRowsKeepTheirOrderAndARowWithoutTypeMatchesNothing) {
    Write(R"([{"chapter": 9, "level": 9}, {"unlockType": 32, "chapter": 5, "level": 15},
              {"unlockType": 32, "chapter": 1, "level": 1}])");
    // 2-1 lies between the two rows of type 32: it fails 5-15 and would pass 1-1, so the lock
    // below depends on the file's order being kept.
    Top(2, 1);
    ASSERT_EQ(UnlockManager::unlockConfigs().size(), 3u);
    // A missing type reads as -1. If it became 0, the 9-9 row would lock 车间制造 at 2-1.
    EXPECT_EQ(static_cast<int>(UnlockManager::unlockConfigs()[0]->unlockType), -1);
    EXPECT_TRUE(UnlockManager::CheckIsLocked(UnlockType::战团));
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::车间制造)) << "the row without a type is not type 0";
    // Kept for the process: a later change of the file is not read.
    Write("[]");
    EXPECT_TRUE(UnlockManager::CheckIsLocked(UnlockType::战团));
}

TEST_F(UnlockTableTest, AnUnreadableTableIsLoggedOnceAndOpensEveryFeature) {
    // The inner object is never closed, so the text does not parse and no row of it is used.
    Write(R"([{"unlockType": "商店", "chapter": 1])");
    Top(0, 0);
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::商店));
    EXPECT_FALSE(UnlockManager::CheckIsLocked(UnlockType::战团));
    EXPECT_EQ(UnlockManager::GetUnlockDescription(UnlockType::商店), "");
    EXPECT_TRUE(UnlockManager::unlockConfigs().empty());
    // Four calls above ask for the table, but the failure may be reported only once among them.
    int lines = 0;
    for (const auto& entry : log.Entries())
        if (entry.message.find("every feature is open") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// The packaged assets folder, as the client reads it.
class ShippedUnlockTableTest : public testsupport::WorldTest {};

TEST_F(ShippedUnlockTableTest, HoldsOneRowForEachOfTheThirtySixTypes) {
    std::set<int> types;
    for (const auto& row : game::UnlockManager::unlockConfigs()) {
        EXPECT_GE(row->chapter, 1);
        EXPECT_GE(row->level, 1);
        types.insert(static_cast<int>(row->unlockType));
    }
    EXPECT_EQ(game::UnlockManager::unlockConfigs().size(), 36u);
    // 36 rows with 36 different types, the lowest 0 and the highest 35, leave no room for a gap or
    // a duplicate. The assertion also keeps begin and rbegin from being read on an empty set.
    ASSERT_EQ(types.size(), 36u);
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 35);
}

}  // namespace

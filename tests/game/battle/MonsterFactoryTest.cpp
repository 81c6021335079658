/*
 * Tests how monster tables are loaded, how a floor number picks a spawn row and how monster
 * figures are created and released. MonsterFactory is used through static calls and keeps its
 * loaded tables between them, so a lookup depends on whether PreloadAsync succeeded before. The
 * first fixture writes small tables of its own to reach refusals, duplicates and missing assets,
 * and counts logged errors to tell a silent null from a reported one. The second runs the same
 * calls on the shipped tables.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {
using game::MonsterFactory;

// Floors inside the table use row floor - 1, and floors below 1 use row 0. Past the end the row is
// 200 + (floor - 2201) % 2000: 4200 gives 200 + 1999 = 2199, and 4201 starts again at 200. With
// 3000 rows the wrap begins later, but floor 3001 still gives 200 + 800 = 1000. The result is -1
// when the table has no row to offer. INT_MIN needs care, as subtracting 1 from it would overflow
// an int.
TEST(MonsterFactoryFloorTest, FloorsPastTheTableRepeatItsRowsFrom200InCyclesOf2000) {
    struct Case {
        int floor;
        int rowCount;
        int row;
    };
    const Case cases[] = {
        {1, 2200, 0},       {0, 2200, 0},       {-5, 2200, 0},      {INT_MIN, 2200, 0}, {2200, 2200, 2199},
        {2201, 2200, 200},  {2202, 2200, 201},  {4200, 2200, 2199}, {4201, 2200, 200},  {INT_MAX, 2200, 1646},
        {3001, 3000, 1000}, {2500, 3000, 2499}, {5, 5, 4},          {6, 5, -1},         {1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterFactory::SpawnRowIndex(c.floor, c.rowCount), c.row) << c.floor << " of " << c.rowCount;
}

class MonsterFactoryTest : public battletest::ConfigWorldTest {
protected:
    // A spawn table whose row i has level i.
    void WriteSpawnTable(int rows) {
        // Because the level equals the row index, a test can read from the returned config which
        // row a floor was mapped to.
        std::string json = "[";
        for (int i = 0; i < rows; ++i)
            json += std::string(i ? "," : "") + R"({"attrRate": 1.5, "level": )" + std::to_string(i) +
                    R"(, "rarity": 2, "position1": 2001})";
        WriteTable("MonsterSpawnConfig", json + "]");
    }
    // Each row serves a case: 2001 appears twice with different hp, 2002 names an asset that no
    // test registers, and 2003 names a figure without an animator. Ids 2004 and 4040 are left out
    // on purpose for the unknown lookups.
    void WriteMonsterTable() {
        WriteTable("MonsterConfig", R"([
            {"id": 2001, "rarity": 2, "resPath": "Monster_1", "baseAttribute": {"hp": 900}},
            {"id": 2002, "rarity": 3, "resPath": "Monster_Missing"},
            {"id": 2001, "rarity": 5, "resPath": "Monster_1", "baseAttribute": {"hp": 1200}},
            {"id": 2003, "rarity": 1, "resPath": "Monster_Bare"}
        ])");
    }
    // Waits until the task is done, which includes a failed load, and leaves it to the caller to
    // judge the outcome. It uses EXPECT because a googletest ASSERT cannot be used in a function
    // that returns a value.
    engine::Task<void> Preload() {
        engine::Task<void> preload = MonsterFactory::PreloadAsync();
        EXPECT_TRUE(RunUntil([&] { return preload.IsDone(); }));
        return preload;
    }
    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
};

// A successful load is kept for good: a second preload succeeds without replacing the tables. An
// unknown monster id yields null without logging an error.
TEST_F(MonsterFactoryTest, TheTablesLoadOnceAndFloorsWrapIntoTheSpawnTable) {
    WriteSpawnTable(2200);
    WriteMonsterTable();
    EXPECT_FALSE(MonsterFactory::isLoaded());
    ASSERT_TRUE(Preload().IsCompletedSuccessfully());
    EXPECT_TRUE(MonsterFactory::isLoaded());

    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(1)->level, 0);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(-5)->level, 0);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(2200)->level, 2199);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(2201)->level, 200);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(4201)->level, 200);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(1)->attrRate, 1.5f);
    // A later row of the same id replaces an earlier one.
    EXPECT_EQ(MonsterFactory::FindMonsterConfig(2001)->baseAttribute.hp, 1200u);
    EXPECT_EQ(MonsterFactory::FindMonsterConfig(2004), nullptr);

    // The rewritten table has 5 rows, so finding level 2199 afterwards proves that the first one
    // is still in use.
    WriteSpawnTable(5);
    EXPECT_TRUE(Preload().IsCompletedSuccessfully());  // already loaded: the table is not read again
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(2200)->level, 2199);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The wrap reaches row index 2199, so 2200 rows are the minimum and 2199 is one too few. A refused
// load keeps neither table and does not block a later attempt.
TEST_F(MonsterFactoryTest, ASpawnTableTooShortForTheWrapIsRefused) {
    WriteSpawnTable(2199);
    WriteMonsterTable();
    EXPECT_TRUE(Preload().IsFaulted());
    EXPECT_FALSE(MonsterFactory::isLoaded());
    EXPECT_TRUE(log.Contains("2199 rows, fewer than 2200"));
    log.Clear();
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(1), nullptr);
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(3000), nullptr);
    EXPECT_EQ(MonsterFactory::FindMonsterConfig(2001), nullptr);  // nothing was kept
    // The two spawn lookups account for the two errors; the monster lookup adds none.
    EXPECT_EQ(log.ErrorCount(), 2);

    WriteSpawnTable(2200);
    EXPECT_TRUE(Preload().IsCompletedSuccessfully());
    // Floor 3000 wraps to 200 + 799 = row 999.
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(3000)->level, 999);
}

// The spawn table alone is valid here, yet its rows stay unavailable too: both tables load or
// neither does.
TEST_F(MonsterFactoryTest, AMissingTableFailsThePreload) {
    WriteSpawnTable(2200);
    EXPECT_TRUE(Preload().IsFaulted());
    EXPECT_FALSE(MonsterFactory::isLoaded());
    EXPECT_EQ(MonsterFactory::FindMonsterSpawnConfig(1), nullptr);
}

// Spawn returns the animator on a new instance, which is parented to the slot and named after its
// content key instead of the name given by its builder. The caller releases each figure with
// Despawn, which accepts null.
TEST_F(MonsterFactoryTest, FiguresAreInstantiatedUnderTheirParentAndReleased) {
    WriteSpawnTable(2200);
    WriteMonsterTable();
    ASSERT_TRUE(Preload().IsCompletedSuccessfully());
    engine::Content::Register("Monster_1", [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("Wolf", parent);
        root->GetTransform()->SetLocalPosition({5, 6, 0});
        root->AddComponent<game::SimpleSkeletonAnimator>();
        return root;
    });
    engine::Content::Register("Monster_Bare",
                              [](engine::GameObject* parent) { return engine::GameObject::Create("Bare", parent); });
    auto* slotObject = engine::GameObject::Create("Slot");
    slotObject->GetTransform()->SetLocalPosition({100, 0, 0});

    game::SimpleSkeletonAnimator* wolf = Await(MonsterFactory::Spawn(2001, slotObject->GetTransform()));
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetGameObject()->Name(), "Monster_1");
    EXPECT_EQ(wolf->GetTransform()->Parent(), slotObject->GetTransform());
    // The builder's local offset survives the parenting; the slot's own position of 100 is not
    // mixed into it.
    EXPECT_EQ(wolf->GetTransform()->LocalPosition(), (engine::Vector3{5, 6, 0}));
    game::SimpleSkeletonAnimator* second = Await(MonsterFactory::Spawn(2001, slotObject->GetTransform()));
    EXPECT_NE(second, wolf);  // monster figures are not pooled
    EXPECT_EQ(engine::Content::InstanceCount("Monster_1"), 2);
    MonsterFactory::Despawn(wolf);
    MonsterFactory::Despawn(nullptr);
    EXPECT_EQ(engine::Content::InstanceCount("Monster_1"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    // A null config and an unknown id both give null silently, whereas the two failing assets
    // below are reported with one error each.
    EXPECT_EQ(Await(MonsterFactory::Spawn(nullptr, slotObject->GetTransform())), nullptr);
    EXPECT_EQ(Await(MonsterFactory::Spawn(4040, slotObject->GetTransform())), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(Await(MonsterFactory::Spawn(2002, slotObject->GetTransform())), nullptr);  // no such asset
    EXPECT_EQ(Await(MonsterFactory::Spawn(2003, slotObject->GetTransform())), nullptr);  // no animator on it
    // The figure without an animator was created before the failure showed, so it has to be
    // released again and not left under the slot.
    EXPECT_EQ(engine::Content::InstanceCount("Monster_Bare"), 0);
    EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace

namespace {

// The shipped tables: every floor resolves and every monster it names exists.
class ShippedMonsterTablesTest : public testsupport::WorldTest {};

TEST_F(ShippedMonsterTablesTest, TheShippedSpawnTableCoversTheWrapAndNamesKnownMonsters) {
    engine::Task<void> preload = MonsterFactory::PreloadAsync();
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    // In a table of 2200 rows these are the first row, the last row, the first wrapped floor and a
    // far one: 100000 gives 200 + 1799 = row 1999.
    for (int floor : {1, 2200, 2201, 100000}) {
        auto row = MonsterFactory::FindMonsterSpawnConfig(floor);
        ASSERT_NE(row, nullptr) << floor;
        for (int position = 0; position < 6; ++position) {
            const int id = (*row)[position];
            // An id of 0 stands for an empty position and has no monster to look up.
            if (id != 0) {
                EXPECT_NE(MonsterFactory::FindMonsterConfig(id), nullptr) << floor << " " << id;
            }
        }
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ShippedMonsterTablesTest, EveryShippedMonsterSpawnsItsFigure) {
    // The figure content has to be registered before the first spawn, or the resource names in the
    // table would lead to no asset.
    game::RegisterBattleFigureContent();
    engine::Task<void> preload = MonsterFactory::PreloadAsync();
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    auto* slot = engine::GameObject::Create("Slot");
    // The ids are walked upwards from 2001 until the first one without a config. Each figure is
    // released before the next is created.
    for (int id = 2001; MonsterFactory::FindMonsterConfig(id); ++id) {
        SCOPED_TRACE(id);
        engine::Task<game::SimpleSkeletonAnimator*> spawn = MonsterFactory::Spawn(id, slot->GetTransform());
        ASSERT_TRUE(RunUntil([&] { return spawn.IsDone(); }));
        ASSERT_NE(spawn.Result(), nullptr);
        MonsterFactory::Despawn(spawn.Result());
    }
    EXPECT_NE(MonsterFactory::FindMonsterConfig(2022), nullptr) << "the whole cast was walked";
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace

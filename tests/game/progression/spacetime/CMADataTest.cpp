// The commander-mission record as a new game state makes it and as the server's data fills it.
#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/spacetime/CMAData.hpp"

namespace {

// Pins the defaults of the commander-mission record, both alone and inside a new game state, and
// its JSON form in both directions. Fields absent from the server's data keep those defaults, so a
// partial record reads without error.
TEST(CMADataTest, ANewRecordHasNoPointsAndEmptyCollections) {
    const game::CMAData record;
    EXPECT_EQ(record.point, 0);
    EXPECT_TRUE(record.receivedPoints.empty());
    EXPECT_TRUE(record.progressDict.empty());
    EXPECT_TRUE(record.missionReceivedIds.empty());
    const game::GameData data;
    EXPECT_EQ(data.CMAData.point, 0);
    EXPECT_TRUE(data.CMAData.receivedPoints.empty() && data.CMAData.progressDict.empty() &&
                data.CMAData.missionReceivedIds.empty());
}

TEST(CMADataTest, TheServersFieldsFillTheRecordAndMissingOnesStayEmpty) {
    auto read = engine::json::FromJson<game::CMAData>(R"({"point":30,"progressDict":{"3002":4}})");
    ASSERT_TRUE(read);
    const game::CMAData& record = read.Get();
    EXPECT_EQ(record.point, 30);
    // JSON object keys are strings; "3002" becomes the integer key 3002 and is written back as a
    // string.
    EXPECT_EQ(record.progressDict, (std::map<int, int>{{3002, 4}}));
    EXPECT_TRUE(record.receivedPoints.empty());
    EXPECT_TRUE(record.missionReceivedIds.empty());
    // Writing names all four fields, with empty collections as [].
    EXPECT_EQ(engine::json::ToJson(record), R"({"point":30,"receivedPoints":[],"progressDict":{"3002":4},"missionReceivedIds":[]})");
}

}  // namespace

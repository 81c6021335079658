// The automatic advance's records: the run kept in the game data and the data of the backend's
// propulsion answers, under the keys of their field names.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"

namespace {

using namespace std::chrono_literals;

// Eight in the morning UTC, since sys_days counts in UTC. The times in the JSON texts below are
// checked as offsets from this instant.
const std::chrono::system_clock::time_point PROPULSION_T0 = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1} + 8h;

// An empty object is a valid record: absent keys are no error, and the fields stay at their
// default values.
TEST(PropulsionDataTest, MissingKeysKeepTheDefaults) {
    auto run = engine::json::FromJson<game::PropulsionData>("{}");
    ASSERT_TRUE(run) << run.Error();
    EXPECT_EQ(run.Get().startTime, game::DateTimeOffset{});
    EXPECT_EQ(run.Get().endTime, game::DateTimeOffset{});
    EXPECT_EQ(run.Get().speed, 0.0F);
    EXPECT_EQ(run.Get().targetChapter, 0);
    EXPECT_EQ(run.Get().targetLevel, 0);
    EXPECT_TRUE(run.Get().usedBoostFuel.empty());
    auto result = engine::json::FromJson<game::PropulsionResult>("{}");
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result.Get().chapter, 0);
    EXPECT_EQ(result.Get().level, 0);
    EXPECT_EQ(result.Get().endTime, game::DateTimeOffset{});
}

TEST(PropulsionDataTest, TheRunReadsAndWritesItsKeys) {
    // The start is written with a +08:00 offset and the end in UTC. 16:00+08:00 is the same
    // instant as 08:00Z, so the end at 09:30Z lies 90 minutes later, although its clock reading is
    // smaller.
    const std::string text =
        R"({"startTime":"2026-12-01T16:00:00+08:00","endTime":"2026-12-01T09:30:00Z","speed":0.75,)"
        R"("targetChapter":4,"targetLevel":12,"usedBoostFuel":[501001,502001]})";
    auto run = engine::json::FromJson<game::PropulsionData>(text);
    ASSERT_TRUE(run) << run.Error();
    EXPECT_EQ(run.Get().startTime, PROPULSION_T0);
    EXPECT_EQ(run.Get().endTime, PROPULSION_T0 + 90min);
    // 0.75 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(run.Get().speed, 0.75F);
    EXPECT_EQ(run.Get().targetChapter, 4);
    EXPECT_EQ(run.Get().targetLevel, 12);
    EXPECT_EQ(run.Get().usedBoostFuel, (std::vector<int>{501001, 502001}));
    const std::string written = engine::json::ToJson(run.Get());
    // Searching for single fragments leaves the order of the keys open. The two times are searched
    // by key alone, and their values are checked by reading the text back.
    for (const char* key : {"\"startTime\":", "\"endTime\":", "\"speed\":0.75", "\"targetChapter\":4", "\"targetLevel\":12",
                            "\"usedBoostFuel\":[501001,502001]"})
        EXPECT_NE(written.find(key), std::string::npos) << key << " in " << written;
    // The round trip must keep the instants; the offset in which they are written may differ from
    // the input.
    auto again = engine::json::FromJson<game::PropulsionData>(written);
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(again.Get().startTime, PROPULSION_T0);
    EXPECT_EQ(again.Get().endTime, PROPULSION_T0 + 90min);
}

// The answer's times are read like those of the run, and chapter and level must survive writing
// under the same keys.
TEST(PropulsionDataTest, TheAnswerReadsItsKeys) {
    auto result = engine::json::FromJson<game::PropulsionResult>(
        R"({"startTime":"2026-12-01T08:00:00Z","endTime":"2026-12-01T10:00:00Z","chapter":3,"level":7})");
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result.Get().startTime, PROPULSION_T0);
    EXPECT_EQ(result.Get().endTime, PROPULSION_T0 + 2h);
    EXPECT_EQ(result.Get().chapter, 3);
    EXPECT_EQ(result.Get().level, 7);
    const std::string written = engine::json::ToJson(result.Get());
    EXPECT_NE(written.find("\"chapter\":3"), std::string::npos) << written;
    EXPECT_NE(written.find("\"level\":7"), std::string::npos) << written;
}

}  // namespace

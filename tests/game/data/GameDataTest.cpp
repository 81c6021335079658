/*
 * Reads backend JSON into GameData with the game's own JSON settings and checks what comes out:
 * defaults for missing keys, currencies given as text, dropped nulls, values derived from the
 * timeline, and warehouse records completed from their config rows. Several tests write the object
 * out again, because the text going back must carry the backend's keys and formats. The rest
 * covers the loaded state in GameData::current, the account record and fixed constants.
 * GameData::current and TcbUtil::userData are static, so the test that sets them also clears them.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDataProvider.hpp"
#include "game/data/GameDataReply.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/UserData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/JsonResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::GameData;

class GameDataTest : public testsupport::TableTest {
protected:
    // Throws when the text cannot be read, so a broken record ends the test at once; where a
    // failure is expected, FromJson is used instead.
    static GameData Read(const std::string& text) {
        return engine::json::FromJsonOrThrow<GameData>(text, game::JsonDefaults::Settings());
    }
};

TEST_F(GameDataTest, AReplyWithOnlyTheIdKeepsEveryDefault) {
    GameData data = Read(R"({"_id": "u-1"})");
    EXPECT_EQ(data.uid, "u-1");
    EXPECT_EQ(data.gold, 2000);
    EXPECT_EQ(data.expBook, 0);
    EXPECT_EQ(data.commanderLevel, 1);
    EXPECT_EQ(data.memberCapacity, 60);
    EXPECT_EQ(data.synchroCapacity, 6);
    EXPECT_EQ(data.synchroLevel, 1);
    EXPECT_EQ(data.currentChapter, 1);
    EXPECT_EQ(data.currentLevel, 1);
    EXPECT_EQ(data.topChapter, 0);
    EXPECT_EQ(data.topLevel, 0);
    EXPECT_EQ(data.battleSpeed, 1);
    EXPECT_EQ(data.onlineStatus, 1);
    // Left unset, which differs from an empty list in the reply: that one counts as present.
    EXPECT_FALSE(data.battleRewards.has_value());
    EXPECT_TRUE(data.characterDatas.empty());
    EXPECT_TRUE(data.itemDataDict.empty());
    EXPECT_FALSE(data.specialEventData.repeatModeOn);
    EXPECT_TRUE(data.garageData.systemUpgradeDict.empty());
    EXPECT_TRUE(data.flags.firstHire);
    EXPECT_TRUE(data.flags.firstTimeShowAutoDecomposeMemberHint);
    EXPECT_FALSE(data.flags.dailyLogin);
    EXPECT_EQ(data.flags.forceGuideIndex, 0);
    EXPECT_EQ(data.statData.totalGold, 0);
    EXPECT_EQ(data.statData.maxSTSDamage, 0u);
    EXPECT_EQ(data.currentTimeline, 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameDataTest, OnlyTheUnderscoreIdIsTheUserIdAndUnknownKeysAreIgnored) {
    // The gold has 21 digits, more than a 64-bit integer can hold, so it must not pass through one
    // on its way in.
    GameData data = Read(R"({"uid": "not-the-id", "somethingNew": [1, {"a": 2}], "gold": "123456789012345678901"})");
    EXPECT_EQ(data.uid, "");
    EXPECT_EQ(data.gold.str(), "123456789012345678901");
    // The backend's own key name is written back, never the field's.
    std::string text = engine::json::ToJson(Read(R"({"_id": "u-2"})"), game::JsonDefaults::Settings());
    EXPECT_NE(text.find(R"("_id":"u-2")"), std::string::npos);
    EXPECT_EQ(text.find(R"("uid":"u-2")"), std::string::npos);
}

TEST_F(GameDataTest, APermanentSilenceAndUnsetDatesOfTheYearOneKeepTheRecordReadable) {
    GameData data = Read(R"({"_id": "u-3", "silentTime": "9999-12-31T23:59:59+08:00",
                             "createTime": "0001-01-01T00:00:00+00:00", "gold": 7})");
    EXPECT_EQ(data.gold, 7);
    // Where system_clock counts nanoseconds in 64 bits it ends in the year 2262, so the year 9999
    // cannot be held exactly. The check asks only for a time some 200 years ahead, and for the
    // year 1 only for one before 1970.
    EXPECT_GT(data.silentTime, std::chrono::system_clock::now() + std::chrono::hours(24 * 365 * 200));
    EXPECT_LT(data.createTime, std::chrono::system_clock::time_point{});
}

TEST_F(GameDataTest, CurrenciesReadFromTextOrNumbersAndKeysFollowTheRecords) {
    // Currencies arrive as text or as plain numbers, and map keys are enum values written as text,
    // such as "101" for 突击兵.
    GameData data = Read(R"({
        "_id": "u-3", "snowFoxBadge": "150", "commanderLevel": 12, "spaceTimeCrystal": "7",
        "userInfo": {"uid": "u-3", "username": "指挥官", "avatar": "Avatar02", "renameHistory": ["旧名"]},
        "careerRarityDict": {"101": 3, "201": 1},
        "flags": {"firstHire": false, "edgeZoneProgressDict": {"0": [3, 1]}, "logisticsServiceRemainDaysDict": {"2": 5}},
        "statData": {"totalPlayedSeconds": 3600, "maxSTSDamage": 18446744073709551615, "totalGold": "99"},
        "battleTeamDict": {"0": ["m-1", null, "m-3"]},
        "battleRewards": [],
        "createTime": "2024-05-01T12:30:00+08:00"
    })");
    EXPECT_EQ(data.snowFoxBadge, 150);
    EXPECT_EQ(data.commanderLevel, 12);
    EXPECT_EQ(data.spaceTimeCrystal, 7);
    EXPECT_EQ(data.userInfo.username, "指挥官");
    EXPECT_EQ(data.userInfo.renameHistory.size(), 1u);
    EXPECT_EQ(data.careerRarityDict.at(game::Career::突击兵), 3);
    EXPECT_FALSE(data.flags.firstHire);
    EXPECT_EQ(data.flags.edgeZoneProgressDict.at(game::EdgeZoneType::极寒区域), (std::vector<int>{3, 1}));
    EXPECT_EQ(data.flags.logisticsServiceRemainDaysDict.at(game::LogisticsServiceType::后勤统筹), 5);
    // The largest unsigned 64-bit value; a signed integer or a double on the way would not return
    // it exactly.
    EXPECT_EQ(data.statData.maxSTSDamage, 18446744073709551615ull);
    EXPECT_EQ(data.statData.totalGold, 99);
    const auto& team = data.battleTeamDict.at(static_cast<game::BattleFieldType>(0));
    // The place in the list is the slot, so the null in the middle stays as an empty slot, and
    // slots beyond the end of the list are empty too.
    EXPECT_EQ(team[0], "m-1");
    EXPECT_FALSE(team[1].has_value());
    EXPECT_FALSE(team[5].has_value());
    ASSERT_TRUE(data.battleRewards.has_value());
    // 12:30 at +08:00 is 04:30 UTC; ignoring the offset would make the count 28800 higher.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(data.createTime.time_since_epoch()).count(), 1714537800);

    // Protected currencies go back as text; a text that is no number fails the read.
    std::string text = engine::json::ToJson(data, game::JsonDefaults::Settings());
    EXPECT_NE(text.find(R"("snowFoxBadge":"150")"), std::string::npos);
    // The record had no gold, so this is the default, written as text just like a value that was
    // read.
    EXPECT_NE(text.find(R"("gold":"2000")"), std::string::npos);
    EXPECT_FALSE(engine::json::FromJson<GameData>(R"({"snowFoxBadge": "lots"})", game::JsonDefaults::Settings()));
}

TEST_F(GameDataTest, NullMembersAndWarehouseEntriesAreDropped) {
    // Two nulls among the members, one under key 4 and one under key 5 make the 4 in the message.
    GameData data = Read(R"({"_id": "u-5", "characterDatas": [null, {"uuid": "m-1"}, null],
                             "itemDataDict": {"4": [null, {"$type": "MaterialData", "id": 1}], "5": [null]}})");
    ASSERT_EQ(data.characterDatas.size(), 1u);
    EXPECT_EQ(data.characterDatas[0]->uuid, "m-1");
    EXPECT_EQ(data.itemDataDict.at(game::ItemType::材料).size(), 1u);
    // Key 5 stays, with an empty list, after its only entry is dropped.
    EXPECT_TRUE(data.itemDataDict.at(game::ItemType::道具).empty());
    int messages = 0;
    for (const auto& entry : log.Entries())
        messages += entry.message.find("game data of u-5: 4 null records dropped") != std::string::npos;
    EXPECT_EQ(messages, 1) << "one read, one message";
}

TEST_F(GameDataTest, TimelineValuesComeFromTheCurrentTimeline) {
    GameData data = Read(R"({"currentChapter": 4, "topChapter": 6, "currentTimeline": 2,
                             "timelineLevelDict": {"2": 3}, "timelineTopLevelDict": {"1": 9}})");
    EXPECT_EQ(data.currentTimelineLevel(), 3);
    // The timeline level counts in hundreds: 3 x 100 + 4 = 304.
    EXPECT_EQ(data.currentChapterWithTimeline(), 304);
    EXPECT_EQ(data.topTimelineLevel(), 0);  // timeline 2 is missing from the map
    // With a timeline level of 0 the plain chapter remains: 0 x 100 + 6. After the set below it is
    // 4 x 100 + 6 = 406.
    EXPECT_EQ(data.topChapterWithTimeline(), 6);
    data.SetTopTimelineLevel(4);
    EXPECT_EQ(data.timelineTopLevelDict.at(2), 4);
    EXPECT_EQ(data.topChapterWithTimeline(), 406);
    data.currentTimeline = 5;
    // A timeline without an entry reads as 0; setting it adds an entry of its own and leaves that
    // of timeline 2 alone.
    EXPECT_EQ(data.currentTimelineLevel(), 0);
    data.SetCurrentTimelineLevel(1);
    EXPECT_EQ(data.timelineLevelDict.at(5), 1);
    EXPECT_EQ(data.timelineLevelDict.at(2), 3);
}

TEST_F(GameDataTest, TheCurrentStateIsTheLoadedOneAndIsSelfComparesTheAccount) {
    EXPECT_EQ(GameData::current, nullptr);
    auto* provider = engine::GameObject::Create("Profile")->AddComponent<game::GameDataProvider>();
    // With no state loaded the provider answers an empty name instead of reaching through the null
    // pointer.
    EXPECT_EQ(provider->username(), "");
    // isSelf compares a record's uid with this account, so it must be set before mine and other
    // are asked.
    game::TcbUtil::userData.uid = "me";
    auto mine = std::make_shared<GameData>(Read(R"({"_id": "me"})"));
    auto other = std::make_shared<GameData>(Read(R"({"_id": "someone-else"})"));
    EXPECT_TRUE(mine->isSelf());
    EXPECT_FALSE(other->isSelf());
    mine->userInfo.username = "指挥官";
    GameData::LoadCurrent(mine);
    EXPECT_EQ(GameData::current, mine);
    // The provider was created before the load and still shows the name, so it does not keep what
    // it saw at creation.
    EXPECT_EQ(provider->username(), "指挥官");
    GameData::LoadCurrent(other);  // the administrator's reload replaces the state whole
    EXPECT_EQ(GameData::current, other);
    // Resetting the engine also drops the loaded state; the account is cleared separately below,
    // so that later tests do not find it.
    engine::Engine::Reset();
    EXPECT_EQ(GameData::current, nullptr);
    game::TcbUtil::userData = {};
}

TEST_F(GameDataTest, WarehouseRecordsNameTheirTypeAndFillFromTheirRows) {
    // The records for 100102 carry their own uuid and rank, while name, price and weapon type
    // stand only in this row.
    WriteTable("WeaponData.json", R"([{"id": 100102, "name": "武器1-2", "rarity": 3, "buyPriceGold": "1000",
                                       "rank": 2, "spritePath": "Weapon_1_2", "weaponType": 1}])");
    WriteTable("ArmorData.json", "[]");
    WriteTable("OrnamentData.json", "[]");
    WriteTable("ExclusiveData.json", "[]");
    WriteTable("PropData.json", "[]");
    WriteTable("WeaponRankAttributeConfig.json", "[]");
    WriteTable("MaterialData.json", R"([{"id": 408001, "name": "装备碎片", "rarity": 2, "buyPriceGold": "30"}])");

    auto response = game::JsonResponse<std::shared_ptr<GameData>>::FromError("");
    std::string error;
    ASSERT_TRUE(game::JsonResponse<std::shared_ptr<GameData>>::TryRead(R"({"code": 1, "msg": null, "data": {
        "_id": "u-4",
        "itemDataDict": {
            "1": [{"$type": "WeaponData", "id": 100102, "count": 1, "rarity": 3, "rank": 2, "uuid": "w-1",
                   "entryDict": {"12": 1.5}}],
            "4": [{"$type": "MaterialData", "id": 408001, "count": 25, "rarity": 2}]
        },
        "characterDatas": [{"uuid": "m-1", "id": 1001, "level": 40, "rarity": 3, "career": 101,
                            "equipments": [{"$type": "WeaponData", "id": 100102, "rank": 2, "uuid": "w-2"},
                                           null, null, null, null, null]}]
    }})",
                                                      response, error))
        << error;
    ASSERT_NE(response.data, nullptr);
    const GameData& data = *response.data;
    // The $type tag picks the class to create; the cast to a reference throws if another class was
    // made.
    const auto& weapon = dynamic_cast<const game::WeaponData&>(*data.itemDataDict.at(game::ItemType::武器).at(0));
    EXPECT_EQ(weapon.name, "武器1-2");
    EXPECT_EQ(weapon.buyPriceGold, 1000);
    EXPECT_EQ(weapon.weaponType, game::WeaponType::机械盾);
    EXPECT_EQ(weapon.uuid, "w-1");
    // The record says 1.5 and the loaded weapon holds 2.2. Both survive the write: 1.5 goes back
    // under entryDict and 2.2 under actualEntryDict, so the stored base value is not replaced by
    // the raised one.
    EXPECT_FLOAT_EQ(weapon.entryDict.at(game::EntryType::伤害反弹), 2.2f);
    const auto& material = *data.itemDataDict.at(game::ItemType::材料).at(0);
    // The count belongs to the record; filling in the name from the row must not overwrite it.
    EXPECT_EQ(material.count, 25);
    EXPECT_EQ(material.name, "装备碎片");
    // Worn pieces are completed from their rows as well, and an empty slot stays null in its
    // place.
    const auto& worn = data.characterDatas.at(0)->equipments[0];
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->name, "武器1-2");
    EXPECT_EQ(data.characterDatas.at(0)->equipments[1], nullptr);

    // Written back with the type tags and the backend's keys only.
    std::string text = engine::json::ToJson(data, game::JsonDefaults::Settings());
    EXPECT_NE(text.find(R"("$type":"WeaponData")"), std::string::npos);
    EXPECT_NE(text.find(R"("entryDict":{"12":1.5})"), std::string::npos);
    EXPECT_NE(text.find(R"("actualEntryDict":{"12":2.2})"), std::string::npos);
    // What comes from a row is not sent back; the next read can fill it in again from the id.
    EXPECT_EQ(text.find("buyPriceGold"), std::string::npos);
    EXPECT_EQ(text.find("spritePath"), std::string::npos);
}

TEST_F(GameDataTest, TheAccountRecordHasItsDefaults) {
    game::UserData user = engine::json::FromJsonOrThrow<game::UserData>(
        R"({"uid": "a-1", "aaData": {"pi": "token", "childMonthCharge": 30}, "serverId": 3})");
    EXPECT_EQ(user.uid, "a-1");
    EXPECT_EQ(user.aaData.pi, "token");
    EXPECT_EQ(user.aaData.childMonthCharge, 30);
    EXPECT_EQ(user.serverId, 3);
    // None of these three flags is in the text, so they show the defaults: agreed starts as true,
    // viewed and admin as false.
    EXPECT_TRUE(user.privacyPolicyAgreed);
    EXPECT_FALSE(user.privacyPolicyViewed);
    EXPECT_FALSE(user.isAdmin);
}

TEST(GameDefine, ConstantsAndTables) {
    using game::GameDefine;
    EXPECT_EQ(GameDefine::BASE_CAREERS.front(), game::Career::突击兵);
    EXPECT_EQ(static_cast<int>(GameDefine::BASE_CAREERS.back()), 901);
    // Base careers go up in steps of 100: index 0 gives 101 and index 8 gives 901, so with 901 as
    // the last entry the table holds nine.
    for (std::size_t i = 0; i < GameDefine::BASE_CAREERS.size(); ++i)
        EXPECT_EQ(static_cast<int>(GameDefine::BASE_CAREERS[i]), static_cast<int>(i + 1) * 100 + 1);
    EXPECT_EQ(GameDefine::RARITY_COLORS[0].r, 162);
    EXPECT_EQ(GameDefine::RARITY_COLORS[9].g, 60);
    EXPECT_EQ(GameDefine::RARITY_COLORS[14].b, 255);
    EXPECT_EQ(GameDefine::TOTAL_WAVE_PER_CHAPTER,
              GameDefine::TOTAL_WAVE_PER_LEVEL * GameDefine::TOTAL_LEVEL_PER_CHAPTER);
    // Only the lengths are checked, so a cut or padded value fails while a different one of the
    // same length passes.
    EXPECT_EQ(std::string(game::GlobalDefine::BUCKET_ID).size(), 36u);
    EXPECT_EQ(std::string(game::GlobalDefine::ANALYTICS_APP_KEY).size(), 24u);
    EXPECT_FALSE(game::GlobalDefine::isBTServer);
}

}  // namespace

// The shipped tables read straight from simdjson's tape give the records the node reader gives,
// and tables spoilt in the usual ways give the node reader's errors.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/account/ServerGroup.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/LevelGrowth.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/data/config/RarityGrowth.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/events/special/SpecialEventRepeatModeRewardConfig.hpp"
#include "game/modes/TrainingConfig.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace {
namespace json = engine::json;
using game::ConfigList;
using game::ConfigLoader;

std::string ShippedText(const std::string& path) {
    std::ifstream file("assets/" + path + ".json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Spoilt copies of a table: cut short, a number turned into a string, into a huge number, into a
// negative zero, a row into null.
std::vector<std::string> Spoilt(const std::string& text) {
    std::vector<std::string> out{text.substr(0, text.size() / 2)};
    const std::size_t digit = text.find_first_of("0123456789", text.find(':'));
    if (digit != std::string::npos) {
        for (const char* replacement : {"\"7\"", "1e400", "-0", "123456789012345678901234567890", "2.5", "true"})
            out.push_back(text.substr(0, digit) + replacement + text.substr(digit + 1));
    }
    const std::size_t row = text.find('{');
    if (row != std::string::npos) out.push_back(text.substr(0, row) + "null, " + text.substr(row));
    return out;
}

struct Tally {
    std::vector<std::string> direct;    // tables the tape reader read itself
    std::vector<std::string> declined;  // tables of types it leaves to the node reader
};

template <class T>
void Check(Tally& tally) {
    const std::string path = ConfigLoader::GetConfigFilePath<T>();
    SCOPED_TRACE(path);
    const json::Options& options = ConfigLoader::SerializerSettings();
    const json::Options written{.includeIgnored = true};
    const std::string text = ShippedText(path);
    ASSERT_FALSE(text.empty());
    json::Result<ConfigList<T>> nodes = json::FromJsonByNodes<ConfigList<T>>(text, options);
    ASSERT_TRUE(nodes.Ok()) << nodes.Error();
    ASSERT_FALSE(nodes.Get().empty());
    ConfigList<T> rows;
    const bool read = json::FromJsonDirect(text, rows, options);
    EXPECT_EQ(read, json::detail::TapeReadable<ConfigList<T>>());
    (read ? tally.direct : tally.declined).push_back(path);
    if (read) {
        EXPECT_EQ(json::ToJson(rows, written), json::ToJson(nodes.Get(), written));
    }

    for (const std::string& spoilt : Spoilt(text)) {
        json::Result<ConfigList<T>> expected = json::FromJsonByNodes<ConfigList<T>>(spoilt, options);
        json::Result<ConfigList<T>> got = json::FromJson<ConfigList<T>>(spoilt, options);
        ASSERT_EQ(got.Ok(), expected.Ok()) << spoilt.substr(0, 80);
        if (expected.Ok()) {
            EXPECT_EQ(json::ToJson(got.Get(), written), json::ToJson(expected.Get(), written));
        } else {
            EXPECT_EQ(got.Error(), expected.Error());
        }
    }
}

TEST(TableTapeReadTest, ShippedTablesReadTheSameFromTheTapeAndFromNodes) {
    Tally tally;
    [&]<class... T>(std::type_identity<T>...) { (Check<T>(tally), ...); }(
        std::type_identity<game::WeaponData>{}, std::type_identity<game::ArmorData>{},
        std::type_identity<game::OrnamentData>{}, std::type_identity<game::ExclusiveData>{},
        std::type_identity<game::MaterialData>{}, std::type_identity<game::PropData>{},
        std::type_identity<game::WeaponRankAttributeConfig>{}, std::type_identity<game::ArmorRankAttributeConfig>{},
        std::type_identity<game::OrnamentRankAttributeConfig>{}, std::type_identity<game::EquipmentSuitConfig>{},
        std::type_identity<game::LevelUpConsumeConfig>{}, std::type_identity<game::LevelGrowth>{},
        std::type_identity<game::RarityGrowth>{}, std::type_identity<game::EquipmentLevelUpConfig>{},
        std::type_identity<game::EquipmentRarityConfig>{}, std::type_identity<game::ExclusiveLevelUpConfig>{},
        std::type_identity<game::CommanderManualConfig>{}, std::type_identity<game::WelfareOnlineConfig>{},
        std::type_identity<game::WelfareLevelConfig>{}, std::type_identity<game::CharacterPromotionConfig>{},
        std::type_identity<game::EquipmentEntryConfig>{}, std::type_identity<game::EquipmentEntrySpawnConfig>{},
        std::type_identity<game::WorkshopManufactureConfig>{}, std::type_identity<game::ManufactureLevelConfig>{},
        std::type_identity<game::ActivityMissionRewardConfig>{}, std::type_identity<game::HireTreasureConfig>{},
        std::type_identity<game::MonsterSpecialConfig>{}, std::type_identity<game::ColdAreaConfig>{},
        std::type_identity<game::TrainingConfig>{}, std::type_identity<game::SpecialEventMonsterConfig>{},
        std::type_identity<game::SpecialEventConfig>{}, std::type_identity<game::SpecialEventRewardConfig>{},
        std::type_identity<game::SpecialEventRepeatModeRewardConfig>{},
        std::type_identity<game::SpecialEventAmplificationConfig>{}, std::type_identity<game::CommanderSkillConfig>{},
        std::type_identity<game::CommanderConfig>{}, std::type_identity<game::InitWaveConfig>{},
        std::type_identity<game::IntelligenceCollectConfig>{}, std::type_identity<game::ExclusiveEntryConfig>{},
        std::type_identity<game::CareerConfig>{}, std::type_identity<game::CharacterConfig>{},
        std::type_identity<game::MonsterConfig>{}, std::type_identity<game::PersonalityConfig>{},
        std::type_identity<game::MonsterSpawnConfig>{}, std::type_identity<game::ServerGroup>{});
    std::string declined;
    for (const std::string& path : tally.declined) declined += path + " ";
    SCOPED_TRACE("left to the node reader: " + declined);
    EXPECT_GE(tally.direct.size(), 40u);
}

}  // namespace

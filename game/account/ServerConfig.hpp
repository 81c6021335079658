// The chosen server's configuration: the document "main" of the collection "server_config" in each
// game environment. Features that read it before the entry's query returns see the defaults.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/json/Json.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

struct ServerConfig {
    static constexpr const char* COLLECTION = "server_config";
    static constexpr const char* DOCUMENT_ID = "main";

    std::string iOSReviewVersion;
    DateTimeOffset openingTime{};
    // Accounts created before it never see the commander welfare mission in progress.
    DateTimeOffset commanderMissionActiveTime{};

    // The process-wide configuration: the defaults until LoadCurrent installs one.
    static const ServerConfig& current();
    static void LoadCurrent(ServerConfig config);
    static void Reset();
};
BOOST_DESCRIBE_STRUCT(ServerConfig, (), (iOSReviewVersion, openingTime, commanderMissionActiveTime))
ENGINE_JSON_FIELDS(ServerConfig, engine::json::With<MongoDBDateTimeConverter>(&ServerConfig::openingTime),
                   engine::json::With<MongoDBDateTimeConverter>(&ServerConfig::commanderMissionActiveTime))

}  // namespace game

// The check of one shipped table against the node reader, shared by the TableTapeRead sources: each
// instantiates it for a group of record types, so no single source compiles every reader.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace tabletape {
namespace json = engine::json;
using game::ConfigList;
using game::ConfigLoader;

inline std::string ShippedText(const std::string& path) {
    std::ifstream file("assets/" + path + ".json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Spoilt copies of a table: cut short, a number turned into a string, into a huge number, into a
// negative zero, a row into null.
inline std::vector<std::string> Spoilt(const std::string& text) {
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

template <class... T>
void CheckAll(Tally& tally) {
    (Check<T>(tally), ...);
}

// Each checks the tables of one group in turn.
void CheckItemTables(Tally& tally);
void CheckGrowthTables(Tally& tally);
void CheckEventTables(Tally& tally);
void CheckUnitTables(Tally& tally);

}  // namespace tabletape

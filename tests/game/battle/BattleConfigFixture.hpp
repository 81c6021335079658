// Battle tests write their own configuration tables into the test's data folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.hpp"
#include "tests/support/World.hpp"

namespace battletest {

// Tables are read from "<dataPath>/Configs".
inline void UseConfigFolder(const std::string& dataPath) {
    std::filesystem::create_directories(std::filesystem::path(dataPath) / "Configs");
    engine::Resources::SetBaseFolder(dataPath);
}

// Writes "<dataPath>/Configs/<table>.json".
inline void WriteConfigTable(const std::string& dataPath, const std::string& table, const std::string& json) {
    std::ofstream(std::filesystem::path(dataPath) / "Configs" / (table + ".json"), std::ios::binary) << json;
}

class ConfigWorldTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseConfigFolder(DataPath());
    }
    void WriteTable(const std::string& table, const std::string& json) { WriteConfigTable(DataPath(), table, json); }
};

}  // namespace battletest

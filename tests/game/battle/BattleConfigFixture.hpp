// Battle tests write their own configuration tables into the test's data folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.hpp"
#include "tests/support/World.hpp"

namespace battletest {

class ConfigWorldTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(DataPath()) / "Configs");
        engine::Resources::SetBaseFolder(DataPath());
    }
    // Writes "Configs/<table>.json".
    void WriteTable(const std::string& table, const std::string& json) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (table + ".json"), std::ios::binary) << json;
    }
};

}  // namespace battletest

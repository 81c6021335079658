// Test fixture: a world whose content folder holds the configuration tables a test writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.hpp"
#include "tests/support/World.hpp"

namespace testsupport {

class TableTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(DataPath()) / "Configs");
        engine::Resources::SetBaseFolder(DataPath());
    }
    // Writes "Configs/<file>" with these bytes.
    void WriteTable(const std::string& file, const std::string& bytes) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / file, std::ios::binary) << bytes;
    }
};

}  // namespace testsupport

// The data folder of the stored-file fuzz targets: one temporary folder per process, the file under
// test rewritten with the input before each run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/Require.hpp"

namespace fuzzsupport {

// Made and set as the persistent data path on first use.
inline const std::filesystem::path& DataFolder(const char* target) {
    static const std::filesystem::path folder = [target] {
        auto f = std::filesystem::temp_directory_path() / (std::string(target) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        engine::Log::SetEcho(false);  // every refused file is logged
        engine::Application::SetPersistentDataPath(f.string());
        return f;
    }();
    return folder;
}

// A new file each time: ext4 flushes a file truncated and written again when it is closed.
inline void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadBack(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzzsupport

// Arbitrary bytes as a localisation table, loaded by hand and read from its file: a malformed table
// is refused and leaves the others alone; a loaded one answers each of its string members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Value.hpp"
#include "game/ui/StringExtensions.hpp"

namespace {
namespace fs = std::filesystem;

void Require(bool ok) {
    if (!ok) std::abort();
}

const fs::path& Folder() {
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("fuzz_localization_" + std::to_string(::getpid()));
        fs::create_directories(r / engine::Localization::FOLDER);
        std::ofstream(r / engine::Localization::FOLDER / "en.json", std::ios::binary) << R"({"开始":"Start"})";
        engine::Log::SetEcho(false);
        engine::Resources::SetBaseFolder(r.string());
        return r;
    }();
    return root;
}

// The string members whose key occurs once and needs no unescaping.
std::map<std::string, std::string> UniqueStringMembers(std::string_view text) {
    std::map<std::string, std::string> out;
    engine::json::Document doc;
    std::string error;
    if (!doc.Parse(text, 64, error) || !doc.Root().IsObject()) return out;
    std::map<std::string, int> seen;
    const engine::json::Value root = doc.Root();
    for (std::size_t i = 0; i < root.Size(); ++i) ++seen[std::string(root[i].Key())];
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const std::string key(root[i].Key());
        if (seen[key] == 1 && root[i].IsString() && key.find('\\') == std::string::npos)
            out[key] = std::string(root[i].Text());
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::Localization::Reset();
    std::ofstream(folder / engine::Localization::FOLDER / "fz.json", std::ios::binary | std::ios::trunc) << text;
    // The file is read with the others; a bad one is left out and the good one stays.
    Require(engine::Localization::SetCurrentLanguage("en"));
    Require(engine::Localization::Translate("开始") == "Start");
    const bool fileLoaded = engine::Localization::SetCurrentLanguage("fz");

    const bool loaded = engine::Localization::LoadTable("hand", text);
    Require(loaded == fileLoaded);
    if (!loaded) {
        Require(!engine::Localization::SetCurrentLanguage("hand"));
        return 0;
    }
    Require(engine::Localization::SetCurrentLanguage("hand"));
    for (const auto& [key, value] : UniqueStringMembers(text)) {
        std::string translated;
        Require(engine::Localization::TryTranslate(key, translated) && translated == value);
        (void)game::StringExtensions::Translate(key, "[", "]");
    }
    return 0;
}

// Arbitrary bytes as a configuration table, plain and protected: the loader must fail cleanly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace {
namespace fs = std::filesystem;

// Two resource folders: one without a key (plain tables), one with a key (protected tables).
struct Folders {
    std::string plain;
    std::string keyed;
    Folders() {
        fs::path root = fs::temp_directory_path() / ("fuzz_config_table_" + std::to_string(::getpid()));
        fs::create_directories(root / "plain" / "Configs");
        fs::create_directories(root / "keyed" / "Configs");
        std::ofstream(root / "keyed" / "Configs" / "key.txt", std::ios::binary) << "fuzz-table-key-0";
        plain = (root / "plain").string();
        keyed = (root / "keyed").string();
        engine::Log::SetEcho(false);
    }
};

bool s_Keyed = false;

void UseFolder(const Folders& folders, bool keyed) {
    if (keyed == s_Keyed && engine::Resources::BaseFolder() != "assets") return;
    engine::Engine::Reset();  // forgets the key read from the other folder
    engine::Resources::SetBaseFolder(keyed ? folders.keyed : folders.plain);
    s_Keyed = keyed;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folders folders;
    if (size == 0) return 0;
    UseFolder(folders, (data[0] & 1) != 0);
    game::ConfigLoader::TextAsset asset{"WeaponData", std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
    auto weapons = game::ConfigLoader::LoadWithTextAsset<game::WeaponData>(asset);
    auto careers = game::ConfigLoader::LoadWithTextAsset<game::CareerConfig>(asset);
    if (weapons)
        for (const auto& w : *weapons) (void)w->id;
    if (careers)
        for (const auto& c : *careers) (void)c->baseAttribute.hp;
    return 0;
}

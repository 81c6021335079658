// Arbitrary bytes as the stored-preferences file: every value reads or falls back, a stored secret
// that does not open gives the fallback, and the store saves to a file that reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/PlayerPrefs.hpp"
#include "fuzz/StoredFiles.hpp"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzsupport::DataFolder("fuzz_player_prefs");
    const auto file = folder / "playerprefs.txt";
    fuzzsupport::WriteInput(file, data, size);

    engine::PlayerPrefs::Reset();
    for (const char* key : {"a", "n", "f", "secret", ""}) {
        (void)engine::PlayerPrefs::HasKey(key);
        (void)engine::PlayerPrefs::GetString(key, "-");
        (void)engine::PlayerPrefs::GetInt(key, -1);
        (void)engine::PlayerPrefs::GetFloat(key, -1);
        // Only this process's device key seals, and no sealed value is ever saved: nothing in the input opens.
        Require(engine::PlayerPrefs::GetSecureString(key, "fallback") == "fallback");
    }

    engine::PlayerPrefs::Save();
    const std::string saved = fuzzsupport::ReadBack(file);
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::Save();
    Require(fuzzsupport::ReadBack(file) == saved);

    engine::PlayerPrefs::SetSecureString("secret", "kept");
    Require(engine::PlayerPrefs::GetSecureString("secret") == "kept");
    engine::PlayerPrefs::Reset();
    return 0;
}

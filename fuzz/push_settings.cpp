// Arbitrary bytes as the push accounts file "push_settings.json": a bad file gives empty accounts, and
// accounts read save and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/Json.hpp"
#include "fuzz/StoredFiles.hpp"
#include "game/net/sdk/PushManager.hpp"

using fuzzsupport::Require;

namespace {
bool Same(const game::PushSettings& a, const game::PushSettings& b) {
    return a.miAppId == b.miAppId && a.miAppKey == b.miAppKey && a.oppoAppKey == b.oppoAppKey &&
           a.oppoAppSecret == b.oppoAppSecret;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder("fuzz_push_settings");
    const std::string path = game::PushSettings::DefaultPath();
    fuzzsupport::WriteInput(path, data, size);
    game::PushManager::Reset();
    const game::PushSettings read = game::PushManager::settings();

    const std::string saved = engine::json::ToJson(read);
    fuzzsupport::WriteInput(path, reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    Require(Same(game::PushSettings::LoadFile(path), read));
    return 0;
}

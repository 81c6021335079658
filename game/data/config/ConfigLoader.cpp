/*
 * Holds the parts of table loading that do not depend on the record type: reading a resource,
 * finding the key, decrypting, naming and logging. The templates in the header call these and keep
 * one slot per record type. Each slot registers a clear function here, and an engine reset runs
 * them all and forgets the key.
 */
#include "game/data/config/ConfigLoader.hpp"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/crypto/Xxtea.hpp"

namespace game {

namespace {

// A parser error can quote values of the table; only its start is logged.
constexpr std::size_t MAX_LOGGED_ERROR = 160;

std::string Shorten(const std::string& text) {
    if (text.size() <= MAX_LOGGED_ERROR) return text;
    // Steps back while the cut would fall inside a character: with a three-byte character at 158
    // to 160, the cut moves from 160 to 158.
    std::size_t end = MAX_LOGGED_ERROR;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // whole UTF-8 characters
    return text.substr(0, end) + "…";
}

struct State {
    std::optional<std::optional<std::string>> key;  // outer: read yet
    std::vector<void (*)()> clears;
};

// Built on first call, so a slot can register during static initialisation whatever the order of
// the sources.
State& GetState() {
    static State state;
    return state;
}

void ResetCaches() {
    GetState().key.reset();
    // The list itself is kept, because a slot registers only once per process and must be cleared
    // again at the next reset.
    for (auto clear : GetState().clears) clear();
}

const engine::ResetHook s_ConfigLoaderReset{"ConfigLoader", ResetCaches};

}  // namespace

// ---- Loading

const std::optional<std::string>& ConfigLoader::configKey() {
    State& state = GetState();
    if (!state.key) {
        std::optional<std::string> text = engine::Resources::LoadText(std::string(configRootPath) + "key");
        // A missing and an empty key file both store an inner null, so tables count as plain and
        // the file is not read again until a reset.
        state.key.emplace(text && !text->empty() ? std::move(text) : std::nullopt);
    }
    return *state.key;
}

const engine::json::Options& ConfigLoader::SerializerSettings() {
    static const engine::json::Options options{.includeIgnored = true};
    return options;
}

std::optional<ConfigLoader::TextAsset> ConfigLoader::ReadResource(const std::string& path) {
    std::optional<std::string> bytes = engine::Resources::LoadText(path);
    if (!bytes) return std::nullopt;
    std::size_t slash = path.find_last_of('/');
    return TextAsset{slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes)};
}

std::optional<std::string> ConfigLoader::TableText(const TextAsset& textAsset) {
    const std::optional<std::string>& key = configKey();
    if (!key) return textAsset.bytes;
    std::optional<std::string> text = engine::crypto::Xxtea::DecryptString(textAsset.bytes, *key);
    if (!text) engine::Log::Error("配置表[" + textAsset.name + "]解密失败");
    return text;
}

void ConfigLoader::LogParseFailure(const std::string& name, const std::string& error) {
    engine::Log::Error("配置表[" + name + "]加载失败");
    engine::Log::Error(Shorten(error));
}

void ConfigLoader::LogMissingTable(const std::string& path) {
    engine::Log::Error("配置表[" + path + "]不可用，按空表处理");
}

// Gives a table its default file name: "game::CareerConfig" becomes "CareerConfig". Renaming a
// record without its own fileName therefore changes the path it loads from.
std::string ConfigLoader::UnqualifiedName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ConfigLoader::OnReset(void (*clear)()) { GetState().clears.push_back(clear); }

}  // namespace game

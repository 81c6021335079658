/*
 * Turns a relative resource path into a file below one shared base folder and reads it whole.
 * Exists and LoadText both go through Resolve, so they accept the same paths, and an empty string
 * from it means refused or not found.
 */
#include "engine/content/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {
const char* const DEFAULT_FOLDER = "assets";
const char* const EXTENSIONS[] = {".json", ".txt", ".bytes"};

std::string& Base() {
    static std::string base = DEFAULT_FOLDER;
    return base;
}

// A base folder moved by a test goes back to the default with the next Engine::Reset.
const ResetHook s_ResourcesReset{"Resources", &Resources::Reset};

// Paths can come from outside the package, so none may leave the base folder.
bool StaysInside(const std::filesystem::path& path) {
    // Joining a rooted path to the base would replace the base instead of extending it.
    if (path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::string Resources::Resolve(const std::string& path) {
    namespace fs = std::filesystem;
    if (!StaysInside(fs::path(path))) return {};
    fs::path file = fs::path(Base()) / path;
    std::error_code ec;
    // Any dot suffix counts as an extension: "v1.2" is looked up as it stands and never tried as
    // "v1.2.json".
    if (file.has_extension()) return fs::is_regular_file(file, ec) ? file.string() : std::string();
    for (const char* ext : EXTENSIONS) {
        fs::path candidate = file;
        // Appends to the file name; the / operator would look for a child entry instead.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

bool Resources::Exists(const std::string& path) { return !Resolve(path).empty(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = Resolve(path);
    if (file.empty()) return std::nullopt;
    // Binary mode keeps the bytes unchanged, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& Resources::BaseFolder() { return Base(); }
void Resources::SetBaseFolder(std::string folder) { Base() = std::move(folder); }
void Resources::Reset() { Base() = DEFAULT_FOLDER; }

}  // namespace engine

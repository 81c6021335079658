// Packaged resources: files under the assets folder, read by a path without extension.
#pragma once

#include <optional>
#include <string>

namespace engine {

// A path names a file below the base folder with '/' separators; absolute paths and ".." are refused.
// A path with an extension is read as it stands; one without is tried with ".json", then ".txt", then ".bytes".
// The base folder defaults to "assets" relative to the working directory; Engine::Reset restores it.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The file a path resolves to, or empty when there is none.
    static std::string Resolve(const std::string& path);
    static const std::string& BaseFolder();
    static void SetBaseFolder(std::string folder);
    static void Reset();
};

}  // namespace engine

// File-system helpers: make sure a directory exists, and visit the files of a directory tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

class FileUtils {
public:
    using FileAction = std::function<void(const std::string& filePath)>;

    // Creates the directory (and its parents) when it does not exist.
    static void CheckDirectory(const std::string& path);
    // Every file, sub-directories included.
    static void TraversalDirectory(const std::string& directory, const FileAction& fileAction);
    // The directory's matching files in name order, then each sub-directory in name order, depth
    // first when `traversalSubDir`. A missing directory calls nothing.
    static void TraversalDirectory(const std::string& directory, const std::string& fileSearchPattern,
                                   const FileAction& fileAction, bool traversalSubDir);
    // A file-name pattern with * and ?; "*.*" matches every name, as "*" does.
    static bool MatchesPattern(std::string_view fileName, std::string_view pattern);
};

}  // namespace game

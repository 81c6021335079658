/*
 * Creates directories on demand and walks a directory tree, handing each file whose name matches a
 * wildcard pattern to a callback. The walk lists and sorts one directory before its first
 * callback, then recurses into the sub-directories if asked to.
 */
#include "game/app/FileUtils.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {

namespace fs = std::filesystem;

void FileUtils::CheckDirectory(const std::string& path) {
    std::error_code ec;
    // The test reports its errors through ec, but create_directories is called without one and
    // throws when it fails.
    if (!fs::is_directory(path, ec)) fs::create_directories(path);
}

void FileUtils::TraversalDirectory(const std::string& directory, const FileAction& fileAction) {
    TraversalDirectory(directory, "*.*", fileAction, true);
}

void FileUtils::TraversalDirectory(const std::string& directory, const std::string& fileSearchPattern,
                                   const FileAction& fileAction, bool traversalSubDir) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return;
    std::vector<fs::path> subDirectories;
    // Paths are collected before any callback runs, so an action that adds or deletes files here
    // does not disturb the iteration.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_directory(ec)) subDirectories.push_back(entry.path());
        else if (entry.is_regular_file(ec) && MatchesPattern(entry.path().filename().string(), fileSearchPattern))
            files.push_back(entry.path());
    }
    std::ranges::sort(subDirectories);
    std::ranges::sort(files);
    if (fileAction)
        for (const fs::path& file : files) fileAction(file.string());
    if (!traversalSubDir) return;
    for (const fs::path& sub : subDirectories) TraversalDirectory(sub.string(), fileSearchPattern, fileAction, true);
}

bool FileUtils::MatchesPattern(std::string_view fileName, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with backtracking to the last star.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < fileName.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == fileName[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and matching resumes after
            // it. With "a*bc" and "abbc" the star first takes nothing, "c" fails against the
            // second "b", then the star takes one "b" and the rest matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over means the name was too short: "a?" does not match "a".
    return p == pattern.size();
}

}  // namespace game

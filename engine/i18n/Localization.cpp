/*
 * Looks up displayed texts by key in the current language's table; the tables, the scan flag and
 * the current language live in one shared state object. Lookups and language queries run the scan
 * first, which reads the files on first use and settles a current language. Loading a table by
 * hand runs no scan, so such texts can be in place before the files are merged in.
 */
#include "engine/i18n/Localization.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include <boost/json.hpp>

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine {

Event<const std::string&> Localization::languageChanged;

namespace {

using Table = std::map<std::string, std::string>;

class LocalizationState final {
public:
    // Runs on the first call of S(), so the reset hook is registered once, when there is first a
    // state to clear.
    LocalizationState() {
        ResetRegistry::Add("Localization", [] { Localization::Reset(); });
    }

    std::map<std::string, Table> tables;
    bool scanned = false;
    std::string current;
};

LocalizationState& S() {
    static LocalizationState s;
    return s;
}

bool Parse(const std::string& json, Table& out) {
    // The error_code overload turns malformed text into false instead of an exception.
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(json, ec);
    if (ec || !v.is_object()) return false;
    for (auto& [key, text] : v.as_object())
        if (text.is_string()) out[std::string(key)] = std::string(text.as_string());
    return true;
}

// Reads every table file once: "<language>.json" in the folder, then "<sub-folder>/<language>.json"
// in the order of the sub-folders' names (hand-written texts first, generated ones after). A key
// already read keeps its first text; a malformed file is logged and left out.
void Scan() {
    auto& s = S();
    if (s.scanned) return;
    // Set before the reading, so a missing folder or a bad file does not cause a new scan at each
    // lookup.
    s.scanned = true;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Resources::BaseFolder()) / Localization::FOLDER;
    auto filesIn = [](const fs::path& dir) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            files.push_back(it->path());
        // Directory iteration has no defined order, and the first text of a key wins, so the
        // precedence of files rests on this sort.
        std::sort(files.begin(), files.end());
        return files;
    };
    std::vector<std::string> relative;
    std::vector<fs::path> subFolders;
    for (const auto& path : filesIn(folder)) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) subFolders.push_back(path);
        else if (path.extension() == ".json") relative.push_back(path.filename().string());
    }
    for (const auto& sub : subFolders)
        for (const auto& path : filesIn(sub))
            if (path.extension() == ".json") relative.push_back(sub.filename().string() + "/" + path.filename().string());
    for (const auto& name : relative) {
        // Both "en.json" and "sub/en.json" give "en", so their keys merge into one table.
        std::string language = fs::path(name).stem().string();
        auto text = Resources::LoadText(std::string(Localization::FOLDER) + "/" + name);
        Table table;
        if (!text || !Parse(*text, table)) {
            Log::Error("Localization table is not a JSON object of texts: " + (folder / name).string());
            continue;
        }
        auto& target = s.tables[language];
        for (auto& [k, v] : table) target.emplace(k, v);  // tables loaded by hand take precedence
    }
    // A current language that has a table stays. A change made here raises no languageChanged.
    if (!s.tables.empty() && !s.tables.count(s.current))
        s.current = s.tables.count(Localization::SOURCE_LANGUAGE) ? Localization::SOURCE_LANGUAGE : s.tables.begin()->first;
}

const Table* CurrentTable() {
    Scan();
    auto it = S().tables.find(S().current);
    return it == S().tables.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<std::string> Localization::Languages() {
    Scan();
    std::vector<std::string> out;
    for (auto& [language, table] : S().tables) out.push_back(language);
    return out;
}

const std::string& Localization::CurrentLanguage() {
    Scan();
    return S().current;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    Scan();
    if (!S().tables.count(language)) return false;
    if (S().current == language) return true;
    // Stored before the event is raised, so listeners that ask for texts get the new language.
    S().current = language;
    languageChanged.Invoke(language);
    return true;
}

bool Localization::TryTranslate(const std::string& key, std::string& text) {
    const Table* t = CurrentTable();
    if (!t) return false;
    auto it = t->find(key);
    if (it == t->end()) return false;
    text = it->second;
    return true;
}

// A key whose text is empty counts as found and gives the empty text, not the key.
std::string Localization::Translate(const std::string& key) {
    std::string text;
    return TryTranslate(key, text) ? text : key;
}

bool Localization::HasTerm(const std::string& key) {
    std::string unused;
    return TryTranslate(key, unused);
}

// Parses into a local table, so malformed text leaves an existing one alone. A table loaded before
// the scan gains the keys it lacks from the files; one loaded after it replaces the language's
// whole table.
bool Localization::LoadTable(const std::string& language, const std::string& json) {
    Table table;
    if (!Parse(json, table)) return false;
    auto& s = S();
    s.tables[language] = std::move(table);
    // A later scan keeps this choice, even when the source language has a table.
    if (s.current.empty()) s.current = language;
    return true;
}

// Tables loaded by hand are dropped too, and only the files come back.
void Localization::Reload() {
    S().tables.clear();
    S().scanned = false;
}

void Localization::Reset() {
    auto& s = S();
    s.tables.clear();
    s.scanned = false;
    s.current.clear();
    languageChanged.RemoveAllListeners();
}

}  // namespace engine

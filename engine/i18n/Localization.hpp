// Localisation tables: source key → displayed text per language, the current language and its change event.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

// Tables are read lazily from the packaged resources: Localization/<language>.json, one JSON object
// mapping source keys to texts (see Resources for the base folder). The languages are the tables found,
// in the order of the codes; until one is chosen the current language is the source language (the
// one the keys are written in) when it has a table, else the first of them.
class Localization {
public:
    static std::vector<std::string> Languages();
    static const std::string& CurrentLanguage();
    // False (and no change) for a language without a table; raises languageChanged when it changes.
    static bool SetCurrentLanguage(const std::string& language);
    // The text of `key` in the current language, or the key itself when it has none.
    static std::string Translate(const std::string& key);
    static bool TryTranslate(const std::string& key, std::string& text);
    static bool HasTerm(const std::string& key);
    // Adds or replaces a table from JSON text (the same format as the files); false for malformed text.
    static bool LoadTable(const std::string& language, const std::string& json);
    // Forgets the tables so the next use reads the files again; the current language is kept when it still exists.
    static void Reload();
    static void Reset();

    static Event<const std::string&> languageChanged;

    static constexpr const char* FOLDER = "Localization";
    static constexpr const char* SOURCE_LANGUAGE = "zh-CN";
};

}  // namespace engine

// Stored preferences, kept in the persistent data path.
#pragma once

#include <string>

namespace engine {

// Stored preferences: a small key-value store kept in the persistent data path.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    // A secret kept encrypted at rest (AES-256-GCM bound to its key name) under the device key, a
    // file of the data folder readable by the owner only and made on first use. The stored text
    // never holds the value in the clear.
    static void SetSecureString(const std::string& key, const std::string& value);
    // The fallback when the key is missing or its value does not open (another device's key,
    // a value stored in the clear, tampering).
    static std::string GetSecureString(const std::string& key, const std::string& fallback = {});
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk atomically (temporary file, then rename).
    static void Save();
    static void Reset();
};

}  // namespace engine

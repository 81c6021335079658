// Hex digests of texts and files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Digest.hpp"

namespace game {

using HashType = engine::crypto::HashType;

class HashUtils {
public:
    // Digest of the UTF-8 bytes; a hashType outside HashType gives MD5.
    static std::string ComputeStringHash(std::string_view source, HashType hashType, bool uppercase);
    // Null when the file does not exist; a read error throws after the file is closed.
    static std::optional<std::string> ComputeFileHash(const std::string& filePath, HashType hashType, bool uppercase);
};

}  // namespace game

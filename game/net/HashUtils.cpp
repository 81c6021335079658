#include "game/net/HashUtils.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace game {

std::string HashUtils::ComputeStringHash(std::string_view source, HashType hashType, bool uppercase) {
    return engine::crypto::Digest::ComputeHex(hashType, source, uppercase);
}

std::optional<std::string> HashUtils::ComputeFileHash(const std::string& filePath, HashType hashType, bool uppercase) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);  // closed by its destructor, also on a throw
    if (!in) throw std::runtime_error("cannot open " + filePath);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + filePath);
    return engine::crypto::Digest::ComputeHex(hashType, std::span<const std::uint8_t>(bytes), uppercase);
}

}  // namespace game

/*
 * Builds the frame by appending each text as tag, length and bytes after a fixed two-byte id.
 */
#include "backend/FriendMsgFrame.hpp"

namespace backend {

std::vector<std::uint8_t> FriendMsgFrame(const std::string& command, const std::string& data) {
    std::vector<std::uint8_t> frame{0xC1, 0x09};
    auto text = [&frame](std::uint8_t tag, const std::string& s) {
        frame.push_back(tag);
        // Length 300 is written as AC 02; an empty text still gets its length byte 00.
        for (std::size_t n = s.size();; n >>= 7) {
            if (n < 0x80) {
                frame.push_back(static_cast<std::uint8_t>(n));
                break;
            }
            frame.push_back(static_cast<std::uint8_t>((n & 0x7F) | 0x80));
        }
        frame.insert(frame.end(), s.begin(), s.end());
    };
    text(0x0A, command);
    text(0x12, data);
    return frame;
}

}  // namespace backend

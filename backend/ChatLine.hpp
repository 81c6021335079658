// A chat line as the relay reads it from a client's ChatMsg frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

struct ChatLine {
    std::string uid, username, avatar;
    std::vector<std::string> renameHistory;
    std::string msg;
    std::int64_t channel = 0;
    std::int64_t timestamp = 0;
    std::string targetUid, extraData;
};

// The line of a ChatMsg frame (its 2-byte message id, then the protobuf fields); throws
// std::runtime_error for another frame, a fault of the encoding, a bad channel or text.
ChatLine ChatDecode(const std::vector<std::uint8_t>& frame);

}  // namespace backend

// The push frame of a FriendMsg: its message id, then command (1) and data (2) as length-delimited
// texts, as the client's push channel decodes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

std::vector<std::uint8_t> FriendMsgFrame(const std::string& command, const std::string& data);

}  // namespace backend

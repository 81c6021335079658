/*
 * Builds results: success sets code 1, while an error leaves the default 0, so succeed() is false
 * even without a message.
 */
#include "game/net/SimpleResponse.hpp"

#include <utility>

namespace game {

SimpleResponse SimpleResponse::FromSuccess(std::optional<std::string> msg) {
    SimpleResponse response;
    response.code = 1;
    response.msg = std::move(msg);
    return response;
}

SimpleResponse SimpleResponse::FromError(std::optional<std::string> error) {
    SimpleResponse response;
    response.msg = std::move(error);
    return response;
}

}  // namespace game

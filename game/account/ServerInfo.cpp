/*
 * Maps a server's status to the colour of its text.
 */
#include "game/account/ServerInfo.hpp"

#include "game/ui/ColorDefine.hpp"

namespace game {

engine::Color ServerInfo::GetStatusColor() const {
    switch (status) {
        case ServerStatus::待开放:
            return Rgb(171, 171, 171);
        case ServerStatus::维护中:
            return Rgb(255, 0, 0);
        case ServerStatus::正常:
            return Rgb(0, 255, 182);
        case ServerStatus::拥挤:
            return Rgb(255, 200, 0);
        case ServerStatus::繁忙:
            return Rgb(255, 72, 0);
    }
    // Reached by values outside the enum, such as 3; they get the same red as 维护中.
    return Rgb(255, 0, 0);
}

}  // namespace game

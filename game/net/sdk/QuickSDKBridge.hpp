// A scene component kept for the platform integration; it has no behaviour in this edition.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class QuickSDKBridge : public engine::Component {};

}  // namespace game

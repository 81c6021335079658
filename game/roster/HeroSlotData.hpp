// One icon of the slot machine's reels: its rectangle and its image.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

struct HeroSlotData {
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::Image> image;
};

}  // namespace game

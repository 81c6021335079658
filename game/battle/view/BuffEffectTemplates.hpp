// The effects the buffs spawn, as the effect pool holds them until their drawn art ships: an object
// with its battle effect each; "FrozenFX" with its four frost layers as children, "ParabolaLineFX"
// with a line renderer that its ParabolaLine draws.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class BuffEffectTemplates {
public:
    static constexpr int FROST_LAYER_COUNT = 4;

    static const std::vector<std::string>& Names();
    // A new instance of the effect `name` under `parent`.
    static engine::GameObject* Build(const std::string& name, engine::GameObject* parent);
};

}  // namespace game

// A before/after line of the level-up panel: the level ("+ N") or an attribute value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class EquipmentLevelUpAttrItem : public engine::Component {
public:
    // A line named `name` under `parent` with its before label, arrow and after label.
    static EquipmentLevelUpAttrItem* Make(engine::GameObject* parent, const std::string& name);
    // Hides an attribute line of 0; otherwise shows the before text.
    void SetBefore(std::uint64_t val, bool isLv);
    // Nothing on a hidden line; else the arrow and after text only when `isOn`.
    void SetAfter(bool isOn, std::uint64_t val, bool isLv);
    static std::string Text(std::uint64_t val, bool isLv);  // "+ {0}" for the level line

    // Content.
    engine::Ref<engine::Text> m_BeforeLabel;
    engine::Ref<engine::GameObject> m_ArrowGO;
    engine::Ref<engine::Text> m_AfterLabel;
};

}  // namespace game

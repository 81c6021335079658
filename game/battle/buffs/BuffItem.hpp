// The icon of one buff above its unit: the type's icon, the rounds left ("∞" when endless) and the
// value of a stackable buff.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuffBase;

class BuffItem : public engine::Component {
public:
    BuffBase* buff() const { return m_Buff; }
    void SetBuff(BuffBase* value);
    const std::string& iconName() const { return m_IconName; }

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_RoundLabel;
    engine::Ref<engine::Text> m_ValueLabel;

private:
    BuffBase* m_Buff = nullptr;
    std::string m_IconName;
};

}  // namespace game

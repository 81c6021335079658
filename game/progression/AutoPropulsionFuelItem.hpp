// One boost fuel of the boost choice: its icon, rarity frame, stock, and a mask once used on this run.
#pragma once

#include "engine/core/GameObject.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AutoPropulsionFuelItem : public engine::Component {
public:
    void SetItemID(int itemId);
    void RefreshItemCount();
    int itemId() const { return m_ItemId; }
    int itemCount() const { return m_ItemCount; }
    engine::Button* button() const { return m_Button; }

    engine::Image* m_RarityItem = nullptr;  // the frame, named after the rarity
    engine::Image* m_IconImage = nullptr;
    engine::Text* m_CountLabel = nullptr;
    engine::Button* m_Button = nullptr;
    engine::GameObject* m_Mask = nullptr;

private:
    int m_ItemId = 0;
    int m_ItemCount = 0;
};

}  // namespace game

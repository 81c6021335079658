// One member-intelligence item of the intelligence page and its focus choice: rarity, icon and name
// of the record, or the empty background without one; the focus display also shows the focus mark.
// A click hands the item to the focus selector of the loaded recruitment screen.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/ItemDataBase.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityItem;
class RareIntelligenceSelectorPanel;

class IntelligenceItem : public engine::Component, public engine::IPointerClickHandler {
public:
    const std::shared_ptr<ItemDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<ItemDataBase> data);
    // The focus selector of the loaded recruitment screen, found once; null while none is loaded.
    RareIntelligenceSelectorPanel* panel();
    void OnPointerClick(engine::PointerEventData& e) override;

    bool isTopItem = false;  // the focus display rather than a choice

    // Content.
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Image> m_BgImage;
    engine::Ref<engine::GameObject> m_Attention;  // the focus mark
    engine::Ref<engine::Text> m_NameLabel;

private:
    std::shared_ptr<ItemDataBase> m_Data;
    engine::Ref<RareIntelligenceSelectorPanel> m_Panel;
};

}  // namespace game

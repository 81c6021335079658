// One material slot of the manufacture page: the material, what one manufacture needs and what the
// warehouse holds (red when short, green when enough); a click shows the material.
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

class WorkshopManufactureItem : public engine::Component, public engine::IPointerClickHandler {
public:
    // Redraws only when one of the three changed.
    void SetData(std::shared_ptr<ItemDataBase> data, int needCount, int ownCount);
    void OnPointerClick(engine::PointerEventData& e) override;

    const std::shared_ptr<ItemDataBase>& data() const { return m_Data; }
    int needCount() const { return m_NeedCount; }
    int ownCount() const { return m_OwnCount; }

    // Content, found by name when the slot wakes.
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Text> m_NeedLabel;

protected:
    void Awake() override;

private:
    int m_NeedCount = -1;
    int m_OwnCount = -1;
    std::shared_ptr<ItemDataBase> m_Data;
};

}  // namespace game

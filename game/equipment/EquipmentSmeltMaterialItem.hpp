// A material slot of the suit upgrade and smelting windows: the chosen piece's stars, icon, level and
// rank, or the add sign while empty. A tap hands the slot to every listener of `callback`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

struct EquipmentDataBase;
class RarityItem;

class EquipmentSmeltMaterialItem : public engine::Component, public engine::IPointerClickHandler {
public:
    using ItemEvent = engine::Event<EquipmentSmeltMaterialItem*>;

    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    // None shows the add sign; a piece its stars, level, rank and icon.
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Opens the equipment selector in template mode for this slot, offering no piece of `excluded`; the
    // choice (none when removed) fills the slot, and `onChosen` hears the slot's piece before and after.
    using ChoiceCallback = std::function<void(const std::shared_ptr<EquipmentDataBase>& before,
                                              const std::shared_ptr<EquipmentDataBase>& chosen)>;
    engine::Task<void> ChooseAsync(std::shared_ptr<EquipmentDataBase> filterTemplate,
                                   std::vector<std::shared_ptr<EquipmentDataBase>> excluded, ChoiceCallback onChosen);
    // The slot's object tree under `parent`, empty.
    static EquipmentSmeltMaterialItem* Make(engine::GameObject* parent, const std::string& name);

    ItemEvent callback;
    // Content, found by name on first use.
    engine::Ref<engine::GameObject> m_IconRoot, m_IconAdd;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_LevelLabel, m_RankLabel;

protected:
    void Awake() override { Find(); }

private:
    void Find();

    std::shared_ptr<EquipmentDataBase> m_Data;
    bool m_Found = false;
};

}  // namespace game

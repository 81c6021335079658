// One line of an equipment's entry list: the entry's name, its value and an optional "new" mark.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class EquipmentEntryItem : public engine::Component {
public:
    // An "EquipmentEntryItem" line under `parent` with its two labels and the hidden "New" mark.
    static EquipmentEntryItem* Make(engine::GameObject* parent, const std::string& name = "EquipmentEntryItem");
    // The translated entry name and "+{0:0.00}%" of `val` (already a percentage); the mark hidden.
    void SetData(EntryType entryType, float val);
    // Both texts as given (placeholders such as "???" and "+??%"), the mark shown by `showNewLabel`.
    void SetData(const std::string& entryStr, const std::string& valStr, bool showNewLabel);

    // Content.
    engine::Ref<engine::Text> m_EntryLabel;
    engine::Ref<engine::Text> m_ValLabel;
    engine::Ref<engine::GameObject> m_NewLabel;  // optional
};

}  // namespace game

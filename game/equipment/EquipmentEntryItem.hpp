// One line of an entry list: the entry's name, its value and, in some layouts, a "new" marker.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class EquipmentEntryItem : public engine::Component {
public:
    // The translated entry name and "+{0:0.00}%" of a value already in percent; the marker hides.
    void SetData(EntryType entryType, float val);
    // Both texts as given (placeholder lines); the marker follows `showNewLabel`.
    void SetData(const std::string& entryStr, const std::string& valStr, bool showNewLabel);

    // The placeholder texts of a line not yet rolled.
    static constexpr const char* UNKNOWN_ENTRY = "???";
    static constexpr const char* UNKNOWN_VALUE = "+??%";
    // A line's tree under `parent` ("EntryLabel", "ValLabel" and, when `withNewLabel`, "NewLabel").
    static engine::GameObject* Make(engine::GameObject* parent, const std::string& name, bool withNewLabel);

    engine::Ref<engine::Text> m_EntryLabel;
    engine::Ref<engine::Text> m_ValLabel;
    engine::Ref<engine::GameObject> m_NewLabel;  // optional

protected:
    void Awake() override;

private:
    void Bind();
    bool m_Bound = false;
};

}  // namespace game

// A row of the exclusive-gear level-up: one exclusive entry with its value before and after the
// upgrade, or the mark of an entry that the next level adds.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class ExclusiveEntryItem : public engine::Component {
public:
    // An "ExclusiveEntryItem" row under `parent`: the content (entry, value, gain, upgrade mark) and
    // the new-entry mark.
    static ExclusiveEntryItem* Make(engine::GameObject* parent);
    // Shows the entry: its old value only above 0, its gain only above 0, both as "+{0:0.00}%".
    void SetData(EntryType entryType, float oldVal, float newVal, bool showUpgradeTips);
    // Hides the content and shows the new-entry mark.
    void SetNewEntry();

    // Content.
    engine::Ref<engine::GameObject> m_EntryRoot;
    engine::Ref<engine::GameObject> m_NewEntryTips;
    engine::Ref<engine::Text> m_EntryLabel;
    engine::Ref<engine::Text> m_ValueLabel;
    engine::Ref<engine::Text> m_UpgradedValueLabel;
    engine::Ref<engine::GameObject> m_UpgradeTips;
};

}  // namespace game

// A grid of member cells of the same form as the member grid, its cells per row named rawCellCount;
// the synchro page lays its slots out in a member grid.
#pragma once

#include <memory>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberCellBase.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class SynchroGridView : public RecordGridView<CharacterData, MemberCellBase> {
public:
    // Null for the player's own members.
    const std::shared_ptr<const AttributeOverrideData>& attributeOverrideData() const { return m_AttributeOverrideData; }
    void SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> data) { m_AttributeOverrideData = std::move(data); }
    // Cells per row.
    int rawCellCount() const { return grid() ? grid()->ItemsPerLine() : 1; }

private:
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;
};

}  // namespace game

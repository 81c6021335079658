// The scrolling grids of member cells: recycling grids over a list of members in which null entries
// are empty slots; only visible cells exist, each rebound as the view scrolls. A grid may carry another
// player's attribute context, under which its cells draw that player's members.
#pragma once

#include <memory>
#include <string>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberCellBase.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class MemberGridView : public RecordGridView<CharacterData, MemberCellBase> {
public:
    // A vertical grid of `perRow` member cells a row under `parent`: a scroll view, its recycling grid and this view.
    static MemberGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow);

    // The list the cells show; cells left without an entry show none and give their figures back.
    void UpdateContents(List contents);
    // Null for the player's own members.
    const std::shared_ptr<const AttributeOverrideData>& attributeOverrideData() const { return m_AttributeOverrideData; }
    void SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> data) { m_AttributeOverrideData = std::move(data); }
    // Cells per row.
    int rawCellSize() const;
    void SetRawCellSize(int perRow);

private:
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;
};

}  // namespace game

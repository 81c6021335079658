// The base of the cells of a member grid: keeps the member (or none, an empty slot) and draws it with
// its detail item under the grid's attribute context. Initialize runs once per cell instance; `data`
// is set each time the grid binds the cell to an entry.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/battle/BattleFieldType.hpp"

namespace game {

class MemberDetailItem;
class MemberGridView;
struct CharacterData;

class MemberCellBase : public engine::Component {
public:
    virtual void Initialize() {}
    // The grid's bind: sets `data` through the virtual setter, so a derived cell draws itself.
    virtual void UpdateContent(std::shared_ptr<CharacterData> characterData) { SetData(std::move(characterData)); }
    virtual const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    virtual void SetData(std::shared_ptr<CharacterData> data);
    BattleFieldType battleFieldType() const { return m_BattleFieldType; }
    void SetBattleFieldType(BattleFieldType type) { m_BattleFieldType = type; }
    // The grid among the cell's parents, found on first use; null outside a grid.
    MemberGridView* gridView();
    MemberDetailItem* detailItem() const { return m_DetailItem.Get(); }

    engine::Ref<MemberDetailItem> m_DetailItem;  // content; unset: the first one below the cell

protected:
    void Awake() override;
    // Reports the drawn member's combat power as the highest member combat power when it beats the
    // recorded one.
    void UpdateMaxMemberCE() const;

    std::shared_ptr<CharacterData> m_Data;

private:
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
    engine::Ref<MemberGridView> m_GridView;
};

}  // namespace game

// The member chooser of a team slot.
#pragma once

#include "engine/core/Object.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleMemberItem;

class BattleMemberSelector : public UIPanelBase {
public:
    // The slot the chosen member goes into.
    void SetBattleMemberItem(BattleMemberItem* item) { m_Item = item; }
    BattleMemberItem* battleMemberItem() const { return m_Item.Get(); }

private:
    engine::Ref<BattleMemberItem> m_Item;
};

}  // namespace game

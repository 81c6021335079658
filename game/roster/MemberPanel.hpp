// The member list of the main view's member page, its cells, and the single-member panel (the share
// the novice guide uses until the roster is complete).
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

// One cell of the member grid.
class MemberCell : public engine::Component {
public:
    std::string uuid;
};

class MemberPanel : public UIPanelBase {
public:
    // A page of the main view: it appears at once, so cells are where the guide's hole is cut.
    AnimationType GetAnimationType() const override { return AnimationType::None; }
    // The active cell of the member with that uuid, or null.
    MemberCell* FindMemberCellByUuid(const std::string& memberUuid) const {
        for (MemberCell* cell : GetGameObject()->GetComponentsInChildren<MemberCell>())
            if (cell->uuid == memberUuid) return cell;
        return nullptr;
    }
    void SetScrollable(bool scrollable) {
        m_Scrollable = scrollable;
        UIExtensions::SetScrollable(GetGameObject(), scrollable);
    }
    bool scrollable() const { return m_Scrollable; }
    // Lets the cells update their red dots.
    void CheckRedDot() { Refresh(); }

private:
    bool m_Scrollable = true;
};

class DrawHeroInfoPanel : public UIPanelBase {
public:
    // Shows the member; with `needToAddCharacterData` it joins the roster once the panel has hidden,
    // else the roster is left as it is.
    DrawHeroInfoPanel* SetData(std::shared_ptr<CharacterData> data, bool needToAddCharacterData);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    bool addsToRoster() const { return m_AddsToRoster; }

private:
    std::shared_ptr<CharacterData> m_Data;
    bool m_AddsToRoster = false;
};

}  // namespace game

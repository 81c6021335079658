// The member archive, a tab of the roster panel: one record of every character of the table at its
// full potential (the same list on every account), filtered by career, in a member grid whose cells
// mark the characters the player has never owned; a cell opens the archive detail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberCellBase.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class CareerFilter;
class MemberGridView;
class RedDot;
struct CareerConfig;
struct CharacterConfig;

// A cell of the archive grid: the record with the not-yet-owned mark; a tap opens its detail.
class RecordMemberCell : public MemberCellBase {
public:
    void Initialize() override;
    void SetData(std::shared_ptr<CharacterData> data) override;
    // The mark from the highest rarity the player has owned the character at (none: never owned).
    void RefreshItem();
    void OnClick();
    bool isGot() const { return m_IsGot; }

    // Content; where unset, found among the children by these names without the prefix.
    engine::Ref<RedDot> m_RedDot;  // not driven here
    engine::Ref<engine::Button> m_SelfButton;
    engine::Ref<engine::GameObject> m_StatusIcon;

private:
    bool m_IsGot = false;
    int m_CharacterId = 0;
    engine::Subscription m_ClickListener;
};

class RecordMemberPage : public UIPageBase {
public:
    using List = std::vector<std::shared_ptr<CharacterData>>;

    // The character at its full potential: rarity 5 for a table rarity of 2 or 3, 15 for 4, else the
    // table's; the top level of that rarity; its id as uuid; no equipment.
    static std::shared_ptr<CharacterData> MakeRecord(const std::shared_ptr<CharacterConfig>& config);
    // Rare characters first, then higher rarity, then lower id.
    static bool SortFunc(const std::shared_ptr<CharacterData>& x, const std::shared_ptr<CharacterData>& y);
    // One record per row, in the archive order.
    static List MakeRecords(const std::vector<std::shared_ptr<CharacterConfig>>& configs);

    void RefreshMembers();
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& career);
    // The records passing the filter, in the archive order.
    const List& GetSortedCharacterDatas() const { return m_DisplayDatas; }
    const List& characterDatas() const { return m_CharacterDatas; }
    // Scrolls the record into view; false when it is not listed.
    bool JumpByUuid(const std::string& uuid);
    // The record's cell after a jump to it, or null.
    RecordMemberCell* FindMemberCellByUuid(const std::string& uuid);

    engine::Ref<MemberGridView> m_GridView;
    engine::Ref<CareerFilter> m_CareerFilter;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    List m_CharacterDatas;
    List m_DisplayDatas;
    engine::Subscription m_CareerListener;
};

// The archive page's tree under `parent`: the career filter and the grid of archive cells.
engine::GameObject* MakeRecordMemberPage(engine::GameObject* parent);

}  // namespace game

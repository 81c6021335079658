// The member list of the main view's member page: the sorted roster, filtered by career, in a
// recycling grid padded with empty slots up to the capacity, the capacity line and the slot expansion;
// its cells; and the lighter pop-up list of the driving game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/DrawHeroInfoPanel.hpp"
#include "game/roster/MemberCellBase.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CareerFilter;
class MemberGridView;
class RedDot;
struct CareerConfig;

// The cell of the member page: the member with its state icon (in the main team or free) and a red
// dot for a better piece waiting; an empty slot when `data` is null. A tap opens the member's detail
// and redraws the cell when the detail starts hiding.
class MemberCell : public MemberCellBase {
public:
    void Initialize() override;
    void SetData(std::shared_ptr<CharacterData> data) override;
    void OnClick();

    // Content; where unset, found among the children by these names without the prefix.
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<engine::Button> m_SelfButton;
    engine::Ref<engine::GameObject> m_BattleIcon;
    engine::Ref<engine::GameObject> m_FreeIcon;

private:
    engine::Subscription m_ClickListener;
};

// A member cell's tree under `parent`: its button, figure root, information, icons and dot.
engine::GameObject* MakeMemberCell(engine::GameObject* parent);
// A career strip "CareerItems" under `parent`: the passive, skill, personality and exclusive gear items.
engine::GameObject* MakeCareerStrip(engine::GameObject* parent);

class MemberPanel : public UIPanelBaseWithExtra {
public:
    using List = std::vector<std::shared_ptr<CharacterData>>;
    static constexpr int EXPAND_COUNT = 4;

    // A page of the main view: it appears at once, without sounds.
    AnimationType GetAnimationType() const override { return AnimationType::None; }
    const std::string& AudioOnShow() const override { return NO_AUDIO; }
    const std::string& AudioOnHide() const override { return NO_AUDIO; }

    // The main-battlefield team first, then higher rarity, then higher combat power.
    static bool MemberSortComparison(const std::shared_ptr<CharacterData>& x, const std::shared_ptr<CharacterData>& y);
    // The members sorted by the member order.
    static List SortedMembers(List members);
    // The members `filter` lets through (all without a filter), in the member order.
    static List FilteredSortedMembers(const List& members, const CareerFilter* filter);
    // `sorted` followed by empty entries up to `capacity`; nothing is cut from a longer list.
    static List PadToCapacity(List sorted, int capacity);
    // Snow-fox badges for four more slots at bought capacity `capacity`.
    static int ExpandCost(int capacity, bool btServer);

    void RefreshMembers();
    void RefreshMemberCapacity();
    const List& GetSortedCharacterDatas() const { return m_SortedCharacterDatas; }
    const List& displayDatas() const { return m_DisplayDatas; }
    int currentExpandCost() const { return m_CurrentExpandCost; }
    void OnUnlockButtonClick();
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig);
    // Lets the visible cells redraw (their red dots).
    void CheckRedDot();
    // Scrolls the member into view; false when it is not listed.
    bool JumpByUuid(const std::string& uuid);
    // The cell of the listed member after a jump to it, or null.
    MemberCell* FindMemberCellByUuid(const std::string& uuid);
    void SetScrollable(bool scrollable);
    bool scrollable() const { return m_Scrollable; }

    engine::Ref<engine::Text> capacityLabel;
    engine::Ref<engine::Button> topUnlockButton;
    engine::Ref<MemberGridView> m_GridView;
    engine::Ref<CareerFilter> m_CareerFilter;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    static const std::string NO_AUDIO;
    engine::Task<void> ExpandAsync(int cost);

    int m_CurrentExpandCost = 0;
    bool m_Scrollable = true;
    List m_SortedCharacterDatas;
    List m_DisplayDatas;
    engine::Disposable m_RefreshAction;
    engine::Subscription m_UnlockListener;
    engine::Subscription m_CareerListener;
};

// The lighter member list of the driving-game screen, in the member page's order and filter; the car
// stands while it is open.
class PopupMemberPanel : public UIPanelBase {
public:
    void RefreshMembers();
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig);
    const MemberPanel::List& tempCharacterDatas() const { return m_TempCharacterDatas; }

    engine::Ref<MemberGridView> m_GridView;
    engine::Ref<CareerFilter> m_CareerFilter;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    MemberPanel::List m_TempCharacterDatas;
    engine::Disposable m_RefreshAction;
    engine::Subscription m_CareerListener;
};

// Registers the member page's tree, the pop-up list's, the member detail's, the member chooser's and
// the story pop-ups'.
void RegisterMemberContent();
// Registers the archive's detail, the rare information and the lucky turntable.
void RegisterArchiveContent();

}  // namespace game

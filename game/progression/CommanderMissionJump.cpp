// The jumps of unreached commander missions to the features that advance them, and least screens
// of the jump targets whose features have not brought their own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

using engine::GameObject;

constexpr float SCROLL_SECONDS = 0.25f;

void ScrollTo(const char* building) { MainViewPanel::ScrollToBuilding(building, true, SCROLL_SECONDS); }

// Shows the panel and waits until it is loaded; null when it has no content.
engine::Task<UIPanelBase*> OpenAsync(std::string name) {
    // The name is a by-value parameter, so it lives in the coroutine's frame and does not depend
    // on the caller's string.
    auto show = UIManager::ShowAsync(std::move(name), true);
    UIPanelBase* panel = co_await show;
    co_return panel;
}

// Opens nothing itself: it polls until a panel of that name can be found, with no time limit. Call
// it only when something else brings the panel up. The condition holds its own copy of the name
// because it runs while this coroutine is suspended.
engine::Task<UIPanelBase*> WaitForAsync(std::string name) {
    auto found = engine::WaitUntilAsync([name] { return UIManager::FindPanel(name) != nullptr; });
    co_await found;
    co_return UIManager::FindPanel(name);
}

// The panel's sub-panel object of that name, shown in front; nothing when the panel has none.
void ShowSubPanelNamed(UIPanelBase* panel, const char* name) {
    // Lets callers pass on the result of an open that gave no panel.
    if (!panel) return;
    engine::GameObject* sub = panel->GetGameObject()->Find(std::string("SubPanels/") + name);
    if (!sub) return;
    sub->SetActive(true);
    sub->SetAsLastSibling();
}

// Where a mission type leads: the name used both as the page to switch to and as the panel to open
// or wait for, and the feature that must be unlocked first. An empty `unlock` means the jump is
// not gated.
struct Target {
    const char* panel;
    std::optional<UnlockType> unlock;
};

// Several types may share a panel and still differ in their lock: the two EdgeZonePanel rows test
// different unlocks. A type may also borrow another feature's lock, as the garage row does with
// the workshop's.
Target TargetOf(CommanderMissionType type) {
    using T = CommanderMissionType;
    switch (type) {
    case T::通过关卡: return {"BattleEntrancePanel", std::nullopt};
    case T::极寒区域: return {"EdgeZonePanel", UnlockType::边缘地带};
    case T::联合训练: return {"ArenaPanel", UnlockType::竞技场};
    case T::特训关卡: return {"EdgeZonePanel", UnlockType::战斗特训};
    case T::时空风暴: return {"SpaceTimeStormPanel", UnlockType::时空风暴};
    case T::探测计划: return {"SurfaceDetectPanel", UnlockType::地表探测};
    case T::队员升级:
    case T::装备升级: return {"MemberPanel", std::nullopt};
    case T::队员升星: return {"CharacterPromotionPanel", UnlockType::队员进阶};
    case T::打造装备: return {"WorkshopPanel", UnlockType::车间制造};
    case T::累计招募: return {"HirePanel", UnlockType::招募};
    case T::时空门升级: return {"TimePortalPanel", UnlockType::时空门};
    case T::车辆升级: return {"GaragePanel", UnlockType::车间制造};
    case T::职业增幅: return {"CombatLabPanel", UnlockType::职业增幅};
    case T::战线推进:
    case T::战线战利品: return {"RegimentPanel", UnlockType::战团};
    }
    // Reached only by a value outside the cases above; it gives an empty name and no lock.
    return {"", std::nullopt};
}

// Before switching: the building the base map scrolls to.
const char* BuildingOf(CommanderMissionType type) {
    using T = CommanderMissionType;
    switch (type) {
    case T::队员升星: return MainMap::MEMBER_PROMOTION;
    case T::打造装备: return MainMap::WORKSHOP;
    case T::累计招募: return MainMap::HIRE;
    case T::时空门升级: return MainMap::TIME_PORTAL;
    case T::车辆升级: return MainMap::GARAGE;
    case T::职业增幅: return MainMap::COMBAT_LAB;
    case T::战线推进:
    case T::战线战利品: return MainMap::REGIMENT;
    // No building: JumpAsync then switches the page without scrolling.
    default: return nullptr;
    }
}

// A closable window titled `title`, with an inactive object per sub-panel name.
void RegisterLeastTarget(const std::string& name, const char* title, std::vector<const char*> subPanels,
                         std::function<void(GameObject*)> addPanel) {
    // Content registered earlier under this name is kept, so a feature's own screen wins if it
    // registers first, and a second call changes nothing.
    if (engine::Content::Has(name)) return;
    // Captures by copy because the builder runs later, when the arguments are gone. `title` and
    // the sub-panel names are copied as bare pointers, so they must be string literals or live as
    // long.
    engine::Content::Register(name, [=](GameObject* parent) {
        GameObject* root = GameObject::CreateUI(name, parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, StringExtensions::Translate(title));
        MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))
            ->GetGameObject()
            ->AddComponent<HidePanelOnClick>();
        // ShowSubPanelNamed searches by the path "SubPanels/" plus the name, so this object's name
        // and its place right under the root matter.
        GameObject* subs = GameObject::CreateUI("SubPanels", root);
        subs->GetRectTransform()->StretchToParent();
        for (const char* sub : subPanels) {
            GameObject* go = GameObject::CreateUI(sub, subs);
            go->GetRectTransform()->StretchToParent();
            MakeLabel("Title", go, StringExtensions::Translate(title) + " " + sub);
            // Hidden until a jump asks for this sub-panel by name.
            go->SetActive(false);
        }
        addPanel(root);
        return root;
    });
}

}  // namespace

// The order matters: the lock is tested first, then the welfare panel is hidden, the map scrolled
// and the page switched, and only then does the switch open or await what the type needs on top.
// It is static and uses no cell state, so it does not depend on the cell that started it once the
// welfare panel is hidden.
engine::Task<void> CommanderMissionCell::JumpAsync(CommanderMissionType type) {
    using T = CommanderMissionType;
    const Target target = TargetOf(type);
    if (target.unlock && !CheckUnlock(*target.unlock)) co_return;
    UIManager::Hide<WelfarePanel>();
    if (const char* building = BuildingOf(type)) ScrollTo(building);
    MainViewPanel::SwitchToPage(std::string(target.panel));
    switch (type) {
    case T::极寒区域: {
        auto open = OpenAsync(target.panel);
        // The cast gives null both for a failed open and for a panel of another class, and the
        // zone is then not entered.
        if (auto* zone = dynamic_cast<EdgeZonePanel*>(co_await open)) zone->EnterZone(EdgeZoneType::极寒区域);
        break;
    }
    case T::特训关卡:
    case T::时空风暴: {
        auto open = OpenAsync(target.panel);
        // The result is not needed; awaiting it makes the jump end only once the panel has loaded.
        co_await open;
        break;
    }
    case T::联合训练: {
        auto open = OpenAsync(target.panel);
        ShowSubPanelNamed(co_await open, "JointTrainingPanel");
        break;
    }
    case T::探测计划: {
        auto open = OpenAsync(target.panel);
        ShowSubPanelNamed(co_await open, "DetectPlanPanel");
        break;
    }
    case T::累计招募: {
        auto open = OpenAsync(target.panel);
        if (auto* hire = dynamic_cast<HirePanel*>(co_await open)) hire->ShowPage<HirePage>();
        break;
    }
    case T::职业增幅: {
        // Waits for the panel instead of opening it, unlike the cases above.
        auto wait = WaitForAsync(target.panel);
        if (auto* lab = dynamic_cast<CombatLabPanel*>(co_await wait)) lab->ShowPage<CareerAdditionPage>();
        break;
    }
    case T::战线推进:
    case T::战线战利品: {
        auto wait = WaitForAsync(target.panel);
        // Both types lead to the same panel and differ only in the sub-panel brought to the front.
        ShowSubPanelNamed(co_await wait, type == T::战线推进 ? "RegimentBattlelinePanel" : "RegimentSupplyAllocPanel");
        break;
    }
    // The remaining types are done after the page switch.
    default: break;
    }
}

void RegisterCommanderMissionJumpContent() {
    // Turns a panel class into a function that adds it to the root. The typed null pointer only
    // tells the lambda which class P is and is never dereferenced.
    auto as = []<class P>(P*) { return [](GameObject* root) { root->AddComponent<P>(); }; };
    // The root must carry the real EdgeZonePanel class, because JumpAsync casts to it before
    // entering a zone.
    RegisterLeastTarget("EdgeZonePanel", "边缘地带", {}, as(static_cast<EdgeZonePanel*>(nullptr)));
    RegisterLeastTarget("ArenaPanel", "竞技场", {"JointTrainingPanel"}, as(static_cast<ArenaPanel*>(nullptr)));
    RegisterLeastTarget("SpaceTimeStormPanel", "时空风暴", {}, as(static_cast<SpaceTimeStormPanel*>(nullptr)));
    // The sub-panel names here and below must match those that JumpAsync passes to
    // ShowSubPanelNamed.
    RegisterLeastTarget("SurfaceDetectPanel", "地表探测", {"DetectPlanPanel"}, as(static_cast<EmptyPanel*>(nullptr)));
    RegisterLeastTarget("RegimentPanel", "战团", {"RegimentBattlelinePanel", "RegimentSupplyAllocPanel"},
                        as(static_cast<EmptyPanel*>(nullptr)));
}

}  // namespace game

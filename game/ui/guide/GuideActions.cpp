/*
 * Carries out guide steps that lead the player with a mask, scroll or freeze parts of the screen,
 * or set and await game state. A step starts in OnExecute and finishes through EndAction, which
 * the longer ones call from a coroutine, a tap handler or OnUpdate. Pointing steps bring up the
 * panel first, then the shared GuideMask, then wait for the tap. Mask, input blocker and list
 * scrolling are handed back after use, while the Set steps leave their change in place.
 */
#include "game/ui/guide/GuideActions.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/DataBridge.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/guide/GuideInput.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "game/ui/guide/ShowGuideMask.hpp"

namespace game {

namespace {

// Fits the shown mask to the target and completes on the tap. The mask's pass-through is left as it
// is, so on a freshly shown mask the tap reaches the control as well.
engine::Task<void> PointingWait(engine::RectTransform* target) {
    GuideMask* mask = GuideMask::instance();
    if (!mask) throw std::logic_error("GuideMask: the user interface has no guide mask");
    engine::TaskCompletionSource<void> tapped;
    mask->SetTarget(target);
    // The handler carries its own copy of the source, since this function returns before the tap
    // comes.
    mask->OnTargetClicked([tapped]() mutable { tapped.TrySetResult(); });
    return tapped.GetTask();
}

// Blocks input for `seconds` of scaled time, while a scroll animates.
engine::Task<void> BlockForAsync(float seconds) {
    // Lives in the coroutine frame, so input stays blocked across the wait and is released when
    // the frame ends, also after an exception.
    GuideInputBlock block;
    co_await engine::DelayScaledAsync(seconds);
}

}  // namespace

// ---- LocateItem ----

engine::Task<void> LocateItem::ExecuteAsync() {
    const int id = itemId.value();
    // Without game data, or with an unknown id, the step fails before any panel is opened.
    std::shared_ptr<ItemDataBase> record = DataBridge::gameData() ? DataBridge::FindItem(id) : nullptr;
    if (!record) {
        engine::Log::Error(engine::text::Format("物品[{0}]不存在", id));
        EndAction(false);
        co_return;
    }
    WarehousePanel* warehouse = nullptr;
    if (!UIManager::IsPanelShow<WarehousePanel>(warehouse)) {
        MainViewPanel::SwitchToPage(MainViewPageType::Base);
        engine::Task<WarehousePanel*> show = UIManager::ShowAsync<WarehousePanel>(true);
        warehouse = co_await show;
        if (!warehouse) throw std::runtime_error("the warehouse cannot be shown");
    }
    // The mask is fitted to controls on this panel, so the show animation has to be over first.
    engine::Task<void> settled = ShowGuideMask::WaitForPanelShowEnded(warehouse);
    co_await settled;
    GuideMask::Active();

    // The player taps the tab to change the filter. If the filter already matches the item's type,
    // the step goes straight to the cell.
    if (record->type() != warehouse->itemFilter()) {
        engine::GameObject* tabs = warehouse->GetGameObject()->Find(WarehousePanel::TABS_PATH);
        const int tab = WarehousePanel::TabIndexOf(record->type());
        // With 5 tabs, 0 to 4 are accepted; -1 or 5 is logged and the step goes on without this
        // tap.
        if (tabs && tab >= 0 && tab < tabs->ChildCount()) {
            engine::Task<void> tapped = PointingWait(tabs->GetChild(tab)->GetRectTransform());
            co_await tapped;
        } else {
            engine::Log::Error(engine::text::Format("物品[{0}]的分类页签不存在", id));
        }
    }

    warehouse->JumpToItem(id);
    // Emptied first because the grid view may be null: the search then finds nothing, and the
    // block that uses grid is not entered.
    m_ItemGrids.clear();
    ItemGridView* grid = warehouse->gridView();
    if (grid) m_ItemGrids = grid->GetGameObject()->GetComponentsInChildren<ItemGrid>();
    auto cell = std::find_if(m_ItemGrids.begin(), m_ItemGrids.end(),
                             [id](const ItemGrid* g) { return g->data() && g->data()->id == id; });
    if (cell != m_ItemGrids.end()) {
        // Scrolling stays off until the tap, as a moving list would carry the cell away from the
        // spot the mask marks.
        grid->SetScrollable(false);
        engine::Task<void> tapped = PointingWait((*cell)->GetRectTransform());
        co_await tapped;
        grid->SetScrollable(true);
    }
    // Also reached when no cell matches: the mask is hidden and the step still succeeds.
    GuideMask::Deactive();
    EndAction(true);
}

// ---- LocateMainViewDropdownItem ----

engine::Task<void> LocateMainViewDropdownItem::ExecuteAsync() {
    // This step does not open the main view; it waits, without a time limit, until it is shown.
    if (!UIManager::IsPanelShow<MainViewPanel>()) {
        auto shown = [] { return UIManager::IsPanelShow<MainViewPanel>(); };
        co_await engine::WaitUntilAsync(shown);
    }
    MainViewPanel* view = UIManager::FindPanel<MainViewPanel>();
    const std::string name = itemName.value();
    ClickArrowContainer* container = nullptr;
    engine::RectTransform* button = nullptr;
    // The left arrow is searched first, so a name present on both sides resolves to the left. The
    // assignment in the condition leaves button null when neither side has the name.
    for (ClickArrowContainer* c : {view->leftArrow.Get(), view->rightArrow.Get()})
        if (c && (button = c->FindDropdownItem(name))) {
            container = c;
            break;
        }
    if (!button) {
        engine::Log::Error("下拉按钮[" + name + "]不存在");
        EndAction(false);
        co_return;
    }
    GuideMask& mask = GuideMask::Active();
    // A collapsed container is opened by the player's tap on its arrow. The 0.3 s wait then covers
    // the 0.25 s opening, so the mask is aimed at the button only once it has reached its place.
    if (!container->isExpanded() && container->arrowButton()) {
        mask.SetDescription(guideDescription.value());
        engine::Task<void> tapped = PointingWait(container->arrowButton()->GetRectTransform());
        co_await tapped;
        co_await engine::DelayScaledAsync(OPEN_WAIT_SECONDS);
    }
    mask.SetTarget(button).SetDescription(guideDescription.value()).SetPenetrable(penetrable.value());
    // The coroutine finishes here but the step does not: the tap ends it later. The run may have
    // been stopped by then, so the handler checks the captured token before it touches the step.
    mask.OnTargetClicked([run = Life(), this] {
        if (run.IsAlive()) EndAction(true);
    });
}

// The tap handler only ends the step; hiding the mask is left to this hook.
void LocateMainViewDropdownItem::OnStop() { GuideMask::Deactive(); }

// ---- member steps ----

engine::Task<MemberPanel*> LocateMemberBase::ShowMemberPageAsync() {
    MainViewPanel::SwitchToPage(MainViewPageType::Member);
    // The panel may not be there right after the page switch. The predicate yields only a bool,
    // hence the second lookup for the pointer.
    if (!UIManager::FindPanel<MemberPanel>()) {
        auto loaded = [] { return UIManager::FindPanel<MemberPanel>() != nullptr; };
        co_await engine::WaitUntilAsync(loaded);
    }
    co_return UIManager::FindPanel<MemberPanel>();
}

engine::Task<void> LocateMemberBase::PointAtCellAsync(MemberPanel* panel, MemberCell* cell) {
    panel->SetScrollable(false);
    GuideMask::Active().SetDescription(DESCRIPTION);
    engine::Task<void> tapped = PointingWait(cell->GetRectTransform());
    co_await tapped;
    GuideMask::Deactive();
    panel->SetScrollable(true);
}

engine::Task<void> LocateMemberByCareer::ExecuteAsync() {
    engine::Task<MemberPanel*> page = ShowMemberPageAsync();
    MemberPanel* panel = co_await page;
    // Takes the first member in list order with this career, skipping null entries. No such member
    // fails the step; a member without a cell lets it succeed with no mask shown.
    std::shared_ptr<CharacterData> member;
    if (GameData::current)
        for (const auto& m : GameData::current->characterDatas)
            if (m && m->career == career) {
                member = m;
                break;
            }
    if (!member) {
        EndAction(false);
        co_return;
    }
    if (MemberCell* cell = panel->FindMemberCellByUuid(member->uuid)) {
        engine::Task<void> pointed = PointAtCellAsync(panel, cell);
        co_await pointed;
    }
    EndAction(true);
}

engine::Task<void> LocateMemberByIndex::ExecuteAsync() {
    engine::Task<MemberPanel*> page = ShowMemberPageAsync();
    MemberPanel* panel = co_await page;
    m_MemberCells = panel->GetGameObject()->GetComponentsInChildren<MemberCell>();
    if (m_MemberCells.empty()) {
        // No position to point at: the guide goes on without this step's mask.
        engine::Log::Error("没有可以指向的队员");
        EndAction(true);
        co_return;
    }
    // With 3 cells, 7 becomes 2 and -1 becomes 0. The empty check above must come first: with no
    // cells the upper bound would be -1, and std::clamp requires the lower bound not to exceed the
    // upper.
    index = std::clamp(index, 0, static_cast<int>(m_MemberCells.size()) - 1);
    engine::Task<void> pointed = PointAtCellAsync(panel, m_MemberCells[static_cast<std::size_t>(index)]);
    co_await pointed;
    EndAction(true);
}

// ---- screen and game state ----

void GuideScrollStep::EndAfterScroll(bool useTween, float tweenDuration) {
    // Without a tween the step ends within OnExecute. With one, nothing observes the movement
    // itself: the block simply lasts for the duration given, so callers pass the value they gave
    // the scroll.
    if (!useTween) {
        EndAction(true);
        return;
    }
    RunAsync(BlockThenEndAsync(tweenDuration));
}

engine::Task<void> GuideScrollStep::BlockThenEndAsync(float seconds) {
    engine::Task<void> blocked = BlockForAsync(seconds);
    co_await blocked;
    EndAction(true);
}

void ScrollToBuilding::OnExecute() {
    MainViewPanel::ScrollToBuilding(buildingName.value(), useTween.value(), tweenDuration.value());
    EndAfterScroll(useTween.value(), tweenDuration.value());
}

void ScrollToCenter::OnExecute() {
    engine::ScrollRect* scroll = scrollRect.value().Get();
    engine::RectTransform* target = child.value().Get();
    if (!scroll || !target) {
        // A graph whose list or child is gone: the guide goes on without the scroll.
        engine::Log::Error("滚动目标缺失");
        EndAction(true);
        return;
    }
    UIExtensions::ScrollToCenter(scroll, target, useTween.value(), tweenDuration.value());
    EndAfterScroll(useTween.value(), tweenDuration.value());
}

void SetBattlePaused::OnExecute() {
    // At scale 0, waits counted in scaled time, such as BlockForAsync, stand still too. Unpausing
    // sets 1, whatever the scale was before.
    engine::Time::SetTimeScale(paused.value() ? 0.0f : 1.0f);
    EndAction(true);
}

void SetLevelInfo::OnExecute() {
    if (GameData::current) {
        GameData& data = *GameData::current;
        data.currentChapter = chapter.value();
        data.currentLevel = level.value();
        // The level before the given one becomes the top level: chapter 3, level 5 gives top level
        // 4 in chapter 3. Level 1 gives top level 0, and the top chapter drops to 2.
        data.topLevel = level.value() - 1;
        data.topChapter = chapter.value();
        if (data.topLevel < 1) data.topChapter -= 1;
    }
    EndAction(true);
}

void SetMainMapScrollable::OnExecute() {
    MainViewPanel::SetMapScrollable(scrollable.value());
    EndAction(true);
}

void SetMainMenuSwitchable::OnExecute() {
    MainViewPanel::SetMenuSwitchable(switchable.value());
    EndAction(true);
}

std::string SetMoveable::info() const { return engine::text::Format("Set car moveable to {0}", isMoveable.value()); }

void SetMoveable::OnExecute() {
    // Outside a driving game there is no car to change.
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(isMoveable.value());
    EndAction(true);
}

std::string WaitAndBlockEvent::info() const { return engine::text::Format("Wait {0} sec.", waitTime.value()); }

// Returns without ending the step: OnUpdate ends it when the time is up, and OnStop lifts the
// block.
void WaitAndBlockEvent::OnExecute() { UIBlocker::Active({}, 0, GuideInputBlock::TIMEOUT); }

void WaitAndBlockEvent::OnUpdate(float elapsed) {
    if (elapsed >= waitTime.value()) EndAction(true);
}

void WaitAndBlockEvent::OnStop() { UIBlocker::Deactive(); }

engine::Task<void> WaitForBattleStarted::ExecuteAsync() {
    const BattleFieldType field = battleType.value();
    auto started = [field] {
        BattleExecuter* executer = BattleExecuter::FindBattleExecuter(field);
        return executer && executer->isInBattle;
    };
    // Entered at 42 s, the wait gives up at 52 s.
    const double deadline = engine::Time::ElapsedTime() + TIMEOUT;
    auto startedOrLate = [started, deadline] { return started() || engine::Time::ElapsedTime() >= deadline; };
    co_await engine::WaitUntilAsync(startedOrLate);
    // Asked again because the wait ends for either reason. A timeout is logged, yet the step
    // succeeds and the guide goes on.
    if (!started()) engine::Log::Error("等待战斗超时");
    EndAction(true);
}

// ---- DisplayMember ----

engine::Task<void> DisplayMember::ExecuteAsync() {
    // The local shared pointer keeps this data alive across the awaits below, even if
    // GameData::current is replaced meanwhile.
    std::shared_ptr<GameData> data = GameData::current;
    if (!data || data->characterDatas.empty()) {
        engine::Log::Error("无法展示队员");
        EndAction(false);
        co_return;
    }
    const int i = index.value();
    // One request adds one member. With 1 member, index 1 fetches a second and then fits; index 3
    // also fetches one but fails the range check below, as the list holds only 2.
    if (i >= static_cast<int>(data->characterDatas.size())) {
        auto call = TcbUtil::CallFunctionAsync<CharacterData>(std::string(TCB_FUNC_NAME), GenerateInitialMemberParam{},
                                                              true, true);
        JsonResponse<CharacterData> response = co_await call;
        if (!response.succeed()) {
            HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
            EndAction(false);
            co_return;
        }
        data->characterDatas.push_back(std::make_shared<CharacterData>(std::move(response.data)));
    }
    // A negative index skips the request and is caught here.
    if (i < 0 || i >= static_cast<int>(data->characterDatas.size())) {
        // Still no member at that position: nothing to show.
        engine::Log::Error(engine::text::Format("无法展示队员[{0}]", i));
        EndAction(false);
        co_return;
    }
    engine::Task<DrawHeroInfoPanel*> show = UIManager::ShowAsync<DrawHeroInfoPanel>(true);
    DrawHeroInfoPanel* panel = co_await show;
    if (!panel) throw std::runtime_error("the single-member panel cannot be shown");
    panel->SetData(data->characterDatas[static_cast<std::size_t>(i)], false);
    auto closed = [] { return !UIManager::IsPanelShow<DrawHeroInfoPanel>(); };
    co_await engine::WaitUntilAsync(closed);
    EndAction(true);
}

}  // namespace game

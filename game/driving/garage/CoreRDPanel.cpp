/*
 * Runs the garage's core research slots: it draws each slot, starts a project in an empty one and
 * collects the reward of a finished one. The projects sit in coreRDInfoDict, keyed by slot index,
 * and CoreRDPanel::Refresh hands the slots their entries. A click on an empty slot passes that
 * slot to the project panel before showing it; the confirmation there writes the new entry and
 * redraws the slot. A running slot counts down by its own timer and turns finished without a
 * refresh. Local data changes only after the backend has accepted a call.
 */
#include "game/driving/garage/CoreRDPanel.hpp"

#include <cmath>
#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct GarageStartRDParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "startRD";
    CoreRDType type{};
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(GarageStartRDParams, (), (command, operation, action, type, index))

struct GarageFinishRDParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "finishRD";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(GarageFinishRDParams, (), (command, operation, action, index))

namespace {

constexpr engine::Color CORE_RD_PANEL_RED{1, 0, 0, 1};
constexpr engine::Color CORE_RD_PANEL_GREEN{0, 1, 0, 1};
constexpr engine::Color YELLOW{1, 0.92f, 0.016f, 1};

engine::Text* CoreRDPanelTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// Fetched anew at each use rather than kept across a wait, as it points into the current game data
// and is null without any.
std::map<int, CoreRDInfo>* Projects() {
    return GameData::current ? &GameData::current->garageData.refitData.coreRDInfoDict : nullptr;
}

}  // namespace

std::string CoreRDDurationText(const engine::text::TimeSpan& duration) {
    // Whole hours come from the total, so days are folded in: one day, 2 hours, 5 minutes and 9
    // seconds give 26, 05 and 09.
    const auto hours = static_cast<long long>(std::floor(duration.TotalHours()));
    return engine::text::Format("{0:00}{1}{2:00}{3}{4:00}{5}", hours, Tr("时"), duration.Minutes(), Tr("分"),
                                duration.Seconds(), Tr("秒"));
}

// ---- the slot

void CoreRDItem::Bind() {
    // InitData can reach a slot before it wakes, so binding happens on whichever call is first,
    // and once only.
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* go = GetGameObject();
    // The position among the siblings is the slot's key in the project dict and in the calls, so
    // reordering the slots moves projects between them.
    index = go->SiblingIndex();
    m_AddIcon = go->Find("AddIcon");
    m_StatusGroup = go->Find("StatusGroup");
    if (m_StatusGroup) m_StatusLabel = CoreRDPanelTextAt(m_StatusGroup.Get(), "StatusLabel");
    if (engine::GameObject* icon = go->Find("ProjectIcon")) m_ProjectIcon = icon->GetComponent<engine::Image>();
    m_InfoLabel = CoreRDPanelTextAt(go, "InfoLabel");
    m_RedDot = go->Find("RedDot");
}

void CoreRDItem::InitData(std::optional<CoreRDInfo> info) {
    Bind();
    m_CoreRDInfo = std::move(info);
    if (!m_CoreRDInfo) SetStatus(Status::未研发);
    else SetStatus(m_CoreRDInfo->IsFinished(TimeManager::GameClockNow()) ? Status::已完成 : Status::研发中);
}

void CoreRDItem::StopTimer() { m_Timer.Dispose(); }

void CoreRDItem::SetStatus(Status status) {
    // The former countdown ends first, so a slot never has two timers.
    StopTimer();
    m_Status = status;
    const bool empty = status == Status::未研发;
    if (m_AddIcon) m_AddIcon->SetActive(empty);
    if (m_ProjectIcon) {
        m_ProjectIcon->GetGameObject()->SetActive(!empty);
        // The sprite is named after the enumerator, so renaming a CoreRDType value changes the
        // icon looked up.
        if (!empty && m_CoreRDInfo)
            AsyncLoadExtensions::LoadSprite(m_ProjectIcon.Get(), engine::text::Format("Icon_{0}", EnumName(m_CoreRDInfo->type)));
    }
    if (m_InfoLabel) {
        m_InfoLabel->GetGameObject()->SetActive(status != Status::已完成);
        if (empty) m_InfoLabel->SetText(Tr("点击创建项目"));
    }
    if (m_StatusGroup) m_StatusGroup->SetActive(!empty);
    if (m_StatusLabel && !empty) {
        m_StatusLabel->SetText(Tr(status == Status::研发中 ? "研发中" : "已完成"));
        m_StatusLabel->SetColor(status == Status::研发中 ? YELLOW : CORE_RD_PANEL_GREEN);
    }
    if (m_RedDot) m_RedDot->SetActive(status == Status::已完成);
    if (status == Status::研发中) {
        // Draws the remaining time at once instead of after a second. If the project has ended
        // since the caller's check, OnTimer calls SetStatus again, and the test below keeps this
        // outer call from starting a timer on a finished slot.
        OnTimer(0);
        if (m_Status == Status::研发中)
            m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t tick) { OnTimer(static_cast<long>(tick)); });
    }
}

void CoreRDItem::OnTimer(long) {
    if (!m_CoreRDInfo) return;
    // The rest is worked out from the clock on each tick, so late or missed ticks add no error.
    const engine::text::DateTime now = TimeManager::GameClockNow();
    if (!(now < m_CoreRDInfo->finishTime)) {
        // Drawn as finished; the timer's own callback may be the caller, so it ends after it returns.
        SetStatus(Status::已完成);
        return;
    }
    if (m_InfoLabel) m_InfoLabel->SetText(CoreRDDurationText(m_CoreRDInfo->finishTime - now));
}

void CoreRDItem::OnPointerClick(engine::PointerEventData&) { OnClickAsync().Forget(); }

engine::Task<void> CoreRDItem::OnClickAsync() {
    if (m_Status == Status::未研发) {
        if (GaragePanel* garage = UIManager::FindPanel<GaragePanel>())
            if (auto* project = garage->FindSubPanel<CoreRDProjectPanel>()) {
                // The target must be set before the panel shows, because confirming without a slot
                // does nothing.
                project->SetCoreRDItem(this);
                project->Show();
            }
        co_return;
    }
    if (m_Status == Status::研发中) {
        HintMessagePanel::Info(Tr("研发中"));
        co_return;
    }
    GarageFinishRDParams params;
    params.index = index;
    // The slot may be destroyed during the waits; this reference is tested before the final
    // redraw.
    engine::Ref<CoreRDItem> self(this);
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", params, true, true);
    JsonResponse<RewardResponse> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    // Held by shared pointer because the hide callback can run after this coroutine has ended. The
    // rewards reach the local data when the reward panel has closed, or right away if there is no
    // panel.
    auto rewards = std::make_shared<RewardResponse>(std::move(response.data));
    if (panel) {
        panel->SetRewards(rewards->rewards);
        UIPanelExtension::OnHideEnded(panel, [rewards] { Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false); });
    } else {
        Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
    }
    // The entry goes before the redraw, so a later Refresh also finds the slot empty.
    if (std::map<int, CoreRDInfo>* projects = Projects()) projects->erase(params.index);
    if (self) self->InitData(std::nullopt);
}

// ---- the slots

bool CoreRDPanel::CheckRedDot() {
    // Reads the stored projects directly, so it needs no slots on screen.
    const std::map<int, CoreRDInfo>* projects = Projects();
    if (!projects) return false;
    const engine::text::DateTime now = TimeManager::GameClockNow();
    for (const auto& [slot, info] : *projects)
        if (info.IsFinished(now)) return true;
    return false;
}

const ConfigList<CoreRDConfig>& CoreRDPanel::coreRDConfigs() { return ConfigLoader::Shared<CoreRDConfig>(); }

void CoreRDPanel::OnInit() {
    m_CoreRDItems.clear();
    // The slots may wake after this panel shows: their indexes are known from here on.
    for (CoreRDItem* item : GetGameObject()->GetComponentsInChildren<CoreRDItem>(true)) {
        item->index = item->GetGameObject()->SiblingIndex();
        m_CoreRDItems.emplace_back(item);
    }
}

void CoreRDPanel::Refresh() {
    const std::map<int, CoreRDInfo>* projects = Projects();
    for (const auto& item : m_CoreRDItems) {
        if (!item) continue;
        auto it = projects ? projects->find(item->index) : std::map<int, CoreRDInfo>::const_iterator{};
        // The slot gets a copy of the entry, and nothing for an index without one; the empty
        // iterator above is never compared when there is no data.
        item->InitData(projects && it != projects->end() ? std::optional<CoreRDInfo>(it->second) : std::nullopt);
    }
}

// ---- the project choice

CoreRDProjectPanel* CoreRDProjectPanel::SetCoreRDItem(CoreRDItem* item) {
    m_CurrentItem = item;
    return this;
}

void CoreRDProjectPanel::OnInit() {
    engine::GameObject* w = GetGameObject()->Find("Window");
    if (!w) return;
    if (engine::GameObject* toggles = w->Find("TypeToggles"))
        for (engine::Toggle* toggle : toggles->GetComponentsInChildren<engine::Toggle>(true)) {
            m_TypeToggles.emplace_back(toggle);
            m_Listeners.push_back(toggle->onValueChanged.AddListener([this](bool on) {
                // A toggle going off is ignored; the one going on sets the grade.
                if (!on) return;
                for (std::size_t i = 0; i < m_TypeToggles.size(); ++i)
                    if (m_TypeToggles[i] && m_TypeToggles[i]->IsOn()) {
                        // A toggle's position is the enum value: the third, i = 2, selects 高级研发.
                        m_CurrentType = static_cast<CoreRDType>(i);
                        break;
                    }
                RefreshUI();
            }));
        }
    if (engine::GameObject* weights = w->Find("Weights"))
        for (engine::Text* label : weights->GetComponentsInChildren<engine::Text>(true)) m_WeightLabels.emplace_back(label);
    m_TimeLabel = CoreRDPanelTextAt(w, "TimeLabel");
    m_TotalLabel = CoreRDPanelTextAt(w, "TotalLabel");
    m_CostLabel = CoreRDPanelTextAt(w, "CostLabel");
    if (engine::GameObject* go = w->Find("ConfirmButton")) m_ConfirmButton = go->GetComponent<engine::Button>();
    if (m_ConfirmButton) m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
}

void CoreRDProjectPanel::OnShow() {
    // Read before RefreshUI, which colours the cost by comparing it with this total.
    m_TotalCount = DataBridge::GetWarehouseItemCountById(ITEM_ID);
    if (m_TotalLabel) m_TotalLabel->SetText(std::to_string(m_TotalCount));
    RefreshUI();
}

void CoreRDProjectPanel::RefreshUI() {
    const CoreRDType type = m_CurrentType;
    std::shared_ptr<CoreRDConfig> c = FirstRow(CoreRDPanel::coreRDConfigs(), [type](const CoreRDConfig& row) { return row.type == type; });
    // Without a row for the grade the former texts and cost stay.
    if (!c) return;
    if (m_TimeLabel) m_TimeLabel->SetText(Tr("预计耗时") + "：" + CoreRDDurationText(engine::text::TimeSpan::FromHours(c->hours)));
    m_CostCount = c->cost;
    if (m_CostLabel) {
        m_CostLabel->SetText(std::to_string(m_CostCount));
        m_CostLabel->SetColor(m_TotalCount < m_CostCount ? CORE_RD_PANEL_RED : engine::Color::White());
    }
    // Labels past the end of the weights are blanked; 0.25 reads as 25 percent.
    for (std::size_t i = 0; i < m_WeightLabels.size(); ++i)
        if (m_WeightLabels[i]) m_WeightLabels[i]->SetText(i < c->weights.size() ? engine::text::Format("{0:P}", c->weights[i]) : "");
}

engine::Task<void> CoreRDProjectPanel::OnConfirmButtonClick() {
    if (m_TotalCount < m_CostCount) {
        HintMessagePanel::Error(Tr("所需材料不足"));
        co_return;
    }
    if (!m_CurrentItem) co_return;
    GarageStartRDParams params;
    params.type = m_CurrentType;
    params.index = m_CurrentItem->index;
    // Kept for after the wait: choosing another grade meanwhile would change m_CostCount.
    const int cost = m_CostCount;
    auto call = TcbUtil::CallFunctionAsync<engine::text::DateTime>("data", params, true, true);
    JsonResponse<engine::text::DateTime> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    DataBridge::RemoveItem(ITEM_ID, cost, true);
    CoreRDInfo info{params.type, response.data};
    // Stored under the slot the call was sent for; an entry already there is replaced.
    if (std::map<int, CoreRDInfo>* projects = Projects()) (*projects)[params.index] = info;
    if (m_CurrentItem) m_CurrentItem->InitData(info);
    TA03MissionPage::ModifyMission(TA03MissionType::核心研发, 1, {});
    Hide();
}

}  // namespace game

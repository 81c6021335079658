#include "game/shop/WelfarePageMission.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/progression/CommanderMissionScrollRect.hpp"
#include "game/progression/CommanderRewardConfig.hpp"
#include "game/progression/CommanderRewardItem.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct ModifyMissionParam {
    std::string command = "cma";
    std::string operation = "modifyMission";
    int type = 0;
    int value = 0;
    std::vector<int> args;
};
BOOST_DESCRIBE_STRUCT(ModifyMissionParam, (), (command, operation, type, value, args))

// The backend's answer: the mission key and its stored progress now.
struct ModifyMissionData {
    int key = 0;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(ModifyMissionData, (), (key, progress))

using Days = std::chrono::days;

std::chrono::sys_days CreationDay(const GameData& data) { return std::chrono::floor<Days>(data.createTime); }

void RefreshOpenPage() {
    if (WelfarePanel* welfare = UIManager::FindPanel<WelfarePanel>(); welfare && welfare->IsShow())
        welfare->RefreshCurrentPage();
    MainViewPanel::RefreshWelfareRedDot();
}

engine::Task<void> UploadAsync(ModifyMissionParam param) {
    auto call = TcbUtil::CallFunctionAsync<ModifyMissionData>("activity", param, false, false);
    JsonResponse<ModifyMissionData> reply = co_await call;
    if (!reply.succeed()) {
        engine::Log::Warning("commander mission progress not recorded: " + reply.msg.value_or(""));
        co_return;
    }
    // Reports go out side by side and their answers may come back in another order; progress only
    // grows, so an older answer never takes it back.
    if (GameData::current) {
        int& progress = GameData::current->CMAData.progressDict[reply.data.key];
        progress = std::max(progress, reply.data.progress);
    }
    RefreshOpenPage();
}

}  // namespace

engine::Event<CommanderMissionType, int, const std::vector<int>&> WelfarePageMission::onMissionModified;

void WelfarePageMission::ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args) {
    onMissionModified.Invoke(type, value, args);
    if (value == 0) {
        MainViewPanel::RefreshWelfareRedDot();
        return;
    }
    if (isCompletelyEnded()) return;
    UploadAsync({.type = static_cast<int>(type), .value = value, .args = args}).Forget();
}

bool WelfarePageMission::isCompletelyEnded() {
    const GameData* data = GameData::current.get();
    if (!data) return true;
    if (ServerConfig::current().commanderMissionActiveTime > data->createTime) return true;
    return engine::Clock::UtcNow() > CreationDay(*data) + Days(EVENT_DAYS + 1);
}

int WelfarePageMission::currentDay() {
    const GameData* data = GameData::current.get();
    if (!data) return 1;
    const auto days = std::chrono::floor<Days>(engine::Clock::UtcNow() - CreationDay(*data)).count();
    return static_cast<int>(std::clamp<long long>(days + 1, 1, EVENT_DAYS));
}

std::vector<std::shared_ptr<CommanderMissionConfig>> WelfarePageMission::SortedMissions(int day) {
    std::vector<std::shared_ptr<CommanderMissionConfig>> missions;
    for (const std::shared_ptr<CommanderMissionConfig>& c : ConfigLoader::Shared<CommanderMissionConfig>())
        if (c && c->day == day) missions.push_back(c);
    const std::vector<int> none;
    const std::vector<int>& received = GameData::current ? GameData::current->CMAData.missionReceivedIds : none;
    auto claimed = [&](const CommanderMissionConfig& c) {
        return std::find(received.begin(), received.end(), c.CalculateID()) != received.end();
    };
    std::stable_sort(missions.begin(), missions.end(), [&](const auto& a, const auto& b) {
        if (claimed(*a) != claimed(*b)) return !claimed(*a);
        const bool ra = CommanderMissionCell::GetReached(*a), rb = CommanderMissionCell::GetReached(*b);
        if (ra != rb) return ra;
        return a->CalculateID() < b->CalculateID();
    });
    return missions;
}

void WelfarePageMission::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* p = go->FindChild(POINT_LABEL)) m_PointLabel = p->GetComponent<engine::Text>();
    if (auto* s = go->FindChild("CommanderMissionScrollRect")) m_ScrollRect = s->GetComponent<CommanderMissionScrollRect>();
    if (auto* row = go->FindChild(REWARD_ITEMS))
        for (engine::GameObject* child : row->Children())
            if (auto* item = child->GetComponent<CommanderRewardItem>()) m_RewardItems.emplace_back(item);
    if (auto* tabs = go->FindChild(DAY_TABS))
        for (int day = 1; day <= EVENT_DAYS; ++day)
            if (auto* tab = tabs->FindChild("Day" + std::to_string(day)))
                if (auto* button = tab->GetComponent<engine::Button>())
                    m_DayClicks.push_back(button->onClick.AddListener([this, day] { SelectDay(day); }));
    m_Day = currentDay();
}

void WelfarePageMission::SelectDay(int day) {
    m_Day = std::clamp(day, 1, EVENT_DAYS);
    Refresh();
    if (m_ScrollRect) m_ScrollRect->JumpToCell(0);
}

void WelfarePageMission::Refresh() {
    const int points = GameData::current ? GameData::current->CMAData.point : 0;
    if (m_PointLabel) m_PointLabel->SetText(engine::text::Format("{0}: {1}", StringExtensions::Translate("积分"), points));
    const ConfigList<CommanderRewardConfig>& rewards = ConfigLoader::Shared<CommanderRewardConfig>();
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        CommanderRewardItem* item = m_RewardItems[i].Get();
        if (!item) continue;
        if (!item->config() && i < rewards.size()) item->SetConfig(rewards[i]);
        item->RefreshItem();
    }
    if (m_ScrollRect) {
        m_ScrollRect->UpdateDatas(SortedMissions(m_Day));
        m_ScrollRect->RefreshItems();
    }
}

WelfarePageMission* BuildWelfarePageMission(engine::GameObject* parent) {
    engine::GameObject* page = engine::GameObject::CreateUI("WelfarePageMission", parent);
    page->GetRectTransform()->SetSizeDelta({1200, 900});
    MakeLabel(WelfarePageMission::POINT_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({-450, 400});
    engine::GameObject* tabs = engine::GameObject::CreateUI(WelfarePageMission::DAY_TABS, page);
    tabs->GetRectTransform()->SetAnchoredPosition({0, 330});
    for (int day = 1; day <= WelfarePageMission::EVENT_DAYS; ++day) {
        engine::Button* tab = MakeButton("Day" + std::to_string(day), tabs,
                                         StringExtensions::TranslateFormat("第{0}天", day));
        tab->GetRectTransform()->SetSizeDelta({80, 50});
        tab->GetRectTransform()->SetAnchoredPosition({-560.0f + 86.0f * static_cast<float>(day - 1), 0});
    }
    engine::GameObject* row = engine::GameObject::CreateUI(WelfarePageMission::REWARD_ITEMS, page);
    row->GetRectTransform()->SetAnchoredPosition({0, 180});
    const std::size_t count = ConfigLoader::Shared<CommanderRewardConfig>().size();
    for (std::size_t i = 0; i < count; ++i)
        BuildCommanderRewardItem(row)->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
            {-500.0f + 180.0f * static_cast<float>(i), 0});
    BuildCommanderMissionScrollRect(page, {1100, 520})->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -180});
    return page->AddComponent<WelfarePageMission>();
}

}  // namespace game

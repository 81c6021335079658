/*
 * Turns collected experience into survey levels and runs the paid survey itself. The static
 * functions are the model: they read the shared config tables and GameData::current and need no
 * page instance. Survey is a coroutine started from the two buttons; it fetches the finds by a
 * remote call, lets the result panel present them against the old experience and only then changes
 * the local data.
 */
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyConfig.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyResultPanel.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
struct SurveyParam {
    std::string command = "spaceTimeSurvey";
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(SurveyParam, (), (command, count))

constexpr float SLOT_MIN_SECONDS = 1;
}  // namespace

const ConfigList<SpaceTimeSurveyConfig>& SpaceTimePageSurvey::surveyConfigs() {
    return ConfigLoader::Shared<SpaceTimeSurveyConfig>();
}

const ConfigList<SpaceTimeSurveyLevelupConfig>& SpaceTimePageSurvey::levelupConfigs() {
    return ConfigLoader::Shared<SpaceTimeSurveyLevelupConfig>();
}

std::shared_ptr<SpaceTimeSurveyConfig> SpaceTimePageSurvey::FindSurveyConfig(SpaceTimeSurveyType type) {
    return FirstRow(surveyConfigs(), [type](const SpaceTimeSurveyConfig& c) { return c.name == type; });
}

int SpaceTimePageSurvey::maxlevel() {
    const auto& rows = levelupConfigs();
    return rows.empty() ? 0 : rows.back()->level;
}

// The maximum row's own needExp is not part of the sum: with needs 10, 20 and 30 for levels 0 to 2
// the result is 30.
int SpaceTimePageSurvey::maxExp() { return GetSurveyNeedExpToLevel(maxlevel()); }

// Pays off one row after another until the rest no longer fills a level. With needs 10 and 20
// first, 15 leaves 5 and gives {1, 5}; exactly 10 gives {1, 0}. Experience past all rows gives the
// maximum level with 0 inside.
SpaceTimePageSurvey::LevelInfo SpaceTimePageSurvey::CalculateSurveyLevelInfo(int exp) {
    for (const auto& row : levelupConfigs()) {
        if (exp < row->needExp) return {row->level, exp};
        if (exp == row->needExp) return {row->level + 1, 0};
        exp -= row->needExp;
    }
    return {maxlevel(), 0};
}

SpaceTimePageSurvey::LevelInfo SpaceTimePageSurvey::GetCurrentSurveyLevelInfo(SpaceTimeSurveyType type) {
    return CalculateSurveyLevelInfo(SurveyExp(type));
}

int SpaceTimePageSurvey::GetSurveyNeedExpToLevel(int targetLevel) {
    const auto& rows = levelupConfigs();
    const int last = maxlevel();
    std::int64_t sum = 0;
    // The row index stands for the level here. The bound on last makes targets above the maximum
    // return the same total as the maximum; a target of 0 or less gives 0.
    for (int i = 0; i < targetLevel && i < static_cast<int>(rows.size()) && i < last; ++i) sum += rows[i]->needExp;
    // Summed in 64 bits and capped, so a large table cannot overflow the int.
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

int SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType type) {
    auto row = FindSurveyConfig(type);
    if (!row) return 0;
    return row->additionParam * GetCurrentSurveyLevelInfo(type).level;
}

// Uses find, as operator[] would insert an entry, and the result panel takes an existing entry to
// mean a known type.
int SpaceTimePageSurvey::SurveyExp(SpaceTimeSurveyType type) {
    if (!GameData::current) return 0;
    const auto& dict = GameData::current->spaceTimeSurveyDict;
    auto found = dict.find(type);
    return found == dict.end() ? 0 : found->second;
}

// Survey fills in the count and calls front() on this list, so it must never be empty.
std::vector<Reward> SpaceTimePageSurvey::DecompositionRewards() {
    Reward row;
    row.rewardType = RewardType::未净化的时空结晶;
    row.count = 0;
    return {row};
}

void SpaceTimePageSurvey::OnInit() {
    SpaceTimeInstitutePageBase::OnInit();
    if (m_OneButton) m_OneClick = m_OneButton->onClick.AddListener([this] { OnOneButton(); });
    if (m_TenButton) m_TenClick = m_TenButton->onClick.AddListener([this] { OnTenButton(); });
}

engine::Task<void> SpaceTimePageSurvey::Survey(int count) {
    if (!DataBridge::CheckSpaceTimeEnergy(count)) co_return;
    if (!DataBridge::CheckSpaceTimeCrystal(count * STC_COST_COUNT)) co_return;
    // The page may go away during the awaits below, so later code goes through self and tests it.
    engine::Ref<SpaceTimePageSurvey> self = this;

    auto showSlot = UIManager::ShowAsync<SlotMachinePanel>(true);
    engine::Ref<SlotMachinePanel> slot = co_await showSlot;
    if (slot) slot->BeginPlay(SLOT_MIN_SECONDS);
    auto call = TcbUtil::CallFunctionAsync<std::vector<SpaceTimeSurveyType>>("data", SurveyParam{.count = count});
    JsonResponse<std::vector<SpaceTimeSurveyType>> response = co_await call;
    if (slot) {
        auto ended = slot->EndPlayAsync();
        co_await ended;
    }
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }

    engine::Ref<SpaceTimeInstitutePanel> institute = UIManager::FindPanel<SpaceTimeInstitutePanel>();
    engine::Ref<SpaceTimeSurveyResultPanel> result =
        institute ? institute->ShowSubPanel<SpaceTimeSurveyResultPanel>() : nullptr;
    if (result) {
        result->SetData(response.data);
        // A panel that is gone counts as closed, so the wait cannot hang on it.
        auto closed = engine::WaitUntilAsync([result] { return !result || !result->isShow(); });
        co_await closed;
    }

    // Booking waits for the panel to close because its items add their gain to SurveyExp as they
    // run; booking earlier would count the finds twice.
    DataBridge::UseSpaceTimeEnergy(count);
    DataBridge::UseSpaceTimeCrystal(count * STC_COST_COUNT);
    int decomposed = 0;
    if (GameData::current) {
        auto& dict = GameData::current->spaceTimeSurveyDict;
        const int most = maxExp();
        for (SpaceTimeSurveyType type : response.data) {
            // Tested per find, so a batch can cross the cap: one short of it, two finds of a type
            // give one experience and one decomposition worth 300000.
            if (SurveyExp(type) < most) ++dict[type];
            else decomposed += DECOMP_RETURN_USTC_COUNT;
        }
    }
    if (decomposed > 0) {
        std::vector<Reward> rewards = self ? self->m_Rewards : DecompositionRewards();
        rewards.front().count = decomposed;
        if (self) self->m_Rewards = rewards;
        auto showRewards = UIManager::ShowAsync<RewardPanel>(true);
        RewardPanel* panel = co_await showRewards;
        if (panel) panel->SetRewards(rewards)->SetTitle(StringExtensions::Translate("分解结果"));
        if (GameData::current) GameData::current->unpurifiedSpaceTimeCrystal += decomposed;
    }
    if (self) self->Refresh();
}

}  // namespace game

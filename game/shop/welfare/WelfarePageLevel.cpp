// The clear-stage rebate page: the stage shown, its rows, and the level tab's red dot.
#include <algorithm>
#include <string>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/shop/welfare/WelfareLevelItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

bool WelfarePageLevelHas(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

// A strict order by chapter, then level, as std::stable_sort needs: 1-9 comes before 2-1, and two
// equal rows compare false both ways.
bool WelfarePageLevel::SortRule(const WelfareLevelConfig& x, const WelfareLevelConfig& y) {
    return x.chapter != y.chapter ? x.chapter < y.chapter : x.level < y.level;
}

// Counts decide, not which entries the lists hold.
int WelfarePageLevel::currentStage() {
    const auto& rows = ConfigLoader::welfareLevelConfigs();
    // Stays 0 for an empty table: the loop over the stages then does not run and 0 is returned.
    int last = 0;
    for (const auto& row : rows) last = std::max(last, row->stage);
    const std::size_t normalReceived = GameData::current ? GameData::current->flags.levelNormalRewardReceived.size() : 0;
    const std::size_t passReceived = GameData::current ? GameData::current->flags.levelPassRewardReceived.size() : 0;
    // The counts are cumulative, as the lists keep growing from stage to stage. With 3 rows in
    // stage 1, 2 of them with a normal reward, 3 pass and 2 normal claims lead on to stage 2; 3
    // pass and 1 normal claim still give stage 1.
    for (int stage = 1; stage <= last; ++stage) {
        std::size_t withNormal = 0, upTo = 0;
        for (const auto& row : rows)
            if (row->stage <= stage) {
                ++upTo;
                if (row->normalCount > 0) ++withNormal;
            }
        if (normalReceived < withNormal || passReceived < upTo) return stage;
    }
    // With everything claimed the last stage stays, so the page keeps its rows to show.
    return last;
}

std::vector<std::shared_ptr<WelfareLevelConfig>> WelfarePageLevel::StageRows(int stage) {
    std::vector<std::shared_ptr<WelfareLevelConfig>> rows;
    for (const auto& row : ConfigLoader::welfareLevelConfigs())
        if (row->stage == stage) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return SortRule(*x, *y); });
    return rows;
}

// Reads the same current-stage rows that OnRefresh draws; without loaded game data there is no
// dot.
bool WelfarePageLevel::CheckRedDot() {
    if (!GameData::current) return false;
    const FlagCollection& flags = GameData::current->flags;
    for (const auto& row : StageRows(currentStage())) {
        if (!DataBridge::CheckLevelFinished(row->chapter, row->level)) continue;
        const bool pass = WelfarePageLevelHas(flags.levelPassRewardReceived, row->index);
        // A row with no normal reward is open while its pass reward is unclaimed; a row with both
        // is open while either one is. With normalCount 0 and the pass claimed, the row is done.
        if (row->normalCount < 1 ? !pass : !pass || !WelfarePageLevelHas(flags.levelNormalRewardReceived, row->index))
            return true;
    }
    return false;
}

void WelfarePageLevel::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* t = go->FindChild(TITLE_LABEL)) m_TitleLabel = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = go->FindChild(STAGE_INFO_LABEL)) m_StageInfoLabel = t->GetComponent<engine::Text>();
    m_FreeRewardTitle = go->FindChild(FREE_REWARD_TITLE);
    m_StageSpawner = go->FindChild(STAGE_ITEMS);
    UIPageBase::OnInit();
}

void WelfarePageLevel::OnRefresh() {
    const int stage = currentStage();
    if (m_FreeRewardTitle) m_FreeRewardTitle->SetActive(stage == 1);
    const std::vector<std::shared_ptr<WelfareLevelConfig>> rows = StageRows(stage);
    // Pass rewards alone add up here: rows of 100, 150 and 200 give 450 for the description.
    int total = 0;
    for (const auto& row : rows) total += row->passCount;
    // Stage 1 shows the bare title; the number is added from stage 2 on.
    if (m_TitleLabel)
        m_TitleLabel->SetText(StringExtensions::Translate("雪狐通行证") + (stage > 1 ? std::to_string(stage) : std::string()));
    if (m_StageInfoLabel) m_StageInfoLabel->SetText(StringExtensions::TranslateFormat("过关返利描述", total));
    engine::GameObject* parent = m_StageSpawner.Get();
    if (!parent) return;
    // Rows are made once and reused; the ones past this stage's count are hidden.
    std::vector<WelfareLevelItem*> all;
    for (engine::GameObject* child : parent->Children())
        if (WelfareLevelItem* item = child->GetComponent<WelfareLevelItem>()) all.push_back(item);
    while (all.size() < rows.size()) all.push_back(WelfareLevelItem::Create(parent, static_cast<int>(all.size())));
    // Holds the rows in use and no hidden ones, so it is rebuilt at each refresh.
    m_StageItems.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->GetGameObject()->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        // The item may have served another stage before, so Init hands it this stage's row ahead
        // of Refresh.
        all[i]->Init(rows[i]);
        all[i]->Refresh();
        m_StageItems.push_back(all[i]);
    }
}

}  // namespace game

/*
 * Builds the boss challenge page and turns the player's toggles into a difficulty, a set of
 * attribute additions and an expected score. A cell relays its toggle as an event of its own; the
 * addition row or the page answers by writing the choice into GameData::current->TA01Data and
 * recomputing the points from that record, so the record and not the widgets holds the choice.
 * OnInit has to build the children before it looks them up, and restores the stored difficulty
 * before it listens for a new one. Challenge opens the team panel, and its confirmation sets the
 * reward count and sends the stored choices to the server. The boss team, rewards and attribute
 * override are static, so they outlive a page instance.
 */
#include "game/events/bosses/TA01BossPage.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

// Pairs of slot and character id; the slot is used unchanged as the subscript of bossTeam.
constexpr std::array<std::pair<std::size_t, int>, 3> TA01_BOSS_SLOTS{{{1, 41001}, {4, 81001}, {5, 60008}}};
constexpr const char* TA01_COMPLETED = "今日Boss挑战已完成";

// The body of the start call: two fixed strings that name the operation, then the player's
// choices.
struct TA01StartChallengeParam {
    std::string command = "timedActivity01";
    std::string operation = "startChallenge";
    TA01BossDifficulty bossDifficulty{};
    std::map<AttributeType, int> bossAdditionDict;
};
// Code that walks the described members sees only the names in this list, so a new field has to be
// added here too.
BOOST_DESCRIBE_STRUCT(TA01StartChallengeParam, (), (command, operation, bossDifficulty, bossAdditionDict))

void TA01Place(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Null when the child is missing or carries no Text, so callers test the result before writing to
// it.
engine::Text* TA01Label(engine::GameObject* go, const char* name) {
    engine::GameObject* child = go->FindChild(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Looks the toggle up only while the cache is empty, so a failed look-up is tried again at the
// next call.
engine::Toggle* TA01ToggleOf(engine::Component* cell, engine::Ref<engine::Toggle>& cached) {
    if (!cached) cached = cell->GetGameObject()->GetComponent<engine::Toggle>();
    return cached.Get();
}

}  // namespace

// ---- difficulty cells

engine::Toggle* TA01BossDifficultyToggleItem::toggle() { return TA01ToggleOf(this, m_Toggle); }

// May be called again with another config: labels are looked up once and the toggle is bound once.
// A null config leaves the texts as they were.
void TA01BossDifficultyToggleItem::SetConfig(std::shared_ptr<TA01BossDifficultyConfig> config) {
    m_Config = std::move(config);
    if (!m_DifficultyLabel) m_DifficultyLabel = TA01Label(GetGameObject(), DIFFICULTY);
    if (!m_PointCountLabel) m_PointCountLabel = TA01Label(GetGameObject(), POINT);
    if (m_Config && m_DifficultyLabel) m_DifficultyLabel->SetText(Tr(EnumName(m_Config->difficulty)));
    if (m_Config && m_PointCountLabel) m_PointCountLabel->SetText(std::to_string(m_Config->point));
    if (engine::Toggle* t = toggle(); t && !m_ToggleListener.IsActive())
        m_ToggleListener = t->onValueChanged.AddListener([this](bool on) {
            // Only switching on is reported, so moving from one difficulty to another raises one
            // selection and not two.
            if (on) onSelected.Invoke(this);
        });
}

// ---- addition cells

engine::Toggle* TA01BossAdditionToggleItem::toggle() { return TA01ToggleOf(this, m_Toggle); }

// Unlike a difficulty cell, a null config here blanks both texts, so a reused cell shows nothing
// of its former level. An additionValue of 20 reads "+20%".
void TA01BossAdditionToggleItem::SetConfig(std::shared_ptr<TA01BossAdditionConfig> config) {
    m_Config = std::move(config);
    if (!m_AdditionValueLabel) m_AdditionValueLabel = TA01Label(GetGameObject(), VALUE);
    if (!m_PointCountLabel) m_PointCountLabel = TA01Label(GetGameObject(), POINT);
    if (m_AdditionValueLabel)
        m_AdditionValueLabel->SetText(m_Config ? engine::text::Format("+{0}%", m_Config->additionValue) : std::string());
    if (m_PointCountLabel) m_PointCountLabel->SetText(m_Config ? std::to_string(m_Config->point) : std::string());
    engine::Toggle* t = toggle();
    if (!t) return;
    // A cell without its level stays off and takes no taps.
    if (!m_Config) t->SetIsOnWithoutNotify(false);
    t->SetInteractable(m_Config != nullptr);
    if (!m_ToggleListener.IsActive())
        m_ToggleListener = t->onValueChanged.AddListener([this](bool on) {
            // Off is passed on as well, because the row has to erase the stored level. The config
            // is read when the event fires, so a later SetConfig needs no new binding.
            if (m_Config) onStatusChanged.Invoke(this, on);
        });
}

// ---- addition rows

void TA01BossAdditionItem::Awake() {
    m_TitleLabel = TA01Label(GetGameObject(), TITLE);
    // The order of the children matters: Init gives the first cell the first level, the second
    // cell the second, and so on.
    for (TA01BossAdditionToggleItem* cell : GetGameObject()->GetComponentsInChildren<TA01BossAdditionToggleItem>(true))
        m_ToggleItems.emplace_back(cell);
}

// Looks below the open activity panel first, then up through the row's own parents, and keeps what
// it finds. May still return null.
TA01BossPage* TA01BossAdditionItem::bossPage() {
    if (!m_BossPage) {
        if (auto* panel = UIManager::FindPanel<TimedActivity01Panel>())
            m_BossPage = panel->GetGameObject()->GetComponentInChildren<TA01BossPage>(true);
        if (!m_BossPage) m_BossPage = GetGameObject()->GetComponentInParent<TA01BossPage>();
    }
    return m_BossPage.Get();
}

void TA01BossAdditionItem::Init(AttributeType additionType) {
    m_AdditionType = additionType;
    if (m_TitleLabel) m_TitleLabel->SetText(Tr(EnumName(additionType)));
    std::vector<std::shared_ptr<TA01BossAdditionConfig>> levels;
    for (const auto& row : TA01BossPage::additionConfigs())
        if (row->additionType == additionType) levels.push_back(row);
    // 0 stands for no stored level; the check further down never marks a cell for it.
    int selected = 0;
    if (GameData::current) {
        const auto& dict = GameData::current->TA01Data.bossAdditionDict;
        if (auto it = dict.find(additionType); it != dict.end()) selected = it->second;
    }
    // Drops the subscriptions of an earlier Init, which would otherwise handle each change twice.
    m_Listeners.clear();
    engine::ToggleGroup* levelGroup = GetGameObject()->GetComponent<engine::ToggleGroup>();
    for (std::size_t j = 0; j < m_ToggleItems.size(); ++j) {
        TA01BossAdditionToggleItem* cell = m_ToggleItems[j].Get();
        if (!cell) continue;
        // With two levels in the table and three cells, the third cell gets null and goes inert.
        cell->SetConfig(j < levels.size() ? levels[j] : nullptr);
        // A cell without a level stays out of the row's group, so it can switch no level off.
        if (cell->toggle()) cell->toggle()->SetGroup(j < levels.size() ? levelGroup : nullptr);
        // Set silently, since showing the stored choice must not write it back. A stored value
        // that matches no level leaves the whole row off.
        if (j < levels.size() && cell->toggle())
            cell->toggle()->SetIsOnWithoutNotify(selected != 0 && levels[j]->additionValue == selected);
        m_Listeners.push_back(cell->onStatusChanged.AddListener(
            [this](TA01BossAdditionToggleItem* c, bool on) { OnToggleItemStatusChanged(c, on); }));
    }
}

void TA01BossAdditionItem::OnToggleItemStatusChanged(TA01BossAdditionToggleItem* cell, bool isSelected) {
    if (!cell || !cell->config() || !GameData::current) return;
    // The record of the player now, not the one the row was set up with.
    auto& dict = GameData::current->TA01Data.bossAdditionDict;
    // The map holds one value per attribute. Off erases by type, whatever value is stored, so a
    // change of level relies on the old cell's off arriving before the new cell's on.
    if (isSelected) dict[cell->config()->additionType] = cell->config()->additionValue;
    else dict.erase(cell->config()->additionType);
    // Without a page the choice is still stored; only the shown points stay as they were.
    if (TA01BossPage* page = bossPage()) page->RefreshExpectPoint();
}

// ---- the page's statics

const std::vector<std::shared_ptr<TA01BossDifficultyConfig>>& TA01BossPage::difficultyConfigs() {
    return ConfigLoader::Shared<TA01BossDifficultyConfig>();
}

const std::vector<std::shared_ptr<TA01BossAdditionConfig>>& TA01BossPage::additionConfigs() {
    return ConfigLoader::Shared<TA01BossAdditionConfig>();
}

// Sums the points of the matching table rows. A difficulty worth 100 with two additions worth 20
// and 30 gives 150; an empty map gives the difficulty's points alone.
int TA01BossPage::ExpectPoint(TA01BossDifficulty difficulty, const std::map<AttributeType, int>& additions) {
    int total = 0;
    if (auto row = FirstRow(difficultyConfigs(), [difficulty](const auto& r) { return r.difficulty == difficulty; }))
        total += row->point;
    for (const auto& [type, value] : additions) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        const AttributeType t = type;
        const int v = value;
        if (auto row = FirstRow(additionConfigs(), [t, v](const auto& r) { return r.additionType == t && r.additionValue == v; }))
            total += row->point;
    }
    return total;
}

// Creates new CharacterData at each call, so nothing done to the former boss members carries over.
// An id without a config empties its slot.
void TA01BossPage::FillBossTeam() {
    for (const auto& [slot, id] : TA01_BOSS_SLOTS) {
        auto config = CharacterFactory::FindCharacterConfig(id);
        bossTeam[slot] = config ? std::make_shared<CharacterData>(config) : nullptr;
    }
}

// Leaves the team empty until FillBossTeam runs again. The rewards are not touched; their count is
// rewritten at the next start.
void TA01BossPage::Reset() {
    bossTeam = {};
    attributeOverrideData = MemberLevelOverride(200);
}

// ---- set-up

void TA01BossPage::BuildContent() {
    engine::GameObject* root = GetGameObject();
    // The challenge button is created last, so finding it means the content is already built and
    // must not be added twice.
    if (root->FindChild(CHALLENGE)) return;
    TA01Place(MakeLabel(TIME_LABEL, root, "")->GetGameObject(), {-500, 260});
    engine::GameObject* difficulties = engine::GameObject::CreateUI(DIFFICULTIES, root);
    TA01Place(difficulties, {-400, 180});
    difficulties->AddComponent<engine::ToggleGroup>();
    // The index in the loop becomes the difficulty's enum value in OnInit, so the creation order
    // matters. The cells stand at x 0, 200, 400 and 600.
    for (int i = 0; i < 4; ++i) {
        engine::Toggle* toggle = MakeToggle("DifficultyToggleItem" + std::to_string(i), difficulties, "");
        TA01Place(toggle->GetGameObject(), {200.0f * static_cast<float>(i), 0});
        MakeLabel(TA01BossDifficultyToggleItem::DIFFICULTY, toggle->GetGameObject(), "");
        MakeLabel(TA01BossDifficultyToggleItem::POINT, toggle->GetGameObject(), "");
        toggle->GetGameObject()->AddComponent<TA01BossDifficultyToggleItem>();
    }
    engine::GameObject* additions = engine::GameObject::CreateUI(ADDITIONS, root);
    TA01Place(additions, {-400, 80});
    // One row per attribute, 60 units apart, from y 0 down to -240; OnInit casts the row's
    // position to AttributeType.
    for (int t = 0; t < ADDITION_TYPE_COUNT; ++t) {
        engine::GameObject* row = engine::GameObject::CreateUI("AdditionItem" + std::to_string(t), additions);
        TA01Place(row, {0, -60.0f * static_cast<float>(t)});
        MakeLabel(TA01BossAdditionItem::TITLE, row, "");
        // One level of an attribute at most, or none.
        auto* levels = row->AddComponent<engine::ToggleGroup>();
        levels->SetAllowSwitchOff(true);
        for (int j = 0; j < TA01BossAdditionItem::TOGGLE_COUNT; ++j) {
            engine::Toggle* toggle = MakeToggle("AdditionToggleItem" + std::to_string(j), row, "");
            toggle->SetGroup(levels);
            // The first 200 units are left to the row's title, so the levels stand at x 200, 400
            // and 600.
            TA01Place(toggle->GetGameObject(), {200.0f + 200.0f * static_cast<float>(j), 0});
            MakeLabel(TA01BossAdditionToggleItem::VALUE, toggle->GetGameObject(), "");
            MakeLabel(TA01BossAdditionToggleItem::POINT, toggle->GetGameObject(), "");
            toggle->GetGameObject()->AddComponent<TA01BossAdditionToggleItem>();
        }
        // Added last, since its Awake collects the title and the cells from the children.
        row->AddComponent<TA01BossAdditionItem>();
    }
    TA01Place(MakeLabel(EXPECT_POINT, root, "0")->GetGameObject(), {300, -260});
    TA01Place(MakeButton(CHALLENGE, root, Tr("开始挑战"))->GetGameObject(), {500, -260});
}

void TA01BossPage::OnInit() {
    BuildContent();
    FillBossTeam();
    engine::GameObject* root = GetGameObject();
    m_TimeLabel = TA01Label(root, TIME_LABEL);
    m_ExpectPointCountLabel = TA01Label(root, EXPECT_POINT);
    m_ChallengeButton = root->FindChild(CHALLENGE)->GetComponent<engine::Button>();
    m_ChallengeButtonLabel = m_ChallengeButton->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    engine::GameObject* difficulties = root->FindChild(DIFFICULTIES);
    m_DifficultyToggleGroup = difficulties->GetComponent<engine::ToggleGroup>();

    // Without game data the page starts on the 简单 difficulty.
    const TA01BossDifficulty current =
        GameData::current ? GameData::current->TA01Data.bossDifficulty : TA01BossDifficulty::简单;
    int value = 0;
    for (TA01BossDifficultyToggleItem* cell : difficulties->GetComponentsInChildren<TA01BossDifficultyToggleItem>(true)) {
        const auto difficulty = static_cast<TA01BossDifficulty>(value++);
        // A difficulty without a table row gives the cell a null config; such a cell is never
        // preselected and its taps change nothing.
        cell->SetConfig(FirstRow(difficultyConfigs(), [difficulty](const auto& r) { return r.difficulty == difficulty; }));
        m_DifficultyItems.emplace_back(cell);
    }
    for (const auto& cell : m_DifficultyItems) {
        if (engine::Toggle* t = cell->toggle()) {
            t->SetGroup(m_DifficultyToggleGroup.Get());
            if (cell->config() && cell->config()->difficulty == current) t->SetIsOn(true);
        }
    }
    // Bound after the start-up selection, which is no choice.
    for (const auto& cell : m_DifficultyItems)
        m_Listeners.push_back(cell->onSelected.AddListener([this](TA01BossDifficultyToggleItem* c) {
            OnDifficultyToggleItemSelected(c);
        }));
    // A click handler cannot await, so the task is left to run on its own.
    m_Listeners.push_back(m_ChallengeButton->onClick.AddListener([this] { Challenge().Forget(); }));

    int type = 0;
    for (TA01BossAdditionItem* row : root->FindChild(ADDITIONS)->GetComponentsInChildren<TA01BossAdditionItem>(true)) {
        // The first row takes AttributeType 0, the next 1, and so on. Init also restores the row's
        // stored level.
        row->Init(static_cast<AttributeType>(type++));
        m_AdditionItems.emplace_back(row);
    }
    const DateTimeDuration& duration = TimedActivity01Entry::duration();
    // A run from 5 March to 19 March reads "3月5日-3月19日".
    if (m_TimeLabel)
        m_TimeLabel->SetText(engine::text::Format("{0}月{1}日-{2}月{3}日", duration.startTime.Month(),
                                                  duration.startTime.Day(), duration.endTime.Month(),
                                                  duration.endTime.Day()));
    // The start-up selection raised no refresh, so the points of the stored choices are worked out
    // here.
    RefreshExpectPoint();
}

void TA01BossPage::OnRefresh() {
    // Missing game data counts as not completed, which keeps the button usable.
    const bool completed = GameData::current && GameData::current->TA01Data.bossChallengeCompleted;
    if (m_ChallengeButton) m_ChallengeButton->SetInteractable(!completed);
    if (m_ChallengeButtonLabel) m_ChallengeButtonLabel->SetText(Tr(completed ? "今日已挑战" : "开始挑战"));
}

// ---- choices and points

void TA01BossPage::OnDifficultyToggleItemSelected(TA01BossDifficultyToggleItem* cell) {
    if (!cell || !cell->config() || !GameData::current) return;
    GameData::current->TA01Data.bossDifficulty = cell->config()->difficulty;
    RefreshExpectPoint();
}

// The total is kept as well as shown, because OnChallengeStarted uses it as the reward count.
void TA01BossPage::RefreshExpectPoint() {
    m_ExpectTotalPoint = GameData::current ? ExpectPoint(GameData::current->TA01Data.bossDifficulty,
                                                         GameData::current->TA01Data.bossAdditionDict)
                                           : 0;
    if (m_ExpectPointCountLabel) m_ExpectPointCountLabel->SetText(std::to_string(m_ExpectTotalPoint));
}

// ---- the challenge

engine::Task<void> TA01BossPage::Challenge() {
    if (!TimedActivity01Entry::isInProgress()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    // Checked again at the tap, since the button's state dates from the last OnRefresh and the
    // record may have changed since.
    if (GameData::current && GameData::current->TA01Data.bossChallengeCompleted) {
        HintMessagePanel::Error(TA01_COMPLETED);
        co_return;
    }
    // The page may be gone by the time the team panel has opened or the player confirms, so both
    // places test this reference before using the page.
    engine::Ref<TA01BossPage> self(this);
    auto show = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* team = co_await show;
    if (!team || !self) co_return;
    UIPanelBaseWithExtra* panel = parentPanel();
    engine::Transform* parent = panel ? panel->GetGameObject()->GetTransform()->Parent() : nullptr;
    team->ConfigBattleExecuter(BattleFieldType::仿生暴走, parent, nullptr)->OnConfirm([self] {
        if (self) self->OnChallengeStarted();
    });
}

void TA01BossPage::OnChallengeStarted() {
    // An expected total of 150 makes the reward count 150. Set before the game data check, so it
    // happens even when no call is sent.
    if (!rewards.empty()) rewards[0].count = m_ExpectTotalPoint;
    if (!GameData::current) return;
    TA01StartChallengeParam param;
    param.bossDifficulty = GameData::current->TA01Data.bossDifficulty;
    param.bossAdditionDict = GameData::current->TA01Data.bossAdditionDict;
    auto start = TcbUtil::CallFunctionAsync<std::string>("activity", param, true, true);
    // Nothing here waits for the reply or reads it.
    start.Forget();
}

}  // namespace game

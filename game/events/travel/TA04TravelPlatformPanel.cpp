/*
 * Runs the TA04 travel platform: it derives the current level from the event's start, fills the
 * map, reward and friend views and starts the battle. Level, config lists and red dot checks are
 * static and work without an open panel, while progress is read from the player data, which may
 * not be loaded. The three views form one strip that slides as a whole. A battle goes through the
 * team panel to a confirm step, which draws an enemy line-up if none is stored and sends it with
 * the level to the backend. The line-up then stays in the player data until the daily action drops
 * it.
 */
#include "game/events/travel/TA04TravelPlatformPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/BattleStage.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/minigames/TA04TravelCollectPanel.hpp"
#include "game/events/missions/TA04MissionItem.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA04TravelFriendCell.hpp"
#include "game/events/travel/TA04TravelLevelPoint.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The statics here outlive every panel, so Reset is registered as the hook that brings them back
// to their starting values.
const engine::ResetHook s_TA04PlatformReset{"TA04TravelPlatformPanel", &TA04TravelPlatformPanel::Reset};

// The battle's stage beside the platform (on a stage of scale 1 a walk of a few hundred pixels at 9
// units a second took half a minute).
constexpr const char* TA04_BATTLE_STAGE = "TA04BattleStage";

std::vector<std::shared_ptr<TA04MissionConfig>> s_DailyConfigs, s_AchievementConfigs;
std::vector<std::shared_ptr<TA04TravelBattleSpawnConfig>> s_BattleSpawnConfigs;
// Separate flags, because an empty list can be a valid result. Testing for empty would repeat the
// work on every call.
bool s_DailyBuilt = false, s_AchievementBuilt = false, s_SpawnLoaded = false;

struct TA04StartChallengeRequest {
    std::string command = "ta04";
    std::string operation = "startChallenge";
    // Zero-based, as UpdateLevelIndex returns it.
    int level = 0;
    CharacterTeam battleEnemies{};
};
BOOST_DESCRIBE_STRUCT(TA04StartChallengeRequest, (), (command, operation, level, battleEnemies))

struct TA04FetchFriendListRequest {
    std::string command = "ta04";
    std::string operation = "fetchFriendList";
    std::vector<std::string> friendIds;
};
BOOST_DESCRIBE_STRUCT(TA04FetchFriendListRequest, (), (command, operation, friendIds))

RedDot* TA04ButtonDot(engine::Button* button) {
    engine::GameObject* dot = button ? button->GetGameObject()->FindChild("RedDot") : nullptr;
    return dot ? dot->GetComponent<RedDot>() : nullptr;
}

// Null while no player data is loaded. The pointer leads into GameData::current, so fetch it anew
// instead of keeping it across a wait.
TA04Data* TA04Current() { return GameData::current ? &GameData::current->TA04Data : nullptr; }

// Without player data a level counts as not cleared.
bool TA04LevelCleared(int level) {
    const TA04Data* data = TA04Current();
    return data && std::find(data->clearedBattleLevels.begin(), data->clearedBattleLevels.end(), level) !=
                       data->clearedBattleLevels.end();
}

int TA04Progress(const TA04MissionConfig& config) {
    const TA04Data* data = TA04Current();
    if (!data) return 0;
    // isDaily is part of the key, so a daily and a lasting mission of the same type are counted
    // separately. The -1 has to match the one used for the reward id and for the cell's Init.
    const auto it = data->progressDict.find(TA04MissionConfig::CalculateKey(config.type, -1, config.isDaily));
    return it == data->progressDict.end() ? 0 : it->second;
}

bool TA04Received(const TA04MissionConfig& config) {
    const TA04Data* data = TA04Current();
    const int id = config.CalculateID(-1);
    return data && std::find(data->rewardReceivedIds.begin(), data->rewardReceivedIds.end(), id) !=
                       data->rewardReceivedIds.end();
}

// A mission cell narrowed to the reward view, which is as wide as the map view it slides past.
void TA04FitMissionCell(TA04MissionItem* cell) {
    engine::GameObject* go = cell->GetGameObject();
    // The spawner places cells 120 apart, so a height of 110 leaves a gap of 10 between them.
    go->GetRectTransform()->SetSizeDelta({680, 110});
    const std::pair<const char*, engine::Vector2> places[] = {{EventMissionItem::TITLE_LABEL, {-170, 25}},
                                                              {EventMissionItem::PROGRESS_BAR, {-170, -25}},
                                                              {EventMissionItem::REWARD_COUNT_LABEL, {90, 0}},
                                                              {EventMissionItem::GET_BUTTON, {250, 0}}};
    for (const auto& [name, at] : places)
        if (engine::GameObject* part = go->FindChild(name)) part->GetRectTransform()->SetAnchoredPosition(at);
    if (engine::GameObject* bar = go->FindChild(EventMissionItem::PROGRESS_BAR)) {
        bar->GetRectTransform()->SetSizeDelta({300, 20});
        if (engine::GameObject* label = bar->FindChild(EventMissionItem::PROGRESS_LABEL))
            label->GetRectTransform()->SetAnchoredPosition({190, 0});
    }
    if (engine::GameObject* button = go->FindChild(EventMissionItem::GET_BUTTON))
        button->GetRectTransform()->SetSizeDelta({160, 80});
}

}  // namespace

// Returns the statics to their starting values and creates the override data that carries the
// enemy level. A new object is made instead of changing the old one, so a holder of the former
// pointer is not affected.
void TA04TravelPlatformPanel::Reset() {
    auto data = std::make_shared<AttributeOverrideData>();
    data->memberLevel = ENEMY_LEVEL;
    attributeOverrideData = std::move(data);
    currentLevelIndex = 0;
    s_DailyConfigs.clear();
    s_AchievementConfigs.clear();
    s_BattleSpawnConfigs.clear();
    // The flags have to fall together with the lists; a flag left set would keep its list empty
    // for good.
    s_DailyBuilt = s_AchievementBuilt = s_SpawnLoaded = false;
}

// Gives the zero-based level for a moment of the event; a level lasts two days. After 5.9 days the
// half is 2.95 and the index 2, and at 6 days it becomes 3, as long as LEVEL_COUNT reaches that
// far.
int TA04TravelPlatformPanel::CalculateLevelIndex(const engine::text::DateTime& now, const engine::text::DateTime& start) {
    const double days = (now - start).TotalDays();
    const auto index = static_cast<long long>(days * 0.5);  // toward zero
    // Three days before the start gives -1.5, cut to -1 and raised to 0; after the last level the
    // index stays on that level. Clamping happens in long long, before the value is narrowed to
    // int.
    return static_cast<int>(std::clamp<long long>(index, 0, LEVEL_COUNT - 1));
}

// Callers use the returned value instead of reading currentLevelIndex, so a panel left open past a
// level change still works with the present level.
int TA04TravelPlatformPanel::UpdateLevelIndex() {
    currentLevelIndex = CalculateLevelIndex(EventTime::Now(), TA04Entry::duration().startTime);
    return currentLevelIndex;
}

const std::vector<std::shared_ptr<TA04MissionConfig>>& TA04TravelPlatformPanel::dailyConfigs() {
    if (!s_DailyBuilt) {
        for (const auto& config : TA04MissionPage::missionConfigs())
            if (config && config->isDaily) s_DailyConfigs.push_back(config);
        s_DailyBuilt = true;
    }
    return s_DailyConfigs;
}

// Only the best score and best combo missions are taken from the lasting ones. Others appear
// neither in the reward view nor in its red dot.
const std::vector<std::shared_ptr<TA04MissionConfig>>& TA04TravelPlatformPanel::achievementConfigs() {
    if (!s_AchievementBuilt) {
        for (const auto& config : TA04MissionPage::missionConfigs())
            if (config && !config->isDaily &&
                (config->type == TA04MissionType::最高积分 || config->type == TA04MissionType::最高连击))
                s_AchievementConfigs.push_back(config);
        s_AchievementBuilt = true;
    }
    return s_AchievementConfigs;
}

const std::vector<std::shared_ptr<TA04TravelBattleSpawnConfig>>& TA04TravelPlatformPanel::battleSpawnConfigs() {
    if (!s_SpawnLoaded) {
        if (auto rows = ConfigLoader::Load<TA04TravelBattleSpawnConfig>()) s_BattleSpawnConfigs = std::move(*rows);
        // Set after a failed load too, so the table is not tried again until Reset. Callers must
        // be ready for an empty list.
        s_SpawnLoaded = true;
    }
    return s_BattleSpawnConfigs;
}

// True between reaching the goal and collecting the reward: with a goal of 3, progress 2 gives
// false, 3 gives true, and a received reward gives false again.
bool TA04TravelPlatformPanel::CheckMissionRedDot(const TA04MissionConfig& config) {
    return TA04Progress(config) >= config.progress && !TA04Received(config);
}

bool TA04TravelPlatformPanel::CheckRewardRedDot() {
    for (const auto* list : {&dailyConfigs(), &achievementConfigs()})
        for (const auto& config : *list)
            if (config && CheckMissionRedDot(*config)) return true;
    return false;
}

bool TA04TravelPlatformPanel::CheckRedDot() {
    // The first operand always runs, so each call also updates currentLevelIndex. The later checks
    // run only while the earlier ones found nothing.
    return !TA04LevelCleared(UpdateLevelIndex()) || CheckRewardRedDot() || CheckFriendRedDot();
}

bool TA04TravelPlatformPanel::CheckEnemyEmpty(const CharacterTeam& datas) {
    return std::all_of(datas.begin(), datas.end(), [](const auto& slot) { return slot == nullptr; });
}

// A stored team whose slots are all empty counts as no line-up. The result is also false without
// player data, so false alone does not prove that a line-up exists.
bool TA04TravelPlatformPanel::NeedsLineUp() {
    const TA04Data* data = TA04Current();
    return data && (!data->battleEnemies || CheckEnemyEmpty(*data->battleEnemies));
}

std::shared_ptr<CharacterData> TA04TravelPlatformPanel::GetEnemy(int id) {
    std::shared_ptr<CharacterConfig> config = CharacterFactory::FindCharacterConfig(id);
    if (!config) {
        engine::Log::Error("TA04 travel line-up: no character config " + std::to_string(id) + ", the slot stays empty");
        return nullptr;
    }
    auto enemy = std::make_shared<CharacterData>(config);
    enemy->level = ENEMY_LEVEL;
    enemy->rarity = ENEMY_RARITY;
    return enemy;
}

// Draws one random row of the table and stores it as the player's enemy team. False means nothing
// was stored, either for lack of player data or because the table is empty.
bool TA04TravelPlatformPanel::SpawnEnemys() {
    TA04Data* data = TA04Current();
    const auto& rows = battleSpawnConfigs();
    if (!data) return false;
    if (rows.empty()) {
        engine::Log::Error("TA04 travel line-up: the line-up table is empty");
        return false;
    }
    // Both bounds are inclusive, hence size minus one. The empty test above must come first,
    // because zero minus one would wrap to the largest size_t.
    std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
    const auto& row = rows[pick(s_Random)];
    CharacterTeam team{};
    for (int k = 0; k < static_cast<int>(team.size()) && k < 6; ++k) {
        // Id 0 marks an empty slot, and positions are kept: ids 101, 0, 102 fill slots 0 and 2 and
        // leave slot 1 null. An id without a character config also leaves its slot null.
        const int id = row ? (*row)[k] : 0;
        team[static_cast<std::size_t>(k)] = id != 0 ? GetEnemy(id) : nullptr;
    }
    // Kept in the player data, so another attempt meets the same enemies until DailyRefresh clears
    // them.
    data->battleEnemies = team;
    return true;
}

void TA04TravelPlatformPanel::DailyRefresh() {
    // Only drops the line-up; the next confirmed battle draws a new one through NeedsLineUp.
    if (TA04Data* data = TA04Current()) data->battleEnemies.reset();
}

// ---- instance

void TA04TravelPlatformPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* root = GetGameObject();
    m_PointCountLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(root, POINT_COUNT_LABEL);
    for (auto [path, slot] : {std::pair{MAP_RECT, &m_MapRect}, std::pair{REWARD_RECT, &m_RewardRect}, std::pair{FRIEND_RECT, &m_FriendRect}})
        if (engine::GameObject* go = root->Find(path)) *slot = go->GetRectTransform();
    m_BattleButton = SceneObjectExtensions::FindComponent<engine::Button>(root, BATTLE_BUTTON);
    m_CollectButton = SceneObjectExtensions::FindComponent<engine::Button>(root, COLLECT_BUTTON);
    m_RewardButton = SceneObjectExtensions::FindComponent<engine::Button>(root, REWARD_BUTTON);
    m_FriendButton = SceneObjectExtensions::FindComponent<engine::Button>(root, FRIEND_BUTTON);
    m_RewardBackButton = SceneObjectExtensions::FindComponent<engine::Button>(root, REWARD_BACK_BUTTON);
    m_FriendBackButton = SceneObjectExtensions::FindComponent<engine::Button>(root, FRIEND_BACK_BUTTON);
    // Any of the dots may be null when its button or child is absent, so each use tests it first.
    m_BattleRedDot = TA04ButtonDot(m_BattleButton.Get());
    m_RewardRedDot = TA04ButtonDot(m_RewardButton.Get());
    m_FriendRedDot = TA04ButtonDot(m_FriendButton.Get());
    m_DailySpawner = root->Find(DAILY_ROOT);
    m_AchievementSpawner = root->Find(ACHIEVEMENT_ROOT);
    m_FriendScrollView = SceneObjectExtensions::FindComponent<TA04TravelFriendScrollView>(root, FRIEND_SCROLL_VIEW);
    m_AttrAdditionLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(root, ATTR_ADDITION_LABEL);

    // Skips a button that was not found. The subscriptions are made once here and kept through
    // hiding, unlike the listeners of OnShow.
    auto bind = [this](engine::Button* button, std::function<void()> action) {
        if (button) m_Clicks.push_back(button->onClick.AddListener(std::move(action)));
    };
    bind(m_BattleButton.Get(), [this] { Battle().Forget(); });
    bind(m_CollectButton.Get(), [this] { Collect(); });
    bind(m_RewardButton.Get(), [this] { ShowReward(); });
    bind(m_FriendButton.Get(), [this] { ShowFriend(); });
    bind(m_RewardBackButton.Get(), [this] { ShowMap(); });
    bind(m_FriendBackButton.Get(), [this] { ShowMap(); });

    // The position in this list is the level number, so it must be collected before any SetState
    // call, which reorders the siblings. Collecting it again later would assign states to the
    // wrong points.
    if (engine::GameObject* points = root->Find(LEVEL_POINT_ROOT))
        m_LevelPoints = points->GetComponentsInChildren<TA04TravelLevelPoint>(true);

    auto spawn = [](engine::GameObject* parent, const std::vector<std::shared_ptr<TA04MissionConfig>>& configs,
                    std::vector<engine::Ref<TA04MissionItem>>& items) {
        if (!parent) return;
        float y = 0;
        for (const auto& config : configs) {
            if (!config) continue;
            TA04MissionItem* cell = BuildEventMissionItem<TA04MissionItem>(parent);
            TA04FitMissionCell(cell);
            cell->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, y});
            // Cells go downwards at y 0, -120, -240. A null config is skipped earlier and leaves
            // no gap.
            y -= 120;
            cell->Init(config, -1);
            items.emplace_back(cell);
        }
    };
    spawn(m_DailySpawner.Get(), dailyConfigs(), m_DailyItems);
    spawn(m_AchievementSpawner.Get(), achievementConfigs(), m_AchievementItems);

    // The callback captures nothing and changes only player data, so it does not depend on the
    // panel being visible.
    m_DailyAction = TimeManager::AddTimeAction({engine::text::TimeSpan(0, 0, 0), [] { DailyRefresh(); }});
}

void TA04TravelPlatformPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    m_ItemDataChangedListener = DataBridge::itemDataNotifier.Subscribe([this](const auto&) {
        if (m_PointCountLabel) m_PointCountLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(DIMENSION_CRISTAL)));
    });
    // A mission can change through the mission page or through a single item, so both events are
    // followed. The subscriptions are renewed at each showing and dropped in OnHide.
    m_PageMissionListener = TA04MissionPage::OnMissionStatusChanged.AddListener([this](TA04MissionType t) { MissionStatusChanged(t); });
    m_ItemMissionListener = TA04MissionItem::OnMissionStatusChanged.AddListener([this](TA04MissionType t) { MissionStatusChanged(t); });
    // Every showing begins at the map, placed without a slide, whichever view was open when the
    // panel was hidden.
    SlideTo(0, VIEW_OFFSET, -VIEW_OFFSET, false);
    for (auto* rect : {m_MapRect.Get(), m_RewardRect.Get(), m_FriendRect.Get()})
        if (rect) rect->GetGameObject()->SetActive(true);
}

void TA04TravelPlatformPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    // Ends the listeners of OnShow, so changes no longer redraw a hidden panel.
    m_ItemDataChangedListener.Dispose();
    m_PageMissionListener = {};
    m_ItemMissionListener = {};
}

void TA04TravelPlatformPanel::OnRefresh() {
    RefreshMapRect();
    RefreshRewardRect();
    // The other two views draw from local data at once. This one waits for the backend and runs on
    // by itself.
    RefreshFriendRect().Forget();
}

// Moves the three views to the given x positions, by tween or at once, and leaves y alone. The
// arguments come as map, friend, reward, which is not the order of the views in the strip.
void TA04TravelPlatformPanel::SlideTo(float map, float friendX, float reward, bool tween) {
    for (const auto& target : {std::pair{m_MapRect.Get(), map}, std::pair{m_FriendRect.Get(), friendX}, std::pair{m_RewardRect.Get(), reward}}) {
        engine::RectTransform* rect = target.first;
        const float x = target.second;
        if (!rect) continue;
        // An earlier slide must end first, or two tweens would pull the same rect to different
        // places. A tap in mid-slide then continues from the x reached so far.
        engine::Tweens::Kill(rect);
        if (!tween) {
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
            continue;
        }
        // Setting the rect as the target is what lets the Kill above find this tween on the next
        // call.
        engine::Tweens::To([rect] { return rect->AnchoredPosition().x; },
                           [rect](float v) { rect->SetAnchoredPosition({v, rect->AnchoredPosition().y}); }, x, SLIDE_SECONDS)
            .SetTarget(rect);
    }
}

void TA04TravelPlatformPanel::ShowMap() { SlideTo(0, VIEW_OFFSET, -VIEW_OFFSET, true); }
// Shifts the whole strip by one VIEW_OFFSET from the map position: reward goes from -1 to 0
// offsets, map from 0 to 1, friends from 1 to 2. ShowFriend does the mirror image, so the
// distances between views stay the same.
void TA04TravelPlatformPanel::ShowReward() { SlideTo(VIEW_OFFSET, 2 * VIEW_OFFSET, 0, true); }
void TA04TravelPlatformPanel::ShowFriend() { SlideTo(-VIEW_OFFSET, 0, -2 * VIEW_OFFSET, true); }

void TA04TravelPlatformPanel::RefreshMapRect() {
    const int index = UpdateLevelIndex();
    for (std::size_t i = 0; i < m_LevelPoints.size(); ++i) {
        const int level = static_cast<int>(i);
        // With index 2, points 0 and 1 are Unlocked, 2 is Current and the rest are Locked. This
        // follows the date alone, so a level that was never beaten also shows as Unlocked once its
        // days are over.
        m_LevelPoints[i]->SetState(level < index    ? TA04TravelLevelPoint::State::Unlocked
                                   : level == index ? TA04TravelLevelPoint::State::Current
                                                    : TA04TravelLevelPoint::State::Locked);
    }
    const bool cleared = TA04LevelCleared(index);
    if (m_BattleRedDot) m_BattleRedDot->SetIsShow(!cleared);
    // Battle and collect exclude each other: clearing the current level swaps the buttons, and the
    // next level brings the battle button back.
    if (m_BattleButton) m_BattleButton->GetGameObject()->SetActive(!cleared);
    if (m_CollectButton) m_CollectButton->GetGameObject()->SetActive(cleared);
    if (m_RewardRedDot) m_RewardRedDot->SetIsShow(CheckRewardRedDot());
    if (m_FriendRedDot) m_FriendRedDot->SetIsShow(CheckFriendRedDot());
}

void TA04TravelPlatformPanel::RefreshRewardRect() {
    for (const auto* items : {&m_DailyItems, &m_AchievementItems})
        for (const engine::Ref<TA04MissionItem>& item : *items)
            if (TA04MissionItem* cell = item.Get()) cell->Refresh();
}

// Shows the player's own support percent at once, then asks the backend for the friends' rows. A
// failed call shows its message and leaves the list as it was.
engine::Task<void> TA04TravelPlatformPanel::RefreshFriendRect() {
    const TA04Data* own = TA04Current();
    if (m_AttrAdditionLabel)
        m_AttrAdditionLabel->SetText(StringExtensions::TranslateFormat(
            "今日助力属性提高", TA04TravelFriendCell::SupportPercent(own ? own->receivedSupportIds.size() : 0)));
    TA04FetchFriendListRequest request;
    if (GameData::current) request.friendIds = GameData::current->friendData.friendIds;
    // Held as a local because the panel may be gone after the wait; from there on no member is
    // touched.
    engine::Ref<TA04TravelFriendScrollView> list = m_FriendScrollView;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<TA04TravelFriendCellData>>>("activity", request, false, false);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // A list still alive takes the answer, also when the panel was hidden meanwhile.
    if (list) list->UpdateDatas(&reply.data);
}

// The type is ignored, since any mission change can affect the cells and the red dots. The friend
// view is left out, which avoids a backend call per change.
void TA04TravelPlatformPanel::MissionStatusChanged(TA04MissionType) {
    RefreshMapRect();
    RefreshRewardRect();
}

engine::Transform* TA04TravelPlatformPanel::BattleStage(engine::Transform* layer) {
    return BattleStageIn(layer, TA04_BATTLE_STAGE);
}

// Opens the team panel for the current level and leaves the start itself to OnBattleConfirm. A
// cleared level is refused first, because the button may still be visible from an earlier refresh.
engine::Task<void> TA04TravelPlatformPanel::Battle() {
    const int level = UpdateLevelIndex();
    if (TA04LevelCleared(level)) {
        HintMessagePanel::Show(StringExtensions::Translate("已通关，请勿重复挑战"), HintLevel::Error);
        co_return;
    }
    // Refuses before the player picks a team that could not fight anyone. With a line-up already
    // stored the table is not needed, so an empty one does no harm.
    if (NeedsLineUp() && battleSpawnConfigs().empty()) {
        engine::Log::Error("TA04 travel battle refused: no line-up to draw, the line-up table is empty");
        co_return;
    }
    engine::Ref<TA04TravelPlatformPanel> self(this);
    auto show = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* panel = co_await show;
    // Must come before GetGameObject below, as this panel may have been destroyed while the team
    // panel was loading.
    if (!panel || !self) co_return;
    engine::Transform* parent = BattleStage(GetGameObject()->GetTransform()->Parent());
    // The callback runs at some later time, so it holds the guarded reference and not a bare this.
    panel->ConfigBattleExecuter(BattleFieldType::异元入侵, parent, nullptr)->OnConfirm([self] {
        if (self) self->OnBattleConfirm();
    });
}

void TA04TravelPlatformPanel::OnBattleConfirm() {
    // Tested again because the daily action may have cleared the line-up while the team panel was
    // open. If drawing fails, no request is sent.
    if (NeedsLineUp() && !SpawnEnemys()) return;
    const TA04Data* data = TA04Current();
    if (!data) return;
    TA04StartChallengeRequest request;
    // Worked out again for the same reason: the level may have changed since Battle opened the
    // team panel.
    request.level = UpdateLevelIndex();
    request.battleEnemies = data->battleEnemies.value_or(CharacterTeam{});
    TcbUtil::CallFunctionAsync<std::string>("activity", request, true, true).Forget();
}

void TA04TravelPlatformPanel::Collect() { ShowSubPanel<TA04TravelCollectPanel>(); }

}  // namespace game

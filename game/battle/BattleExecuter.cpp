/*
 * Keeps one live executer per battle field, builds it from the content asset, and runs its
 * visibility, speed and screen effects. A request first looks in the registry, then joins a
 * creation already under way, and only then starts a new one. Showing and hiding set the visible
 * flag first, because layers, sounds and the panel switch all read it, and then move the screen by
 * a slide or behind the loading panel. A speed change sets the time scale that divides battle
 * waits and is passed to the tweens of shakes and fades. The registry, the pending creations and
 * the speed engine timer are static and shared by all executers.
 */
#include "game/battle/BattleExecuter.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Entries can outlive their objects, so lookups and registrations call RemoveDead before they use
// the list.
std::vector<engine::Ref<BattleExecuter>> s_BattleExecuters;
// Creations under way, so that a second request for a field waits for the first.
std::map<BattleFieldType, engine::Task<BattleExecuter*>> s_Creations;
// Handle of the shared one-second tick; the tick disposes it itself when the stored time runs out.
engine::Disposable s_SpeedEngineTimerAction;

const engine::ResetHook s_BattleExecuterReset{"BattleExecuter", &BattleExecuter::Reset};

constexpr float SLIDE_SECONDS = 0.5f;
constexpr float DARKEN_SECONDS = 0.25f;

// The stored values, or their defaults before the player's state is loaded.
int StoredBattleSpeed() { return GameData::current ? GameData::current->battleSpeed : 1; }
// The stored time, not the reactive speedEngineRemainTime, decides whether the engine counts and
// when its timer stops.
int StoredSpeedEngineTime() { return GameData::current ? GameData::current->speedEngineRemainTime : 0; }

// Objects pending destruction go too, so a lookup cannot hand out an executer that is about to
// vanish.
void RemoveDead() {
    std::erase_if(s_BattleExecuters, [](const engine::Ref<BattleExecuter>& e) { return !e || e->IsPendingDestroy(); });
}
}  // namespace

// The engine counts as one more speed step: speed 1 without it gives 0 + 1.2 = 1.2, speed 2 with
// it gives 2 + 1.2 = 3.2.
float BattleTimeScale(int speed, bool speedEngineCounts) {
    int steps = speed - 1 + (speedEngineCounts ? 1 : 0);
    return static_cast<float>(steps) + 1.2f;
}

// Needs a non-zero scale, which BattleTimeScale gives for speeds from 1 up. 1000 ms at 1.2 is
// 833.33 and becomes 833.
int BattleDelayMilliseconds(int millisecond, float timeScale) {
    return static_cast<int>(static_cast<float>(millisecond) / timeScale);
}

// Drops the registry's references without destroying the executers behind them.
void BattleExecuter::Reset() {
    s_BattleExecuters.clear();
    s_Creations.clear();
    s_SpeedEngineTimerAction.Dispose();
    s_IsSpeedEngineTimerRun = false;
    s_NextSeed = 1;
    speedEngineRemainTime.SetValue(0);
    isSpeedEngineOn = false;
    monsterKilledCount = 0;
    OnNewMainLevelPassed.RemoveAllListeners();
}

// ---- registry ----

engine::Task<BattleExecuter*> BattleExecuter::GetOrCreateBattleExecuterAsync(
    BattleFieldType battleFieldType, engine::Transform* parent, engine::RectTransform* matchRectTransform) {
    // An executer that already exists is returned as it stands; the parent and the rectangle count
    // only for a creation.
    if (BattleExecuter* found = FindBattleExecuter(battleFieldType)) co_return found;
    auto pending = s_Creations.find(battleFieldType);
    if (pending == s_Creations.end()) {
        engine::Task<BattleExecuter*> creation = CreateAsync(battleFieldType, parent, matchRectTransform);
        // A creation that ended without suspending has already erased its map key. Storing it now
        // would leave an entry that nobody removes, and later requests would get that old result.
        if (creation.IsDone()) co_return co_await creation;
        pending = s_Creations.emplace(battleFieldType, creation).first;
    }
    // Works on a copy of the task, because the creation erases its map entry when it ends and the
    // iterator would then dangle.
    engine::Task<BattleExecuter*> creation = pending->second;
    co_return co_await creation;
}

// The transforms arrive as Refs, not raw pointers, because either may be destroyed while the asset
// loads; each is checked for null at its use.
engine::Task<BattleExecuter*> BattleExecuter::CreateAsync(BattleFieldType battleFieldType,
                                                          engine::Ref<engine::Transform> parent,
                                                          engine::Ref<engine::RectTransform> matchRectTransform) {
    UIBlocker::Active({}, 0, 1);
    // The destructor runs on return and on every throw below, so the blocker is lowered and the
    // field can be requested again after a failure.
    struct Done {
        BattleFieldType field;
        ~Done() {
            s_Creations.erase(field);
            UIBlocker::Deactive();
        }
    } done{battleFieldType};
    auto instantiate = engine::Content::InstantiateAsync(ASSET_NAME, parent ? parent->GetGameObject() : nullptr);
    auto result = co_await instantiate;
    if (!result.Succeeded() || !result.value)
        throw std::runtime_error("BattleExecuter: cannot instantiate the asset: " + result.error);
    engine::GameObject* go = result.value.Get();
    auto* executer = go->GetComponent<BattleExecuter>();
    if (!executer) {
        // The instance exists but cannot be used, so it is given back before the throw; no one
        // else holds it.
        engine::Content::ReleaseInstance(go);
        throw std::runtime_error("BattleExecuter: the asset has no executer");
    }
    go->SetName("BattleExecuter-" + EnumName(battleFieldType));
    executer->battleFieldType = battleFieldType;
    executer->MatchRect(matchRectTransform.Get());
    // The screen reads the field, so it starts only now.
    if (executer->m_BattleUI) executer->m_BattleUI->Init();
    // Without map templates the map built into the asset stays.
    engine::Ref<BattleExecuter> alive(executer);
    auto maps = engine::Content::LoadAssetsAsync(BATTLE_MAP_LABEL);
    auto loaded = co_await maps;
    if (loaded.Succeeded()) {
        // A destroyed executer can no longer release the templates in OnDestroy, so they are
        // released here before the creation fails.
        if (!alive) {
            for (const auto& prefab : loaded.value) engine::Content::Release(prefab);
            throw std::runtime_error("BattleExecuter: destroyed while its maps loaded");
        }
        // From here the executer owns the templates and OnDestroy releases them. Awake set the
        // chapter before they were loaded, so the map is chosen again now.
        executer->m_BattleMapPrefabs = loaded.value;
        executer->LoadBattleMap(executer->currentChapter.Value());
    }
    // Registered only once complete, so FindBattleExecuter never returns a half-built executer;
    // until then requests wait on the pending creation.
    RemoveDead();
    s_BattleExecuters.emplace_back(executer);
    co_return executer;
}

BattleExecuter* BattleExecuter::FindBattleExecuter(BattleFieldType battleFieldType) {
    RemoveDead();
    for (auto& e : s_BattleExecuters)
        if (e->battleFieldType == battleFieldType) return e.Get();
    return nullptr;
}

// Leaves the registry first, so no lookup finds it during teardown. Destroy is the fallback for an
// object the content system does not release as its instance.
void BattleExecuter::ReleaseBattleExecuter(BattleExecuter* executer) {
    if (!executer) return;
    std::erase_if(s_BattleExecuters, [executer](const engine::Ref<BattleExecuter>& e) { return e == executer; });
    if (!engine::Content::ReleaseInstance(executer->GetGameObject()))
        engine::Object::Destroy(executer->GetGameObject());
}

// ---- creation and teardown ----

void BattleExecuter::Awake() {
    engine::GameObject* go = GetGameObject();
    // A missing child gives null instead of an error, which is why the code below and the services
    // test these references before use.
    auto rect = [go](const char* path) -> engine::RectTransform* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetRectTransform() : nullptr;
    };
    m_MapRoot = rect("MapRoot");
    m_BlueTeamRoot = rect("BlueTeamRoot");
    m_RedTeamRoot = rect("RedTeamRoot");
    m_RewardDropContainer = rect("RewardDropContainer");
    m_EffectContainer = rect("EffectContainer");
    if (engine::GameObject* black = go->Find("BlackScreen"))
        m_BlackScreen = black->GetOrAddComponent<engine::CanvasGroup>();
    m_BattleUI = go->GetComponentInChildren<BattleUI>(true);
    if (engine::GameObject* display = go->Find("BattleUI/TeamAdditionDisplay"))
        m_TeamAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    if (engine::GameObject* display = go->Find("BattleUI/EnemyAdditionDisplay"))
        m_EnemyAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    // Child order is slot order. A root with fewer than six children leaves the remaining slots
    // null.
    for (int i = 0; i < 6; ++i) {
        if (m_BlueTeamRoot && i < m_BlueTeamRoot->GetGameObject()->ChildCount())
            m_BluePositions[i] = m_BlueTeamRoot->GetGameObject()->GetChild(i)->GetTransform();
        if (m_RedTeamRoot && i < m_RedTeamRoot->GetGameObject()->ChildCount())
            m_RedPositions[i] = m_RedTeamRoot->GetGameObject()->GetChild(i)->GetTransform();
    }
    // The seed is read but not advanced here, so it must be set before the executer awakes to have
    // an effect on it.
    m_Simulation = std::make_unique<engine::SimulationContext>(s_NextSeed);
    m_Simulation->FollowFrameLoop();
    battleSpeed.Subscribe([this](const int& speed) { ChangeBattleSpeed(speed); }).AddTo(m_Subscriptions);
    if (m_RedTeamRoot) {
        m_RedTeamOriginalPosition = m_RedTeamRoot->AnchoredPosition();
        // The spawn point lies 500 units to the right of the red team's place: an x of 200 gives
        // 700.
        m_RedTeamSpawnPosition = m_RedTeamOriginalPosition + engine::Vector2{500, 0};
    }
    // The chapter is set and the built-in map found before the subscription below, so
    // LoadBattleMap has both whenever it is called.
    currentChapter.SetValue(GameData::current ? GameData::current->currentChapter : 1);
    m_CurrentBattleMap = m_MapRoot ? m_MapRoot->GetGameObject()->GetComponentInChildren<BattleMap>(true) : nullptr;
    currentChapter.Subscribe([this](const int& chapter) { LoadBattleMap(chapter); }).AddTo(m_Subscriptions);
    if (m_BlackScreen) m_BlackScreen->SetAlpha(0);
    // The resting place that ShowAsync moves to; MatchRect replaces it when the rectangle changes.
    m_OriginAnchoredPos = rectTransform()->AnchoredPosition();
    if (m_MapRoot) m_InitMapAnchoredPos = m_MapRoot->AnchoredPosition();
}

void BattleExecuter::OnDestroy() {
    // Whatever the battle changed of the process-wide time and sound goes back, also mid-battle.
    engine::Time::SetTimeScale(1);
    SetVisible(false);
    // The subscribed callbacks capture this, so they must end before the object does.
    m_Subscriptions.Dispose();
    for (const auto& prefab : m_BattleMapPrefabs) engine::Content::Release(prefab);
    m_BattleMapPrefabs.clear();
    // Covers an executer destroyed by other means than ReleaseBattleExecuter, such as along with
    // its parent.
    std::erase_if(s_BattleExecuters, [this](const engine::Ref<BattleExecuter>& e) { return !e || e == this; });
}

engine::RectTransform* BattleExecuter::rectTransform() {
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetRectTransform();
    return m_RectTransform.Get();
}

// Copies the target's anchors and offsets; a null target changes nothing. Returns this for
// chaining.
BattleExecuter* BattleExecuter::MatchRect(engine::RectTransform* target) {
    if (!target) return this;
    engine::RectTransform* own = rectTransform();
    own->SetAnchorMin(target->AnchorMin());
    own->SetAnchorMax(target->AnchorMax());
    own->SetOffsetMin(target->OffsetMin());
    own->SetOffsetMax(target->OffsetMax());
    // Without this a later show would move the executer back to its place before the match.
    m_OriginAnchoredPos = own->AnchoredPosition();
    return this;
}

// ---- visibility ----

void BattleExecuter::ApplyLayer(engine::GameObject* go) const {
    int layer = CurrentLayer();
    // Objects already on the right layer are skipped, which spares the change on repeated calls.
    if (go && go->Layer() != layer) SceneObjectExtensions::ChangeLayer(go, layer, true);
}

void BattleExecuter::SetVisible(bool value) {
    // Must come first: ApplyLayer picks the layer from this flag.
    m_Visible = value;
    if (m_BattleUI && m_BattleUI->canvasGroup()) m_BattleUI->canvasGroup()->SetBlocksRaycasts(value);
    if (m_RewardDropContainer) ApplyLayer(m_RewardDropContainer->GetGameObject());
    // Runs backwards because erasing shifts the later entries: removing index 2 of 5 moves only 3
    // and 4, which are already done. This is also where destroyed and inactive effects leave the
    // list.
    for (int i = static_cast<int>(m_ActiveEffects.size()) - 1; i >= 0; --i) {
        engine::Transform* effect = m_ActiveEffects[i].Get();
        if (!effect || !effect->GetGameObject()->ActiveSelf()) {
            m_ActiveEffects.erase(m_ActiveEffects.begin() + i);
            continue;
        }
        ApplyLayer(effect->GetGameObject());
    }
    if (value) {
        // Hiding has set the pitch back to 1, so the stored speed is applied again on each show.
        RefreshBattleSpeed();
        engine::Audio::PlayPlaylist(BATTLE_PLAYLIST);
        if (m_BattleUI) m_BattleUI->RefreshSpeedEngineStatus();
    } else {
        engine::Audio::PlayPlaylist(MAIN_PLAYLIST);
        // Only the sound returns to normal; timeScale stays, so a hidden battle keeps its pace.
        RoutePitch(1);
    }
}

// These fields slide over the screen; the others move behind the loading panel.
bool BattleExecuter::Slides(BattleFieldType field) {
    return field == BattleFieldType::主战场 || field == BattleFieldType::雪狐行动 || field == BattleFieldType::精英悬赏;
}

engine::Task<void> BattleExecuter::SlideAsync(engine::Vector2 to) {
    engine::RectTransform* rect = rectTransform();
    UIBlocker::Active({}, 0, 1);
    // Ends an earlier slide, so that two tweens do not pull at the same position.
    engine::Tweens::Kill(rect);
    co_await engine::Tweens::AnchorPos(rect, to, SLIDE_SECONDS).AwaitCompletionAsync();
    UIBlocker::Deactive();
}

engine::Task<void> BattleExecuter::MoveBehindLoadingAsync(engine::Vector2 to) {
    LoadingPanel* loading = co_await UIManager::ShowAsync<LoadingPanel>(true);
    if (loading) co_await loading->FadeInAsync();
    // Reads the visible flag for the direction, so callers must call SetVisible first. Without a
    // loading panel the switch still happens, just without the fades.
    SwitchPanelsForFade(m_Visible);
    rectTransform()->SetAnchoredPosition(to);
    if (loading) co_await loading->FadeOutAsync();
}

// Several fields can share one panel. The result is also null when the field's panel is not found,
// so callers must check it.
UIPanelBase* BattleExecuter::FeaturePanel(BattleFieldType field) {
    switch (field) {
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训:
            return UIManager::FindPanel<EdgeZonePanel>();
        case BattleFieldType::联合训练:
            return UIManager::FindPanel<ArenaPanel>();
        case BattleFieldType::时空风暴:
            return UIManager::FindPanel<SpaceTimeStormPanel>();
        case BattleFieldType::战线推进:
            return UIManager::FindPanel(PanelName<RegimentPanel>());
        case BattleFieldType::仿生暴走:
            return UIManager::FindPanel<TimedActivity01Panel>();
        case BattleFieldType::仲夏之火:
            return UIManager::FindPanel<TimedActivity02Panel>();
        case BattleFieldType::异元入侵:
            return UIManager::FindPanel(PanelName<TA04TravelPlatformPanel>());
        default:
            return nullptr;
    }
}

void BattleExecuter::SwitchPanelsForFade(bool showing) const {
    ChatPanel* chat = UIManager::FindPanel<ChatPanel>();
    if (showing) {
        UIManager::Hide<MainViewPanel>();
        if (chat) chat->AdjustOffset(0, 220);
    } else {
        UIManager::Show<MainViewPanel>();
        if (chat) chat->AdjustOffset(100, 165);
    }
    UIPanelBase* feature = FeaturePanel(battleFieldType);
    if (!feature) return;
    feature->GetGameObject()->SetActive(!showing);
    // The zone list is refreshed only on the way back, after its panel has been made active again.
    if (auto* edgeZone = dynamic_cast<EdgeZonePanel*>(feature); edgeZone && !showing) edgeZone->RefreshZoneList();
}

void BattleExecuter::SwitchPanelsForSlide(bool showing) const {
    ChatPanel* chat = UIManager::FindPanel<ChatPanel>();
    // Other sliding fields only move the chat strip on show and change nothing on hide.
    if (battleFieldType != BattleFieldType::雪狐行动) {
        if (showing && chat) chat->AdjustOffset(100, 165);
        return;
    }
    if (auto* driving = UIManager::FindPanel<DrivingGamePanel>()) {
        driving->SetGraphicRaycasterEnabled(!showing);
        BattlePoint* point = DrivingGameManager::battlePointComponent.Get();
        // On return the team panel is hidden unless an active battle point still exists.
        if (!showing && driving->specialEventBattleTeamPanel && !(point && point->IsActiveAndEnabled()))
            driving->specialEventBattleTeamPanel->Hide();
    }
    if (chat) chat->AdjustOffset(0, showing ? 220 : 32);
}

void BattleExecuter::SetBattleEntranceWindowActive(bool active) {
    BattleEntrancePanel* entrance = nullptr;
    if (UIManager::IsPanelShow<BattleEntrancePanel>(entrance)) entrance->SetWindowActive(active);
}

engine::Task<void> BattleExecuter::ShowAsync() {
    SetVisible(true);
    GetGameObject()->SetActive(true);
    if (Slides(battleFieldType)) {
        engine::Tweens::Kill(rectTransform());
        // Starts from the off-screen place wherever an earlier slide stopped, so the full way is
        // shown, from y 1500 to the origin.
        rectTransform()->SetAnchoredPosition(m_TargetAnchoredPos);
        co_await SlideAsync(m_OriginAnchoredPos);
        // Runs after the slide, when the battle already covers what is switched.
        SwitchPanelsForSlide(true);
    } else {
        co_await MoveBehindLoadingAsync(m_OriginAnchoredPos);
    }
    SetBattleEntranceWindowActive(false);
}

engine::Task<void> BattleExecuter::HideAsync() {
    SetBattleEntranceWindowActive(true);
    // Comes before the move, since the fade branch brings the main view back only if the flag is
    // already false.
    SetVisible(false);
    if (Slides(battleFieldType)) {
        co_await SlideAsync(m_TargetAnchoredPos);
        SwitchPanelsForSlide(false);
    } else {
        co_await MoveBehindLoadingAsync(m_TargetAnchoredPos);
    }
    // Last, because the object has to stay active for its slide out to be seen.
    GetGameObject()->SetActive(false);
}

// ---- speed ----

void BattleExecuter::RefreshBattleSpeed() { ChangeBattleSpeed(StoredBattleSpeed()); }

void BattleExecuter::ChangeBattleSpeed(int speed) {
    try {
        // The extra step needs both the switch and at least one whole stored second.
        bool engineCounts = StoredSpeedEngineTime() >= 1 && isSpeedEngineOn;
        timeScale = BattleTimeScale(speed, engineCounts);
        // The pitch follows the plain speed without the engine step: speed 1 with the engine runs
        // at scale 2.2 but keeps pitch 1.
        RoutePitch(speed);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BattleExecuter::ChangeBattleSpeed: ") + e.what());
    }
}

void BattleExecuter::RoutePitch(int speed) {
    if (speed == 1) {
        m_PitchRouted = false;
        engine::Audio::SetMixerFloat("Pitch", 1);
        engine::Audio::SetMixerFloat("PitchShift", 1);
        return;
    }
    m_PitchRouted = true;
    // Speed 2 gives pitch 1.2 and shift 1 / 1.2, about 0.83. The two multiply to 1, so sounds run
    // faster while the shift offsets the change in tone.
    float pitch = 1 + 0.1f * static_cast<float>(speed);
    engine::Audio::SetMixerFloat("Pitch", pitch);
    engine::Audio::SetMixerFloat("PitchShift", 1 / pitch);
}

void BattleExecuter::StartSpeedEngineTimer() {
    // One timer serves all executers; a second start would take the time off twice per second.
    if (s_IsSpeedEngineTimerRun) return;
    s_IsSpeedEngineTimerRun = true;
    // The callback uses only static state and captures no executer, so it may outlive whichever
    // battle started it.
    s_SpeedEngineTimerAction = engine::Timer::Every(engine::TimeKind::Realtime, 1, [](std::int64_t) {
        // While the engine is off the tick goes on but uses up no time. Both counters drop
        // together to keep the display value in step with the stored one.
        if (isSpeedEngineOn) {
            speedEngineRemainTime.SetValue(speedEngineRemainTime.Value() - 1);
            if (GameData::current) GameData::current->speedEngineRemainTime -= 1;
        }
        // With 2 seconds stored and the engine on, the first tick leaves 1 and the second leaves 0
        // and stops. Without game data the stored time reads 0, so the first tick stops the timer.
        // Clearing the flag allows a new start.
        if (StoredSpeedEngineTime() < 1) {
            s_IsSpeedEngineTimerRun = false;
            s_SpeedEngineTimerAction.Dispose();
        }
    });
}

// ---- services ----

engine::Task<void> BattleExecuter::Delay(int millisecond) {
    // The scale is read once at the start; a speed change during the wait affects only later
    // waits.
    int wait = BattleDelayMilliseconds(millisecond, timeScale);
    co_await m_Simulation->DelayAsync(static_cast<double>(wait) / 1000.0);
}

engine::Transform* BattleExecuter::SpawnEffect(const std::string& name, engine::Vector3 position,
                                               std::optional<engine::Quaternion> rotation, float autoDespawnDelay) {
    // Callers must expect null, both for an empty name and for a failed spawn.
    if (name.empty()) return nullptr;
    engine::Transform* effect =
        EffectFactory::Spawn(name, position, rotation, autoDespawnDelay, m_EffectContainer.Get());
    if (!effect) return nullptr;
    // An effect spawned while the battle is hidden goes straight to the invisible layer.
    ApplyLayer(effect->GetGameObject());
    // The same transform may come back from a later spawn; it is listed once so that SetVisible
    // handles it once.
    if (std::none_of(m_ActiveEffects.begin(), m_ActiveEffects.end(), [effect](auto& r) { return r == effect; }))
        m_ActiveEffects.emplace_back(effect);
    return effect;
}

void BattleExecuter::ShakeScreen(float duration, float strength, int vibrato, float randomness, bool ignoreTimeScale) {
    if (!m_MapRoot) return;
    // Stops a running shake and restores the start position, otherwise overlapping shakes could
    // leave the map displaced.
    engine::Tweens::Kill(m_MapRoot.Get());
    m_MapRoot->SetAnchoredPosition(m_InitMapAnchoredPos);
    engine::ShakeOptions options{vibrato, randomness, false, true};
    auto shake = engine::Tweens::ShakeAnchorPos(m_MapRoot.Get(), duration, strength, options);
    shake.SetTimeScale(timeScale);
    // Changes only the clock to unscaled time; the battle's own factor set above still applies.
    if (ignoreTimeScale) shake.SetClock(engine::TimeKind::Unscaled);
}

void BattleExecuter::DarkenBackground() {
    // At scale 1.2 the 0.25 s fade takes about 0.21 s. The scale is taken when the fade starts.
    if (m_BlackScreen) engine::Tweens::Fade(m_BlackScreen.Get(), 1, DARKEN_SECONDS).SetTimeScale(timeScale);
}

void BattleExecuter::RestoreBackground() {
    if (m_BlackScreen) engine::Tweens::Fade(m_BlackScreen.Get(), 0, DARKEN_SECONDS).SetTimeScale(timeScale);
}

void BattleExecuter::PlaySound(const std::string& name, float volumePercentage, std::optional<float> pitch) {
    // A hidden battle goes on without one-shot sounds.
    if (!m_Visible) return;
    engine::Audio::PlayOneShot(name, volumePercentage, pitch.value_or(1));
}

void BattleExecuter::AddUnit(BattleUnit* unit) {
    // Null is ignored, but duplicates are not checked, so a unit must be added only once. Any
    // force other than Blue lands in the red team.
    if (!unit) return;
    (unit->unitForce() == UnitForce::Blue ? blueTeam : redTeam).push_back(unit);
    m_AllUnits.push_back(unit);
}

}  // namespace game

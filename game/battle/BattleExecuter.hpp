// The battle controller of one battle field: the registry of live executers, showing and hiding,
// the battle speed with the shared speed engine, and the time-scaled services the battle code calls.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/SimulationContext.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/MonsterWaveType.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/roster/TeamAdditionDict.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace engine {
class ContentAsset;
}  // namespace engine

namespace game {

class BattleMap;
class BattleUI;
class BattleRewardEntity;
class BattleUnit;
class TeamAdditionDisplay;
class UIPanelBase;
class UISubPanelBase;
struct AttributeOverrideData;
struct MonsterConfig;
struct BattleReward;
struct SkillExtraInfo;
enum class UnitForce : int;

// The first (x) and last (y) floor of a level.
struct FloorRange {
    int x = 0;
    int y = 0;
    bool operator==(const FloorRange&) const = default;
};

// Render layers of drops and effects: drawn while the battle is visible, never while hidden.
inline constexpr int UI_LAYER = 5;
inline constexpr int INVISIBLE_LAYER = 31;

// The battle time scale of a speed: (speed - 1 + engine) + 1.2, the integer part summed first.
float BattleTimeScale(int speed, bool speedEngineCounts);
// A battle wait of `millisecond` at `timeScale`, truncated to whole milliseconds of game time.
int BattleDelayMilliseconds(int millisecond, float timeScale);

class BattleExecuter : public engine::Component {
public:
    static constexpr const char* ASSET_NAME = "BattleExecuter";
    static constexpr const char* BATTLE_PLAYLIST = "Battle";
    static constexpr const char* MAIN_PLAYLIST = "Main";
    static constexpr const char* BATTLE_UNIT_PREFAB_NAME = "BattleUnit";
    static constexpr const char* BATTLE_REWARD_PREFAB_NAME = "BattleRewardEntity";
    static constexpr const char* BATTLE_MAP_LABEL = "BattleMap";
    static constexpr float DEFENSE_RATE = 1.8f;
    static constexpr float ATTACK_RATE = 0.6f;

    // Registry. Concurrent requests for one field share one creation; a failed creation lowers the
    // input blocker and fails every waiting request.
    static engine::Task<BattleExecuter*> GetOrCreateBattleExecuterAsync(BattleFieldType battleFieldType,
                                                                        engine::Transform* parent,
                                                                        engine::RectTransform* matchRectTransform);
    static BattleExecuter* FindBattleExecuter(BattleFieldType battleFieldType);
    static void ReleaseBattleExecuter(BattleExecuter* executer);

    BattleExecuter* MatchRect(engine::RectTransform* target);
    bool visible() const { return m_Visible; }
    void SetVisible(bool value);
    engine::Task<void> ShowAsync();
    engine::Task<void> HideAsync();

    void RefreshBattleSpeed();
    void ChangeBattleSpeed(int speed);
    // Waits `millisecond` / timeScale on the battle clock.
    engine::Task<void> Delay(int millisecond);
    engine::Transform* SpawnEffect(const std::string& name, engine::Vector3 position,
                                   std::optional<engine::Quaternion> rotation, float autoDespawnDelay);
    engine::Transform* SpawnEffect(const std::string& name, engine::Vector3 position, float autoDespawnDelay) {
        return SpawnEffect(name, position, std::nullopt, autoDespawnDelay);
    }
    void ShakeScreen(float duration, float strength, int vibrato, float randomness, bool ignoreTimeScale);
    void DarkenBackground();
    void RestoreBackground();
    void PlaySound(const std::string& name, float volumePercentage, std::optional<float> pitch = std::nullopt);

    // Speed engine, shared by every executer: a one-second real-time tick while it has time left.
    static void StartSpeedEngineTimer();
    static bool IsSpeedEngineTimerRunning() { return s_IsSpeedEngineTimerRun; }

    BattleUI* battleUI() const { return m_BattleUI.Get(); }
    engine::RectTransform* rectTransform();
    // The battle's own clock (game time) and seeded random source.
    engine::SimulationContext& Simulation() { return *m_Simulation; }
    // For helpers that take the game's RandomSource: seeded by one draw of the battle's random.
    RandomSource SplitRandom() { return RandomSource(static_cast<std::uint32_t>(m_Simulation->Random()())); }
    // Whether music and sounds run through the pitch mixer group (speeds above 1).
    bool IsPitchRouted() const { return m_PitchRouted; }
    int CurrentLayer() const { return m_Visible ? m_VisibleLayer : m_InvisibleLayer; }
    const std::vector<engine::Ref<engine::Transform>>& activeEffects() const { return m_ActiveEffects; }
    engine::Transform* bluePosition(int slot) const { return m_BluePositions[slot].Get(); }
    engine::Transform* redPosition(int slot) const { return m_RedPositions[slot].Get(); }
    // The slot anchor of a grid location: x 0 and 1 the blue back and front rows, 2 and 3 the red ones.
    engine::Transform* GetLocationTransform(int x, int y) const {
        return x > 1 ? m_RedPositions.at(3 * x + y - 6).Get() : m_BluePositions.at(3 * (1 - x) + y).Get();
    }
    engine::RectTransform* effectContainer() const { return m_EffectContainer.Get(); }
    engine::RectTransform* rewardDropContainer() const { return m_RewardDropContainer.Get(); }
    engine::CanvasGroup* blackScreen() const { return m_BlackScreen.Get(); }
    engine::RectTransform* mapRoot() const { return m_MapRoot.Get(); }

    // Damage calculation: no side effects on units, except that the indirect hit marks the record it
    // is given. A miss makes one random draw, a hit two; the reflected and indirect hits none. Without a
    // source of its own it draws from the source unit's battle.
    static DamageInfo CalculateDamage(const SkillExtraInfo& skillExtraInfo, BattleUnit* source, BattleUnit* target,
                                      DamageProperty damageEffect, RandomSource& rng);
    static DamageInfo CalculateDamage(const SkillExtraInfo& skillExtraInfo, BattleUnit* source, BattleUnit* target,
                                      DamageProperty damageEffect);
    // 1 with no defence, falling toward penetration / 100 as the defence grows.
    static float CalculateDefRate(std::uint64_t attack, std::uint64_t def, float penetration);
    static DamageInfo CalculateIndirectDamage(BattleUnit* source, BattleUnit* target, DamageInfo& damageInfo,
                                              int damagePercent);
    // `source` is the attacker of `damage`, who receives the reflection.
    static DamageInfo CalculateReflectionDamage(BattleUnit* source, const DamageInfo& damage, float damgePercent);

    // Wave rewards, once per wave (the flag is raised again when a wave starts).
    void DropWaveBattleRewards(bool commanderEnergyOnly);
    // The last wave's reward request with its drops; invalid before the first.
    const engine::Task<void>& waveRewardsTask() const { return m_WaveRewardsTask; }
    // One reward piece at a world position, kept until it is picked.
    void DropBattleReward(engine::Vector3 position, const BattleReward& reward);
    const std::vector<engine::Ref<BattleRewardEntity>>& battleRewardEntities() const { return m_BattleRewardEntities; }
    // A piece flies to the reward button (an energy ball to the energy bar) once, however often touched.
    void PickBattleRewardEntity(BattleRewardEntity* entity);
    // The reward panel lists the totals; every piece on the ground is picked.
    void PickAllRewards();
    // Energy after picking one ball: +2 with a chance of `surveyAddition` percent (`roll` 0 to 99
    // below it), else +1, never above the cap.
    static int PickedCommanderEnergy(int energy, float surveyAddition, int roll);

    // Battle end per mode: reports to the backend once and changes local data only on success. The
    // plain forms are fire and forget; the Async forms give the running task to callers that wait.
    void FinishJointTraining(bool isWin) { FinishJointTrainingAsync(isWin).Forget(); }
    void FinishSTSChallenge() { FinishSTSChallengeAsync().Forget(); }
    void FinishBattlelineChallenge(bool isWin) { FinishBattlelineChallengeAsync(isWin).Forget(); }
    void FinishTA01BossChallenge(bool isWin) { FinishTA01BossChallengeAsync(isWin).Forget(); }
    void FinishTA02BossChallenge(bool isWin) { FinishTA02BossChallengeAsync(isWin).Forget(); }
    void FinishTA04Challenge(bool isWin) { FinishTA04ChallengeAsync(isWin).Forget(); }
    void FinishEliteChallenge(bool isWin) { FinishEliteChallengeAsync(isWin).Forget(); }
    engine::Task<void> FinishJointTrainingAsync(bool isWin);
    engine::Task<void> FinishSTSChallengeAsync();
    engine::Task<void> FinishBattlelineChallengeAsync(bool isWin);
    engine::Task<void> FinishTA01BossChallengeAsync(bool isWin);
    engine::Task<void> FinishTA02BossChallengeAsync(bool isWin);
    engine::Task<void> FinishTA04ChallengeAsync(bool isWin);
    engine::Task<void> FinishEliteChallengeAsync(bool isWin);
    // Waits for the acting unit, stops the round loop, claims or saves what the field keeps, clears the
    // scene and hides. The quitting state and the input blocker end on every path.
    void Quit() { QuitAsync().Forget(); }
    engine::Task<void> QuitAsync();
    bool isQuitting() const { return m_IsQuitting; }
    // Stores the main-line progress of the game data on the backend; a failure is only logged.
    static void UploadLevelInfo() { UploadLevelInfoAsync().Forget(); }
    static engine::Task<void> UploadLevelInfoAsync();
    // Uploads sent and not yet answered: what asks about the stored top level waits for them.
    static int levelUploadsInFlight() { return s_LevelUploadsInFlight; }

    // Every wave's merged rewards until the player leaves the battle.
    std::vector<BattleReward> totalRewards;
    // The round loop: set while a unit acts, and the source that stops the loop.
    bool m_IsAnyUnitInAction = false;
    std::optional<engine::CancellationTokenSource> m_CancellationTokenSource;

    // Set-up numbering: a floor per wave, 200 per chapter and 10 per level.
    static FloorRange GetFloorRange(int chapter, int level);
    static int GetFloor(int chapter, int level, int wave) { return GetFloorRange(chapter, level).x + wave - 1; }
    static MonsterWaveType GetMonsterWaveType(int level, int wave);
    // The attribute context the set-up computes the field's members in; null for the player's own.
    static const AttributeOverrideData* FieldAttributeContext(BattleFieldType field);
    // Builds the blue side once per run and the red side of the current wave.
    engine::Task<void> InitBattle();
    // Shows the chapter's map template, entry (chapter - 1) mod count; the shown one stays.
    void LoadBattleMap(int chapter);
    BattleMap* currentBattleMap() const { return m_CurrentBattleMap.Get(); }
    // The map templates by chapter, loaded with the executer (content label BATTLE_MAP_LABEL).
    std::vector<std::shared_ptr<engine::ContentAsset>> m_BattleMapPrefabs;
    // Ends the storm bookkeeping of the red units (a set-up and Quit call it).
    void ClearSTSBossInjuredListeners() { m_STSBossInjuredSubscriptions.clear(); }
    const CharacterTeam& blueTeamDatas() const { return m_BlueTeamDatas; }
    const TeamAdditionDict& blueTeamAdditionDict() const { return m_BlueTeamAdditionDict; }
    const TeamAdditionDict& redTeamAdditionDict() const { return m_RedTeamAdditionDict; }
    TeamAdditionDisplay* teamAdditionDisplay() const { return m_TeamAdditionDisplay.Get(); }
    TeamAdditionDisplay* enemyAdditionDisplay() const { return m_EnemyAdditionDisplay.Get(); }
    // Puts a unit on its side's team and into allUnits.
    void AddUnit(BattleUnit* unit);
    // Start wave and floor of a main-battlefield level: bonuses and short levels skip first waves.
    void RefreshInitWave();
    // The wave's actual strength, written into the executer's own record on the fields that scale it.
    const MonsterSpawnConfig& GetActualMonsterSpawnConfig(const MonsterSpawnConfig& initConfig);
    void OnSTSBossInjured(const BattleUnit& sender, const DamageInfo& damageInfo);
    const std::vector<BattleUnit*>& GetEnemyTeam(UnitForce selfForce) const;
    // A living front-row enemy before any back-row one, else the nearest; ties keep the earlier slot.
    BattleUnit* FindNearestEnemy(const BattleUnit& self) const;
    // The stage label: "chapter-level" on the main field, the field's name (with the level in three
    // digits on the edge-zone fields) elsewhere.
    std::string GetLevelString() const;
    const std::array<std::uint64_t, 6>& stsBossDamages() const { return m_STSBossDamages; }

    // The round loop. Run starts it without waiting and refuses while a loop of this executer is still
    // active; a run that fails is logged and the battle is quit, so no executer stays in battle
    // without a loop.
    bool Run();
    engine::Task<void> RunAsync();
    bool IsRunning() const { return m_IsRunning; }
    void OnRoundStarted();
    void OnRoundEnded();
    void OnWaveStarted();
    bool isRoundEnded() const { return m_IsRoundEnded; }
    // Won levels go on to the next one by themselves once continuous battles are unlocked.
    bool canAutoContinue() const;

    // The seed of the next executer's random source (fixed in tests, so a seed replays a battle).
    static void SetNextSeed(std::uint64_t seed) { s_NextSeed = seed; }
    static void Reset();

    engine::ReactiveProperty<int> currentChapter{1};
    engine::ReactiveProperty<int> currentWave{1};
    engine::ReactiveProperty<int> roundCount{1};
    engine::ReactiveProperty<int> currentLevel{0};
    engine::ReactiveProperty<int> currentFloor{1};
    engine::ReactiveProperty<int> initWave{1};
    engine::ReactiveProperty<int> battleSpeed{1};
    engine::ReactiveProperty<int> commanderEnergy{GameDefine::MAX_COMMANDER_ENERGY};
    // Waves granted before the first one fought; the screen counts waves from after them.
    int extraInitWave = 0;
    // Rounds a battle may last; below 1 without a limit.
    int maxRound = 0;
    bool canRevive = true;
    BattleFieldType battleFieldType = BattleFieldType::主战场;
    float timeScale = 1.2f;
    bool isInBattle = false;
    bool hasEnemy = false;
    // The units of each side, dead ones included, in slot order.
    std::vector<BattleUnit*> blueTeam;
    std::vector<BattleUnit*> redTeam;
    // Both sides, dead ones included, in acting order once a set-up has sorted them.
    const std::vector<BattleUnit*>& allUnits() const { return m_AllUnits; }
    // As FindNearestEnemy(const BattleUnit&); null for no unit.
    BattleUnit* FindNearestEnemy(const BattleUnit* self) const { return self ? FindNearestEnemy(*self) : nullptr; }
    bool m_CanDropWaveBattleRewards = true;

    static inline engine::Event<> OnNewMainLevelPassed;
    static inline int monsterKilledCount = 0;
    static inline engine::ReactiveProperty<int> speedEngineRemainTime{0};
    static inline bool isSpeedEngineOn = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline int s_LevelUploadsInFlight = 0;
    static engine::Task<BattleExecuter*> CreateAsync(BattleFieldType battleFieldType,
                                                     engine::Ref<engine::Transform> parent,
                                                     engine::Ref<engine::RectTransform> matchRectTransform);
    static bool Slides(BattleFieldType field);
    engine::Task<void> SlideAsync(engine::Vector2 to);
    // The loading screen fades in, the executer moves, the loading screen fades out.
    engine::Task<void> MoveBehindLoadingAsync(engine::Vector2 to);
    void ApplyLayer(engine::GameObject* go) const;
    void RoutePitch(int speed);
    // What a sliding field covers: the chat strip and, for the snow-fox field, the driving game.
    void SwitchPanelsForSlide(bool showing) const;
    // What a fading field covers, switched behind the loading screen: the main view, the chat strip
    // and the panel of the field's feature.
    void SwitchPanelsForFade(bool showing) const;
    // The panel of the field's own feature, switched off while its battle is shown; null for none.
    static UIPanelBase* FeaturePanel(BattleFieldType field);
    static void SetBattleEntranceWindowActive(bool active);

    engine::Ref<engine::RectTransform> m_MapRoot;
    engine::Ref<engine::RectTransform> m_BlueTeamRoot, m_RedTeamRoot;
    engine::Ref<engine::RectTransform> m_RewardDropContainer;
    engine::Ref<engine::RectTransform> m_EffectContainer;
    engine::Vector2 m_InitMapAnchoredPos{};
    std::array<engine::Ref<engine::Transform>, 6> m_BluePositions, m_RedPositions;
    engine::Ref<engine::CanvasGroup> m_BlackScreen;
    engine::Vector2 m_RedTeamOriginalPosition{}, m_RedTeamSpawnPosition{};
    engine::Ref<BattleUI> m_BattleUI;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vector2 m_OriginAnchoredPos{};
    engine::Vector2 m_TargetAnchoredPos{0, 1500};
    int m_VisibleLayer = UI_LAYER;
    int m_InvisibleLayer = INVISIBLE_LAYER;
    bool m_Visible = false;
    bool m_PitchRouted = false;
    std::vector<engine::Ref<engine::Transform>> m_ActiveEffects;
    std::vector<engine::Ref<BattleRewardEntity>> m_BattleRewardEntities;
    std::vector<BattleReward> m_CurrentWaveRewards;
    engine::Task<void> m_WaveRewardsTask;
    bool m_IsQuitting = false;
    std::string m_GlowMaterial = "UIGlow";
    engine::Task<void> DropWaveBattleRewardsAsync(bool commanderEnergyOnly);
    // Pieces of one reward: by chapter for gold and training books, else one per unit; capped.
    std::uint64_t PieceCount(const BattleReward& reward);
    void DropPieces(const BattleReward& reward, std::uint64_t pieces);
    engine::Task<void> PickBattleRewardEntityAsync(engine::Ref<BattleRewardEntity> entity);
    engine::Task<void> QuitCoreAsync();
    void SaveSpecialEventState();
    void ClearBattleScene();
    std::unique_ptr<engine::SimulationContext> m_Simulation;
    engine::CompositeDisposable m_Subscriptions;
    bool m_IsRoundEnded = false;
    bool m_IsRunning = false;
    // Where the round loop goes after a turn, a defeat or a victory.
    enum class RunStep { End, NextTurn, BattleStart, NextWave };
    engine::Task<void> RunGuardedAsync();
    engine::Task<void> StartBattleAsync();
    engine::Task<RunStep> PlayRoundsAsync();
    engine::Task<void> PlayTurnAsync(BattleUnit* unit);
    void EndRound();
    engine::Task<RunStep> OnDefeatAsync(bool blueBeaten);
    engine::Task<RunStep> MainDefeatAsync();
    engine::Task<RunStep> OnVictoryAsync();
    engine::Task<RunStep> MainVictoryAsync();
    engine::Task<RunStep> EdgeZoneVictoryAsync();
    engine::Task<RunStep> EdgeZoneDefeatAsync();
    // False when the battle is being quit.
    engine::Task<bool> TransmigrateAsync();
    RunStep AdvanceMainWave(bool levelFinished, bool newChapter);
    engine::Task<void> WaveEntranceAsync();
    void ResetBlueTeam();
    void UploadBattleTeam() const;
    // A plain game-time pause of the loop, on the battle's clock but not divided by its time scale.
    engine::Task<void> PauseAsync(int millisecond);
    // Shows the panel and waits until it is hidden (or gone).
    engine::Task<void> ShowResultPanelAsync(UISubPanelBase* panel);
    engine::Task<void> WaitHiddenAsync(UISubPanelBase* panel);
    MonsterSpawnConfig m_MonsterSpawnConfig;
    std::array<std::uint64_t, 6> m_STSBossDamages{};
    std::vector<BattleUnit*> m_AllUnits;
    CharacterTeam m_BlueTeamDatas{};
    TeamAdditionDict m_BlueTeamAdditionDict, m_RedTeamAdditionDict;
    std::array<std::shared_ptr<MonsterConfig>, 6> m_MonsterConfigs{};
    std::vector<engine::Task<void>> m_InitTasks;
    engine::Ref<BattleMap> m_CurrentBattleMap;
    engine::Ref<TeamAdditionDisplay> m_TeamAdditionDisplay, m_EnemyAdditionDisplay;
    std::vector<engine::Subscription> m_STSBossInjuredSubscriptions;
    struct EnemySource;
    EnemySource FindEnemySource();
    BattleUnit* SpawnBattleUnit(engine::Transform* position);
    engine::Task<void> InitBlueTeam();
    void RemoveRedTeam();

    static inline bool s_IsSpeedEngineTimerRun = false;
    static inline std::uint64_t s_NextSeed = 1;
};

// The battle's draws replay with its seed; a unit outside a battle draws from the game's source.
RandomSource DrawSource(const BattleUnit& unit);

}  // namespace game

/*
 * Builds a repeatable battle world and drives fights in it. SetUp fixes clock, seed and game data,
 * then fills the effect and entity pools whose templates the other helpers spawn from. Tests get
 * an executer, put units on its position markers and either step turns themselves or let RunRounds
 * do it. Two kinds of figure exist: SkeletonStandIn, which runs on timers alone, and the skeleton
 * from FigureData, which GiveFigure attaches to a unit; both use the same event times.
 */
#include "tests/support/BattleSandbox.hpp"

#include <algorithm>

#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/BuffEffectTemplates.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "tests/support/UiBuilder.hpp"

namespace testsupport {

namespace {
// Tells the sandbox of each spawn of its effect, also when the pool hands the instance out again.
class SpawnRecorder : public engine::Component, public engine::SpawnListener {
public:
    // The pool template sets log and name only after adding the component, so a notification that
    // comes before that is not recorded.
    void OnSpawned() override {
        if (log) log->push_back(name);
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
};
}  // namespace

// Starting an animation cancels both timers of the previous one, so an interrupted animation
// raises neither its event nor its completion. The new one replaces it at once, even when the name
// is the same.
void SkeletonStandIn::Play(const std::string& animation, float timeScale) {
    m_Current = animation;
    m_EventTimer.Dispose();
    m_EndTimer.Dispose();
    // Zero and negative scales count as normal speed, which keeps the divisions below finite and
    // the delays positive.
    if (timeScale <= 0) timeScale = 1;
    const char* event = animation == "Attack" ? "OnAttack" : animation == "Shoot" ? "OnShoot" : nullptr;
    // For animations other than "Attack" this is the shoot time, but it goes unused when event is
    // null.
    float at = animation == "Attack" ? ATTACK_EVENT_TIME : SHOOT_EVENT_TIME;
    // The timers may fire after the figure is gone, so their callbacks hold this reference and
    // test it instead of using a bare this.
    engine::Ref<SkeletonStandIn> self(this);
    if (event)
        m_EventTimer = engine::Timer::Once(engine::TimeKind::Scaled, at / timeScale, [self, event] {
            if (self) self->onEvent.Invoke(event);
        });
    // The end timer runs for any animation name. "Attack" at time scale 2 raises its event after
    // 0.15 s and completes after 0.3 s.
    m_EndTimer = engine::Timer::Once(engine::TimeKind::Scaled, ANIMATION_SECONDS / timeScale, [self, animation] {
        if (!self) return;
        // Idle is set before listeners run, so a listener that calls Play from onComplete keeps
        // its new animation.
        self->m_Current = "Idle";
        self->onComplete.Invoke(animation);
    });
}

const std::vector<std::string>& BattleSandbox::EffectNames() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<std::string> names{"HitFX01",     "MuzzleFX01", "BulletFX01", "BulletHitFX01",
                                                "BuffFX",      "DebuffFX",   "CastFX01",   "ReviveFX",
                                                "StunFX",      "NightmareFX", "DeployFX",  "HealNovaFX",
                                                "HealFX01",
                                                // the dream and strangling-chain skills
                                                "PowerShotFX", "SwiftlyTwisteFX",
                                                // the precision shots, the fire lance and danger ahead
                                                "ChargeFX01", "AimLine", "AimPoint", "SparkFX", "SniperBulletFX",
                                                "HeavyShootFX01", "BulletFX02", "WeakExplosionFX", "HuntingFX",
                                                "EjectorFX", "RocketMuzzleFX", "IncendiaryMissileFX",
                                                "FireFieldFX", "FireExplosionFX", "TacticsHiddenFX",
                                                // the space-time shot
                                                "CommanderMarkFX", "RocketMissileFX", "RocketExplosionFX",
                                                // the bombing runs, rockets, shells, blasts and the parting gift
                                                "DeathGodExplosionFX", "BulletFX04", "NukeMissileFX", "NukeExplosionFX",
                                                "NukeMarkFX", "InternalChargeFX", "EnergyExplosionFX", "GrenadeMissileFX",
                                                // the heal and protection skills, spread and purge
                                                // shots and covert strikes
                                                "CastToFriendlyForceFX", "BloodFlowerFX", "EnergyNovaFX",
                                                "SparkleAreaFX", "PurifyExplosionFX", "SwordFlybyFX", "HiddenFX",
                                                "ElectricHackFX",
                                                // the finishing shots
                                                "TrailFX",
                                                // the command, support and blast skills
                                                "MarkFX", "AttackUpFX", "DefenseUpFX", "FlashBombFX",
                                                "FlashBombExplosionFX"};
    return names;
}

// The order matters: seed and game data come before any executer, and the shell's assets are
// loaded before the unit template that builds from them can be used.
void BattleSandbox::SetUp() {
    WorldTest::SetUp();
    SetWallClock(WALL_CLOCK);
    game::BattleExecuter::SetNextSeed(SEED);
    game::GameData::LoadCurrent(std::make_shared<game::GameData>());
    game::RegisterBattleExecuterContent();
    // Each playlist holds a single entry that bears the playlist's own name.
    for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
    canvas = MakeCanvas("BattleCanvas");

    engine::SpawnPool* effects = engine::SpawnPool::Create(game::EffectFactory::POOL_NAME);
    for (const std::string& name : EffectNames())
        effects->AddTemplate(name, [this, name](engine::GameObject* parent) {
            // This runs only when the template builds an instance, and counts it only under an
            // active parent. An instance handed out again does not pass here; its SpawnRecorder
            // logs it in effectSpawns instead.
            if (parent->ActiveInHierarchy()) spawnedEffects.push_back(name);
            engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
            go->AddComponent<game::BattleEffect>()->soundName = name + "Sound";
            // Only the aim line is drawn as a line, so it alone gets the renderer.
            if (name == "AimLine") go->AddComponent<engine::LineRenderer>();
            auto* recorder = go->AddComponent<SpawnRecorder>();
            // A raw pointer into the fixture: it is valid only as long as the fixture lives.
            recorder->log = &effectSpawns;
            recorder->name = name;
            return go;
        });
    // Buff effects are built by the game's own templates and get no SpawnRecorder, so look for
    // them in spawnedEffects, not in effectSpawns.
    for (const std::string& name : game::BuffEffectTemplates::Names())
        effects->AddTemplate(name, [this, name](engine::GameObject* parent) {
            if (parent->ActiveInHierarchy()) spawnedEffects.push_back(name);
            return game::BuffEffectTemplates::Build(name, parent);
        });
    game::BattleUnitShell::RegisterContent();
    // Pairs each address with the member of shellAssets that receives the loaded template.
    for (auto [address, asset] : {std::pair{game::BattleUnitShell::BUFF_ITEM_ADDRESS, &shellAssets.buffItem},
                                  std::pair{game::BattleUnitShell::ANGER_ITEM_ADDRESS, &shellAssets.angerItem},
                                  std::pair{game::BattleUnitShell::BULLET_ITEM_ADDRESS, &shellAssets.bulletItem}}) {
        auto load = engine::Content::LoadAssetAsync(address);
        // The load is waited for by stepping frames, for at most 1 second each.
        RunUntil([&] { return load->IsDone(); }, 1);
        *asset = load->Result().value;
    }
    engine::SpawnPool* entities = engine::SpawnPool::Create(game::EntityFactory::POOL_NAME);
    entities->AddTemplate(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, [this](engine::GameObject* parent) {
        game::BattleUnit* unit = game::BattleUnitShell::Build(parent, shellAssets);
        // PlaceTeams looks this component up on every unit it spawns, so the template has to add
        // it.
        unit->GetGameObject()->AddComponent<SkeletonStandIn>();
        return unit->GetGameObject();
    });
    entities->AddTemplate(game::BattleExecuter::BATTLE_REWARD_PREFAB_NAME, game::BattleRewardEntity::Build);
}

void AddBareBattleContent() {
    game::RegisterBattleExecuterContent();
    for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
    engine::SpawnPool* entities = engine::SpawnPool::Create(game::EntityFactory::POOL_NAME);
    entities->AddTemplate(game::BattleExecuter::BATTLE_REWARD_PREFAB_NAME, game::BattleRewardEntity::Build);
    entities->AddTemplate(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, parent);
        go->AddComponent<game::BattleUnit>();
        return go;
    });
}

void BattleSandbox::TearDown() {
    // The figure references are dropped before the world that holds the figures is torn down.
    blueTeam.clear();
    redTeam.clear();
    WorldTest::TearDown();
}

// Returns null when the task fails or is still running after 5 seconds of stepping, so callers
// must check the result.
game::BattleExecuter* BattleSandbox::Executer(game::BattleFieldType field) {
    auto task = game::BattleExecuter::GetOrCreateBattleExecuterAsync(field, canvas->GetTransform(), nullptr);
    RunUntil([&] { return task.IsDone(); }, 5);
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
}

// Both sides are filled slot by slot: with two slots the spawn order is blue 0, red 0, blue 1, red
// 1. On the first call a figure's index in its team vector equals its slot; a further call appends
// behind the earlier figures. The units are not bound to the executer, unlike those of SpawnUnit.
void BattleSandbox::PlaceTeams(game::BattleExecuter* executer, int slotsPerSide) {
    for (int slot = 0; slot < slotsPerSide; ++slot) {
        for (bool blue : {true, false}) {
            engine::Transform* marker = blue ? executer->bluePosition(slot) : executer->redPosition(slot);
            engine::Transform* unit = game::EntityFactory::Spawn(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, marker);
            auto* figure = unit->GetGameObject()->GetComponent<SkeletonStandIn>();
            (blue ? blueTeam : redTeam).emplace_back(figure);
        }
    }
}

game::BattleUnit* BattleSandbox::SpawnUnit(game::BattleExecuter* executer, game::UnitForce force, int slot) {
    engine::Transform* marker =
        force == game::UnitForce::Blue ? executer->bluePosition(slot) : executer->redPosition(slot);
    engine::Transform* shell = game::EntityFactory::Spawn(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, marker);
    auto* unit = shell->GetGameObject()->GetComponent<game::BattleUnit>();
    unit->battleExecuter = executer;
    unit->SetUnitForce(force);
    unit->SetIndex(slot);
    // Takes no arguments, so executer, side and index have to be set on the unit before this call.
    unit->CalculateLocation();
    unit->locationTransform = marker;
    return unit;
}

// Builds on SpawnUnit and adds what a turn needs. The configuration and career row are new objects
// for each unit, so changing them for one unit leaves the others alone. Without a member,
// characterData stays null.
game::BattleUnit* BattleSandbox::SpawnActingUnit(game::BattleExecuter* executer, game::UnitForce force, int slot,
                                                 game::Career baseCareer, game::SkillType skill, int configRarity,
                                                 std::shared_ptr<game::CharacterData> member) {
    game::BattleUnit* unit = SpawnUnit(executer, force, slot);
    unit->characterData = std::move(member);
    auto config = std::make_shared<game::MonsterConfig>();
    config->rarity = configRarity;
    config->skill = skill;
    unit->SetUnitConfig(config);
    unit->careerConfig = std::make_shared<game::CareerConfig>();
    unit->careerConfig->baseCareer = baseCareer;
    unit->maxHp = ACTING_UNIT_HP;
    unit->ChangeHp(ACTING_UNIT_HP, true);
    // The runner comes last, when configuration, career and hit points are already in place.
    unit->behaviourRunner()->Init(unit);
    return unit;
}

void BattleSandbox::RegisterMemberFigure() {
    engine::Content::Register(game::CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("CharacterAnimator", parent);
        go->AddComponent<game::CharacterAnimator>();
        // Member figures carry the shoot point only, so they count as shooters.
        AddSkeleton(go, false, true);
        return go;
    });
    engine::Content::RegisterData(game::CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
        engine::SkeletonAtlas atlas;
        // The single region has a name and zeros for its numbers, which gives the atlas an entry
        // without supplying a picture.
        atlas.AddRegion({"空", 0, 0, 0, 0});
        return atlas;
    });
}

std::shared_ptr<game::CharacterData> BattleSandbox::Member(int id, bool exclusiveGear) {
    auto member = std::make_shared<game::CharacterData>();
    member->id = id;
    member->rarity = exclusiveGear ? 11 : 5;
    if (exclusiveGear) {
        auto gear = std::make_shared<game::ExclusiveData>();
        // The gear names the same id as the member, which makes it this member's own exclusive
        // gear.
        gear->characterId = id;
        gear->additionValues = {30};
        gear->SetLevel(1);
        member->equipments[game::CharacterData::EXCLUSIVE_SLOT] = gear;
    }
    return member;
}

// True means that no turn failed, not that somebody won: running out of rounds also gives true, as
// does a maxRounds of 0. Either hook may be empty. After a failed or late turn the function
// returns at once, without calling afterTurn for it.
bool BattleSandbox::RunRounds(game::BattleExecuter* executer, int maxRounds, double turnSeconds,
                              const TurnHook& beforeTurn, const TurnHook& afterTurn) {
    // Sorted once for the whole battle. Changes to the units do not reorder it, and units that
    // join later get no turn here.
    const std::vector<game::BattleUnit*> order = ActingOrder(executer);
    for (int round = 0; round < maxRounds && !OneSideBeaten(executer); ++round) {
        for (std::size_t actor = 0; actor < order.size(); ++actor) {
            game::BattleUnit* unit = order[actor];
            // Dead units are skipped but keep their place, so with the second of three units dead
            // the hooks see actors 0 and 2. Once a side has fallen, the rest of the round is
            // skipped too.
            if (unit->isDead() || OneSideBeaten(executer)) continue;
            if (beforeTurn) beforeTurn(actor, unit);
            auto turn = unit->ExecuteAction();
            // Steps of 0.02 s let the turn's timers and animations advance. A turn that ends in
            // time but was cancelled or threw also counts as failed.
            if (!RunUntil([&] { return turn.IsDone(); }, turnSeconds, 0.02f) || !turn.IsCompletedSuccessfully())
                return false;
            if (afterTurn) afterTurn(actor, unit);
        }
    }
    return true;
}

// Counts exact matches of the whole label: with "-5", "-5" and "-50" on show, asking for "-5"
// gives 2.
int BattleSandbox::TextsShown(game::BattleExecuter* executer, const std::string& text) {
    int count = 0;
    for (auto* shown : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
        count += shown->label()->GetText() == text;
    return count;
}

// Sorts a copy, so the executer's own list keeps its order. The sort is not stable: units that
// compare equal may come out in either order.
std::vector<game::BattleUnit*> BattleSandbox::ActingOrder(const game::BattleExecuter* executer) {
    std::vector<game::BattleUnit*> order = executer->allUnits();
    std::sort(order.begin(), order.end(),
              [](game::BattleUnit* a, game::BattleUnit* b) { return a->CompareTo(*b) < 0; });
    return order;
}

// An empty side counts as beaten, because all_of is true for an empty range. RunRounds therefore
// takes no turn, and returns true, when only one team has been placed.
bool BattleSandbox::OneSideBeaten(const game::BattleExecuter* executer) {
    auto beaten = [](const std::vector<game::BattleUnit*>& side) {
        return std::all_of(side.begin(), side.end(), [](game::BattleUnit* unit) { return unit->isDead(); });
    };
    return beaten(executer->blueTeam) || beaten(executer->redTeam);
}

void BattleSandbox::ReleaseAfterBattle(game::BattleFieldType field) {
    // Five seconds of frames let the leftovers play out while their executer still exists; the
    // second run after the release lets the clean-up finish.
    RunFor(5, 0.05f);
    game::BattleExecuter::ReleaseBattleExecuter(game::BattleExecuter::FindBattleExecuter(field));
    RunFor(1, 0.05f);
}

// A null from Executer is passed on, so callers still have to check.
game::BattleExecuter* BattleSandbox::ExecuterAtScaleOne() {
    game::BattleExecuter* executer = Executer();
    if (executer) executer->timeScale = 1;
    return executer;
}

game::BattleExecuter* BattleSandbox::ExecuterOnPhoneScale() {
    game::BattleExecuter* executer = ExecuterAtScaleOne();
    // Markers 150 local units apart end up 1.5 apart in the parent's space; depth is left
    // unscaled.
    if (executer) executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    return executer;
}

// The hand sits at 0.4, 0.5 from the root and a point lies 0.1 further along x, so at rest it is
// at 0.5, 0.5.
std::shared_ptr<engine::SkeletonData> BattleSandbox::FigureData(bool attackPoint, bool shootPoint, float castSeconds) {
    auto data = std::make_shared<engine::SkeletonData>();
    const int root = data->AddBone("root", -1, 0, 0);
    const int hand = data->AddBone("hand", root, 0.4f, 0.5f);
    data->AddSlot("Body", root);
    engine::Attachment body;
    body.name = "Body";
    body.y = 0.5f;
    body.width = 0.6f;
    body.height = 1.0f;
    data->AddAttachment("Body", body);
    for (auto [name, wanted] : {std::pair{"AttackPoint", attackPoint}, std::pair{"ShootPoint", shootPoint}}) {
        // Both slots are added in either case; only a wanted one also gets a point attachment.
        data->AddSlot(name, hand, wanted ? name : "");
        if (!wanted) continue;
        engine::Attachment point;
        point.name = name;
        point.type = engine::AttachmentType::Point;
        point.x = 0.1f;
        data->AddAttachment(name, point);
    }
    data->AddAnimation("Idle", 1.0f);
    // The lengths and event times come from SkeletonStandIn, so a test's timing holds for both
    // kinds of figure.
    data->AddAnimation("Attack", SkeletonStandIn::ANIMATION_SECONDS,
                       {{"OnAttack", SkeletonStandIn::ATTACK_EVENT_TIME}});
    data->AddAnimation("Shoot", SkeletonStandIn::ANIMATION_SECONDS, {{"OnShoot", SkeletonStandIn::SHOOT_EVENT_TIME}});
    data->AddAnimation("Cast", castSeconds);
    data->AddAnimation("Hurt", 0.3f);
    data->AddAnimation("Dead", 0.5f);
    data->AddAnimation("Aim", AIM_SECONDS);
    return data;
}

engine::SkeletonGraphic* BattleSandbox::AddSkeleton(engine::GameObject* figure, bool attackPoint, bool shootPoint,
                                                    float castSeconds) {
    auto* graphic = engine::GameObject::CreateUI("Skeleton", figure)->AddComponent<engine::SkeletonGraphic>();
    graphic->Initialize(FigureData(attackPoint, shootPoint, castSeconds));
    return graphic;
}

// Does by hand the wiring between a unit and its figure: animator, skeleton transform, point and
// attack animation. The figure hangs under the moveable transform, so it travels with the unit. It
// gets exactly one point, the shoot point for shooters and the attack point otherwise.
game::SimpleSkeletonAnimator* BattleSandbox::GiveFigure(game::BattleUnit* unit, bool shooter, float castSeconds) {
    engine::GameObject* figure = engine::GameObject::CreateUI("Figure", unit->moveableTransform()->GetGameObject());
    auto* animator = figure->AddComponent<game::SimpleSkeletonAnimator>();
    engine::SkeletonGraphic* graphic = AddSkeleton(figure, !shooter, shooter, castSeconds);
    unit->animator = animator;
    unit->m_SkeletonTransform = graphic->GetTransform();
    const char* point = shooter ? game::BattleUnit::SHOOT_POINT_NAME : game::BattleUnit::ATTACK_POINT_NAME;
    // One name serves as both slot and attachment name, so it has to match the names FigureData
    // uses.
    unit->m_PointSlot = graphic->GetSkeleton()->FindSlot(point);
    (shooter ? unit->m_ShootPoint : unit->m_AttackPoint) = graphic->GetSkeleton()->GetAttachment(point, point);
    unit->attackAnimation = shooter ? game::AnimationType::Shoot : game::AnimationType::Attack;
    // Setting the current direction again applies it to the skeleton transform that was only just
    // assigned.
    unit->SetFaceDirection(unit->faceDirection());
    return animator;
}

}  // namespace testsupport

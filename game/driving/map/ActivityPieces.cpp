/*
 * Runs the pieces of activity maps: an ice floe that breaks up in rounds, a crate that hops
 * between its remaining cells, bottles that appear and vanish, and a trigger that starts a
 * dialogue. The floe is a phase machine driven by Update, going from a delay to flashing and then
 * breaking, round after round. Its list of whole cells is shared with the crate, which draws its
 * next place from it, while the floe keeps the crate's cell out of each choice. A bottle loops
 * between Hide and Show through a coroutine and a timer.
 */
#include "game/driving/map/ActivityPieces.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/map/ActivityScore.hpp"
#include "game/driving/map/Terrains.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

using engine::Vector2Int;
using engine::Vector3;

// ---- the floe ----

void ActivityMap02::FindParts() {
    auto layer = [this](const char* name) -> engine::Tilemap* {
        engine::GameObject* o = GetGameObject()->FindChild(name);
        return o ? o->GetComponent<engine::Tilemap>() : nullptr;
    };
    if (!m_IceMap) m_IceMap = layer("Ice");
    if (!m_HoleMap) m_HoleMap = layer("Hole");
    if (!m_Center)
        if (engine::GameObject* o = GetGameObject()->FindChild("Center")) m_Center = o->GetTransform();
    if (!m_SupplyObject) m_SupplyObject = GetComponentInChildren<ActivitySupply>(true);
}

void ActivityMap02::Scan() {
    FindParts();
    m_Scanned = true;
    m_TilePosList.clear();
    const engine::Tilemap* ice = m_IceMap.Get();
    if (!ice) return;
    const Vector2Int from = ice->origin(), size = ice->size();
    for (int x = from.x; x < from.x + size.x; ++x)
        for (int y = from.y; y < from.y + size.y; ++y)
            if (ice->HasTile({x, y})) m_TilePosList.push_back({x, y});
    std::stable_sort(m_TilePosList.begin(), m_TilePosList.end(),
                     [this](Vector2Int a, Vector2Int b) { return SortDescending(a, b); });
}

void ActivityMap02::OnEnable() {
    Scan();
    m_Phase = Phase::Delay;
    m_TimerLeft = START_DELAY;
}

void ActivityMap02::OnDisable() { m_Phase = Phase::Idle; }

void ActivityMap02::Update() {
    if (m_Phase == Phase::Idle) return;
    m_TimerLeft -= engine::Time::DeltaTime();
    if (m_Phase == Phase::Delay) {
        if (m_TimerLeft > 1e-5f) return;
        m_Phase = Phase::Idle;
        StartBreak();
        return;
    }
    // Time left over is carried on, so one long frame can hold several ticks. The phase is tested
    // again each time since a tick may end the last round.
    while (m_Phase == Phase::Flash && m_TimerLeft <= 1e-5f) {
        m_TimerLeft += FLASH_INTERVAL;
        FlashTick();
    }
}

engine::Vector2Int ActivityMap02::CellOf(Vector3 world) const {
    const Vector3 local = m_IceMap ? m_IceMap->GetTransform()->InverseTransformPoint(world) : world;
    return {static_cast<int>(local.x), static_cast<int>(local.y)};
}

float ActivityMap02::CalSqrDisToCenter(float x, float y) const {
    Vector3 c{};
    if (m_Center) c = m_IceMap ? m_IceMap->GetTransform()->InverseTransformPoint(m_Center->Position()) : m_Center->Position();
    // Measured from the middle of the cell and left squared, which is enough for comparing: with
    // the centre at (0.5, 0.5), cell (3, 4) gives 9 + 16 = 25.
    const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
    return dx * dx + dy * dy;
}

bool ActivityMap02::SortDescending(Vector2Int a, Vector2Int b) const {
    return CalSqrDisToCenter(static_cast<float>(a.x), static_cast<float>(a.y)) >
           CalSqrDisToCenter(static_cast<float>(b.x), static_cast<float>(b.y));
}

Vector3 ActivityMap02::GetRandomSupplyPos() {
    if (!m_Scanned) Scan();
    const Vector2Int cell = CollectionExtensions::RandomElement(&m_TilePosList, DrivingGameManager::Random());
    const Vector3 local{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0};
    return m_IceMap ? m_IceMap->GetTransform()->TransformPoint(local) : local;
}

void ActivityMap02::StartBreak() {
    const auto m = static_cast<std::size_t>(std::max(m_BreakTileCount, 0));
    // More cells than one round takes must be left, so a round can't remove the whole floe.
    if (m == 0 || m_TilePosList.size() <= m) return;
    m_EmptyTiles = m_TilePosList;
    if (m_SupplyObject) std::erase(m_EmptyTiles, CellOf(m_SupplyObject->GetTransform()->Position()));
    std::stable_sort(m_EmptyTiles.begin(), m_EmptyTiles.end(),
                     [this](Vector2Int a, Vector2Int b) { return SortDescending(a, b); });
    if (m_EmptyTiles.size() < m) return;
    auto distance = [this](Vector2Int c) { return CalSqrDisToCenter(static_cast<float>(c.x), static_cast<float>(c.y)); };
    // The threshold is the m-th largest distance, and cells tied at it compete for the places
    // left. With m = 3 and distances 25, 25, 16, 16, 16, 9 it is 16: both 25s are taken and one of
    // the three 16s is drawn at random.
    const float threshold = distance(m_EmptyTiles[m - 1]);
    std::erase_if(m_EmptyTiles, [&](Vector2Int c) { return distance(c) < threshold; });
    m_TargetTiles.clear();
    if (m_EmptyTiles.size() > m) {
        for (Vector2Int c : m_EmptyTiles)
            if (distance(c) > threshold) m_TargetTiles.push_back(c);
        std::erase_if(m_EmptyTiles, [&](Vector2Int c) { return distance(c) > threshold; });
        if (m_TargetTiles.size() < m) {
            const auto more = CollectionExtensions::RandomSubList(
                m_EmptyTiles, static_cast<int>(m - m_TargetTiles.size()), DrivingGameManager::Random());
            m_TargetTiles.insert(m_TargetTiles.end(), more.begin(), more.end());
        }
    } else {
        m_TargetTiles = m_EmptyTiles;
    }
    // Cut to whole ticks: a ratio of 4.9 gives 4. Below one tick the round finishes at once, and
    // since FinishCycle calls StartBreak, the rounds then run nested until too few cells are left.
    m_FlashTicksLeft = static_cast<int>(m_BreakInterval / FLASH_INTERVAL);
    m_Phase = Phase::Flash;
    m_TimerLeft = FLASH_INTERVAL;
    if (m_FlashTicksLeft <= 0) FinishCycle();
}

void ActivityMap02::FlashTick() {
    if (m_IceMap)
        for (Vector2Int c : m_TargetTiles) m_IceMap->SetTile(c, m_IceMap->HasTile(c) ? "" : m_IceTile);
    if (--m_FlashTicksLeft <= 0) FinishCycle();
}

void ActivityMap02::FinishCycle() {
    m_Phase = Phase::Idle;
    // The flashing may stop with the tiles on or off, so each target gets its final state here.
    // Taking it off m_TilePosList keeps the crate from being sent there later.
    for (Vector2Int c : m_TargetTiles) {
        if (m_IceMap) m_IceMap->SetTile(c, "");
        if (m_HoleMap) m_HoleMap->SetTile(c, m_HoleTile);
        std::erase(m_TilePosList, c);
    }
    // With 10 cells and 3 a round, the count goes 10, 7, 4, 1 and stops.
    if (m_TilePosList.size() > static_cast<std::size_t>(std::max(m_BreakTileCount, 0))) StartBreak();
}

// ---- the crate ----

void ActivitySupply::OnEnable() {
    PhysicsBehaviour2D::OnEnable();
    if (!m_Map) m_Map = GetComponentInParent<ActivityMap02>();
    MoveToRandomPos();
}

void ActivitySupply::MoveToRandomPos() {
    if (!m_Map) m_Map = GetComponentInParent<ActivityMap02>();
    if (m_Map) GetTransform()->SetPosition(m_Map->GetRandomSupplyPos());
}

void ActivitySupply::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    MoveToRandomPos();
    if (Car* car = PlayerCarOf(other); car && car->playerEnum() == Car::PlayerEnum::P1) GainPoint(car->GetTransform());
}

void ActivitySupply::GainPoint(engine::Transform* car) { GainActivityPoint(m_Point, car); }

// ---- the bottles ----

int ActivityCola::IndexOfDraw(const std::vector<int>& weights, int r) {
    // Walks the weights until the draw falls below zero: with 50, 30, 20 and r = 60, 60 - 50
    // leaves 10, 10 - 30 is negative, so index 1. Entries of zero or less are skipped, just as
    // RandomIndexByWeight leaves them out of the sum; the two must agree.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return 0;
}

int ActivityCola::RandomIndexByWeight() {
    int sum = 0;
    for (int w : m_WeightList) sum += std::max(w, 0);
    if (sum <= 0) return 0;
    return IndexOfDraw(m_WeightList, CollectionExtensions::UniformInclusive(0, sum - 1, DrivingGameManager::Random()));
}

void ActivityCola::Start() {
    if (!m_Icon) m_Icon = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    Hide();
}

void ActivityCola::OnDestroy() {
    m_Timer.Dispose();
    PhysicsBehaviour2D::OnDestroy();
}

void ActivityCola::Hide() {
    m_IsShown = false;
    if (m_Icon) m_Icon->SetEnabled(false);
    if (engine::Collider2D* area = GetGameObject()->GetComponent<engine::Collider2D>()) area->SetEnabled(false);
    auto wait = WaitToShow();
    wait.Forget();
}

void ActivityCola::Show() {
    m_IsShown = true;
    m_Index = RandomIndexByWeight();
    const auto at = static_cast<std::size_t>(m_Index);
    m_Point = at < m_ScoreList.size() ? m_ScoreList[at] : 0;
    if (m_Icon) {
        m_Icon->SetEnabled(true);
        if (at < m_SpriteList.size()) m_Icon->SetSprite(m_SpriteList[at]);
    }
    const float scale = at < m_ScaleList.size() ? m_ScaleList[at] : 1;
    GetTransform()->SetLocalScale({scale, scale, 1});
    if (engine::Collider2D* area = GetGameObject()->GetComponent<engine::Collider2D>()) area->SetEnabled(true);
    WaitToHide();
}

void ActivityCola::WaitToHide() {
    // The reference is tested because the bottle may be gone when the timer fires. The m_IsShown
    // test prevents a second Hide, which would start a second WaitToShow beside the first.
    m_Timer = CommonUtils::DelaySecondDoAction(m_ExistSeconds, [self = engine::Ref<ActivityCola>(this)] {
        if (self && self->m_IsShown) self->Hide();
    });
}

engine::Task<void> ActivityCola::WaitToShow() {
    engine::Ref<ActivityCola> self = this;
    co_await engine::DelayScaledAsync(m_DisappearBufferSeconds);
    if (!self) co_return;
    int p = m_BaseAppearProb;
    // Each miss raises the chance and waits a second: a base of 20 with steps of 30 tries 20, 50,
    // 80 and so on. The reference is checked after each wait, since the bottle can be destroyed
    // meanwhile.
    while (!CommonUtils::HitProbability(p, 0, 100, DrivingGameManager::Random())) {
        p += m_UpgradeAppearProb;
        co_await engine::DelayScaledAsync(1.0f);
        if (!self) co_return;
    }
    if (DrivingGameManager::isDriving && !m_IsShown) Show();
}

void ActivityCola::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!m_IsShown || !other || !other->CompareTag("Player")) return;
    const auto at = static_cast<std::size_t>(m_Index);
    if (at < m_AudioNameList.size() && !m_AudioNameList[at].empty()) engine::Audio::PlayOneShot(m_AudioNameList[at]);
    // The pending hide has to go before the bottle comes back, or it would cut the next showing
    // short.
    m_Timer.Dispose();
    Hide();
    GainPoint();
}

void ActivityCola::GainPoint() { GainActivityPoint(m_Point, GetTransform()); }

// ---- the story trigger ----

engine::DialogueTreeController* DialogueTrigger::dialogueTreeController() {
    // The controller found is cached in s_Controller, and the scenes are searched again when that
    // is empty. The inner break leaves just the loop over roots, hence the second test.
    if (!s_Controller)
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (auto* c = root->GetComponentInChildren<engine::DialogueTreeController>(true)) {
                    s_Controller = c;
                    break;
                }
            if (s_Controller) break;
        }
    return s_Controller.Get();
}

void DialogueTrigger::OnTriggerEnter2D(engine::Collider2D*) {
    if (engine::DialogueTreeController* controller = dialogueTreeController()) {
        // The plot id goes in first so that the dialogue finds it at its start.
        controller->blackboard().SetVariable<int>(engine::DialogueTreeController::PLOT_ID, plotId);
        controller->StartDialogue();
    }
    HideComponent();
}

}  // namespace game

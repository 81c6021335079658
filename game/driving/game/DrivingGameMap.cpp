// The manager's map building, its lifetime and the template "DrivingGame".
#include <algorithm>
#include <random>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/TouchJoystick.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/map/TerrainMapContent.hpp"
#include "game/driving/map/TreasureBox.hpp"
#include "game/events/special/AmplificationBox.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/ui/Joystick.hpp"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {
// The count must not be 0: the upper bound would be -1, below the lower one, which std::clamp does
// not allow. With 3 entries, 7 gives 2 and -1 gives 0.
int ClampIndex(int index, std::size_t count) { return std::clamp(index, 0, static_cast<int>(count) - 1); }

// Needs a non-empty list, since size() - 1 would otherwise wrap to the largest size_t. It draws
// from the manager's shared generator, so each call moves the sequence on, and a changed order of
// calls changes the map that a seed gives. The result refers into the list and lives no longer
// than it.
template <class T>
const T& PickUniform(const std::vector<T>& from) {
    std::uniform_int_distribution<std::size_t> pick(0, from.size() - 1);
    return from[pick(DrivingGameManager::Random())];
}
}  // namespace

// ---- lifetime ----

void DrivingGameManager::Awake() {
    // From here until OnDestroy the static methods find a manager, also while its object is
    // switched off between drives.
    s_Instance = this;
    if (m_Car && m_InputJoystick) m_Car->SetJoystick(m_InputJoystick.Get());
    m_CounterWatch = m_JoystickActiveCounter.Subscribe([this](const int& count) {
        // Visible only above zero: up at 1, hidden at 0 and at -1.
        if (m_InputJoystick) m_InputJoystick->GetGameObject()->SetActive(count > 0);
    });
}

void DrivingGameManager::OnDestroy() {
    // Another manager may have woken since and taken the entry, which is then left alone.
    if (s_Instance.Get() == this) s_Instance = nullptr;
    // The time scale belongs to the whole engine: a manager destroyed during a pause would
    // otherwise leave everything else standing still.
    engine::Time::SetTimeScale(1);
    s_IsPaused = false;
    isDriving = false;
}

void DrivingGameManager::SetCounter(int value) { m_JoystickActiveCounter.SetValue(value); }

int DrivingGameManager::GetConnectorDifficultyRatio(const GameObject& mapObject) {
    const std::string& name = mapObject.Name();
    // Reading index 10 takes eleven characters. The word Connector fills 0 to 8, so Connector02a
    // yields 0 and then 0 * 10 + 2 = 2. A character other than a digit at either place gives 0.
    if (name.size() < 11) return 0;
    int ratio = 0;
    for (std::size_t i = 9; i <= 10; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        ratio = ratio * 10 + (name[i] - '0');
    }
    return ratio;
}

Vector2 DrivingGameManager::GetStartPoint() {
    DrivingGameManager* m = instance();
    // The fallback lies in the middle of a strip, 9 * 0.5 = 4.5, and also serves a map that was
    // built without a start point.
    if (!m || !m->m_CurrentStartPoint)
        return {static_cast<float>(SINGLE_MAP_BLOCK_SIZE.x) * 0.5f, 2.5f};
    const engine::Vector3 p = m->m_CurrentStartPoint->GetTransform()->Position();
    return {p.x, p.y};
}

// ---- map building ----

void DrivingGameManager::ClearMap() {
    if (!m_MapRoot) return;
    for (GameObject* child : m_MapRoot->Children()) engine::Object::Destroy(child);
    // Destroyed objects go at the end of the frame: out of the way at once.
    for (GameObject* child : m_MapRoot->Children()) child->SetActive(false);
}

GameObject* DrivingGameManager::Place(const GameObject& original, Vector2 at) {
    GameObject* copy = GameObject::Instantiate(original, m_MapRoot.Get());
    // Both are relative to the map root and replace whatever the template itself had.
    copy->GetTransform()->SetLocalPosition({at.x, at.y, 0});
    copy->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    copy->SetActive(true);  // templates are kept inactive
    return copy;
}

// The order matters: the builders fill the rect and the start point, which SetBounds and PlaceCar
// then read. Both are cleared first, so a build that gives up early leaves an empty rect and the
// fallback start, and nothing of the previous map.
void DrivingGameManager::Initialize() {
    ClearMap();
    m_MapRect = {};
    m_CurrentStartPoint = nullptr;
    switch (gameMode) {
    // Ids and game types count from 1 and become indices by taking 1 off; the race's mapIndex is
    // used as it is.
    case DrivingGameMode::SpeciaEvent: BuildWholeMap(m_SpecialMaps, specialEventId - 1); break;
    case DrivingGameMode::FormulaSF: BuildWholeMap(m_RaceMaps, FormulaSFPanel::formulaSFInfo.mapIndex); break;
    case DrivingGameMode::Travel: BuildWholeMap(m_TravelMaps, TA03TravelPlatformPanel::currentMapId - 1); break;
    case DrivingGameMode::ActivityCenter:
        SetActivityCenterPoint(0);
        BuildWholeMap(m_ActivityMaps, ActivityCenterPanel::gameType - 1);
        break;
    case DrivingGameMode::Detect: BuildStrip(); break;
    }
    SetBounds(m_MapRect);
    PlaceCar();
}

void DrivingGameManager::BuildStrip() {
    const int levelCount = std::max(detectPlanData.levelCount, 0);
    const auto h = static_cast<float>(SINGLE_MAP_BLOCK_SIZE.y);
    // The begin and end blocks add 2 to the levels: 3 levels give a height of 16 * 5 = 80, with
    // connectors at 16, 32 and 48 and the end block at 64.
    m_MapRect = {0, 0, static_cast<float>(SINGLE_MAP_BLOCK_SIZE.x), h * static_cast<float>(levelCount + 2)};
    if (!m_BeginMapBlocks.empty())
        if (const GameObject* begin = PickUniform(m_BeginMapBlocks).Get()) {
            GameObject* placed = Place(*begin, {0, 0});
            m_CurrentStartPoint = placed->GetComponentInChildren<StartPoint>(true);
        }
    float y = h;
    if (m_ConnectorMapBlocks.empty()) {
        if (levelCount > 0) engine::Log::Error("探测计划：没有连接地块");
    } else {
        // The list is ordered by difficulty, so its first block gives the starting value and its
        // last one the ceiling. Both entries must hold a block.
        int d = GetConnectorDifficultyRatio(*m_ConnectorMapBlocks.front());
        const int top = GetConnectorDifficultyRatio(*m_ConnectorMapBlocks.back());
        const GameObject* previous = nullptr;
        std::uniform_int_distribution<int> rise(0, 2);
        for (int pass = 0; pass < levelCount; ++pass) {
            std::vector<const GameObject*> candidates;
            // A difficulty without a block takes the nearest lower one that has blocks.
            for (int want = d; candidates.empty() && want >= 0; --want) {
                for (const auto& block : m_ConnectorMapBlocks)
                    if (block && GetConnectorDifficultyRatio(*block) == want) candidates.push_back(block.Get());
                if (candidates.empty()) engine::Log::Error("探测计划：没有难度" + std::to_string(want) + "的连接地块");
            }
            // With nothing to place, y stays where it is, so the next block still joins the one
            // before.
            if (candidates.empty()) continue;
            // The block placed last is left out when there is another choice, so that it does not
            // follow itself; a sole candidate may repeat. On the first pass previous is null and
            // nothing is removed.
            if (candidates.size() >= 2) std::erase(candidates, previous);
            const GameObject* chosen = PickUniform(candidates);
            previous = chosen;
            GameObject* placed = Place(*chosen, {0, y});
            // The first connector offers no treasure: the box is switched off on the copy, and the
            // template keeps its own.
            if (pass == 0)
                if (TreasureBox* box = placed->GetComponentInChildren<TreasureBox>(true)) box->GetGameObject()->SetActive(false);
            y += h;
            // The difficulty rises by 0, 1 or 2 a level and does not fall: from 1, a rise of 2
            // gives 3, which a ceiling of 2 brings back to 2. Taking a lower block above changes
            // only want, not d.
            d = std::min(d + rise(Random()), top);
        }
    }
    // Joins the last connector, or the begin block at y = 16 when no connector was placed.
    if (!m_EndMapBlocks.empty())
        if (const GameObject* end = PickUniform(m_EndMapBlocks).Get()) Place(*end, {0, y});
}

void DrivingGameManager::BuildWholeMap(const std::vector<engine::Ref<GameObject>>& maps, int index) {
    if (maps.empty()) {
        engine::Log::Error("驾驶地图：没有可用的地图模板");
        return;
    }
    // An index past the end takes the last map and a negative one the first, so an id out of range
    // still gets a map.
    const GameObject* original = maps[static_cast<std::size_t>(ClampIndex(index, maps.size()))].Get();
    if (!original) return;
    GameObject* placed = Place(*original, {0, 0});
    // Taken before the ground is looked for, so a map without one still has its start point and
    // only the rect stays empty.
    m_CurrentStartPoint = placed->GetComponentInChildren<StartPoint>(true);
    GameObject* ground = placed->FindChild("Ground");
    if (!ground) {
        engine::Log::Error("驾驶地图" + original->Name() + "没有Ground");
        return;
    }
    // The map sits at (0, 0) of the map root, so the tilemap's cells are taken as units without an
    // offset.
    if (const engine::Tilemap* map = ground->GetComponent<engine::Tilemap>())
        m_MapRect = {static_cast<float>(map->origin().x), static_cast<float>(map->origin().y),
                     static_cast<float>(map->size().x), static_cast<float>(map->size().y)};
}

void DrivingGameManager::SetBounds(engine::Rect r) {
    // The first corner is repeated to close the outline: an edge collider is an open line, and
    // without the fifth point the left side would be missing.
    const std::vector<Vector2> outline{
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}, {r.x, r.y}};
    if (m_CameraCollider) m_CameraCollider->SetPoints(outline);
    if (m_MapEdgeCollider) m_MapEdgeCollider->SetPoints(outline);
    // The confiner keeps a cache made from the shape, so it has to be dropped after the points
    // change, or the camera could stay within the last map's limits.
    if (m_CameraConfiner) m_CameraConfiner->InvalidateCache();
}

void DrivingGameManager::PlaceCar() {
    Car* c = m_Car.Get();
    if (!c) return;
    c->SetIsDead(false);
    Vector2 at = GetStartPoint();
    float rotation = 0;
    if (gameMode == DrivingGameMode::SpeciaEvent && GameData::current) {
        const SpecialEventData& data = GameData::current->specialEventData;
        // A stored place of (0, 0) counts as none and leaves the start point; one coordinate other
        // than 0 is enough for the record to be used.
        if (data.posX != 0 || data.posY != 0) at = {data.posX, data.posY};
        rotation = data.rotation;
    }
    c->SetPosition(at);
    c->SetRotation(rotation);
    SetCounter(0);
    c->SetIsMoveable(true);
}

// ---- the template ----

namespace {

// The ground starts at the block's own origin, so positions inside a block run from (0, 0) at its
// lower left corner.
GameObject* Block(const std::string& name, GameObject* parent) {
    GameObject* block = GameObject::Create(name, parent);
    GameObject* ground = GameObject::Create("Ground", block);
    ground->AddComponent<engine::Tilemap>()->FillRect({0, 0}, {DrivingGameManager::SINGLE_MAP_BLOCK_SIZE.x, DrivingGameManager::SINGLE_MAP_BLOCK_SIZE.y}, "Road");
    return block;
}

void Obstacle(GameObject* block, engine::Vector2 at, engine::Vector2 size) {
    GameObject* o = GameObject::Create("Obstacle", block);
    o->GetTransform()->SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

GameObject* BuildDrivingGame(GameObject* parent) {
    GameObject* root = GameObject::Create(DrivingGameManager::TEMPLATE_ADDRESS, parent);
    // Made inactive before the components are added, so Awake waits until the start flow activates
    // the instance. By then the car and the joystick that it connects are assigned.
    root->SetActive(false);
    auto* manager = root->AddComponent<DrivingGameManager>();

    GameObject* carObject = GameObject::Create("Car", root);
    carObject->SetTag("Player");
    auto* body = carObject->AddComponent<engine::Rigidbody2D>();
    body->SetDrag(3);
    body->SetAngularDrag(5);
    carObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
    GameObject* visual = GameObject::Create("Visual", carObject);
    GameObject::Create("Skeleton", visual)->AddComponent<engine::SkeletonGraphic>();
    auto* car = carObject->AddComponent<Car>();
    GameObject* trails = GameObject::Create("Trails", carObject);
    for (const char* trail : {"GroundTrail", "IceTrail"}) GameObject::Create(trail, trails)->AddComponent<engine::ParticleSystem>();
    car->m_TrailRoot = trails->GetTransform();
    for (const char* fx : {"DeadFX", "SpeedUpFX", "InvincibleFX"}) {
        GameObject* o = GameObject::Create(fx, carObject);
        o->SetActive(false);
    }
    // These look up the names made by the loop above, so a renamed effect has to change in both
    // places.
    car->m_DeadFX = carObject->FindChild("DeadFX");
    car->m_SpeedUpFX = carObject->FindChild("SpeedUpFX");
    car->m_InvincibleFX = carObject->FindChild("InvincibleFX");
    // Created under the root and not under the car, so it is not carried along as the car moves.
    car->m_CollisionFX = GameObject::Create("CollisionFX", root)->AddComponent<engine::ParticleSystem>();
    manager->m_Car = car;

    GameObject* joystickObject = GameObject::CreateUI("Joystick", root);
    auto* joystick = joystickObject->AddComponent<Joystick>();
    joystick->m_JoystickScript = joystickObject->AddComponent<engine::TouchJoystick>();
    manager->m_InputJoystick = joystick;

    GameObject* camera = GameObject::Create("Camera", root);
    auto* confiner = camera->AddComponent<engine::CameraConfiner2D>();
    confiner->follow = carObject->GetTransform();
    GameObject* cameraBounds = GameObject::Create("CameraCollider", root);
    auto* cameraCollider = cameraBounds->AddComponent<engine::PolygonCollider2D>();
    // As a trigger this area limits the camera without pushing the car; MapEdge gets the same
    // outline from SetBounds and is not made a trigger.
    cameraCollider->SetIsTrigger(true);
    confiner->SetBoundingShape(cameraCollider);
    manager->m_CameraConfiner = confiner;
    manager->m_CameraCollider = cameraCollider;
    manager->m_MapEdgeCollider = GameObject::Create("MapEdge", root)->AddComponent<engine::EdgeCollider2D>();
    manager->m_MapRoot = GameObject::Create("MapRoot", root);

    // The map templates are kept inactive; each build copies them under the map root.
    GameObject* templates = GameObject::Create("Templates", root);
    templates->SetActive(false);
    GameObject* begin = Block("BeginBlock01", templates);
    // The same place as the fallback of GetStartPoint.
    GameObject::Create("StartPoint", begin)->AddComponent<StartPoint>()->GetTransform()->SetLocalPosition({4.5f, 2.5f, 0});
    manager->m_BeginMapBlocks.emplace_back(begin);
    // Connector names carry their difficulty at positions 9 and 10.
    const struct {
        const char* name;
        float x;
    } connectors[] = {{"Connector00a", 2}, {"Connector00b", 7}, {"Connector01a", 3}, {"Connector01b", 6}, {"Connector02a", 4.5f}};
    // The order of the table becomes the order of the list, which BuildStrip needs lowest first:
    // here the front gives 0 and the back 2.
    for (const auto& c : connectors) {
        GameObject* block = Block(c.name, templates);
        Obstacle(block, {c.x, 8}, {1.5f, 1});
        GameObject* box = GameObject::Create("TreasureBox", block);
        auto* boxArea = box->AddComponent<engine::BoxCollider2D>();
        boxArea->SetSize({1, 1});
        boxArea->SetIsTrigger(true);
        box->AddComponent<TreasureBox>();
        // The box goes to the side away from the obstacle: obstacles at 2 and 3 put it at 7, while
        // those at 6, 7 and the middle 4.5 put it at 2.
        box->GetTransform()->SetLocalPosition({c.x < 4.5f ? 7.0f : 2.0f, 12, 0});
        manager->m_ConnectorMapBlocks.emplace_back(block);
    }
    GameObject* end = Block("EndBlock01", templates);
    GameObject* endPoint = GameObject::Create("EndPoint", end);
    endPoint->GetTransform()->SetLocalPosition({4.5f, 8, 0});
    auto* endArea = endPoint->AddComponent<engine::BoxCollider2D>();
    // As wide as the block, from x = 0 to 9, so the car cannot pass beside it.
    endArea->SetSize({9, 2});
    endArea->SetIsTrigger(true);
    endPoint->AddComponent<EndPoint>();
    manager->m_EndMapBlocks.emplace_back(end);
    // One whole map for each of the other modes: a walled field of 12 by 24 cells.
    for (auto* list : {&manager->m_SpecialMaps, &manager->m_RaceMaps, &manager->m_TravelMaps, &manager->m_ActivityMaps}) {
        GameObject* map = GameObject::Create("Map01", templates);
        // BuildWholeMap looks for a child of exactly this name and reads the map's rect from its
        // tilemap, so a whole-map template needs both.
        GameObject* ground = GameObject::Create("Ground", map);
        ground->AddComponent<engine::Tilemap>()->FillRect({0, 0}, {12, 24}, "Road");
        GameObject::Create("StartPoint", map)->AddComponent<StartPoint>()->GetTransform()->SetLocalPosition({6, 2, 0});
        list->emplace_back(map);
    }
    AddTerrainMapTemplates(*manager, root, templates);
    // Runs after the terrain templates are added, so it covers the special maps listed by then and
    // not just the plain one made above.
    for (const engine::Ref<GameObject>& map : manager->m_SpecialMaps) AddSpecialEventMapPieces(map.Get());
    return root;
}

}  // namespace

void RegisterDrivingGameContent() {
    // Only the builder is handed over here; the start flow later asks for an instance under the
    // same address.
    engine::Content::Register(DrivingGameManager::TEMPLATE_ADDRESS, BuildDrivingGame);
    RegisterDrivingGamePanelContent();
}

}  // namespace game

// The placed components and pickups of the driving maps, on the maps the manager builds.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/game/PickableItemBase.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "tests/game/driving/DrivingHudFixture.hpp"

namespace {

using game::DrivingGameManager;
using game::DrivingGameMode;

// Exercises placed map components and pickups by calling their handlers, then checks the objects,
// the car, the HUD and the uploaded data. Depending on the test, the manager is merely woken with
// Manager() or a whole drive is started with StartDrive(). Template() prepares an inactive
// original, and Placed() copies it under the map root and wakes the copy. Contacts are handed
// straight to the trigger or collision handler with the car's collider, so no physics step has to
// bring the two together. Modes, counters and pending ids are static on DrivingGameManager, so
// they outlive a single drive or loop case.
class MapComponentsTest : public DrivingHudFixture {
protected:
    // The manager of the template, woken but not driving.
    DrivingGameManager* Manager() {
        // A manager that already exists is reused. Otherwise the template is loaded
        // asynchronously, waited for and activated, and instance() is read again.
        if (DrivingGameManager* m = DrivingGameManager::instance()) return m;
        auto op = engine::Content::InstantiateAsync(DrivingGameManager::TEMPLATE_ADDRESS);
        EXPECT_TRUE(Until([&] { return op->IsDone(); }));
        op->Result().value->SetActive(true);
        return DrivingGameManager::instance();
    }
    // A copy of `original` woken under the map root, as the map builder places its templates.
    template <class T>
    static T* Placed(engine::GameObject* original) {
        DrivingGameManager* m = DrivingGameManager::instance();
        // Without a manager the parent is null, so the copy is not placed under any map root.
        engine::GameObject* copy = engine::GameObject::Instantiate(*original, m ? m->m_MapRoot.Get() : nullptr);
        copy->SetActive(true);
        // Passing true takes in inactive objects, so a component that is hidden as soon as it
        // wakes, like a crystal already granted, is still found.
        return copy->GetComponentInChildren<T>(true);
    }
    // An inactive template holding one component of class T.
    template <class T>
    static engine::GameObject* Template(const std::string& name, const std::string& uuid = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Deactivated before the component is added, so the uuid is in place by the time a copy is
        // woken.
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        // Classes not derived from ComponentBase skip this call, and `uuid` has no effect for
        // them.
        if constexpr (std::is_base_of_v<game::ComponentBase, T>) c->SetUuid(uuid);
        return go;
    }
    static engine::Collider2D* CarCollider() { return TheCar()->mainCollider2D(); }
    static void Enter(engine::PhysicsBehaviour2D* b) { b->OnTriggerEnter2D(CarCollider()); }
};

TEST_F(MapComponentsTest, TwoComponentsOfOneUuidHideTogetherAndTheRecordGoesUpWithTheCarsPlace) {
    Answer("battle", "uploadSpecialEventData", [](const backend::CallContext&) { return Ok("null"); });
    Manager();
    DrivingGameManager::gameMode = DrivingGameMode::SpeciaEvent;
    // Both numbers are exact in binary floating point, so the upload can be searched for their
    // plain decimal text.
    TheCar()->rigidbody2D()->SetPosition({3.25f, 7.5f});
    auto* first = Placed<game::BattlePoint>(Template<game::BattlePoint>("PointA", "p-1"));
    auto* twin = Placed<game::BattlePoint>(Template<game::BattlePoint>("PointB", "p-1"));
    auto* other = Placed<game::BattlePoint>(Template<game::BattlePoint>("PointC", "p-2"));
    first->HideComponent();
    first->HideComponent();  // recorded once
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(twin->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(other->GetGameObject()->ActiveSelf());
    // One entry after two calls and two hidden objects: the record is kept per uuid, not per
    // object or per call.
    EXPECT_EQ(game::GameData::current->specialEventData.hiddenComponentIds, std::vector<std::string>{"p-1"});
    // The upload is waited for rather than expected at once. The ASSERT also keeps back() below
    // from running on an empty list.
    ASSERT_TRUE(Until([&] { return Calls("uploadSpecialEventData").size() == 2; }));
    const std::string sent = Calls("uploadSpecialEventData").back();
    EXPECT_NE(sent.find("\"hiddenComponentIds\":[\"p-1\"]"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"posX\":3.25"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"posY\":7.5"), std::string::npos) << sent;
}

TEST_F(MapComponentsTest, AUsedUpComponentIsHiddenWhenTheMapIsBuiltInEveryMode) {
    DrivingGameManager* m = Manager();
    game::GameData::current->specialEventData.hiddenComponentIds = {"gone"};
    // The pair is put into every map of the five lists before anything is built, so whichever map
    // Initialize() picks for a mode holds one point to hide and one to keep.
    for (auto* list : {&m->m_SpecialMaps, &m->m_RaceMaps, &m->m_TravelMaps, &m->m_ActivityMaps, &m->m_BeginMapBlocks})
        for (const auto& map : *list) {
            for (const char* uuid : {"gone", "kept"})
                engine::GameObject::Create(uuid, map.Get())->AddComponent<game::BattlePoint>()->SetUuid(uuid);
        }
    for (const DrivingGameMode mode : {DrivingGameMode::SpeciaEvent, DrivingGameMode::Detect, DrivingGameMode::FormulaSF,
                                       DrivingGameMode::Travel, DrivingGameMode::ActivityCenter}) {
        SCOPED_TRACE(static_cast<int>(mode));
        DrivingGameManager::gameMode = mode;
        m->Initialize();
        std::vector<std::pair<std::string, bool>> points;
        // Inactive points must be included, or the hidden "gone" point would be missing from the
        // result instead of being listed as false.
        for (game::BattlePoint* p : m->m_MapRoot->GetComponentsInChildren<game::BattlePoint>(true))
            // The special maps' own battle point is not one of the test's.
            if (p->GetGameObject()->Parent()->ActiveSelf() && (p->uuid() == "gone" || p->uuid() == "kept"))
                points.emplace_back(p->uuid(), p->GetGameObject()->ActiveSelf());
        // Exactly one pair, in the order of creation. A second active map with its own pair would
        // make the list longer and fail here.
        EXPECT_EQ(points, (std::vector<std::pair<std::string, bool>>{{"gone", false}, {"kept", true}}));
        Step();
    }
}

TEST_F(MapComponentsTest, PlayAnimationQueuesIdleAndFallsBackToIdleForANameTheSkeletonLacks) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddAnimation("Idle", 1);
    // Half a second long, so the 0.6 s run below passes its end and the queued "Idle" has become
    // the current track.
    data->AddAnimation("Open", 0.5f);
    engine::GameObject* go = engine::GameObject::Create("Box");
    auto* point = go->AddComponent<game::BattlePoint>();
    engine::GameObject::Create("Skeleton", go)->AddComponent<engine::SkeletonGraphic>()->Initialize(data);
    // Guards `errors`, which the log callback fills, in case a message is logged from another
    // thread.
    std::mutex mutex;
    std::vector<std::string> errors;
    const int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& message, const std::string&) {
        std::lock_guard lock(mutex);
        if (type == engine::LogType::Error) errors.push_back(message);
    });
    engine::TrackEntryPtr open = point->PlayAnimation("Open", false);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->AnimationName(), "Open");
    EXPECT_FALSE(open->Loop());
    RunFor(0.6);
    engine::AnimationState* state = point->skeletonAnimation()->GetAnimationState();
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
    // Looping is refused here, yet the fallback entry loops: "Idle" is played in its own way and
    // not with the caller's flag.
    engine::TrackEntryPtr fallback = point->PlayAnimation("Explode", false);
    // The callback holds `mutex` and `errors` by reference, so it is removed before the ASSERT
    // below can leave the function and end their lives.
    engine::Log::RemoveCallback(id);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->AnimationName(), "Idle");
    EXPECT_TRUE(fallback->Loop());
    std::lock_guard lock(mutex);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Explode"), std::string::npos) << errors[0];
}

TEST_F(MapComponentsTest, TheEndPointActsByMode) {
    engine::GameObject* end = Template<game::EndPoint>("EndPointTemplate");
    // Three outcomes: FormulaSF shows the panel, Detect ends the drive by itself, and the other
    // modes do neither. The car is stopped in all five.
    const struct {
        DrivingGameMode mode;
        bool reachPanel, quits;
    } cases[] = {{DrivingGameMode::FormulaSF, true, false},
                 {DrivingGameMode::Detect, false, true},
                 {DrivingGameMode::SpeciaEvent, false, false},
                 {DrivingGameMode::Travel, false, false},
                 {DrivingGameMode::ActivityCenter, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(StartDrive(c.mode));
        auto* point = Placed<game::EndPoint>(end);
        Enter(point);
        EXPECT_FALSE(TheCar()->isMoveable());
        RunFor(0.5);
        auto* reach = Hud()->FindSubPanel<game::ReachEndPointPanel>();
        EXPECT_EQ(reach->isShow(), c.reachPanel);
        if (c.quits) {
            EXPECT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
        } else {
            // Gives an unwanted quit three seconds to show itself before the drive is checked and
            // then ended by the test.
            RunFor(3);
            EXPECT_TRUE(DrivingGameManager::isDriving);
            EXPECT_TRUE(QuitDrive());
        }
        RunFor(1);
    }
}

TEST_F(MapComponentsTest, ABattlePointTouchedIsStoredAndOffersTheBattle) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    auto* point = Placed<game::BattlePoint>(Template<game::BattlePoint>("BattlePointTemplate", "b-1"));
    engine::Collision2D touched;
    // `collider` is the point's own collider and `otherCollider` the car's.
    touched.collider = point->mainCollider2D();
    touched.otherCollider = CarCollider();
    static_cast<engine::PhysicsBehaviour2D*>(point)->OnCollisionEnter2D(touched);
    EXPECT_EQ(DrivingGameManager::battlePointComponent.Get(), point);
    EXPECT_EQ(point->index, 1);
    RunFor(0.5);
    EXPECT_TRUE(Hud()->FindSubPanel<game::SpecialEventBattleTeamPanel>()->isShow());
    EXPECT_EQ(Hud()->specialEventBattleTeamPanel.Get(), Hud()->FindSubPanel<game::SpecialEventBattleTeamPanel>());
}

TEST_F(MapComponentsTest, HeartsGiveLifeUpToTheMaximumOnceAndFloatTheirText) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::Detect));
    const struct {
        bool big;
        int life, after;
        // The maximum is 3. Life 1 plus 1 gives 2, while 1 plus 5 is cut to 3. At full life the
        // heart is still used up, and the text names the heart's full value rather than the life
        // gained.
        std::string text;
    } cases[] = {{true, 3, 3, "HP +5"}, {false, 1, 2, "HP +1"}, {true, 1, 3, "HP +5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.life));
        TheCar()->SetLife(c.life);
        // The two hearts are different classes, so one branch is cast to the shared base to give
        // the conditional a single type.
        game::PickableItemBase* heart =
            c.big ? static_cast<game::PickableItemBase*>(Placed<game::BigHeart>(Template<game::BigHeart>("Big")))
                  : Placed<game::SmallHeart>(Template<game::SmallHeart>("Small"));
        heart->audioName = "PickUp";
        Enter(heart);
        // The small heart proves this: taken twice, life 1 would end at 3 instead of 2. For the
        // big heart the maximum would hide a second gain.
        Enter(heart);  // still in its area: taken once
        EXPECT_FALSE(heart->GetGameObject()->ActiveSelf());
        EXPECT_EQ(TheCar()->life().Value(), c.after);
        EXPECT_TRUE(FloatingShown(c.text)) << ::testing::PrintToString(Floating());
        RunFor(2);
    }
    EXPECT_TRUE(QuitDrive());
}

TEST_F(MapComponentsTest, ACrystalCountsForTheDetectPlanAndInTravelWaitsToBeGranted) {
    auto* data = game::GameData::current.get();
    // Id 0 is marked as received before any crystal is woken, which is why the first of the three
    // starts hidden in both modes.
    data->TA03Data.travelUSTCReceivedIds = {0};
    engine::GameObject* crystals = engine::GameObject::Create("Crystals");
    // Inactive while the crystals are added, so they first wake in the copy made by Placed().
    crystals->SetActive(false);
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("USTC", crystals)->AddComponent<game::USTCItem>();
    const struct {
        DrivingGameMode mode;
        // Ids waiting to be granted after crystal 2 is touched: none in Detect, {2} in Travel. The
        // plan's count rises to 1 in both.
        std::vector<int> pending;
    } cases[] = {{DrivingGameMode::Detect, {}}, {DrivingGameMode::Travel, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(StartDrive(c.mode));
        // Both records are static, so they are cleared for each case. Otherwise the Travel case
        // would start from the count left by Detect.
        DrivingGameManager::detectPlanData.Reset();
        DrivingGameManager::travelUSTCReceivedIds.clear();
        // Placed() returns the first crystal it finds, and its parent is the copied group, from
        // which the other crystals are reached.
        engine::GameObject* placed = Placed<game::USTCItem>(crystals)->GetGameObject()->Parent();
        const std::vector<game::USTCItem*> items = placed->GetComponentsInChildren<game::USTCItem>(true);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_FALSE(items[0]->GetGameObject()->ActiveSelf());  // granted in an earlier drive
        EXPECT_TRUE(items[1]->GetGameObject()->ActiveSelf());
        Enter(items[2]);
        Enter(items[2]);
        // The id matches the crystal's position in the group; the test assigns none itself.
        EXPECT_EQ(items[2]->id(), 2);
        EXPECT_EQ(DrivingGameManager::detectPlanData.USTCCount, 1);
        EXPECT_EQ(DrivingGameManager::travelUSTCReceivedIds, c.pending);
        EXPECT_TRUE(QuitDrive());
        RunFor(1);
    }
}

}  // namespace

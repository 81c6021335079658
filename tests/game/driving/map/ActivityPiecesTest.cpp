// The activity-centre pieces: the breaking floe, the crate, the cola bottles and the story trigger.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graph/Dialogue.hpp"
#include "engine/graph/Graph.hpp"
#include "game/driving/map/ActivityPieces.hpp"
#include "game/driving/map/ActivityScore.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/driving/map/DrivingMapWorld.hpp"

namespace {

using game::DrivingGameManager;
using game::DrivingGameMode;
using engine::Vector2Int;

// Runs the activity-centre pieces on a stepped clock and checks tiles, score, bottle timing and
// dialogue state. MakeRow() builds a one-row floe whose distances are easy to work out by hand,
// while BuildFloeMap() supplies the square floe with its crate. Cars are moved onto a piece with
// MoveCar(), and the result is read from the piece or from DrivingGameManager. Random choices are
// pinned by a seed, by chances of 0 or 100, or by weights that leave one outcome. The last test
// repeats a scripted drive to show that one seed gives one score.
class ActivityPiecesTest : public testsupport::DrivingMapWorldTest {
protected:
    // A floe of one row of `tiles` cells with its centre in the middle, no crate.
    game::ActivityMap02* MakeRow(int tiles, int breakCount) {
        engine::GameObject* map = engine::GameObject::Create("Floe");
        // Kept inactive until the layers, the centre and the break count are set, so the floe
        // wakes with its setup complete.
        map->SetActive(false);
        Layer("Ice", map, {0, 0}, {tiles, 1});
        // Starts without tiles; broken ice cells turn up here as holes.
        Layer("Hole", map, {0, 0}, {0, 0});
        // Cell centres lie at x + 0.5. With 8 tiles the middle is 4.0, so cells 0 and 7 are both
        // 3.5 away and form a tie.
        engine::GameObject::Create("Center", map)->GetTransform()->SetPosition({static_cast<float>(tiles) * 0.5f, 0.5f, 0});
        auto* floe = map->AddComponent<game::ActivityMap02>();
        floe->m_BreakTileCount = breakCount;
        map->SetActive(true);
        return floe;
    }
};

TEST_F(ActivityPiecesTest, TheFloeShrinksByTheBreakCountEachCycleAndStops) {
    const struct {
        int tiles, breakCount;
        // A cycle breaks tiles while more than `breakCount` are left. With 5 and 2 the row goes 5,
        // 3, 1 and stops. With 4 and 2 it stops at 2, since taking two more would leave no floe.
        std::vector<std::size_t> sizes;  // at the start and after each cycle of 3 s after the 4 s delay
    } cases[] = {{7, 2, {7, 5, 3, 1, 1}}, {8, 3, {8, 5, 2, 2}}, {5, 2, {5, 3, 1, 1}}, {4, 2, {4, 2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        game::ActivityMap02* floe = MakeRow(c.tiles, c.breakCount);
        auto* holes = floe->GetGameObject()->FindChild("Hole")->GetComponent<engine::Tilemap>();
        EXPECT_EQ(floe->tilePosList().size(), c.sizes[0]);
        Seconds(3.9);
        EXPECT_EQ(floe->tilePosList().size(), c.sizes[0]) << "nothing breaks in the first 4 s";
        // The clock is now at 4.1 s, just inside the first cycle. Each 3 s step below therefore
        // ends 0.1 s after a cycle does, clear of the boundary.
        Seconds(0.2);
        for (std::size_t i = 1; i < c.sizes.size(); ++i) {
            Seconds(3);
            EXPECT_EQ(floe->tilePosList().size(), c.sizes[i]) << "cycle " << i;
        }
        // Every tile lost from the ice must have become a hole: 7 tiles with 1 left means 6 holes.
        EXPECT_EQ(holes->tileCount(), c.tiles - static_cast<int>(c.sizes.back()));
        engine::Object::Destroy(floe->GetGameObject());
        Step();
    }
}

TEST_F(ActivityPiecesTest, StrictlyFartherTilesBreakFirstAndTiesAreDrawnAtRandom) {
    std::set<int> tieBroken;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        DrivingGameManager::SetRandomSeed(seed);
        game::ActivityMap02* floe = MakeRow(8, 3);
        // Called directly, so the targets can be read without waiting out the opening delay.
        floe->StartBreak();
        std::vector<int> xs;
        for (Vector2Int c : floe->targetTiles()) xs.push_back(c.x);
        std::sort(xs.begin(), xs.end());
        // Cells 0 and 7 are 3.5 from the middle and must both be taken. The third place is a draw
        // between 1 and 6, both 2.5 away.
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_EQ(xs.front(), 0);
        EXPECT_EQ(xs.back(), 7);
        EXPECT_TRUE(xs[1] == 1 || xs[1] == 6) << xs[1];
        tieBroken.insert(xs[1]);
        engine::Object::Destroy(floe->GetGameObject());
        Step();
    }
    // Twelve seeds have to produce both outcomes; a fixed choice between the tied cells would
    // leave one value in the set.
    EXPECT_EQ(tieBroken.size(), 2u) << "both tied tiles are drawn for some seed";
}

TEST_F(ActivityPiecesTest, TheTileUnderTheCrateIsSparedAndACycleFlashesFifteenTimes) {
    engine::GameObject* parent = engine::GameObject::Create("Maps");
    engine::GameObject* map = game::BuildFloeMap(parent, 4, 2);
    auto* floe = map->GetComponent<game::ActivityMap02>();
    auto* supply = map->GetComponentInChildren<game::ActivitySupply>();
    auto* ice = map->FindChild("Ice")->GetComponent<engine::Tilemap>();
    ASSERT_EQ(floe->tilePosList().size(), 16u);
    // This is the centre of cell (2, 2), the cell that must not be among the targets.
    supply->GetTransform()->SetPosition({2.5f, 2.5f, 0});  // a corner of the floe
    floe->StartBreak();
    std::vector<Vector2Int> targets = floe->targetTiles();
    ASSERT_EQ(targets.size(), 2u);
    for (Vector2Int c : targets) EXPECT_FALSE(c.x == 2 && c.y == 2);
    const Vector2Int watched = targets.front();
    int toggles = 0;
    bool had = ice->HasTile(watched);
    double first = -1;
    // 160 steps of 0.02 s make 3.2 s, enough for fifteen changes 0.2 s apart, which take 3.0 s.
    for (int i = 0; i < 160; ++i) {
        Step(1, 0.02f);
        // A change is seen by comparing with the last known state, so both vanishing and
        // reappearing count as toggles.
        if (ice->HasTile(watched) != had) {
            had = !had;
            ++toggles;
            if (first < 0) first = (i + 1) * 0.02;
        }
    }
    // The tile starts as ice, so an odd number of changes leaves it gone, as the two checks below
    // confirm.
    EXPECT_EQ(toggles, 15);
    // The tolerance is just over one 0.02 s step, because a change is noticed only at the end of a
    // step.
    EXPECT_NEAR(first, 0.2, 0.021);
    EXPECT_FALSE(ice->HasTile(watched));
    EXPECT_TRUE(map->FindChild("Hole")->GetComponent<engine::Tilemap>()->HasTile(watched));
}

TEST_F(ActivityPiecesTest, TheCrateHopsForAnyCarButScoresOnlyForTheFirstPlayer) {
    DrivingGameManager::gameMode = DrivingGameMode::ActivityCenter;
    engine::GameObject* map = game::BuildFloeMap(engine::GameObject::Create("Maps"), 6, 2);
    auto* supply = map->GetComponentInChildren<game::ActivitySupply>();
    game::Car* car = MakeCar({-5, -5});
    const struct {
        game::Car::PlayerEnum player;
        int score;
    } cases[] = {{game::Car::PlayerEnum::P2, 0}, {game::Car::PlayerEnum::P1, 100}, {game::Car::PlayerEnum::P4, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.player));
        car->SetPlayerEnum(c.player);
        // The crate moved in the previous case, so it is put back on a known cell before its
        // position is noted.
        supply->GetTransform()->SetPosition({5.5f, 5.5f, 0});  // inside, away from the ring of holes
        Step();
        const engine::Vector3 was = supply->GetTransform()->Position();
        MoveCar(car, {was.x, was.y});
        EXPECT_FALSE(supply->GetTransform()->Position() == was) << "it hopped";
        EXPECT_EQ(DrivingGameManager::activityCenterPoint(), c.score);
        // Takes the car off the crate so that the next case begins with a fresh entry.
        MoveCar(car, {-5, -5});
    }
}

TEST_F(ActivityPiecesTest, BottleKindsFollowTheirWeightBands) {
    const std::vector<int> weights{30, 50, 20};
    // The weights form the bands 0-29, 30-79 and 80-99, so a draw of 30 already belongs to the
    // second kind.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(game::ActivityCola::IndexOfDraw(weights, r), r < 30 ? 0 : r < 80 ? 1 : 2) << r;
    // Zero and negative weights take up no band: draws 0-49 fall to index 1 and 50-99 to index 3.
    // A draw of 100 is past the total and gives index 0.
    const std::vector<int> gaps{0, 50, -5, 50};
    EXPECT_EQ(game::ActivityCola::IndexOfDraw(gaps, 0), 1);
    EXPECT_EQ(game::ActivityCola::IndexOfDraw(gaps, 49), 1);
    EXPECT_EQ(game::ActivityCola::IndexOfDraw(gaps, 50), 3);
    EXPECT_EQ(game::ActivityCola::IndexOfDraw(gaps, 100), 0) << "none found";
}

class ActivityPiecesColaTest : public ActivityPiecesTest {
protected:
    game::ActivityCola* MakeCola(engine::Vector3 at, int base, int upgrade) {
        engine::GameObject* o = engine::GameObject::Create("Cola");
        o->GetTransform()->SetPosition(at);
        auto* area = o->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        o->AddComponent<engine::SpriteRenderer>();
        auto* cola = o->AddComponent<game::ActivityCola>();
        cola->m_BaseAppearProb = base;
        cola->m_UpgradeAppearProb = upgrade;
        return cola;
    }
    // Seconds of play until the bottle shows, up to `limit`.
    double ShowsAfter(game::ActivityCola* cola, double limit) {
        for (double t = 0.02; t <= limit; t += 0.02) {
            Step(1, 0.02f);
            if (cola->isShown()) return t;
        }
        return -1;
    }
};

TEST_F(ActivityPiecesColaTest, ABottleWaitsThreeSecondsThenGrowsItsChanceOnceASecond) {
    DrivingGameManager::isDriving = true;
    const struct {
        int base, upgrade;
        double from, to;
    } cases[] = {{100, 5, 3, 3.1}, {0, 100, 4, 4.1}, {0, 50, 4, 5.15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        game::ActivityCola* cola = MakeCola({50, 50, 0}, c.base, c.upgrade);
        const double shown = ShowsAfter(cola, 6);
        EXPECT_GE(shown, c.from - 0.03);
        EXPECT_LE(shown, c.to);
        EXPECT_TRUE(cola->GetComponent<engine::SpriteRenderer>()->Enabled());
        // The bottle has been gone for about 0.1 s by then, too short for a new wait to end, so
        // even a base chance of 100 cannot have brought it back.
        Seconds(3.1);
        EXPECT_FALSE(cola->isShown()) << "gone after its 3 s";
        engine::Object::Destroy(cola->GetGameObject());
        Step();
    }
}

TEST_F(ActivityPiecesColaTest, NoBottleShowsOnceTheDriveHasEnded) {
    DrivingGameManager::isDriving = false;
    // With a base chance of 100 this bottle would show at 3 s during a drive, so five seconds
    // without one must come from the ended drive.
    game::ActivityCola* cola = MakeCola({50, 50, 0}, 100, 5);
    EXPECT_EQ(ShowsAfter(cola, 5), -1);
}

TEST_F(ActivityPiecesColaTest, ALosingBottleAtThirtyLeavesZeroAndReadsMinusFifty) {
    DrivingGameManager::isDriving = true;
    DrivingGameManager::gameMode = DrivingGameMode::ActivityCenter;
    DrivingGameManager::SetActivityCenterPoint(30);
    game::ActivityCola* cola = MakeCola({3, 3, 0}, 100, 5);
    // All the weight lies on index 0, so the draw can only give the losing kind.
    cola->m_WeightList = {100, 0, 0};
    game::Car* car = MakeCar({-5, -5});
    // The car stays away until the bottle is visible, and its entry then counts as the pick-up.
    ASSERT_GT(ShowsAfter(cola, 4), 0);
    EXPECT_EQ(cola->point(), -50);
    MoveCar(car, {3, 3});
    EXPECT_FALSE(cola->isShown());
    // 30 - 50 would be -20; the score stops at zero.
    EXPECT_EQ(DrivingGameManager::activityCenterPoint(), 0);
    EXPECT_EQ(game::ActivityScoreText(-50), game::StringExtensions::Translate("得分") + " -50");
    EXPECT_EQ(game::ActivityScoreText(10), game::StringExtensions::Translate("得分") + " +10");
    // Zero carries no sign, while gains get a plus and losses keep their minus.
    EXPECT_EQ(game::ActivityScoreText(0), game::StringExtensions::Translate("得分") + " 0");
}

class ActivityPiecesDialogueTest : public ActivityPiecesTest {
protected:
    engine::DialogueTreeController* MakeController() {
        auto* controller = engine::GameObject::Create("DialogueController")->AddComponent<engine::DialogueTreeController>();
        // The graph is passed as a unique_ptr, so the controller owns it from here on.
        controller->SetGraph(std::make_unique<engine::Sequencer>());
        return controller;
    }
    game::DialogueTrigger* MakeTrigger(const std::string& uuid, int plot) {
        engine::GameObject* o = engine::GameObject::Create("DialogueTrigger");
        // The uuid has to be set before the trigger wakes, because a trigger already recorded as
        // hidden switches itself off on activation.
        o->SetActive(false);
        o->GetTransform()->SetPosition({4, 4, 0});
        auto* area = o->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        auto* trigger = o->AddComponent<game::DialogueTrigger>();
        trigger->SetUuid(uuid);
        trigger->plotId = plot;
        o->SetActive(true);
        return trigger;
    }
};

TEST_F(ActivityPiecesDialogueTest, ATriggerSetsThePlotStartsTheDialogueAndHidesForGood) {
    engine::DialogueTreeController* controller = MakeController();
    game::DialogueTrigger* trigger = MakeTrigger("Plot-7", 7);
    // The trigger is never given a controller by the test; the static lookup has to find the one
    // made above.
    EXPECT_EQ(game::DialogueTrigger::dialogueTreeController(), controller);
    game::Car* car = MakeCar({-5, -5});
    MoveCar(car, {4, 4});
    EXPECT_EQ(controller->blackboard().GetVariable<int>("PlotId"), 7);
    EXPECT_EQ(controller->startCount(), 1);
    EXPECT_FALSE(trigger->GetGameObject()->ActiveSelf());
    const auto& hidden = game::GameData::current->specialEventData.hiddenComponentIds;
    // Counted rather than merely found, so a uuid recorded twice would fail.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "Plot-7"), 1);
}

TEST_F(ActivityPiecesDialogueTest, AHiddenTriggerDoesNotPlayAgain) {
    // Must come before MakeTrigger(), which activates the object and with it the check against
    // this list.
    game::GameData::current->specialEventData.hiddenComponentIds = {"Plot-8"};
    engine::DialogueTreeController* controller = MakeController();
    game::DialogueTrigger* trigger = MakeTrigger("Plot-8", 8);
    EXPECT_FALSE(trigger->GetGameObject()->ActiveSelf());
    game::Car* car = MakeCar({-5, -5});
    MoveCar(car, {4, 4});
    EXPECT_EQ(controller->startCount(), 0);
    // The variable must not even exist: the plot id is written on contact, not when the trigger is
    // set up.
    EXPECT_FALSE(controller->blackboard().HasVariable("PlotId"));
}

// A scripted drive over the floe on the hand clock: the car's places each second, then the score.
int ActivityPiecesTestDrive(testsupport::DrivingMapWorldTest& world, std::uint32_t seed,
                            const std::function<game::Car*(engine::Vector2)>& makeCar,
                            const std::function<void(game::Car*, engine::Vector2)>& move,
                            const std::function<void(double)>& seconds) {
    (void)world;
    // Seeded before the floe is built, so random draws made during the building repeat as well.
    DrivingGameManager::SetRandomSeed(seed);
    // The score is static and would otherwise carry the first drive's result into the second.
    DrivingGameManager::SetActivityCenterPoint(0);
    engine::GameObject* maps = engine::GameObject::Create("Maps");
    engine::GameObject* map = game::BuildFloeMap(maps, 6, 2);
    auto* supply = map->GetComponentInChildren<game::ActivitySupply>();
    game::Car* car = makeCar({5, 5});
    for (int s = 0; s < 30; ++s) {
        // Read again on every pass, since the crate hops away when it is reached. On the other
        // passes the goal follows `s`: s = 1 gives (3.5, 3.5) and s = 5 gives (7.5, 3.5).
        const engine::Vector3 crate = supply->GetTransform()->Position();
        // Every third second the car drives to the crate, otherwise round the floe's rim and in.
        const engine::Vector2 to = s % 3 == 0 ? engine::Vector2{crate.x, crate.y}
                                              : engine::Vector2{2.5f + static_cast<float>(s % 6), 2.5f + static_cast<float>(s % 4)};
        move(car, to);
        seconds(0.94);
    }
    game::ActivityCenterPanel::FinishChallenge(DrivingGameManager::activityCenterPoint());
    const int score = DrivingGameManager::activityCenterPoint();
    engine::Object::Destroy(maps);
    // The car hangs under a parent object, so the parent is destroyed to take the whole car away
    // before another drive.
    engine::Object::Destroy(car->GetTransform()->Parent()->GetGameObject());
    return score;
}

TEST_F(ActivityPiecesTest, AFloeDriveEndsWithTheSameScoreForTheSameSeed) {
    DrivingGameManager::gameMode = DrivingGameMode::ActivityCenter;
    DrivingGameManager::isDriving = true;
    // The three lambdas lend the fixture's helpers to the free function, which is not a member and
    // so cannot call them by itself.
    auto makeCar = [this](engine::Vector2 at) { return MakeCar(at, 100); };
    auto move = [this](game::Car* car, engine::Vector2 at) { MoveCar(car, at); };
    auto seconds = [this](double s) { Seconds(s); };
    const int first = ActivityPiecesTestDrive(*this, 11, makeCar, move, seconds);
    Step();
    EXPECT_EQ(game::ActivityCenterPanel::lastFinishedPoint, first);
    // Two drives that both scored nothing would also be equal, so the comparison below needs a
    // score above zero to prove anything.
    EXPECT_GT(first, 0) << "the crate was reached";
    const int again = ActivityPiecesTestDrive(*this, 11, makeCar, move, seconds);
    EXPECT_EQ(again, first);
}

}  // namespace

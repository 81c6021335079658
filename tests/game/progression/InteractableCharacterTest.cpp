// The walking members of the main map: the path and its facing, the dialog sequence by tap count,
// the ignored taps, an emptied slot, and the daily gift against the local backend.
#include <chrono>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/core/Transform.hpp"
#include "engine/graph/Dialogue.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/InteractableCharacter.hpp"
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::AnimationType;
using game::FaceDirection;
using game::InteractableCharacter;

TEST(InteractableCharacterRulesTest, ThePathHasItsLengthDirectionsAndFacing) {
    // The two segments are 100 and 50 long, 150 together. The second goes straight up without a
    // change in x and still counts as true; in the next check a falling x gives false.
    const std::vector<engine::Vector3> path{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};
    EXPECT_FLOAT_EQ(InteractableCharacter::PathLength(path), 150);
    EXPECT_EQ(InteractableCharacter::Directions(path), (std::vector<bool>{true, true}));
    EXPECT_EQ(InteractableCharacter::Directions({{0, 0, 0}, {-5, 0, 0}}), std::vector<bool>{false});
    // Walking forward, the segment that starts at the point decides the facing. Walking back, it
    // is the one before the point, reversed. With {true, false}, point 2 going back uses segment
    // 1, which is false, and turns it to Right. Point 1 going back uses segment 0, which is true,
    // and turns it to Left.
    struct Case {
        std::vector<bool> directions;
        int index;
        bool forward;
        FaceDirection face;
    } cases[] = {{{true, false}, 0, true, FaceDirection::Right}, {{true, false}, 1, true, FaceDirection::Left},
                 {{true, false}, 2, false, FaceDirection::Right}, {{true, false}, 1, false, FaceDirection::Left}};
    for (const Case& c : cases) EXPECT_EQ(InteractableCharacter::FacingAt(c.directions, c.index, c.forward), c.face) << c.index;
    // A unique member plays the single form of a double animation. Others keep the double one, and
    // an animation that is already single stays as it is.
    struct Anim {
        AnimationType weapon;
        bool unique;
        AnimationType played;
    } anims[] = {{AnimationType::DoubleAttack, true, AnimationType::Attack},
                 {AnimationType::DoubleShoot, true, AnimationType::Shoot},
                 {AnimationType::DoubleAttack, false, AnimationType::DoubleAttack},
                 {AnimationType::Shoot, true, AnimationType::Shoot}};
    for (const Anim& a : anims)
        EXPECT_EQ(InteractableCharacter::FifthTapAnimation(a.weapon, a.unique), a.played) << static_cast<int>(a.weapon);
    // The hour decides how much a gift adds: from 0 it goes to 2 at hour 15 but only to 1 at hour
    // 14, and from 1 it goes to 3 at hour 16.
    EXPECT_EQ(InteractableCharacter::GiftTimesAfter(0, 15), 2);
    EXPECT_EQ(InteractableCharacter::GiftTimesAfter(0, 14), 1);
    EXPECT_EQ(InteractableCharacter::GiftTimesAfter(1, 16), 3);
}

// The device and the game clock both at UTC+8.
std::int64_t InteractableAtUtc8(int hour, int minute) {
    // The offset is given in minutes, so 480 is UTC+8 and 9:30 here is 1:30 UTC. Milliseconds are
    // divided down to the seconds that the clocks take.
    return engine::text::DateTime::FromDate(2026, 12, 23, hour, minute, 0, 0, 480).ToUnixMilliseconds() / 1000;
}

// Fixture with one member, "walker", in slot 0 of the main battle team and a hand-built character
// that stands for that slot. Lines has to run before the taps, as it writes the dialog table from
// which the bubble's text is taken.
class InteractableCharacterTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        game::RegisterCharacterDialogGiftContent();
        SetTimeZone(480);
        game::RegisterBattleFigureContent();
        // Finished before the member is made, which looks up its config through the same factory.
        Finish(game::CharacterFactory::PreloadAsync());
        data = game::GameData::current;
        member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(2001));
        member->uuid = "walker";
        data->characterDatas.push_back(member);
        // The team refers to members by uuid, so this text must equal the one given to the member
        // above.
        game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[0] = "walker";
    }
    // Writes numbered lines for the member's id 2001. Lines(2) gives the dialogs "L0" and "L1", so
    // a test can tell from the text which position was picked.
    void Lines(int count) {
        std::string rows = R"([{"id":2001,"dialogs":[)";
        for (int i = 0; i < count; ++i) rows += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
        WriteTable("CharacterDialogConfig", rows + "]}]");
    }
    // Builds the object tree that the component expects, with child names taken from its own
    // constants. The object stays inactive until the children, the path points and the team index
    // are in place, so the character is not switched on half built.
    InteractableCharacter* Make() {
        engine::GameObject* go = engine::GameObject::CreateUI("Character");
        go->SetActive(false);
        engine::GameObject::CreateUI(InteractableCharacter::FIGURE, go)->AddComponent<engine::Text>();
        go->AddComponent<engine::Image>();
        engine::GameObject::CreateUI(InteractableCharacter::GIFT, go)->AddComponent<engine::Button>();
        for (const char* bubble : {InteractableCharacter::DIALOG_BUBBLE, InteractableCharacter::EMOJI_BUBBLE})
            engine::GameObject::CreateUI("Text", engine::GameObject::CreateUI(bubble, go))->AddComponent<engine::Text>();
        engine::GameObject* path = engine::GameObject::CreateUI(InteractableCharacter::PATH_POINTS, go);
        // The same three points as in the rules test, so the path is 150 long here too.
        for (engine::Vector3 p : {engine::Vector3{0, 0, 0}, engine::Vector3{100, 0, 0}, engine::Vector3{100, 50, 0}})
            engine::GameObject::CreateUI("Point", path)->GetTransform()->SetLocalPosition(p);
        auto* c = go->AddComponent<InteractableCharacter>();
        c->teamIndex = 0;
        go->SetActive(true);
        // The figure has to be loaded before a test can look at its animator or tap it.
        Finish(c->ReloadAnimator());
        return c;
    }
    // One tap, then the dialog's time.
    std::string Tap(InteractableCharacter* c) {
        // The text is read before time moves on, because the dialog is gone afterwards. A dash
        // stands for a tap that opened no dialog. The extra tenth of a second makes sure the
        // dialog has ended, so that the next tap is not ignored.
        Finish(c->OnTapAsync());
        std::string line = c->isChatting() ? c->dialogText() : std::string("-");
        RunFor(c->m_DialogDuration + 0.1);
        return line;
    }
    std::shared_ptr<game::GameData> data;
    std::shared_ptr<game::CharacterData> member;
};

TEST_F(InteractableCharacterTest, AFigureWalksItsPathInLengthOverSpeedSeconds) {
    Lines(5);
    InteractableCharacter* c = Make();
    ASSERT_NE(c->animator(), nullptr);
    EXPECT_FLOAT_EQ(c->GetPathLength(), 150);
    // 150 units in 5 seconds, which means a speed of 30.
    EXPECT_FLOAT_EQ(c->patrolSeconds(), 5);
    EXPECT_TRUE(c->isPatrolling());
    EXPECT_TRUE(c->isForward());
    EXPECT_EQ(c->lastAnimation(), AnimationType::Move);
}

TEST_F(InteractableCharacterTest, TapsRunTheDialogSequenceAndAreIgnoredDuringADialogOrTheGuide) {
    Lines(5);
    InteractableCharacter* c = Make();
    // Taps 1 to 4 may show any of the first three lines, and taps 6 to 9 any of the first four.
    // The tests accept a set because the exact line is not fixed. L3 is kept for the fifth tap and
    // L4 for the tenth.
    const std::set<std::string> first{"L0", "L1", "L2"}, fourLines{"L0", "L1", "L2", "L3"};
    for (int n = 1; n <= 11; ++n) {
        const std::string line = Tap(c);
        if (n == 5) {
            EXPECT_EQ(line, "L3");
        } else if (n == 10) {
            EXPECT_EQ(line, "L4");
        } else if (n < 5 || n == 11) {
            EXPECT_TRUE(first.contains(line)) << n << " " << line;
        } else {
            EXPECT_TRUE(fourLines.contains(line)) << n << " " << line;
        }
    }
    // Eleven taps leave a count of 1: the tenth completes the sequence and the eleventh starts it
    // again.
    EXPECT_EQ(c->interactionTimes(), 1);

    Finish(c->OnTapAsync());
    ASSERT_TRUE(c->isChatting());
    EXPECT_FALSE(c->isPatrolling());
    // The dialog of the previous tap is still open, so this one must leave the count at 2.
    Finish(c->OnTapAsync());
    EXPECT_EQ(c->interactionTimes(), 2) << "a tap during a dialog";
    RunFor(c->m_DialogDuration + 0.1);
    EXPECT_FALSE(c->isChatting());
    EXPECT_TRUE(c->isPatrolling());

    engine::Dialogue::SetDialogueRunning(true);
    Finish(c->OnTapAsync());
    // The flag is static, so it is reset before the checks and does not carry over into later taps
    // or tests.
    engine::Dialogue::SetDialogueRunning(false);
    EXPECT_FALSE(c->isChatting());
    EXPECT_EQ(c->interactionTimes(), 2) << "a tap during the guide";
}

TEST_F(InteractableCharacterTest, TheFifthAndTenthTapsPlayTheirAnimationsAndShortListsClamp) {
    Lines(2);
    InteractableCharacter* c = Make();
    // Does not use Tap, because the text and the animation must be read while the dialog is still
    // open.
    for (int n = 1; n <= 10; ++n) {
        Finish(c->OnTapAsync());
        if (n == 5) {
            // The fifth tap would take the fourth line, but with two lines it falls back to the
            // last one, L1.
            EXPECT_EQ(c->dialogText(), "L1");
            const auto weapon = member->GetPrimaryWeapon();
            // A member without a weapon plays Attack. Otherwise the weapon's animation goes
            // through the rule for unique members.
            EXPECT_EQ(c->lastAnimation(), InteractableCharacter::FifthTapAnimation(
                                              weapon ? weapon->attackAnimation() : AnimationType::Attack, member->isUnique()));
        }
        if (n == 10) {
            EXPECT_EQ(c->lastAnimation(), AnimationType::Cast);
        }
        if (n != 5 && n != 10) {
            EXPECT_EQ(c->lastAnimation(), AnimationType::Idle) << n;
        }
        RunFor(c->m_DialogDuration + 0.1);
    }
}

TEST_F(InteractableCharacterTest, AnEmptiedSlotReturnsTheFigureAndStopsThePatrol) {
    Lines(5);
    InteractableCharacter* c = Make();
    ASSERT_TRUE(c->isPatrolling());
    game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[0] = "";
    // The slot was changed directly in the team data, and the reload makes the character look at
    // it again.
    Finish(c->ReloadAnimator());
    EXPECT_EQ(c->animator(), nullptr);
    EXPECT_FALSE(c->isPatrolling());
    // Without a figure a tap opens no dialog.
    Finish(c->OnTapAsync());
    EXPECT_FALSE(c->isChatting());
}

// Adds the daily gift to the walking character. At puts client and backend at the same moment with
// the same number of gifts taken, and Claim then plays one gift through to its end. At has to come
// first, since it also starts the entry service that Claim relies on.
class InteractableGiftTest : public InteractableCharacterTest {
protected:
    // Serves the player with `times` gifts taken today, at hh:mm on both clocks.
    void At(int hour, int minute, int times, int day = 0) {
        // Each step of day moves the moment by 86400 seconds, so a later call can land on a fresh
        // day at the same hour.
        const std::int64_t unix = InteractableAtUtc8(hour, minute) + day * 86400;
        SetWallClock(unix);
        data->flags.dialogGiftTimes = times;
        json::value state = json::parse(engine::json::ToJson(*data, game::JsonDefaults::Settings()));
        const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(unix));
        // Adding eight hours before cutting to whole days puts the change of day at midnight
        // UTC+8. Without it, a moment before 8:00 local time would be counted to the day before.
        state.as_object()["flags"].as_object()["dialogGiftDay"] =
            std::chrono::duration_cast<std::chrono::days>(now.time_since_epoch() + std::chrono::hours(8)).count();
        // Kept as the base for the badge comparison after a claim. A value that is missing or no
        // integer counts as 0.
        servedBadges = state.as_object()["snowFoxBadge"].is_int64() ? state.as_object()["snowFoxBadge"].as_int64() : 0;
        // The first call starts the service, and later calls replace the player's data in the one
        // already running.
        if (!entry) ServeState(json::serialize(state));
        else entry->SetGameData("u1", json::serialize(state));
        // The moment is captured by value, so the backend's clock stands still until the next call
        // of At.
        entry->SetClock([now] { return now; });
    }
    // Taps the gift, closes its dialog and waits for the claim to settle.
    void Claim(InteractableCharacter* c) {
        c->ShowGift();
        RunFor(0.2);
        Finish(c->OnTapAsync());
        auto* dialog = game::UIManager::FindPanel<game::CharacterDialogGiftPanel>();
        ASSERT_NE(dialog, nullptr);
        // Closing the dialog sets off the claim, so the wait starts after it.
        dialog->HideSelf();
        const int before = data->flags.dialogGiftTimes;
        // A claim can end in two ways: the count changes on success, or the hint appears on a
        // refusal. Waiting for either lets the same helper serve both outcomes.
        ASSERT_TRUE(Until([&] { return data->flags.dialogGiftTimes != before || HintShown("今日礼物已领取"); }))
            << testing::PrintToString(Hints()) << " calls " << entry->Params("data").size();
        RunFor(1);
    }
    json::object StoredFlags() { return json::parse(StoredState()).at("flags").as_object(); }
    std::int64_t servedBadges = 0;
};

TEST_F(InteractableGiftTest, AGiftAtHalfPastThreeCountsTwoAndAtNineOne) {
    Lines(5);
    InteractableCharacter* c = Make();
    struct Case {
        int hour;
        int times;
    } cases[] = {{15, 2}, {9, 1}};
    int day = 0;
    for (const Case& k : cases) {
        // Every case gets its own day and starts with no gifts taken. 15:30 must then leave 2 and
        // 9:30 must leave 1.
        At(k.hour, 30, 0, day++);
        Claim(c);
        EXPECT_EQ(data->flags.dialogGiftTimes, k.times) << k.hour;
        EXPECT_EQ(StoredFlags().at("dialogGiftTimes").as_int64(), k.times) << k.hour;
        EXPECT_TRUE(game::UIManager::IsPanelShow<game::RewardPanel>());
        // The popup is closed before the bubble is checked and before the next case begins.
        game::UIManager::FindPanel<game::RewardPanel>()->HideSelf();
        RunFor(1);
        EXPECT_FALSE(c->isGiftShown());
    }
}

TEST_F(InteractableGiftTest, EveryKindCreditsItsGiftAsTheStoreDoesAndARefusalKeepsTheBubble) {
    Lines(5);
    InteractableCharacter* c = Make();
    std::set<int> kinds;
    // Which gift comes is not chosen by the test, so it moves on day by day until all four kinds
    // have been seen, for at most 60 days.
    for (int day = 0; day < 60 && kinds.size() < 4; ++day) {
        At(9, 0, 0, day);
        // The three arrays share one order, so index k means the same gift in before, after and
        // gains.
        const int before[] = {game::DataBridge::GetWarehouseItemCountById(501001),
                              game::DataBridge::GetWarehouseItemCountById(502001), game::DataBridge::snowFoxBadge.Value(),
                              game::DataBridge::GetWarehouseItemCountById(505001)};
        Claim(c);
        const int after[] = {game::DataBridge::GetWarehouseItemCountById(501001),
                             game::DataBridge::GetWarehouseItemCountById(502001), game::DataBridge::snowFoxBadge.Value(),
                             game::DataBridge::GetWarehouseItemCountById(505001)};
        const int gains[] = {1, 1, 20, 5};
        // Starts at -1 so that both errors show: a second changed entry fails inside the loop, and
        // no change at all fails after it.
        int kind = -1;
        for (int k = 0; k < 4; ++k)
            if (after[k] != before[k]) {
                EXPECT_EQ(kind, -1) << "one gift a claim";
                EXPECT_EQ(after[k] - before[k], gains[k]) << k;
                kind = k;
            }
        ASSERT_NE(kind, -1);
        kinds.insert(kind);
        const json::object stored = json::parse(StoredState()).as_object();
        // Badges are compared with the amount served before the claim. For the items it is enough
        // that the id appears in the stored inventory.
        if (kind == 2) EXPECT_EQ(stored.at("snowFoxBadge").as_int64() - servedBadges, 20);
        else EXPECT_NE(json::serialize(stored.at("itemDataDict")).find(std::to_string(kind == 0 ? 501001 : kind == 1 ? 502001 : 505001)),
                       std::string::npos);
        game::UIManager::FindPanel<game::RewardPanel>()->HideSelf();
        RunFor(1);
        // At serialises this object for the backend, so it must be the player that is current now.
        data = game::GameData::current;
    }
    EXPECT_EQ(kinds.size(), 4u);

    At(10, 0, 1, 100);  // the morning's gift taken
    // The count stays at 1 here, so the wait inside Claim ends through the hint.
    Claim(c);
    EXPECT_TRUE(HintShown("今日礼物已领取"));
    EXPECT_TRUE(c->isGiftShown());
    EXPECT_EQ(data->flags.dialogGiftTimes, 1);
}

}  // namespace

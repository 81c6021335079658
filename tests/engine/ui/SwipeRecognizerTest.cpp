// The swipe recogniser reports its states and, at the end of a long enough drag, the direction of
// its larger axis.
#include <gtest/gtest.h>

#include "engine/ui/SwipeRecognizer.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::SwipeRecognizer;
using Direction = SwipeRecognizer::Direction;
using State = SwipeRecognizer::State;

TEST(SwipeRecognizerTest, TheLargerAxisPastTheMinimumGivesTheDirection) {
    struct Case {
        engine::Vector2 delta;
        Direction direction;
    };
    const Case cases[] = {
        {{-80, 10}, Direction::Left},  {{80, -30}, Direction::Right}, {{5, 60}, Direction::Up},
        {{-20, -90}, Direction::Down}, {{49, -49}, Direction::None},  {{50, 50}, Direction::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeRecognizer::DirectionOf(c.delta, 50), c.direction) << c.delta.x << "," << c.delta.y;
}

class SwipeRecognizerWorld : public testsupport::WorldTest {};

TEST_F(SwipeRecognizerWorld, ADragReportsEachStateAndItsEndDirection) {
    auto* go = engine::GameObject::CreateUI("Swipe");
    auto* swipe = go->AddComponent<SwipeRecognizer>();
    std::vector<State> states;
    auto listener = swipe->onStateUpdated.AddListener([&](SwipeRecognizer& s) { states.push_back(s.state()); });
    engine::PointerEventData e;
    e.pressPosition = {100, 100};
    e.position = {100, 100};
    swipe->OnBeginDrag(e);
    e.position = {40, 110};
    swipe->OnDrag(e);
    e.position = {-20, 120};
    swipe->OnEndDrag(e);
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Changed, State::Ended}));
    EXPECT_EQ(swipe->endDirection(), Direction::Left);

    states.clear();
    swipe->OnEndDrag(e);
    EXPECT_TRUE(states.empty()) << "an end without a beginning";
    e.position = e.pressPosition;
    swipe->OnBeginDrag(e);
    EXPECT_EQ(swipe->endDirection(), Direction::None) << "a new swipe forgets the last direction";
    swipe->OnEndDrag(e);
    EXPECT_EQ(states.back(), State::Failed) << "no movement";
}

}  // namespace

/*
 * Checks the input blocker by raising, fading and lowering it while watching both its blocking
 * state and the alpha of its overlay. Blocking and being visible are separate: it blocks from the
 * moment it is raised, with alpha still 0. The blocker is driven through static calls, while the
 * helpers look up its object in the scene on each use.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using game::UIBlocker;

namespace {

class UIBlockerTest : public PanelWorld {
protected:
    engine::GameObject* Overlay() { return Root()->Find("UIBlocker"); }
    engine::GameObject* Root() { return game::UIManager::RootPanel()->GetGameObject()->Parent(); }
    float Alpha() { return Overlay()->GetComponent<engine::CanvasGroup>()->Alpha(); }
    std::string Hint() { return Overlay()->Find("Hint/Label")->GetComponent<engine::TextBase>()->GetText(); }
};

TEST_F(UIBlockerTest, RaisedAndLoweredWithinItsDelayItBlocksButNeverShows) {
    SetTimeScale(0);
    EXPECT_FALSE(Overlay()->ActiveSelf());
    UIBlocker::Active();
    EXPECT_TRUE(UIBlocker::IsBlocking());
    EXPECT_TRUE(Overlay()->Find("Hint")->ActiveSelf());
    EXPECT_EQ(Hint(), "加载中");
    RunFor(0.5);
    EXPECT_EQ(Alpha(), 0);
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_FALSE(Overlay()->ActiveSelf());  // alpha 0: deactivated at once
}

TEST_F(UIBlockerTest, TheLastActiveWinsAndOneDeactiveLowersIt) {
    // Raises are not counted: two of them need a single lowering, and the second text replaces the
    // first.
    UIBlocker::Active("数据请求中", 0.5f, 1);
    UIBlocker::Active("登录中", 0, 1);
    EXPECT_EQ(Hint(), "登录中");
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_FALSE(Overlay()->ActiveSelf());
}

TEST_F(UIBlockerTest, ActiveDuringAFadeOutStopsItAndBlocksInvisibly) {
    // The fades still progress with game time at 0, so they do not depend on the time scale.
    SetTimeScale(0);
    UIBlocker::Active();
    UIBlocker::FadeInAsync(0.5f).Forget();
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    RunFor(0.2);
    EXPECT_TRUE(Overlay()->ActiveSelf());  // fading out
    EXPECT_GT(Alpha(), 0);
    UIBlocker::Active();
    EXPECT_TRUE(UIBlocker::IsBlocking());
    EXPECT_EQ(Alpha(), 0);
    // Long enough for the fade-out to have finished had it kept running.
    RunFor(0.5);
    EXPECT_TRUE(Overlay()->ActiveSelf());  // the stopped fade-out does not deactivate it
    EXPECT_TRUE(UIBlocker::IsBlocking());
}

TEST_F(UIBlockerTest, WithoutABlockerEveryOperationDoesNothing) {
    // Immediate destruction, so the overlay is gone before the next call.
    engine::Object::DestroyImmediate(Overlay());
    UIBlocker::Active();
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_TRUE(UIBlocker::FadeInAsync().IsDone());
}

}  // namespace

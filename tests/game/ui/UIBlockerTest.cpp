#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/i18n/Localization.hpp"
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
    ASSERT_TRUE(engine::Localization::LoadTable("en", R"({"加载中":"Loading"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    SetTimeScale(0);  // the time-out runs in real time
    EXPECT_FALSE(Overlay()->ActiveSelf());
    UIBlocker::Active();
    EXPECT_TRUE(UIBlocker::IsBlocking());
    EXPECT_TRUE(Overlay()->Find("Hint")->ActiveSelf());
    EXPECT_EQ(Hint(), "Loading");
    RunFor(0.9);
    EXPECT_EQ(Alpha(), 0);
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_FALSE(Overlay()->ActiveSelf());  // alpha 0: deactivated at once
    RunFor(2);
    EXPECT_FALSE(Overlay()->ActiveSelf()) << "the cancelled time-out never fades in";
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(UIBlockerTest, TheTimeOutFadesInToTheGivenAlpha) {
    struct Case {
        float alpha;
        float timeout;
        double invisibleUntil;  // seconds after Active
    };
    for (Case c : {Case{0.5f, 1, 0.95}, Case{0.8f, 0, 0}, Case{0, 1, 3}}) {
        SCOPED_TRACE(c.timeout);
        SetTimeScale(0);
        UIBlocker::Active({}, c.alpha, c.timeout);
        if (c.invisibleUntil > 0) RunFor(c.invisibleUntil);
        EXPECT_EQ(Alpha(), 0);
        RunFor(c.timeout + UIBlocker::FADE_DURATION + 0.1);
        EXPECT_FLOAT_EQ(Alpha(), c.alpha);
        EXPECT_TRUE(UIBlocker::IsBlocking());
        UIBlocker::Deactive();
        RunFor(1);
        EXPECT_FALSE(Overlay()->ActiveSelf());
    }
}

TEST_F(UIBlockerTest, TheLastActiveWinsAndOneDeactiveLowersIt) {
    UIBlocker::Active("数据请求中", 0.5f, 1);
    RunFor(0.8);
    UIBlocker::Active("登录中", 0.5f, 1);  // restarts the time-out
    EXPECT_EQ(Hint(), "登录中");
    RunFor(0.5);
    EXPECT_EQ(Alpha(), 0) << "the first call's time-out was cancelled";
    RunFor(1.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    UIBlocker::Active("登录中", 0, 1);
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_FALSE(Overlay()->ActiveSelf());
    RunFor(2);
    EXPECT_FALSE(Overlay()->ActiveSelf());
}

TEST_F(UIBlockerTest, ActiveDuringAFadeOutStopsItAndBlocksInvisibly) {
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
    RunFor(0.5);
    EXPECT_TRUE(Overlay()->ActiveSelf());  // the stopped fade-out does not deactivate it
    EXPECT_TRUE(UIBlocker::IsBlocking());
}

TEST_F(UIBlockerTest, WithoutABlockerEveryOperationDoesNothing) {
    engine::Object::DestroyImmediate(Overlay());
    UIBlocker::Active();
    UIBlocker::Deactive();
    EXPECT_FALSE(UIBlocker::IsBlocking());
    EXPECT_TRUE(UIBlocker::FadeInAsync().IsDone());
}

}  // namespace

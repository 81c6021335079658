/*
 * Follows toast messages from the static calls through the loading of their panel to the pooled
 * items that show them. The first message loads the panel, which then stays, while items go from
 * active to inactive and are used again. The tests therefore wait for an active item before they
 * look into the panel, and run past a message's life of about 2.1 seconds when they need it gone.
 */
#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using engine::Color;
using engine::Display;
using game::HintLevel;
using game::HintMessagePanel;
using game::UIManager;

namespace {

class HintMessageTest : public PanelWorld {
protected:
    static HintMessagePanel* Panel() { return UIManager::FindPanel<HintMessagePanel>(); }
    // Counts the messages on show; inactive items are waiting in the pool. The panel must be
    // loaded already.
    static int ActiveItems() {
        int n = 0;
        for (auto& item : Panel()->MsgItems())
            if (item && item->GetGameObject()->ActiveSelf()) ++n;
        return n;
    }
    // Waits for the first message to load the panel and take an item.
    void AwaitShown() {
        // Panel() is tested first because it is null until the load has finished.
        ASSERT_TRUE(RunUntil([] { return Panel() && ActiveItems() > 0; }, 1));
    }
    // Age is read from the sibling index, since the place in the pool says nothing about it once
    // items are reused. Gives null when no item is active.
    static game::HintMessageItem* Newest() {
        auto& items = Panel()->MsgItems();
        game::HintMessageItem* newest = nullptr;
        for (auto& item : items)
            if (item->GetGameObject()->ActiveSelf() &&
                (!newest || item->GetGameObject()->SiblingIndex() > newest->GetGameObject()->SiblingIndex()))
                newest = item.Get();
        return newest;
    }
};

TEST_F(HintMessageTest, AnEmptyTextShowsNothingAndLoadsNothing) {
    HintMessagePanel::Info("");
    // Five frames give a wrongly started load the chance to show up.
    Step(5);
    EXPECT_EQ(Instances(game::PanelName<HintMessagePanel>()), 0);
}

TEST_F(HintMessageTest, OnTheScreenAToastShowsInTheTopLayerAndFadesAway) {
    HintMessagePanel::Info("余额不足");
    AwaitShown();
    std::string picture = Display::Picture();
    EXPECT_NE(picture.find("text UIRoot/PanelRoot/Top/HintMessagePanel/Container/HintMessageItem"), std::string::npos)
        << picture;
    EXPECT_NE(picture.find("\"余额不足\""), std::string::npos);
    RunFor(2.1);
    EXPECT_EQ(Display::Picture().find("余额不足"), std::string::npos);
    EXPECT_TRUE(Panel()->IsShow());  // the panel stays for the next message
}

TEST_F(HintMessageTest, FourMessagesWithinASecondGrowThePoolToFourAndItNeverShrinks) {
    HintMessagePanel::Info("one");
    AwaitShown();
    EXPECT_EQ(Panel()->MsgItems().size(), 3u);
    for (const char* text : {"two", "three", "four"}) {
        // Three waits of 0.25 s put "four" about 0.75 s after "one". The three pooled items are
        // still busy then, so the pool has to grow.
        RunFor(0.25);
        HintMessagePanel::Warning(text);
    }
    Step();
    EXPECT_EQ(ActiveItems(), 4);
    EXPECT_EQ(Panel()->MsgItems().size(), 4u);
    EXPECT_EQ(Newest()->contentLabel->GetText(), "four");  // the newest is last in the layout
    RunFor(3);
    EXPECT_EQ(ActiveItems(), 0);
    EXPECT_EQ(Panel()->MsgItems().size(), 4u);
    // With four idle items the fifth message reuses one, and the size stays at 4.
    HintMessagePanel::Error("five");
    Step();
    EXPECT_EQ(ActiveItems(), 1);
    EXPECT_EQ(Panel()->MsgItems().size(), 4u);
}

TEST_F(HintMessageTest, AMessageOpensAndFadesOnScheduleAtTimeScaleZero) {
    // Set before the message is made, so an animation that ran on scaled time would never advance.
    SetTimeScale(0);
    HintMessagePanel::Info("paused");
    AwaitShown();
    game::HintMessageItem* item = Newest();
    ASSERT_NE(item, nullptr);
    // The item opens by growing in height, so right after it appears y is still below 1.
    EXPECT_LT(item->GetTransform()->LocalScale().y, 1);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().y, 1);
    RunFor(1.1);  // 1.4 s in: still fully visible
    EXPECT_FLOAT_EQ(item->GetCanvasGroup()->Alpha(), 1);
    RunFor(0.4);  // 1.8 s in: fading
    EXPECT_GT(item->GetCanvasGroup()->Alpha(), 0);
    EXPECT_LT(item->GetCanvasGroup()->Alpha(), 1);
    RunFor(0.3);  // 2.1 s in: back in the pool
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
}

TEST_F(HintMessageTest, TheLabelTakesTheColourOfTheLevel) {
    struct Case {
        HintLevel level;
        Color color;
    };
    // The last case casts a number that is none of the three levels above and expects the white
    // fallback.
    const Case cases[] = {
        {HintLevel::Info, {255 / 255.0f, 212 / 255.0f, 88 / 255.0f, 1}},
        {HintLevel::Warning, {255 / 255.0f, 222 / 255.0f, 48 / 255.0f, 1}},
        {HintLevel::Error, {1, 0, 0, 1}},
        {static_cast<HintLevel>(7), Color::White()},
    };
    for (const Case& c : cases) {
        HintMessagePanel::Show("level", c.level);
        AwaitShown();
        Color got = Newest()->contentLabel->GetColor();
        EXPECT_FLOAT_EQ(got.r, c.color.r) << static_cast<int>(c.level);
        EXPECT_FLOAT_EQ(got.g, c.color.g) << static_cast<int>(c.level);
        EXPECT_FLOAT_EQ(got.b, c.color.b) << static_cast<int>(c.level);
        EXPECT_FLOAT_EQ(got.a, c.color.a) << static_cast<int>(c.level);
        // Outlasts the current message, so that the next AwaitShown() and Newest() find the next
        // case's item and not this one.
        RunFor(2.5);
    }
}

TEST_F(HintMessageTest, TwoMessagesDuringTheFirstLoadGoToTheOnePanel) {
    HintMessagePanel::Info("a");
    // Sent before any frame has run, while the panel is still loading; both texts must wait for
    // that one load.
    HintMessagePanel::Info("b");
    ASSERT_TRUE(RunUntil([] { return Panel() && ActiveItems() == 2; }, 1));
    EXPECT_EQ(Instances(game::PanelName<HintMessagePanel>()), 1);
}

}  // namespace

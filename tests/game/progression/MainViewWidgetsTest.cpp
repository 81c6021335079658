// The main view's drop-downs and its info bar, in a main view opened through the panel manager.
#include <string>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/ClickArrowContainer.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/PlayerInfoDisplay.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::ClickArrowContainer;

// The tests open the main view through the panel manager and drive its widgets with taps aimed at
// screen paths, then read the result from the widgets, the shared data values and the text picture
// of the screen. OpenMainView registers the view's content, opens it and runs two frames, so a
// test starts with built widgets. Animations and requests advance only as a test steps frames,
// runs a span of time or waits for a condition, which is why checks follow such calls. The last
// test also sets up a level table and backend state before opening the view.
class MainViewWidgetsTest : public testsupport::ProgressionWorld {
protected:
    game::MainViewPanel* OpenMainView() {
        game::RegisterMainViewContent();
        game::MainViewPanel* view = Open<game::MainViewPanel>();
        Step(2);
        return view;
    }
    void TapArrow(ClickArrowContainer* menu) {
        // A failed ASSERT returns from this helper only, so the calling test goes on to its own
        // checks.
        ASSERT_TRUE(engine::Display::Tap(menu->arrowButton()->GetGameObject()->Path()).ok) << engine::Display::Picture();
    }
    static engine::Transform* Container(ClickArrowContainer* menu) {
        return menu->GetGameObject()->FindChild(ClickArrowContainer::CONTAINER_NAME)->GetTransform();
    }
    static bool Flipped(ClickArrowContainer* menu) {
        return menu->arrowButton()->GetGameObject()->GetComponent<engine::UIFlippable>()->vertical();
    }
};

TEST_F(MainViewWidgetsTest, ATapUnfoldsTheMenuAndTheNextFoldsIt) {
    ClickArrowContainer* menu = OpenMainView()->leftArrow.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isExpanded());
    EXPECT_FALSE(Container(menu)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Container(menu)->LocalScale().y, 0);
    // The picture lists drawn objects by path, so an inactive container must leave no trace of its
    // buttons there.
    EXPECT_EQ(engine::Display::Picture().find("LeftArrow/Container/MailButton"), std::string::npos);

    TapArrow(menu);
    EXPECT_TRUE(menu->isExpanded());
    // The expanded flag changes with the tap, while the arrow turns only at the end of the
    // unfolding. Checks at 0.2 s and 0.3 s bracket that moment.
    RunFor(0.2);
    EXPECT_FALSE(Flipped(menu)) << "the arrow turns when the menu is open";
    RunFor(0.1);
    EXPECT_EQ(Container(menu)->LocalScale().y, 1);
    EXPECT_TRUE(Flipped(menu));
    EXPECT_NE(engine::Display::Picture().find("LeftArrow/Container/MailButton"), std::string::npos);

    TapArrow(menu);
    RunFor(0.3);
    EXPECT_FALSE(menu->isExpanded());
    EXPECT_EQ(Container(menu)->LocalScale().y, 0);
    EXPECT_FALSE(Container(menu)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Flipped(menu));
}

TEST_F(MainViewWidgetsTest, ASecondTapMidWayReversesFromWhereTheMenuStands) {
    ClickArrowContainer* menu = OpenMainView()->rightArrow.Get();
    TapArrow(menu);
    RunFor(0.1);
    const float midway = Container(menu)->LocalScale().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    TapArrow(menu);
    Step();
    // One frame after the second tap the scale is already below the midway value, so folding
    // starts from there and does not first jump to full height.
    EXPECT_LT(Container(menu)->LocalScale().y, midway);
    RunFor(0.3);
    EXPECT_FALSE(menu->isExpanded());
    EXPECT_EQ(Container(menu)->LocalScale().y, 0);
    EXPECT_FALSE(Container(menu)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Flipped(menu));
}

TEST_F(MainViewWidgetsTest, OnlyTheMenusOwnSubButtonsAreFound) {
    game::MainViewPanel* view = OpenMainView();
    EXPECT_NE(view->leftArrow->FindDropdownItem("MailButton"), nullptr);
    EXPECT_NE(view->rightArrow->FindDropdownItem("WelfareButton"), nullptr);
    // This button exists, but in the right menu, so the search must not leave the left menu's own
    // container. The arrow itself is no item either.
    EXPECT_EQ(view->leftArrow->FindDropdownItem("WelfareButton"), nullptr);
    EXPECT_EQ(view->leftArrow->FindDropdownItem(ClickArrowContainer::ARROW_NAME), nullptr);
    EXPECT_EQ(view->leftArrow->FindDropdownItem("Arena"), nullptr);
}

TEST_F(MainViewWidgetsTest, TheAvatarOpensTheCommanderProfile) {
    game::MainViewPanel* view = OpenMainView();
    engine::GameObject* avatar = view->m_PlayerInfoDisplay->GetGameObject()->Find(game::PlayerInfoDisplay::AVATAR_BTN);
    ASSERT_TRUE(engine::Display::Tap(avatar->Path()).ok);
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CommanderPanel>(); }));
}

TEST_F(MainViewWidgetsTest, ReachingTheMainViewWithExperienceForTheNextLevelLevelsUpOnce) {
    // 150 experience covers the 100 for level 2 and leaves 50, short of the 200 for level 3, so
    // exactly one level and its ten badges are due.
    WriteTable("CommanderConfig", R"([{"level":1,"exp":0,"rewards":[]},
        {"level":2,"exp":100,"rewards":[{"rewardType":1,"count":10}]},
        {"level":3,"exp":200,"rewards":[]}])");
    ServeState(R"({"commanderLevel":1,"commanderExp":150})");
    // The value is in place before the view opens, so the level-up has to be found on arrival and
    // not through a later change.
    game::DataBridge::commanderExp.SetValue(150);
    game::MainViewPanel* view = OpenMainView();
    ASSERT_EQ(game::MainViewPanel::playerInfoDisplay(), view->m_PlayerInfoDisplay.Get());
    game::RewardPanel* popup = nullptr;
    ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(popup); })) << engine::Display::Picture();
    RunFor(0.5);
    ASSERT_TRUE(engine::Display::Tap("CloseButton").ok);
    ASSERT_TRUE(Until([&] { return !game::UIManager::IsPanelShow(popup); }));
    RunFor(0.5);
    EXPECT_EQ(game::DataBridge::commanderLevel.Value(), 2);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10);
    const std::string picture = engine::Display::Picture();
    EXPECT_NE(picture.find("指挥官"), std::string::npos) << picture;
    EXPECT_NE(picture.find("LvLabel"), std::string::npos) << picture;
    int calls = 0;
    // Each request that names the command adds one, so a repeated level-up request would show as
    // 2.
    for (const std::string& p : entry->Params("data")) calls += p.find("commanderLevelUp") != std::string::npos;
    EXPECT_EQ(calls, 1);
}

}  // namespace

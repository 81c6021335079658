// The two wish lists: the target before the ids arrive, the selector closed without a choice, a
// chosen member sent, shown and redrawn on its page, and a wish id without a character row.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HireWishlistPanel.hpp"
#include "game/roster/HireWishlistTargetItem.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/LimitedHireWorld.hpp"

namespace {

// Exercises the normal and the limited wish list from the target on the page, through the wish
// list window, to the member selector and back. The window first fetches the ids that may be
// chosen, and a tap on its target opens the selector only once they are there, so tests wait for
// availableIds before tapping. A choice travels as an updateSelf call, and its result must appear
// both in the window and on the page. The two lists differ when the selector is closed without a
// choice: the normal one clears the wish, the limited one keeps it.
class HireWishlistPanelTest : public hiretest::LimitedHireWorld {
protected:
    // The component's data() is null while the target is empty, which is how the tests tell an
    // empty target from a filled one.
    game::HireWishlistTargetItem* WishTarget(const std::string& path) {
        return InHirePanel(path)->GetComponent<game::HireWishlistTargetItem>();
    }
    // The selector opens asynchronously after the tap. A timeout is only recorded here, so callers
    // assert the returned pointer before using it.
    game::MemberSelector* WaitSelector() {
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberSelector>(); }));
        RunFor(0.3);
        return game::UIManager::FindPanel<game::MemberSelector>();
    }
};

TEST_F(HireWishlistPanelTest, BeforeTheIdsArriveATapSaysTheDataIsComing) {
    // Every wishlist call is refused, so the ids stay absent for the whole test and the later tap
    // meets that state rather than a slow reply.
    LimitedReply("member/wishlist", [](const std::string&) { return Refused("拉取失败"); });
    OpenPage();
    ASSERT_TRUE(TapIn("Pages/HirePage/CommonRect/WishlistTarget"));
    RunFor(0.5);
    ASSERT_TRUE(Until([] { return HintShown("拉取失败"); }));
    RunFor(4);  // the toast gone
    ASSERT_TRUE(TapIn("SubPanels/HireWishlistPanel/Window/TargetItem"));
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("数据拉取中")); }));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MemberSelector>());
}

TEST_F(HireWishlistPanelTest, NormalSelectorClosedWithoutAChoiceClearsTheWish) {
    data->hireWishlistId = 1001;
    // The fetch gets the list of ids; other operations get 0, the id left after the wish is
    // cleared.
    LimitedReply("member/wishlist", [](const std::string& p) {
        return p.find("fetchAvailableIds") != std::string::npos ? Ok("[1001]") : Ok("0");
    });
    OpenPage();
    ASSERT_TRUE(TapIn("Pages/HirePage/CommonRect/WishlistTarget"));
    RunFor(0.5);
    EXPECT_TRUE(WishTarget("SubPanels/HireWishlistPanel/Window/TargetItem")->data());
    auto* wishlist = game::UIManager::FindPanel<game::HirePanel>()->FindSubPanel<game::HireWishlistPanel>();
    // availableIds is an optional, so a list that has not arrived differs from an empty one.
    // Tapping earlier would only bring up the message that the data is coming.
    ASSERT_TRUE(Until([&] { return wishlist->availableIds().has_value(); }));
    ASSERT_TRUE(TapIn("SubPanels/HireWishlistPanel/Window/TargetItem"));
    game::MemberSelector* selector = WaitSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->datas().size(), 1u);
    // Hiding without a confirm counts as choosing nobody, and the normal list sends that as id 0.
    selector->HideSelf();
    ASSERT_TRUE(Until([&] { return data->hireWishlistId == 0; }));
    RunFor(0.3);
    EXPECT_EQ(LimitedCalls("member/wishlist").back(), R"({"command":"wishlist","operation":"updateSelf","id":0})");
    EXPECT_FALSE(WishTarget("SubPanels/HireWishlistPanel/Window/TargetItem")->data());
    // The page behind the window has to be redrawn as well, or it would go on showing member 1001.
    // Its description label is switched off as a component.
    EXPECT_FALSE(WishTarget("Pages/HirePage/CommonRect/WishlistTarget")->data());
    EXPECT_FALSE(InHirePanel("Pages/HirePage/CommonRect/WishDescLabel")->GetComponent<engine::Text>()->Enabled());
}

TEST_F(HireWishlistPanelTest, LimitedSelectorClosedSendsNothingAndAChoiceIsSentShownAndRedrawn) {
    // One command serves three operations, told apart by the parameters: the ids to choose from,
    // the current wish (0, none yet) and, as the fallback, the update, answered with the new id.
    LimitedReply("member/limitedList", [](const std::string& p) {
        if (p.find("fetchAvailableIds") != std::string::npos) return Ok("[1001,1002]");
        if (p.find("fetchCurrentID") != std::string::npos) return Ok("0");
        return Ok("1002");
    });
    OpenLimitedTab();
    ASSERT_TRUE(TapIn("Pages/LimitedHirePage/WishlistTarget"));
    RunFor(0.5);
    auto* wishlist = game::UIManager::FindPanel<game::HirePanel>()->FindSubPanel<game::LimitedHireWishlistPanel>();
    ASSERT_TRUE(Until([&] { return wishlist->availableIds().has_value(); }));
    ASSERT_TRUE(TapIn("SubPanels/LimitedHireWishlistPanel/Window/TargetItem"));
    game::MemberSelector* selector = WaitSelector();
    ASSERT_TRUE(selector);
    selector->HideSelf();
    // Gives a wrongly sent call time to arrive before the calls are counted.
    RunFor(1);
    EXPECT_EQ(LimitedCalls("member/limitedList").size(), 2u) << "closing sends nothing";
    EXPECT_EQ(data->limitedHireId, 0);

    ASSERT_TRUE(TapIn("SubPanels/LimitedHireWishlistPanel/Window/TargetItem"));
    selector = WaitSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->datas().size(), 2u);
    // The selector lists the members in the order of the ids [1001,1002], so index 1 is member
    // 1002. Select only marks it; the confirm below sends it.
    selector->Select(selector->datas()[1]);
    selector->OnConfirmButtonClick();
    // The local id changes after the backend's answer, so it is awaited before the last call and
    // both targets are checked.
    ASSERT_TRUE(Until([&] { return data->limitedHireId == 1002; }));
    RunFor(0.3);
    EXPECT_EQ(LimitedCalls("member/limitedList").back(),
              R"({"command":"limitedList","operation":"updateSelf","id":1002})");
    ASSERT_TRUE(WishTarget("SubPanels/LimitedHireWishlistPanel/Window/TargetItem")->data());
    EXPECT_EQ(WishTarget("SubPanels/LimitedHireWishlistPanel/Window/TargetItem")->data()->id, 1002);
    ASSERT_TRUE(WishTarget("Pages/LimitedHirePage/WishlistTarget")->data());
    EXPECT_EQ(WishTarget("Pages/LimitedHirePage/WishlistTarget")->data()->id, 1002);
}

TEST_F(HireWishlistPanelTest, AWishIdWithoutACharacterRowShowsTheEmptyTarget) {
    // The wish id is set but no character has it, so the lookup finds nothing and the target falls
    // back to its empty look with the add icon.
    data->hireWishlistId = 9999;
    LimitedReply("member/wishlist", [](const std::string&) { return Ok("[1001]"); });
    OpenPage();
    // Shows the window directly instead of through the page's target, as this test is about what
    // the window draws.
    game::UIManager::FindPanel<game::HirePanel>()->ShowSubPanel<game::HireWishlistPanel>();
    RunFor(0.5);
    auto* target = WishTarget("SubPanels/HireWishlistPanel/Window/TargetItem");
    EXPECT_FALSE(target->data());
    EXPECT_TRUE(InHirePanel("SubPanels/HireWishlistPanel/Window/TargetItem/AddIcon")->ActiveSelf());
}

}  // namespace

// The two sub-panels of the intelligence page: the probability table and the focus choice, the
// backend's answers scripted.
#include <gtest/gtest.h>

#include "game/roster/IntelligenceItem.hpp"
#include "game/roster/IntelligenceProbabilityPanel.hpp"
#include "game/roster/RareIntelligenceSelectorPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/IntelligenceWorld.hpp"

namespace {

using game::IntelligenceItem;
using game::RareIntelligenceSelectorPanel;

// Drives the two sub-panels through taps on the intelligence page: one lists the probabilities
// from the configuration table, the other lets the player choose a focus item. A focus travels in
// two steps, first into the player data on each click, then to the backend when the selector
// hides. ScriptFocus therefore has to be called before OpenSelector, which taps its way in and
// waits for the fetched list. CloseSelector triggers the sending, and the tests then wait for the
// recorded call or the log.
class IntelligenceSelectorTest : public intelligencetest::IntelligenceWorld {
protected:
    // The focusable items 500007 and 500008; the change answers `changeReply`.
    void ScriptFocus(std::string changeReply = Ok("0")) {
        // `fetchReply` is read through `this` at each call, so a test may replace it before
        // opening the selector, while `changeReply` is fixed when the script is installed.
        Script([this, changeReply](const std::string& command, const std::string&) {
            if (command == "fetchIntelligenceConfigs") return fetchReply;
            if (command == "changeAttentionIntelligenceId") return changeReply;
            return Refused("unexpected");
        });
    }
    RareIntelligenceSelectorPanel* OpenSelector() {
        OpenPage();
        // EXPECT is used instead of ASSERT because this helper returns a value, which gtest's
        // ASSERT macros do not allow.
        EXPECT_TRUE(Tap(PageObject("AttentionIntelligenceBtn")));
        auto* selector = Panel()->FindSubPanel<RareIntelligenceSelectorPanel>();
        // The selector also counts as initialized after a refused fetch, so this wait serves the
        // failure test as well.
        EXPECT_TRUE(Until([selector] { return selector->initialized(); }));
        RunFor(0.5);
        return selector;
    }
    void CloseSelector(RareIntelligenceSelectorPanel* selector) {
        ASSERT_TRUE(Tap(selector->GetGameObject()->Find("Window/CloseButton")));
        RunFor(0.5);
    }
    // Returns 0 for an empty display, the same value the player data uses for no focus, so the two
    // can be compared directly.
    static int DisplayedId(RareIntelligenceSelectorPanel* selector) {
        const auto& shown = selector->m_AttentionItem->data();
        return shown ? shown->id : 0;
    }

    // The order matters: the tests take 500007 as the first choice and 500008 as the second.
    std::string fetchReply = Ok("[" + ItemJson(500007, 1) + "," + ItemJson(500008, 1) + "]");
};

TEST_F(IntelligenceSelectorTest, EachRowShowsItsKindCountAndShareOfTheWeights) {
    // The table has to be written before the page opens, since it must be in place before its
    // first read. The weights add up to 3, so the rows show 1/3 and 2/3.
    WriteTable("IntelligenceCollectConfig", R"([{"intelligenceType": 0, "intelligenceCount": 10, "weight": 1},
        {"intelligenceType": 2, "intelligenceCount": 60, "weight": 2}])");
    OpenPage();
    ASSERT_TRUE(Tap(PageObject("ProbDescriptionBtn")));
    RunFor(0.5);
    auto* prob = Panel()->FindSubPanel<game::IntelligenceProbabilityPanel>();
    ASSERT_TRUE(prob && prob->isShow());
    // The size is asserted first because the lines below index both rows.
    ASSERT_EQ(prob->m_MemberNormalLabels.size(), 2u);
    using game::StringExtensions;
    EXPECT_EQ(prob->m_MemberNormalLabels[0]->GetText(), StringExtensions::Translate("三星角色情报") + "×10");
    EXPECT_EQ(prob->m_ProbLabels[0]->GetText(), "33.33333%");
    EXPECT_EQ(prob->m_MemberNormalLabels[1]->GetText(), StringExtensions::Translate("特殊角色情报") + "×60");
    EXPECT_EQ(prob->m_ProbLabels[1]->GetText(), "66.66667%");
}

TEST_F(IntelligenceSelectorTest, PercentagesKeepSevenSignificantDigitsInSinglePrecision) {
    struct Case {
        int weight, total;
        const char* text;
    };
    // 1/7 gives 14.28571, seven digits counting those before the point. Trailing zeros are
    // dropped, so 45 of 100 reads "45%", and a total of 0 yields "0%" instead of a division by
    // zero.
    for (const Case c : {Case{1, 3, "33.33333%"}, Case{45, 100, "45%"}, Case{1, 7, "14.28571%"}, Case{2, 3, "66.66667%"},
                         Case{1, 1000, "0.1%"}, Case{5, 0, "0%"}})
        EXPECT_EQ(game::IntelligenceProbabilityPanel::FormatPercent(c.weight, c.total), c.text) << c.weight << "/" << c.total;
}

TEST_F(IntelligenceSelectorTest, AClickSetsOrClearsTheFocusAtOnceAndEveryHideSendsIt) {
    ScriptFocus();
    RareIntelligenceSelectorPanel* selector = OpenSelector();
    ASSERT_EQ(selector->intelligenceItems().size(), 2u);
    IntelligenceItem* erin = selector->intelligenceItems()[0];
    IntelligenceItem* karl = selector->intelligenceItems()[1];
    EXPECT_EQ(erin->data()->id, 500007);
    EXPECT_EQ(erin->m_NameLabel->GetText(), game::StringExtensions::Translate("艾琳情报"));
    EXPECT_FALSE(erin->m_Attention->ActiveSelf());

    // The tap changes the player data and the display at once, without waiting for the backend.
    ASSERT_TRUE(Tap(erin->GetGameObject()));
    EXPECT_EQ(data->flags.attentionIntelligenceId, 500007);
    EXPECT_EQ(DisplayedId(selector), 500007);
    EXPECT_TRUE(selector->m_AttentionItem->m_Attention->ActiveSelf());
    // Choosing another item replaces the focus directly; the old one need not be cleared first.
    ASSERT_TRUE(Tap(karl->GetGameObject()));
    EXPECT_EQ(data->flags.attentionIntelligenceId, 500008);
    EXPECT_EQ(DisplayedId(selector), 500008);
    ASSERT_TRUE(Tap(karl->GetGameObject()));  // the current focus again clears it
    EXPECT_EQ(data->flags.attentionIntelligenceId, 0);
    EXPECT_EQ(DisplayedId(selector), 0);
    EXPECT_TRUE(selector->m_AttentionItem->m_BgImage->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Tap(erin->GetGameObject()));
    // Four clicks have changed the focus by now and none was sent. Only the value standing at the
    // hide goes out, here 500007.
    EXPECT_TRUE(MemberCalls("changeAttentionIntelligenceId").empty());

    CloseSelector(selector);
    // The call is recorded on the backend's thread, so the test polls for it.
    ASSERT_TRUE(Until([this] { return MemberCalls("changeAttentionIntelligenceId").size() == 1; }));
    // The page shows the focus once the call's answer is in and the hide is through.
    auto* pageItem = PageObject("AttentionIntelligenceBtn/AttentionItem")->GetComponent<IntelligenceItem>();
    ASSERT_TRUE(Until([pageItem] { return pageItem->data() != nullptr; }));
    EXPECT_EQ(pageItem->data()->id, 500007);

    // Reopened: the list is not fetched again; the display itself clears the focus; the hide sends 0.
    ASSERT_TRUE(Tap(PageObject("AttentionIntelligenceBtn")));
    RunFor(0.5);
    EXPECT_EQ(DisplayedId(selector), 500007);
    // Tapping the displayed focus has the same effect as tapping its entry in the list a second
    // time.
    ASSERT_TRUE(Tap(selector->m_AttentionItem->GetGameObject()));
    EXPECT_EQ(data->flags.attentionIntelligenceId, 0);
    CloseSelector(selector);
    // A hide without a change sends the focus all the same.
    ASSERT_TRUE(Tap(PageObject("AttentionIntelligenceBtn")));
    RunFor(0.5);
    CloseSelector(selector);
    // Three hides make three calls: 500007, then 0 for the cleared focus, then 0 again for the
    // hide without a change.
    ASSERT_TRUE(Until([this] { return MemberCalls("changeAttentionIntelligenceId").size() == 3; }));
    EXPECT_EQ(MemberCalls("changeAttentionIntelligenceId"),
              (std::vector<std::string>{R"({"command":"changeAttentionIntelligenceId","attentionIntelligenceId":500007})",
                                        R"({"command":"changeAttentionIntelligenceId","attentionIntelligenceId":0})",
                                        R"({"command":"changeAttentionIntelligenceId","attentionIntelligenceId":0})"}));
    EXPECT_EQ(MemberCalls("fetchIntelligenceConfigs").size(), 1u);
    EXPECT_FALSE(pageItem->data());
}

TEST_F(IntelligenceSelectorTest, ARefusedChangeIsOnlyLoggedAndTheFocusStays) {
    ScriptFocus(Refused("关注失败"));
    RareIntelligenceSelectorPanel* selector = OpenSelector();
    ASSERT_TRUE(Tap(selector->intelligenceItems().at(1)->GetGameObject()));
    CloseSelector(selector);
    // Waiting for the log line shows that the refusal has been handled, so the checks below see
    // the final state: the local focus is not rolled back and no hint appears.
    ASSERT_TRUE(Until([this] { return log.Contains("改变重点关注对象失败：关注失败"); }));
    EXPECT_EQ(data->flags.attentionIntelligenceId, 500008);
    EXPECT_FALSE(HintShown("关注失败"));
}

TEST_F(IntelligenceSelectorTest, ARefusedFetchShowsItsMessageAndNoChoices) {
    fetchReply = Refused("情报列表不可用");
    ScriptFocus();
    RareIntelligenceSelectorPanel* selector = OpenSelector();
    // Unlike a refused change, a refused fetch is shown to the player.
    EXPECT_TRUE(HintShown("情报列表不可用")) << testing::PrintToString(Hints());
    EXPECT_TRUE(selector->intelligenceItems().empty());
    EXPECT_TRUE(selector->intelligenceConfigs().empty());
}

}  // namespace

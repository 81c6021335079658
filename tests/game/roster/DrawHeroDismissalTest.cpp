// Recruited members joining the roster when their result closes, with the automatic dismissal of
// rarity-1 members for member points and the one-time question; the backend's answers are scripted.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.hpp"
#include "game/roster/DrawHeroInfoPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

using game::DrawMultiHeroInfoPanel;

// Closes the result panels on scripted backend answers and compares the roster, the points item,
// the toast, the flags and the recorded calls with what each case expects. SetUp installs handlers
// that read m_SwitchOk and m_DismissOk when a call comes in, so a test sets these before it closes
// a panel. The decomposeMember handler appends to m_Dismissals under m_DismissMutex, and the tests
// read that list through Dismissals(). AnswerBox plays the player's part between the closing of
// the list and the filling of the roster.
class DrawHeroDismissalTest : public hiretest::HireWorld {
protected:
    void SetUp() override {
        HireWorld::SetUp();
        // A failed preload is fatal and gtest then skips the test body, so no test waits for a
        // question box that could not load.
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        // The tests compare absolute roster sizes, so the roster has to start empty.
        data->characterDatas.clear();
        server.Register("member", "decomposeMember", [this](const backend::CallContext& c) {
            std::lock_guard lock(m_DismissMutex);
            // Recorded before the answer is chosen, so a refused dismissal counts as a call too.
            m_Dismissals.push_back(c.params);
            return m_DismissOk ? Ok("[]") : Refused("队员不存在");
        });
        Answer("data", "autoDecomposeMember",
               [this](const backend::CallContext&) { return m_SwitchOk ? Ok("true") : Refused("设置失败"); });
        Answer("data", "firstTimeShowAutoDecomposeMemberHint", [](const backend::CallContext&) { return Ok(R"("")"); });
    }
    // Members t0 to t9, with rarity 1 at indexes 0, 2 and 5. Dismissing these leaves 10 - 3 = 7
    // members and, at 100 points a member, brings 300 points.
    static std::vector<std::shared_ptr<game::CharacterData>> DismissalTen() {
        std::vector<std::shared_ptr<game::CharacterData>> ten;
        const int rarities[] = {1, 2, 1, 3, 2, 1, 4, 2, 3, 2};
        for (int i = 0; i < 10; ++i) {
            auto m = std::make_shared<game::CharacterData>();
            m->uuid = "t" + std::to_string(i);
            m->id = 2001;
            m->rarity = rarities[i];
            ten.push_back(m);
        }
        return ten;
    }
    // Returns a copy made under the lock, so callers can compare and index it while the handler
    // may still append.
    std::vector<std::string> Dismissals() {
        std::lock_guard lock(m_DismissMutex);
        return m_Dismissals;
    }
    // Answers the question box shown now.
    void AnswerBox(bool confirm) {
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MessageBox>(); }));
        // Makes sure this is the dismissal question and not another message box before a button is
        // pressed.
        EXPECT_TRUE(engine::Display::Picture().find(game::StringExtensions::Translate("自动遣散提示描述")) !=
                    std::string::npos);
        RunFor(0.5);  // a player's answer comes later than the repeat guard's time
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        box->GetGameObject()->Find(confirm ? "Window/ConfirmButton" : "Window/CancelButton")
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
    }
    static std::string PointsToast(int points) {
        return game::StringExtensions::Translate("获得") + " " + game::StringExtensions::Translate("人力资源点") + " ×" +
               std::to_string(points);
    }

    bool m_SwitchOk = true;
    bool m_DismissOk = true;

private:
    std::mutex m_DismissMutex;
    std::vector<std::string> m_Dismissals;
};

TEST_F(DrawHeroDismissalTest, TenMembersJoinWhenTheListClosesByTheDismissalRules) {
    enum class Box { None, Confirm, Cancel };
    struct Case {
        const char* name;
        bool autoOn, questionDue;
        Box box;
        bool switchOk, dismissOk;
        std::size_t added;
        int points;
        const char* dismissal;  // the decomposeMember record, or none
        bool autoAfter;
    };
    // Compared as an exact string, so the spelling of the keys and the order of the ids count:
    // indexes 5, 2 and 0, the last one first.
    const char* THREE = R"({"command":"decomposeMember","idsToBeDecomosed":["t5","t2","t0"]})";
    // With the switch on, the dismissal is local: 7 join, 300 points, no request. After a
    // confirmation the switch is set first and the dismissal sent second. A refused switch
    // therefore sends no dismissal and leaves the flag off, while a refused dismissal leaves the
    // switch on; in both cases all ten join and no points are given.
    for (const Case c : {
             Case{"on: dismissed locally", true, true, Box::None, true, true, 7, 300, nullptr, true},
             Case{"off, asked already", false, false, Box::None, true, true, 10, 0, nullptr, false},
             Case{"asked and confirmed", false, true, Box::Confirm, true, true, 7, 300, THREE, true},
             Case{"asked and cancelled", false, true, Box::Cancel, true, true, 10, 0, nullptr, false},
             Case{"confirmed, the switch fails", false, true, Box::Confirm, false, true, 10, 0, nullptr, false},
             Case{"confirmed, the dismissal fails", false, true, Box::Confirm, true, false, 10, 0, THREE, true},
         }) {
        SCOPED_TRACE(c.name);
        data->characterDatas.clear();
        // Points are checked as a total, so those of the case before must go, or a second 300
        // would read as 600.
        data->itemDataDict.clear();
        data->flags.autoDecomposeMember = c.autoOn;
        data->flags.firstTimeShowAutoDecomposeMemberHint = c.questionDue;
        m_SwitchOk = c.switchOk;
        m_DismissOk = c.dismissOk;
        // Records pile up over the cases of this test, so the checks below look at the increase
        // and not at the total.
        const std::size_t dismissalsBefore = Dismissals().size();
        const std::size_t questionsBefore = Calls("firstTimeShowAutoDecomposeMemberHint").size();
        RunFor(6);  // earlier toasts go

        auto* list = Open<DrawMultiHeroInfoPanel>();
        list->SetData(DismissalTen(), nullptr);
        EXPECT_TRUE(data->characterDatas.empty()) << "not before the list closes";
        list->HideSelf();
        if (c.box != Box::None) AnswerBox(c.box == Box::Confirm);
        RunFor(1);
        ASSERT_TRUE(Until([&] { return data->characterDatas.size() == c.added; }));
        // The mark-as-asked call runs beside the answer; its reply comes over the network.
        if (c.box != Box::None) {
            ASSERT_TRUE(Until([&] { return !data->flags.firstTimeShowAutoDecomposeMemberHint; }));
        }
        // The roster has its expected size by now; the extra time lets a late second addition show
        // up before the final checks.
        RunFor(0.5);
        EXPECT_EQ(data->characterDatas.size(), c.added);
        if (c.added == 7) {
            for (const auto& m : data->characterDatas) EXPECT_NE(m->rarity, 1);
        }
        EXPECT_EQ(Items(DrawMultiHeroInfoPanel::MEMBER_POINT_ID), c.points);
        EXPECT_EQ(HintShown(PointsToast(c.points)), c.points > 0) << testing::PrintToString(Hints());
        const std::vector<std::string> dismissals = Dismissals();
        // Fatal on a mismatch, since dismissals.back() below needs a list that is not empty.
        ASSERT_EQ(dismissals.size(), dismissalsBefore + (c.dismissal ? 1 : 0));
        if (c.dismissal) {
            EXPECT_EQ(dismissals.back(), c.dismissal);
        }
        EXPECT_EQ(data->flags.autoDecomposeMember, c.autoAfter);
        EXPECT_EQ(Calls("firstTimeShowAutoDecomposeMemberHint").size(), questionsBefore + (c.box != Box::None ? 1 : 0));
        if (c.box != Box::None) {
            EXPECT_FALSE(data->flags.firstTimeShowAutoDecomposeMemberHint);
        }
        if (!c.dismissOk) {
            EXPECT_TRUE(log.Contains("自动遣散失败"));
        }
    }
}

// With ten members of rarity 2 there is nobody to dismiss, so no question comes and it stays due
// for a later draw. In the second half the question is answered but the backend refuses the mark,
// and the local flag must stay true.
TEST_F(DrawHeroDismissalTest, NoRarityOneMemberAsksNothingAndAFailedMarkKeepsTheQuestionDue) {
    data->flags.firstTimeShowAutoDecomposeMemberHint = true;
    auto* list = Open<DrawMultiHeroInfoPanel>();
    auto ten = DismissalTen();
    for (auto& m : ten) m->rarity = 2;
    list->SetData(ten, nullptr);
    list->HideSelf();
    RunFor(1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MessageBox>());
    EXPECT_EQ(data->characterDatas.size(), 10u);
    EXPECT_TRUE(data->flags.firstTimeShowAutoDecomposeMemberHint);

    Answer("data", "firstTimeShowAutoDecomposeMemberHint", [](const backend::CallContext&) { return Refused("忙"); });
    data->characterDatas.clear();
    list = Open<DrawMultiHeroInfoPanel>();
    list->SetData(DismissalTen(), nullptr);
    list->HideSelf();
    AnswerBox(false);
    // The refused mark does not hold up the members: cancelling still adds all ten.
    ASSERT_TRUE(Until([&] { return data->characterDatas.size() == 10; }));
    ASSERT_TRUE(Until([this] { return log.Contains("忙"); }));
    RunFor(0.5);
    EXPECT_TRUE(data->flags.firstTimeShowAutoDecomposeMemberHint) << "asked again next time";
    EXPECT_TRUE(log.Contains("忙"));
}

// The second argument of SetData decides whether confirming adds the member. With false neither
// roster nor points change; with true the rarity-1 member meets the switched-on dismissal and
// becomes 100 points.
TEST_F(DrawHeroDismissalTest, ASingleCardAddsByTheSameRulesAndAGuideCardAddsNothing) {
    data->flags.autoDecomposeMember = true;
    auto single = std::make_shared<game::CharacterData>();
    single->uuid = "s1";
    single->id = 2003;
    single->rarity = 1;
    auto* card = Open<game::DrawHeroInfoPanel>();
    card->SetData(single, false);
    card->m_ConfirmBtn->onClick.Invoke();
    RunFor(1);
    EXPECT_TRUE(data->characterDatas.empty()) << "the guide's card";
    EXPECT_EQ(Items(DrawMultiHeroInfoPanel::MEMBER_POINT_ID), 0);

    card = Open<game::DrawHeroInfoPanel>();
    card->SetData(single, true);
    EXPECT_EQ(card->m_NameLabel->GetText(), single->GetName());
    card->m_ConfirmBtn->onClick.Invoke();
    RunFor(1);
    EXPECT_TRUE(data->characterDatas.empty()) << "dismissed for points";
    EXPECT_EQ(Items(DrawMultiHeroInfoPanel::MEMBER_POINT_ID), 100);
    // The switch was on beforehand, so the points come without a decomposeMember call, as in the
    // ten-member case.
    EXPECT_TRUE(Dismissals().empty());
}

}  // namespace

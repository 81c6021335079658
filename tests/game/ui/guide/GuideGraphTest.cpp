// A whole forced guide, three guides long, run by its graph on the headless screen tap by tap.
#include <memory>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/guide/FinishGuide.hpp"
#include "game/ui/guide/GuideActions.hpp"
#include "game/ui/guide/GuideConditions.hpp"
#include "game/ui/guide/ShowGuideMask.hpp"
#include "tests/game/ui/guide/GuideFixture.hpp"
#include "tests/support/Await.hpp"

using namespace guidetest;
using engine::Display;

namespace {

std::unique_ptr<engine::GraphNode> Action(std::unique_ptr<engine::ActionTask> task) {
    return std::make_unique<engine::ActionNode>(std::move(task));
}

// One forced guide: available while it is the next one, recorded when its steps are done.
std::unique_ptr<engine::Sequencer> ForcedGuide(int index, std::vector<std::unique_ptr<engine::ActionTask>> steps) {
    // The check comes first and guards the rest: when it fails, the sequence fails before a step
    // has run, and the selector above moves on to the next guide. Neither the check nor the finish
    // task sets isForce, so both rely on its default; the uploads at the end of the test show true
    // for the latter.
    auto guide = std::make_unique<engine::Sequencer>();
    auto check = std::make_unique<game::CheckGuideAvailable>();
    check->index = index;
    guide->Add(std::make_unique<engine::ConditionNode>(std::move(check)));
    for (auto& step : steps) guide->Add(Action(std::move(step)));
    auto finish = std::make_unique<game::FinishGuide>();
    finish->guideIndex = index;
    // Placed last so that the forced index moves on only after the steps have succeeded.
    guide->Add(Action(std::move(finish)));
    return guide;
}

class GuideGraphTest : public GuideWorld {
protected:
    bool Shows(const std::string& text) { return Display::Picture().find(text) != std::string::npos; }
    // Asks for an active mask as well, so the text alone, shown by some panel, is not enough.
    bool UntilShows(const std::string& text) {
        return testsupport::StepUntil([&] { return game::GuideMask::isActive() && Shows(text); });
    }
};

TEST_F(GuideGraphTest, AForcedGuideRunsGuideByGuideAsThePlayerTapsThroughIt) {
    auto member = std::make_shared<game::CharacterData>();
    member->uuid = "first";
    // Has to happen before the member panel is built, because this entry becomes the cell
    // "Member0" that guide 2 points at.
    player->characterDatas.push_back(member);
    Open<game::MainViewPanel>();
    RunFor(0.5);

    // At most one check passes for a given forced index: at 0 the first guide runs, at 1 the first
    // one fails and the second runs, and so on.
    auto guides = std::make_unique<engine::Selector>();
    {
        std::vector<std::unique_ptr<engine::ActionTask>> steps;
        auto start = std::make_unique<game::ShowGuideMask>();
        start->UIPath = std::string("ProbeGuidePanel/Window/Start");
        // Nothing else in the test opens this panel, so the step has to do it.
        start->forceShowPanel = true;
        start->guideDescription = std::string("点击开始");
        steps.push_back(std::move(start));
        guides->Add(ForcedGuide(0, std::move(steps)));
    }
    {
        std::vector<std::unique_ptr<engine::ActionTask>> steps;
        auto mail = std::make_unique<game::LocateMainViewDropdownItem>();
        mail->itemName = std::string("Mail");
        mail->guideDescription = std::string("打开邮件");
        steps.push_back(std::move(mail));
        guides->Add(ForcedGuide(1, std::move(steps)));
    }
    {
        std::vector<std::unique_ptr<engine::ActionTask>> steps;
        auto cell = std::make_unique<game::LocateMemberByIndex>();
        cell->index = 0;
        steps.push_back(std::move(cell));
        auto show = std::make_unique<game::DisplayMember>();
        // Index 1 is the second member, while the player starts with one. The backend's
        // generateInitialMember answer fills the gap.
        show->index = 1;
        steps.push_back(std::move(show));
        guides->Add(ForcedGuide(2, std::move(steps)));
    }
    // The forced chain evaluates its guides again each time one ended.
    auto* owner = engine::GameObject::Create("ForcedGuides")->AddComponent<engine::GraphOwner>();
    // Without repeat the graph would end after guide 0, and guides 1 and 2 would never be tried.
    owner->repeat = true;
    owner->SetGraph(std::move(guides));

    // Guide 0: the start button of a panel the step opens.
    ASSERT_TRUE(UntilShows("点击开始")) << Display::Picture();
    ASSERT_TRUE(Display::Tap("Start").ok);
    EXPECT_EQ(startClicks, 1);
    // Gives the graph a frame to get from the tapped step to FinishGuide, which raises the index
    // from 0 to 1.
    Step();
    EXPECT_EQ(player->flags.forceGuideIndex, 1);

    // Guide 1: the mail button behind the left dropdown's arrow.
    ASSERT_TRUE(UntilShows("打开邮件")) << Display::Picture();
    auto* view = game::UIManager::FindPanel<game::MainViewPanel>();
    engine::GameObject* arrow = view->leftArrow->arrowButton()->GetGameObject();
    // While the dropdown is collapsed the mask points at the arrow, not at the mail button, which
    // has no area yet.
    EXPECT_EQ(Mask().originTarget(), arrow->GetRectTransform());
    // Tapped by its full path because the arrow in the right dropdown has the same object name.
    ASSERT_TRUE(Tap(PathOf(arrow)).ok);
    // Time for the dropdown to open, after which the same step moves its target on to the mail
    // button.
    RunFor(0.35);
    EXPECT_EQ(Mask().originTarget()->GetGameObject()->Name(), "Mail");
    EXPECT_TRUE(Display::Tap("Mail").ok);
    Step();
    EXPECT_EQ(player->flags.forceGuideIndex, 2);

    // Guide 2: the member cell, then the member the backend adds, shown until the player closes it.
    ASSERT_TRUE(UntilShows("查看队员详情")) << Display::Picture();
    ASSERT_TRUE(Display::Tap("Member0").ok);
    // The log and the picture are gathered only if the assertion fails, since the streamed part is
    // not evaluated otherwise.
    ASSERT_TRUE(testsupport::StepUntil([] { return game::UIManager::IsPanelShow<game::DrawHeroInfoPanel>(); })) << [&] {
        std::string all;
        for (auto& e : log.Entries()) all += e.message + "\n";
        return all + Display::Picture();
    }();
    RunFor(0.5);
    // The fixture's listener on this button hides the panel, and that lets the step end and guide
    // 2 be recorded.
    ASSERT_TRUE(Display::Tap("Close").ok);
    ASSERT_TRUE(testsupport::StepUntil([&] { return player->flags.forceGuideIndex == 3; }));
    ASSERT_EQ(player->characterDatas.size(), 2u);

    // Three finished guides and one request for a member make four calls.
    ASSERT_TRUE(CallsBecome(4));
    std::vector<std::string> sent;
    for (const auto& c : Calls()) sent.push_back(c.function + " " + c.params);
    // FinishGuide does not wait for its upload, so the order of arrival is not fixed and the calls
    // are compared sorted.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"(data {"command":"finishGuide","isForce":true,"index":0})",
                        R"(data {"command":"finishGuide","isForce":true,"index":1})",
                        R"(data {"command":"finishGuide","isForce":true,"index":2})",
                        R"(member {"command":"generateInitialMember"})",
                    }));
    RunFor(1);
    EXPECT_FALSE(game::GuideMask::isActive()) << "no guide is left";
    // With the index at 3 all three checks fail, yet the repeating owner stays running rather than
    // ending in failure.
    EXPECT_EQ(owner->status(), engine::GraphStatus::Running) << "waiting for a next forced guide";
}

}  // namespace

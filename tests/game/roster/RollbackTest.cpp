// Member rollback: the page's lists, toggle and selection, the confirmation's price and returned
// members, and rollbacks against the local backend's stored state.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/RollbackConfirmPanel.hpp"
#include "game/roster/RollbackPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/PromotionWorld.hpp"

namespace {

namespace json = boost::json;

// Opens the rollback page inside the promotion panel, over a roster that Give has placed on the
// client and in the backend, and follows a member from the list to the confirmation. The page
// lists members by rarity, toggle and career; SetTarget selects one, and the page's button opens
// the confirmation, which shows the price and the members to be returned. ConfirmAsync then
// performs the rollback, and the tests compare the client's data, the two rollback flags and the
// stored state. Give has to come before the page is opened.
class RollbackTest : public PromotionWorldTest {
protected:
    game::RollbackPage* OpenRollback() {
        auto* panel = OpenPanel();
        panel->ShowPage<game::RollbackPage>();
        RunFor(0.3);
        return panel->GetPage<game::RollbackPage>();
    }
    // The confirmation belongs to the promotion panel, which must exist. It is found even while
    // hidden, so a test has to ask isShow to know whether it opened.
    game::RollbackConfirmPanel* Confirm() {
        return game::UIManager::FindPanel<game::CharacterPromotionPanel>()->FindSubPanel<game::RollbackConfirmPanel>();
    }
    static engine::Toggle* LimitedToggle(game::RollbackPage* page) {
        return page->GetGameObject()->FindChild("LimitedToggle")->GetComponent<engine::Toggle>();
    }
    static bool ButtonShown(game::RollbackPage* page) {
        return page->GetGameObject()->FindChild("RollbackButton")->ActiveSelf();
    }
    // Picks the member on the page and opens the confirmation on it.
    game::RollbackConfirmPanel* Pick(game::RollbackPage* page, const std::string& uuid) {
        // SetTarget works as a toggle, so picking the member that is already selected would clear
        // the card. A uuid that is not listed selects nothing.
        for (const auto& d : page->datas())
            if (d->characterData->uuid == uuid) page->SetTarget(d);
        page->OnRollbackButtonClick();
        RunFor(0.5);
        return Confirm();
    }
    // `n` consumes of character 2003.
    static std::vector<game::PromoteConsumeData> Consumes(int n) {
        // The parentheses ask for `n` copies of one consume; braces around the same arguments
        // could be read as a list of elements.
        return std::vector<game::PromoteConsumeData>(static_cast<std::size_t>(n), game::PromoteConsumeData{2003, 5});
    }
};

TEST_F(RollbackTest, TheToggleChoosesTheRaritiesAndTheLimitedRollbackOnlyOnce) {
    // The rarities lie on both sides of each limit: 6 and 7 belong to the daily list, 8 and 10 to
    // the limited one, and 5 and 11 must appear in neither.
    Give({Make("r5", 1001, 5), Make("r6", 1001, 6), Make("r7", 1001, 7), Make("r8", 1001, 8), Make("r10", 1001, 10),
          Make("r11", 1001, 11)});
    auto* page = OpenRollback();
    const auto listed = [&] {
        std::vector<std::string> out;
        for (const auto& d : page->datas()) out.push_back(d->characterData->uuid);
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"r6", "r7"}));
    // Switching the toggle rebuilds the list by itself, with no Refresh call.
    LimitedToggle(page)->SetIsOn(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"r8", "r10"}));
    EXPECT_TRUE(page->GetGameObject()->FindChild("LimitedHint")->ActiveSelf());
    EXPECT_FALSE(page->GetGameObject()->FindChild("DailyHint")->ActiveSelf());
    // With the flag set, Refresh must switch the toggle off as well as disable it; otherwise the
    // page would stay on the limited list with no way back.
    game::GameData::current->flags.limitedMemberRollback = true;
    page->Refresh();
    EXPECT_FALSE(LimitedToggle(page)->IsOn());
    EXPECT_FALSE(LimitedToggle(page)->IsInteractable());
    EXPECT_EQ(listed(), (std::vector<std::string>{"r6", "r7"}));
}

TEST_F(RollbackTest, ThePlayersCareerChoiceFiltersTheMembers) {
    Give({Make("r6", 1001, 6), Make("o6", 2004, 6)});  // of two base careers
    auto* page = OpenRollback();
    // Reads the page's data anew at each call, since a tap on the filter changes the list.
    const auto listed = [&] {
        std::vector<std::string> out;
        for (const auto& d : page->datas()) out.push_back(d->characterData->uuid);
        return out;
    };
    EXPECT_EQ(listed().size(), 2u);
    // "o6" is of base career 301 and "r6" of 101, so one member remains. The empty uuid below taps
    // the all-careers entry and brings both back.
    ASSERT_NO_FATAL_FAILURE(TapCareer(page->GetGameObject(), "o6"));
    EXPECT_EQ(listed(), std::vector<std::string>{"o6"});
    ASSERT_NO_FATAL_FAILURE(TapCareer(page->GetGameObject(), ""));
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(RollbackTest, TheCardAndTheCellsShowTheMembersFigures) {
    // The figures are registered and preloaded before the page opens, so that its cells can build
    // them.
    game::RegisterBattleFigureContent();
    Finish(game::CharacterFactory::PreloadAsync());
    Give({Make("a", 1001, 6), Make("b", 1001, 7)});
    auto* page = OpenRollback();
    ASSERT_EQ(page->datas().size(), 2u);
    const auto cells = page->GetGameObject()->GetComponentsInChildren<game::CharacterRollbackCell>();
    ASSERT_EQ(cells.size(), 2u);
    for (game::CharacterRollbackCell* cell : cells) {
        game::CharacterAnimator* figure = cell->characterAnimator();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->characterData(), cell->data()->characterData);
        // A second call must return the same pointer; a new figure at each call would fail here.
        EXPECT_EQ(cell->characterAnimator(), figure) << "the cell keeps its figure";
    }
    page->SetTarget(page->datas()[1]);
    game::CharacterAnimator* card = page->targetItem()->animator();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->characterData(), page->datas()[1]->characterData);
    // The card keeps one animator and gives it the new member, so the pointer stays the same while
    // its character data changes.
    page->SetTarget(page->datas()[0]);
    EXPECT_EQ(page->targetItem()->animator(), card);
    EXPECT_EQ(card->characterData(), page->datas()[0]->characterData) << "the card's figure follows its member";
}

TEST_F(RollbackTest, ASecondClickOnTheSelectedMemberClearsTheCard) {
    Give({Make("a", 1001, 6), Make("b", 1001, 7)});
    auto* page = OpenRollback();
    EXPECT_FALSE(ButtonShown(page));
    // The entries are copied out of the list, so the checks below do not depend on the list
    // staying as it is.
    const auto a = page->datas()[0], b = page->datas()[1];
    page->SetTarget(a);
    EXPECT_TRUE(a->isSelected);
    EXPECT_EQ(page->targetItem()->data(), a);
    EXPECT_TRUE(ButtonShown(page));
    // Choosing another member moves the selection: `a` loses its mark although nobody clicked it
    // again. The same member chosen twice, as with `b` below, empties the card and hides the
    // button.
    page->SetTarget(b);
    EXPECT_FALSE(a->isSelected);
    EXPECT_EQ(page->targetItem()->data(), b);
    page->SetTarget(b);
    EXPECT_FALSE(b->isSelected);
    EXPECT_EQ(page->targetItem()->data(), nullptr);
    EXPECT_FALSE(ButtonShown(page));
}

TEST_F(RollbackTest, AShortRecordIsAskedForBeforeTheReturnedMembersShow) {
    struct Case {
        const char* name;
        int stored;
        bool asks;
    };
    // Rarity 7 came through the rows of 5 and 6: three members each.
    for (const Case c : {Case{"as many as the rows", 6, false}, Case{"one missing", 5, true}}) {
        SCOPED_TRACE(c.name);
        Member member = Make("t", 1001, 7);
        member->promoteConsumes = Consumes(c.stored);
        Give({member});
        auto* page = OpenRollback();
        auto* confirm = Pick(page, "t");
        ASSERT_NE(confirm, nullptr);
        // Seven items are the member itself and its 6 returned members. The wait is needed because
        // the short record is completed by a request first.
        ASSERT_TRUE(Until([&] { return confirm->resultItems().size() == 7u; }));
        EXPECT_EQ(MemberCalls("generatePromoteConsumes").size(), c.asks ? 1u : 0u);
        // The reply fills the client's own member, so its record holds 6 consumes even where it
        // began with 5.
        EXPECT_EQ(member->promoteConsumes.size(), 6u);
        // The member itself first, then the returned ones, all at rarity 5 and level 1.
        EXPECT_EQ(confirm->resultItems()[0]->data()->characterData->id, 1001);
        EXPECT_FALSE(confirm->resultItems()[0]->showOnly);
        for (std::size_t i = 1; i < 7; ++i) {
            EXPECT_TRUE(confirm->resultItems()[i]->showOnly);
            EXPECT_EQ(confirm->resultItems()[i]->data()->characterData->rarity, 5);
            EXPECT_EQ(confirm->resultItems()[i]->data()->characterData->level, 1);
        }
        // Both panels are closed before the next case, which calls Give again and opens the page
        // anew.
        confirm->Hide();
        game::UIManager::Hide<game::CharacterPromotionPanel>();
        RunFor(0.5);
    }
}

TEST_F(RollbackTest, RollbacksCostByRarityAndSetTheirFlag) {
    struct Case {
        int rarity;
        int price;
        bool limited;
    };
    for (const Case c : {Case{6, 200, false}, Case{9, 500, true}}) {
        SCOPED_TRACE(c.rarity);
        // The previous case has set one of the flags, and a used rollback would be refused, so
        // both start at false.
        game::GameData::current->flags.dailyMemberRollback = false;
        game::GameData::current->flags.limitedMemberRollback = false;
        Member member = Make("t", 1001, c.rarity, 30);
        Give({member, Make("other", 2004, 3)}, 600);
        auto* page = OpenRollback();
        // Rarity 9 is listed only while the toggle is on, so it is switched before Pick looks for
        // the member.
        if (c.limited) LimitedToggle(page)->SetIsOn(true);
        auto* confirm = Pick(page, "t");
        // The price is read and the rollback confirmed after the result items have arrived.
        ASSERT_TRUE(Until([&] { return !confirm->resultItems().empty(); }));
        EXPECT_EQ(confirm->cost(), c.price);
        Finish(confirm->ConfirmAsync());
        EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 600 - c.price);
        EXPECT_EQ(member->rarity, 5);
        EXPECT_EQ(member->level, 1);
        EXPECT_TRUE(member->promoteConsumes.empty());
        // Exactly one flag may change: the daily one for rarity 6, the limited one for rarity 9.
        EXPECT_EQ(game::GameData::current->flags.limitedMemberRollback, c.limited);
        EXPECT_EQ(game::GameData::current->flags.dailyMemberRollback, !c.limited);
        // Each rarity above 5 gives back three members: rarity 6 returns 3 and rarity 9 returns
        // 12. The 2 added below are the rolled back member, which stays, and "other", so the
        // roster ends at 5 or 14.
        const std::size_t returned = static_cast<std::size_t>(3 * (c.rarity - 5));
        ASSERT_EQ(game::GameData::current->characterDatas.size(), returned + 2);
        const json::object state = Stored();
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 600 - c.price);
        EXPECT_EQ(state.at("characterDatas").as_array().size(), returned + 2);
        EXPECT_EQ(state.at("flags").at(c.limited ? "limitedMemberRollback" : "dailyMemberRollback"), true);
        // The returned members must carry the same uuids on both sides; equal counts alone would
        // not show that.
        for (const auto& m : game::GameData::current->characterDatas) EXPECT_NE(StoredMember(state, m->uuid), nullptr);
        EXPECT_EQ(StoredMember(state, "t")->at("rarity").as_int64(), 5);
        RunFor(0.3);
        EXPECT_TRUE(HintShown("回退成功"));
        // The used rollback is refused before the confirmation.
        page = OpenRollback();
        if (c.limited) LimitedToggle(page)->SetIsOn(false);
        game::UIManager::Hide<game::CharacterPromotionPanel>();
        RunFor(0.5);
    }
}

TEST_F(RollbackTest, AUsedRollbackIsRefusedOnThePage) {
    Give({Make("t", 1001, 6)}, 600);
    // Set after Give and before the page opens. Pick still returns the confirmation, since it is
    // found while hidden, and isShow tells that it did not open.
    game::GameData::current->flags.dailyMemberRollback = true;
    auto* page = OpenRollback();
    auto* confirm = Pick(page, "t");
    RunFor(0.3);
    EXPECT_TRUE(HintShown("今日回退次数已用完"));
    EXPECT_FALSE(confirm->isShow());
}

TEST_F(RollbackTest, TooFewBadgesShowRedAndAreRefusedWithoutARequest) {
    Member member = Make("t", 1001, 6);
    // Three consumes are the full record for rarity 6, so the confirmation has nothing to ask for.
    member->promoteConsumes = Consumes(3);
    Give({member}, 150);
    auto* page = OpenRollback();
    auto* confirm = Pick(page, "t");
    ASSERT_TRUE(Until([&] { return !confirm->resultItems().empty(); }));
    auto* label = confirm->GetGameObject()->Find("Window/BadgeLabel")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "200");
    EXPECT_EQ(label->GetColor(), (engine::Color{1, 0, 0, 1}));
    // 150 badges do not cover the price of 200. The refusal happens on the client: no rollback
    // request is recorded, and the member keeps rarity 6.
    Finish(confirm->ConfirmAsync());
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::TranslateAppend("雪狐徽章", {"余额不足"})));
    EXPECT_TRUE(MemberCalls("rollback").empty());
    EXPECT_EQ(member->rarity, 6);
}

}  // namespace

// The manual's pages: names parsed into chapter and page, texts typed at 0.1 s a character, the skip
// tap and the delay before the next element, a read page drawn in one pass, and the pen's rest.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/CmFrontPage.hpp"
#include "game/progression/CmSignature.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::CmFrontPage;
using game::CmPageElement;
using PageAnim = CmPageElement::ElementAnimationType;

// Checks name parsing and the counting of visible characters as plain functions, then plays a
// built page against simulated time. MakePage assembles a page with a typed text followed by a
// picture; Show starts them one after the other, RunFor moves time on and OnBtnClick can cut the
// typing short. The text and picture fields point into the page built last, which lets a test look
// at its state between two steps.
TEST(CommanderManualPagesNameTest, APageNameGivesItsChapterAndPageAndAnyOtherNameIsNoPage) {
    // A name has to match as a whole: "CM-C1-P3" lacks the "(Clone)" ending, "Cx" and the bare "P"
    // have no number, and "-X" stands between number and ending. Numbers may have several digits,
    // as in chapter 10 or page 12.
    struct Case {
        const char* name;
        bool parses;
        int chapter, page;
    } cases[] = {
        {"CM-C0-P12(Clone)", true, 0, 12}, {"CM-C1-P3(Clone)", true, 1, 3},  {"CM-C10-P1(Clone)", true, 10, 1},
        {"CM-C1-P3", false, 0, 0},         {"Page(Clone)", false, 0, 0},     {"CM-Cx-P3(Clone)", false, 0, 0},
        {"CM-C1-P(Clone)", false, 0, 0},   {"CM-C1-P3-X(Clone)", false, 0, 0}, {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither number is a value the table expects, so a successful parse that left an output
        // unwritten would show.
        int chapter = -5, page = -5;
        EXPECT_EQ(CmFrontPage::ParseName(c.name, chapter, page), c.parses) << c.name;
        if (c.parses) {
            EXPECT_EQ(chapter, c.chapter) << c.name;
            EXPECT_EQ(page, c.page) << c.name;
        }
    }
    // Tags count nothing and a Chinese character counts as one despite its several UTF-8 bytes: 指,
    // 挥, 官, a and b make 5.
    EXPECT_EQ(CmPageElement::VisibleLength("<b>指挥</b>官ab"), 5);
    // The opening tag comes along uncounted, and a cut inside the bold part leaves it unclosed.
    // With 3 characters the closing tag is included, because it stands before 官.
    EXPECT_EQ(CmPageElement::VisiblePrefix("<b>指挥</b>官ab", 1), "<b>指");
    EXPECT_EQ(CmPageElement::VisiblePrefix("<b>指挥</b>官ab", 3), "<b>指挥</b>官");
}

class CommanderManualPagesTest : public testsupport::ScreenWorldTest {
protected:
    // A page "CM-C5-P1(Clone)" with a typed text of 30 characters and a sliding picture.
    CmFrontPage* MakePage(const std::string& name = "CM-C5-P1(Clone)") {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        engine::GameObject* textGo = engine::GameObject::CreateUI("Text", go);
        text = textGo->AddComponent<engine::Text>();
        auto* typed = textGo->AddComponent<CmPageElement>();
        typed->m_AnimType = PageAnim::Text;
        // Thirty characters at 0.1 s each take 3 s; the waits in the tests below are worked out
        // from this length.
        typed->term = std::string(30, 'a');
        engine::GameObject* pictureGo = engine::GameObject::CreateUI("Picture", go);
        // The resting place of the picture. The slide has to end exactly here, and a page already
        // read shows it here at once.
        pictureGo->GetRectTransform()->SetAnchoredPosition({100, 40});
        picture = pictureGo->AddComponent<CmPageElement>();
        picture->m_AnimType = PageAnim::Image;
        // Added last, when the Image, the Button and both child elements are already in place.
        return go->AddComponent<CmFrontPage>();
    }
    int Shown() const { return CmPageElement::VisibleLength(text->GetText()); }

    engine::Text* text = nullptr;
    CmPageElement* picture = nullptr;
};

TEST_F(CommanderManualPagesTest, ATextOfThirtyCharactersTypesInThreeSecondsThenThePictureSlidesIn) {
    CmFrontPage* page = MakePage();
    EXPECT_EQ(page->chapter(), 5);
    EXPECT_EQ(page->page(), 1);
    page->Show();
    // Halfway through the 3 s about 15 characters are out; the bounds of 10 and 20 leave room for
    // frame steps.
    RunFor(1.5);
    EXPECT_GT(Shown(), 10);
    EXPECT_LT(Shown(), 20);
    EXPECT_FALSE(picture->GetGameObject()->ActiveSelf());
    // Now 3.05 s in: the text is complete. The further 0.3 s covers the pause before the picture,
    // which is then still right of its place, with x above 100.
    RunFor(1.55);
    EXPECT_EQ(Shown(), 30);
    RunFor(0.3);
    ASSERT_TRUE(picture->GetGameObject()->ActiveSelf());
    EXPECT_GT(picture->rectTrans()->AnchoredPosition().x, 100);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(picture->rectTrans()->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(picture->rectTrans()->AnchoredPosition().y, 40);
    EXPECT_EQ(page->showingElement(), nullptr);
}

TEST_F(CommanderManualPagesTest, ATapAfterTheFirstFifthOfASecondCompletesTheTextAndTheNextFollowsLater) {
    CmFrontPage* page = MakePage();
    page->Show();
    RunFor(0.1);
    page->OnBtnClick();  // too early: ignored
    EXPECT_LT(Shown(), 30);
    // Brings the total to 0.22 s, just past the first 0.2 s in which a tap has no effect.
    RunFor(0.12);
    ASSERT_TRUE(page->canSkip());
    page->OnBtnClick();
    EXPECT_EQ(Shown(), 30);
    EXPECT_FALSE(page->canSkip());
    // The pause counts from the tap: 0.2 s after it the picture is still hidden, and 0.3 s after
    // it the picture is there.
    RunFor(0.2);
    EXPECT_FALSE(picture->GetGameObject()->ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(picture->GetGameObject()->ActiveSelf());
}

TEST_F(CommanderManualPagesTest, AReadPageShowsEveryElementInOnePass) {
    // The entry holds the page reached in chapter 5, so 1 covers page 1. It must be set before
    // Show, which then draws everything without any time passing.
    game::GameData::current->flags.CMViewedDict[5] = 1;
    CmFrontPage* page = MakePage();
    page->Show();
    EXPECT_EQ(Shown(), 30);
    EXPECT_TRUE(picture->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(picture->rectTrans()->AnchoredPosition().x, 100);
    EXPECT_EQ(page->showingElement(), nullptr);
}

TEST_F(CommanderManualPagesTest, APageWhoseNameDoesNotParseShowsAndReportsNothing) {
    CmFrontPage* page = MakePage("Page(Clone)");
    EXPECT_EQ(page->page(), -1);
    page->Show();
    // Longer than the 3 s the text would need, so a count of 0 means that typing never began.
    RunFor(4);
    EXPECT_EQ(page->showingElement(), nullptr);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CommanderManualPagesTest, DisablingTheBobbingPenPutsItBackAtItsRestingHeight) {
    engine::GameObject* root = engine::GameObject::CreateUI("Line");
    engine::GameObject* penGo = engine::GameObject::CreateUI("Pen", root);
    // The pen stays inactive while it is placed and given its component, so it is first enabled at
    // height 10, the height it has to return to.
    penGo->SetActive(false);
    penGo->GetRectTransform()->SetAnchoredPosition({7, 10});
    auto* pen = penGo->AddComponent<game::CmPenAnimation>();
    penGo->SetActive(true);
    RunFor(0.5);
    ASSERT_TRUE(pen->isBobbing());
    // The pen bobs downwards from its rest, so half a second later it is more than 1 below 10.
    EXPECT_LT(penGo->GetRectTransform()->AnchoredPosition().y, 9);
    penGo->SetActive(false);
    EXPECT_FALSE(pen->isBobbing());
    EXPECT_FLOAT_EQ(penGo->GetRectTransform()->AnchoredPosition().y, 10);
    EXPECT_FLOAT_EQ(penGo->GetRectTransform()->AnchoredPosition().x, 7);
}

}  // namespace

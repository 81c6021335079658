// The draw panel's taps, skip button and skip texts over its two pages; the texts follow the pages,
// tested once a frame, without a tap.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/GachaSinglePullPage.hpp"
#include "game/roster/GachaTenPullsPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

// Starts a play with PlaySinglePull or PlayTenPulls, hands in the members and then sends taps and
// skips. The order matters: a play resets the state, the data makes skipping possible, and a tap
// closes the panel once the page has completed. For that reason the completed state of a page and
// that of the panel are checked apart. The helpers read the first skip text on behalf of the
// others.
class DrawHeroPanelTest : public hiretest::HireWorld {
protected:
    void SetUp() override {
        HireWorld::SetUp();
        draw = Open<game::DrawHeroPanel>();
        ASSERT_NE(draw, nullptr);
        // SkipText and SkipTextShown read skipTexts()[0], so an empty list has to stop the test
        // here.
        ASSERT_FALSE(draw->skipTexts().empty());
    }
    static std::shared_ptr<game::CharacterData> DrawPanelMember() {
        auto m = std::make_shared<game::CharacterData>();
        m->id = 2001;
        m->rarity = 3;
        return m;
    }
    std::string SkipText() const { return draw->skipTexts()[0]->GetText(); }
    bool SkipTextShown() const { return draw->skipTexts()[0]->GetGameObject()->ActiveSelf(); }
    bool SkipButtonShown() const { return draw->skipButton()->GetGameObject()->ActiveSelf(); }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    game::DrawHeroPanel* draw = nullptr;
};

TEST_F(DrawHeroPanelTest, ATapBeforeTheResultDoesNothing) {
    draw->PlaySinglePull();
    RunFor(0.3);
    EXPECT_FALSE(draw->dataReceived());
    EXPECT_FALSE(SkipTextShown());
    // Without a member there is nothing to reveal, so this tap must neither end the pulling nor
    // count as the closing tap.
    draw->OnScreenClicked();
    RunFor(0.1);
    EXPECT_EQ(draw->singlePage()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name,
              game::GachaSinglePullPage::PULLING);
    EXPECT_FALSE(draw->completed());
    EXPECT_TRUE(draw->IsShow());
}

TEST_F(DrawHeroPanelTest, ASinglePullIsCutShortThenATapClosesIt) {
    draw->PlaySinglePull();
    RunFor(0.3);
    draw->SetSingleCharacterData(DrawPanelMember());
    EXPECT_TRUE(SkipTextShown());
    EXPECT_EQ(SkipText(), Tr("点击跳过动画"));
    draw->OnScreenClicked();
    EXPECT_TRUE(draw->singlePage()->completed());
    EXPECT_FALSE(draw->isActive());
    EXPECT_FALSE(draw->completed()) << "the cut only ends the animation";
    // No frame runs between the tap and this check, so the text has to change within the tap
    // itself.
    EXPECT_EQ(SkipText(), Tr("点击任意位置关闭"));
    draw->OnScreenClicked();
    EXPECT_TRUE(draw->completed());
    RunFor(1);
    EXPECT_FALSE(draw->IsShow());
}

TEST_F(DrawHeroPanelTest, TheSkipButtonEndsTenPullsAtOnceAndItsTextStaysEmptyMeanwhile) {
    draw->PlayTenPulls();
    EXPECT_TRUE(SkipButtonShown()) << "shown before the animation starts";
    draw->OnSkipButtonClicked();
    EXPECT_TRUE(SkipButtonShown()) << "no skip before the result";
    // The vector is filled with copies of one shared_ptr, so the ten entries are the same member
    // object.
    draw->SetTenCharacterDatas(std::vector<std::shared_ptr<game::CharacterData>>(10, DrawPanelMember()));
    RunFor(0.1);
    EXPECT_EQ(SkipText(), "");
    draw->OnScreenClicked();  // skips the pulling only
    RunFor(0.1);
    EXPECT_TRUE(draw->isActive());
    EXPECT_FALSE(draw->tenPage()->completed());
    // The same call as before the data came in, but now it completes the page, hides the button
    // and changes the text without a frame in between.
    draw->OnSkipButtonClicked();
    EXPECT_TRUE(draw->tenPage()->completed());
    EXPECT_FALSE(SkipButtonShown());
    EXPECT_EQ(SkipText(), Tr("点击任意位置关闭"));
    draw->OnScreenClicked();
    EXPECT_TRUE(draw->completed());
}

TEST_F(DrawHeroPanelTest, TheTextsFollowAnAnimationThatPlaysOut) {
    draw->PlayTenPulls();
    draw->SetTenCharacterDatas(std::vector<std::shared_ptr<game::CharacterData>>(10, DrawPanelMember()));
    ASSERT_TRUE(Until([this] { return draw->tenPage()->completed(); }, 20));
    // The page may complete after the panel has tested it in that frame; one more step lets the
    // panel notice.
    Step();
    EXPECT_FALSE(SkipButtonShown()) << "hidden once the ten page reports completed";
    EXPECT_EQ(SkipText(), Tr("点击任意位置关闭"));
    EXPECT_FALSE(draw->completed());

    // The panel is reused without closing, so the state of the ten pulls must be reset and the
    // other page hidden.
    draw->PlaySinglePull();
    EXPECT_FALSE(draw->completed()) << "each play starts anew";
    EXPECT_FALSE(draw->dataReceived());
    EXPECT_FALSE(draw->tenPage()->GetGameObject()->ActiveSelf());
    draw->SetSingleCharacterData(DrawPanelMember());
    ASSERT_TRUE(Until([this] { return draw->singlePage()->completed(); }, 20));
    Step();
    EXPECT_EQ(SkipText(), Tr("点击任意位置关闭"));
}

}  // namespace

// The draw pages on the draw panel's tree: reveal timing, taps and the skip button, the cards'
// rarity looks, and one reveal loop at a time across hires.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/roster/GachaMemberItem.hpp"
#include "game/roster/GachaSinglePullPage.hpp"
#include "game/roster/GachaTenPullsPage.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

using game::GachaMemberItem;

// Plays single and ten pulls on the opened panel and reads the animator states of pages and cards
// after fixed spans of time. A revealed card goes from DEFAULT through OPEN to OPENED, while a
// skip can take it to OPENED directly. CardStates gives a snapshot; the stateEntered listeners
// count entries into OPEN, which a snapshot could miss. CountOpenings binds to the cards of the
// panel in draw, so it has to run after that panel is opened and before the reveals to be counted.
class GachaPagesTest : public hiretest::HireWorld {
protected:
    void SetUp() override {
        HireWorld::SetUp();
        draw = Open<game::DrawHeroPanel>();
        ASSERT_NE(draw, nullptr);
    }
    static std::shared_ptr<game::CharacterData> Member(int rarity) {
        auto m = std::make_shared<game::CharacterData>();
        m->id = 2001;
        m->rarity = rarity;
        return m;
    }
    // Works for a page as well as for a card, as both carry their own animator; the name is that
    // of the state on layer 0.
    static std::string State(const engine::Component* c) {
        return c->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    std::vector<std::string> CardStates() const {
        std::vector<std::string> states;
        for (auto& card : draw->tenPage()->m_GachaMemberItems) states.push_back(State(card.Get()));
        return states;
    }
    // Counts the openings of every card from now on.
    void CountOpenings() {
        // Sized before the listeners are added, because they index openings by card.
        openings.assign(draw->tenPage()->m_GachaMemberItems.size(), 0);
        listeners.clear();
        for (std::size_t i = 0; i < openings.size(); ++i)
            listeners.push_back(draw->tenPage()->m_GachaMemberItems[i]->GetComponent<engine::Animator>()->stateEntered.AddListener(
                [this, i](int, const std::string& state) {
                    if (state == GachaMemberItem::OPEN) ++openings[i];
                }));
    }
    std::vector<std::shared_ptr<game::CharacterData>> Ten(int rarity = 2) {
        std::vector<std::shared_ptr<game::CharacterData>> ten;
        for (int i = 0; i < 10; ++i) ten.push_back(Member(rarity));
        return ten;
    }

    game::DrawHeroPanel* draw = nullptr;
    std::vector<int> openings;
    // Declared after openings and so destroyed before it; the listeners write to those counters.
    std::vector<engine::Subscription> listeners;
};

TEST_F(GachaPagesTest, AMemberArrivingDuringThePullingIsRevealedRightAfterIt) {
    draw->PlaySinglePull();
    draw->SetSingleCharacterData(Member(3));
    auto* page = draw->singlePage();
    // The member is already there, yet the pulling plays on: at 1.0 s it still runs, at 1.6 s the
    // card is opening and at 2.6 s the page is complete.
    RunFor(1.0);
    EXPECT_EQ(State(page), game::GachaSinglePullPage::PULLING);
    EXPECT_TRUE(page->isActive());
    RunFor(0.6);
    EXPECT_EQ(State(page->m_GachaMemberItem.Get()), GachaMemberItem::OPEN);
    RunFor(1.0);
    EXPECT_TRUE(page->completed());
    EXPECT_FALSE(page->isActive());
}

TEST_F(GachaPagesTest, ALateMemberIsRevealedOnArrival) {
    draw->PlaySinglePull();
    // Well past the pulling, which gives way to the card within 1.6 s in the test above. Without a
    // member the card waits in DEFAULT and the page does not complete.
    RunFor(3);
    auto* card = draw->singlePage()->m_GachaMemberItem.Get();
    EXPECT_EQ(State(card), GachaMemberItem::DEFAULT);
    EXPECT_FALSE(draw->singlePage()->completed());
    draw->SetSingleCharacterData(Member(2));
    RunFor(0.1);
    EXPECT_EQ(State(card), GachaMemberItem::OPEN);
}

TEST_F(GachaPagesTest, TapsSkipThePullingOrTheCardAndTheSkipButtonOpensAll) {
    draw->PlayTenPulls();
    draw->SetTenCharacterDatas(Ten());
    auto* page = draw->tenPage();
    CountOpenings();
    RunFor(0.2);
    draw->OnScreenClicked();  // during the pulling: only the pulling ends
    // A short step, so that the check falls within the first card's opening and before it ends by
    // itself.
    RunFor(0.05);
    EXPECT_EQ(page->currentActiveItem(), page->m_GachaMemberItems[0].Get());
    EXPECT_EQ(CardStates()[0], GachaMemberItem::OPEN);
    EXPECT_EQ(CardStates()[1], GachaMemberItem::DEFAULT);
    draw->OnScreenClicked();  // during the first opening: only that card
    RunFor(0.05);
    EXPECT_EQ(CardStates()[0], GachaMemberItem::OPENED);
    EXPECT_EQ(CardStates()[1], GachaMemberItem::OPEN);
    EXPECT_EQ(CardStates()[2], GachaMemberItem::DEFAULT);
    draw->OnSkipButtonClicked();
    RunFor(0.05);
    EXPECT_TRUE(page->completed());
    EXPECT_EQ(CardStates(), std::vector<std::string>(10, GachaMemberItem::OPENED));
    // Gives a reveal loop that had not stopped the time to open more cards, which would raise the
    // counts below.
    RunFor(3);
    // The first two cards had begun to open before the skip. The other eight reached OPENED
    // without passing OPEN, hence the zeros.
    EXPECT_EQ(openings, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    draw->OnScreenClicked();
    EXPECT_TRUE(draw->completed());
}

TEST_F(GachaPagesTest, RarityDecidesTheShiningAndTheCardParticle) {
    struct Case {
        int rarity;
        bool shiningImage, shiningParticle, cardParticle;
    };
    GachaMemberItem* card = draw->singlePage()->m_GachaMemberItem.Get();
    // One card takes the three members in turn: rarity 3 adds the shining particle, rarity 4 the
    // shining image and the card particle as well.
    for (const Case c : {Case{2, false, false, false}, Case{3, false, true, false}, Case{4, true, true, true}}) {
        SCOPED_TRACE(c.rarity);
        card->SetCharacterData(Member(c.rarity));
        EXPECT_EQ(card->m_ShiningImage->GetGameObject()->ActiveSelf(), c.shiningImage);
        EXPECT_EQ(card->m_ShiningParticle->GetGameObject()->ActiveSelf(), c.shiningParticle);
        EXPECT_EQ(card->m_CardParticle->GetGameObject()->ActiveSelf(), c.cardParticle);
        EXPECT_EQ(card->GetComponent<engine::Animator>()->GetInteger(GachaMemberItem::RARITY), c.rarity);
        EXPECT_FLOAT_EQ(card->m_RarityImage->GetColor().a, 0.6f);
    }
}

TEST_F(GachaPagesTest, AFailedHireThenAnotherRevealsEachCardOnceInOrder) {
    draw->PlayTenPulls();
    draw->SetTenCharacterDatas({});  // the failed hire hands in no member
    RunFor(3);
    // With no member to reveal the page ends by itself, and a single tap is then enough to
    // complete the panel.
    EXPECT_FALSE(draw->tenPage()->isActive());
    draw->OnScreenClicked();
    RunFor(0.5);
    ASSERT_TRUE(draw->completed());

    // draw has to point to the newly opened panel first, as CountOpenings and the listeners below
    // reach the cards through it.
    draw = Open<game::DrawHeroPanel>();
    draw->PlayTenPulls();
    CountOpenings();
    std::vector<GachaMemberItem*> order;
    // Added after CountOpenings, which clears the list of listeners. This second set keeps the
    // sequence, since counts alone cannot tell the order.
    for (std::size_t i = 0; i < draw->tenPage()->m_GachaMemberItems.size(); ++i)
        listeners.push_back(draw->tenPage()->m_GachaMemberItems[i]->GetComponent<engine::Animator>()->stateEntered.AddListener(
            [this, i, &order](int, const std::string& state) {
                if (state == GachaMemberItem::OPEN) order.push_back(draw->tenPage()->m_GachaMemberItems[i].Get());
            }));
    draw->SetTenCharacterDatas(Ten());
    RunFor(12);
    EXPECT_TRUE(draw->tenPage()->completed());
    // A loop left over from the failed hire could open cards twice or out of turn; one opening for
    // each card, in list order, rules that out.
    EXPECT_EQ(openings, std::vector<int>(10, 1));
    ASSERT_EQ(order.size(), 10u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], draw->tenPage()->m_GachaMemberItems[i].Get());
}

}  // namespace

#include <gtest/gtest.h>

#include "game/battle/view/FloatingText.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/UiBuilder.hpp"

using game::FloatingText;

namespace {

class FloatingTextTest : public testsupport::BattleSandbox {
protected:
    engine::Transform* Target() { return testsupport::MakeRect("Target", canvas, {0, 0}, {100, 100})->GetTransform(); }
};

struct TimingCase {
    float timeScale;
};
class FloatingTextTimingTest : public FloatingTextTest, public ::testing::WithParamInterface<TimingCase> {};

// Rises 80 in 0.9 s, shrinks to 70 % over 1.2 s, fades between 0.9 s and 1.2 s, all divided by the scale.
TEST_P(FloatingTextTimingTest, ChainsRiseShrinkAndFadeDividedByTimeScale) {
    const float s = GetParam().timeScale;
    int completed = 0;
    FloatingText* text =
        FloatingText::Create(Target(), engine::Color{1, 0, 0, 1}, FloatingText::DEFAULT_FLOATING_HEIGHT)
            ->SetFontSize(50)
            ->SetTimeScale(s)
            ->OnComplete([&] { ++completed; });
    engine::Vector2 start = text->rectTransform()->AnchoredPosition();
    text->Show("1234");
    EXPECT_EQ(text->label()->GetText(), "1234");
    RunFor(0.905 / s, 0.001f);
    EXPECT_NEAR(text->rectTransform()->AnchoredPosition().y - start.y, 80, 0.5);
    EXPECT_NEAR(text->canvasGroup()->Alpha(), 1, 0.05);
    RunFor(0.15 / s, 0.001f);
    EXPECT_GT(text->canvasGroup()->Alpha(), 0.2f);
    EXPECT_LT(text->canvasGroup()->Alpha(), 0.8f);
    EXPECT_EQ(completed, 0);
    RunFor(0.2 / s, 0.001f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(text->GetTransform()->LocalScale().x, 0.7f, 0.01);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(FloatingText::floatingTextPool().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, FloatingTextTimingTest,
                         ::testing::Values(TimingCase{1}, TimingCase{2}, TimingCase{4.2f}));

TEST_F(FloatingTextTest, ResetKeepsFloatingPositionAndReusesTexts) {
    FloatingText* first = FloatingText::Create();
    EXPECT_EQ(first->floatingRelativePosition(), (engine::Vector2{0, 100}));
    first->SetFloatingPosition({5, 30})->SetFloatingDuration(0.1f)->SetFontStyle(game::FontStyle::Normal);
    first->Show("a");
    RunFor(0.2);
    FloatingText* again = FloatingText::Create();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->floatingRelativePosition(), (engine::Vector2{5, 30}));
    EXPECT_FLOAT_EQ(again->floatingDuration(), 1.2f);
    EXPECT_EQ(again->fontStyle(), game::FontStyle::BoldAndItalic);
    EXPECT_FLOAT_EQ(again->label()->FontSize(), 40);
}

TEST_F(FloatingTextTest, RandomDirectionDriftsAtMostHalfTheHeight) {
    std::mt19937_64 random(SEED);
    for (int i = 0; i < 50; ++i) {
        FloatingText* text = FloatingText::CreateWithRandomDirection(Target(), {}, 80, random);
        EXPECT_LE(std::abs(text->floatingRelativePosition().x), 40);
        EXPECT_EQ(text->floatingRelativePosition().y, 80);
    }
}

TEST_F(FloatingTextTest, DelayedShowWaitsDelayOverTimeScale) {
    FloatingText* text = FloatingText::Create()->SetTimeScale(2);
    text->Show("late", 0.6f);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    RunFor(0.28, 0.01f);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    RunFor(0.04, 0.01f);
    EXPECT_TRUE(text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(text->label()->GetText(), "late");
}

}  // namespace

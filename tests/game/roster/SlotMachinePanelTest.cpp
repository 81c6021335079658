// The slot machine: its icon layout, the weighted draw of icons, the reels' motion and the minimum
// showing time before it hides.
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::SlotMachinePanel;

// Shows the slot machine under a mask of a chosen size, with chosen icons and weights, and steps
// the frames by hand. BeginPlay starts the reels and sets the minimum showing time, each frame
// moves the icons down, and an icon leaving at the bottom returns to the top with a sprite from
// GetNewSprite. EndPlayAsync waits for the minimum before hiding, and ForceEndPlay cuts that wait
// short.
class SlotMachinePanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // The fixed seed makes the drawn icons and the reel speeds the same in each run.
        game::SeedDefaultRandom(20261228);
    }
    // The panel with a mask of this size and these icons, shown through the panel manager.
    SlotMachinePanel* Show(engine::Vector2 mask, std::vector<std::string> icons, std::vector<std::uint32_t> weights) {
        // The first callback builds the mask and leaves the root inactive; the second fills the
        // fields and then activates it, so the panel wakes with its mask, icons and weights in
        // place. The captures are by value because the registered callbacks outlive this call.
        game::RegisterPanelContent<SlotMachinePanel>(
            [mask](engine::GameObject* root) {
                engine::GameObject* m = engine::GameObject::CreateUI("Mask", root);
                m->GetRectTransform()->SetSizeDelta(mask);
                root->SetActive(false);
            },
            [icons, weights](SlotMachinePanel* panel) {
                panel->maskRT = panel->GetGameObject()->Find("Mask")->GetRectTransform();
                panel->iconSps = icons;
                panel->iconNums = weights;
                panel->GetGameObject()->SetActive(true);
            });
        return Open<SlotMachinePanel>();
    }
    static float Y(const game::HeroSlotData& icon) { return icon.rt->AnchoredPosition().y; }
};

TEST_F(SlotMachinePanelTest, ThreeColumnsOfFourIconsFillTheMaskWidthAboveItsTop) {
    SlotMachinePanel* panel = Show({330, 120}, {"A"}, {1});
    // Three columns of 103.333 with two gaps of 10 fill the 330 of the mask, so the centres lie
    // 113.333 apart around 0.
    const float xs[] = {-113.333f, 0, 113.333f};
    for (int i = 0; i < SlotMachinePanel::COL_NUM; ++i)
        for (int j = 0; j < SlotMachinePanel::COL_ITEM_NUM; ++j) {
            const game::HeroSlotData& icon = panel->slots()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            ASSERT_TRUE(icon.rt && icon.image);
            EXPECT_EQ(icon.rt->GetGameObject()->Name(), "[" + std::to_string(i) + "," + std::to_string(j) + "]");
            EXPECT_EQ(icon.rt->GetGameObject()->Parent(), panel->maskRT->GetGameObject());
            EXPECT_NEAR(icon.rt->SizeDelta().x, 103.333f, 0.001f);
            EXPECT_FLOAT_EQ(icon.rt->SizeDelta().y, 120);
            EXPECT_NEAR(icon.rt->AnchoredPosition().x, xs[i], 0.001f);
            // With icons 120 high the rows start at 360, 480, 600 and 720. From 360 down to the
            // end at -120 is 480, exactly four icons, so a returning icon joins the column without
            // a gap.
            EXPECT_FLOAT_EQ(Y(icon), 120.0f * static_cast<float>(j) + 360);
            EXPECT_EQ(icon.image->Sprite(), "A");
        }
    EXPECT_FLOAT_EQ(panel->beginAnchorY(), 360);
    EXPECT_FLOAT_EQ(panel->endAnchorY(), -120);
    EXPECT_FALSE(panel->isPlaying());
    for (float speed : panel->speeds()) {
        EXPECT_GE(speed, panel->minSpeed);
        EXPECT_LE(speed, panel->maxSpeed);
    }
}

TEST_F(SlotMachinePanelTest, IconsAreDrawnByTheirWeights) {
    SlotMachinePanel* panel = Show({330, 120}, {"Zero", "One", "Three"}, {0, 1, 3});
    std::map<std::string, int> drawn;
    // With the weights 1 and 3, about 2000 and 6000 of the 8000 draws are expected. The tolerance
    // of 0.3 leaves room for chance.
    for (int i = 0; i < 8000; ++i) ++drawn[panel->GetNewSprite()];
    EXPECT_EQ(drawn.count("Zero"), 0u);
    ASSERT_GT(drawn["One"], 0);
    const double ratio = static_cast<double>(drawn["Three"]) / drawn["One"];
    EXPECT_NEAR(ratio, 3.0, 0.3);
}

TEST_F(SlotMachinePanelTest, AWeightSumOfZeroGivesTheLastIconAndNoIconsGiveNone) {
    SlotMachinePanel* panel = Show({330, 120}, {"A"}, {1});
    struct Case {
        std::vector<std::string> icons;
        std::vector<std::uint32_t> weights;
        const char* drawn;
    };
    // A null `drawn` means that either icon is right, as both carry weight there. The other cases
    // have one possible result.
    const Case cases[] = {
        {{"A", "B"}, {0, 0}, "B"},
        {{"A", "B"}, {}, "B"},
        {{}, {1, 2}, ""},
        {{}, {}, ""},
        // More weight than icons: a draw past the icons takes the last one.
        {{"A"}, {0, 5}, "A"},
        // A sum past 32 bits still draws within its range.
        {{"A", "B"}, {0xFFFFFFFFu, 0xFFFFFFFFu}, nullptr},
    };
    for (const Case& c : cases) {
        // The fields are changed on the open panel, as GetNewSprite reads them at each call.
        panel->iconSps = c.icons;
        panel->iconNums = c.weights;
        const std::string sprite = panel->GetNewSprite();
        if (c.drawn) {
            EXPECT_EQ(sprite, c.drawn);
        } else {
            EXPECT_TRUE(sprite == "A" || sprite == "B") << sprite;
        }
    }
}

TEST_F(SlotMachinePanelTest, ReelsMoveByTheirSpeedEachFrameAndReenterAtTheTopWithANewIcon) {
    // All the weight lies on "Old" while the panel fills its reels. It moves to "New" before play
    // starts, so a "New" sprite proves that the icon was drawn again.
    SlotMachinePanel* panel = Show({330, 120}, {"Old", "New"}, {1, 0});
    const auto& column = panel->slots()[0];
    const float speed = panel->speeds()[0];
    // Nothing moves before BeginPlay.
    Step(3);
    EXPECT_FLOAT_EQ(Y(column[0]), 360);
    panel->iconNums = {0, 1};
    panel->BeginPlay(1);
    // Per frame, whatever the frame's length.
    Step(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(Y(column[0]), 360 - speed);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(Y(column[0]), 360 - 2 * speed);
    // The lowest icon passes -120 first: it jumps back to 360 with a drawn icon, the others go on.
    float before = Y(column[0]);
    int frames = 0;
    // Stops one frame before the icon would pass the end, because the next step is the one under
    // test. The limit of 100 frames keeps a standing reel from looping forever.
    while (before - speed >= panel->endAnchorY() && frames < 100) {
        Step();
        before = Y(column[0]);
        ++frames;
    }
    EXPECT_EQ(column[0].image->Sprite(), "Old");
    const float other = Y(column[1]);
    Step();
    // The icon lands exactly on the start and does not carry over how far it went past the end.
    // The icon above it just moves on by one step and keeps its sprite.
    EXPECT_FLOAT_EQ(Y(column[0]), panel->beginAnchorY());
    EXPECT_EQ(column[0].image->Sprite(), "New");
    EXPECT_FLOAT_EQ(Y(column[1]), other - speed);
    EXPECT_EQ(column[1].image->Sprite(), "Old");
}

TEST_F(SlotMachinePanelTest, EndPlayWaitsOutTheMinimumShowingTime) {
    struct Case {
        double before, after;
    };
    // Called 0.3 s after showing it ends 0.7 s later; after 2 s at once.
    for (const Case c : {Case{0.3, 0.7}, Case{2.0, 0.0}}) {
        SCOPED_TRACE(c.before);
        SlotMachinePanel* panel = Show({330, 120}, {"A"}, {1});
        // The minimum is 1 second, counted from the showing: after 0.3 s there are 0.7 s left, and
        // after 2 s nothing is left.
        panel->BeginPlay(1);
        RunFor(c.before);
        const double called = engine::Time::UnscaledTime();
        engine::Task<void> ending = panel->EndPlayAsync();
        EXPECT_TRUE(RunUntil([&] { return ending.IsDone(); }, 3));
        // The tolerance is two and a half frames at 60 per second, since the end can fall only on
        // a frame.
        EXPECT_NEAR(engine::Time::UnscaledTime() - called, c.after, 2.5 / 60);
        EXPECT_FALSE(panel->isPlaying());
        RunFor(0.5);
        EXPECT_FALSE(game::UIManager::IsPanelShow<SlotMachinePanel>());
    }
}

TEST_F(SlotMachinePanelTest, TheShowingTimeRunsInUnscaledTimeAndForceEndPlayEndsOnTheNextFrame) {
    SlotMachinePanel* panel = Show({330, 120}, {"A"}, {1});
    EXPECT_FLOAT_EQ(panel->totalShowTime(), 0);
    panel->BeginPlay(5);
    // With the time scale at 0 scaled time stands still, yet the showing time must still reach 1
    // second.
    SetTimeScale(0);
    RunFor(1);
    EXPECT_NEAR(panel->totalShowTime(), 1.0f, 0.02f);
    SetTimeScale(1);
    // About 4 of the 5 seconds remain, so the task is still waiting after one step. ForceEndPlay
    // then lets it finish within two frames.
    engine::Task<void> ending = panel->EndPlayAsync();
    Step();
    EXPECT_FALSE(ending.IsDone());
    panel->ForceEndPlay();
    Step(2);
    EXPECT_TRUE(ending.IsDone());
    EXPECT_FALSE(panel->isPlaying());
}

}  // namespace

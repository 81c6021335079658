// The lucky turntable: the slot angles, the weighted draw with its seeded source, the paid and the
// free spin, the blocked input while the wheel turns on the hand clock, its stop on the drawn slot,
// the prize credited once and the slot's pulse.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/screen/Display.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/roster/LuckyTurntablePanel.hpp"
#include "game/roster/TurntableAnimation.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace fs = std::filesystem;
using game::LuckyTurntablePanel;
using game::TurntableAnimation;

namespace {

// Four rows of weight 1 give a total of 4 and slots 90 degrees apart. The counts all differ, so a
// label or a credited amount points to one row, and both prize types occur, so a spin may pay
// either.
const char* TURNTABLE_FOUR_ROWS = R"([{"count":100,"weight":1,"type":0,"iconPath":"Icon_Gold"},
  {"count":7,"weight":1,"type":1,"iconPath":"Icon_SnowFoxBadge"},
  {"count":300,"weight":1,"type":0,"iconPath":"Icon_Gold"},
  {"count":9,"weight":1,"type":1,"iconPath":"Icon_SnowFoxBadge"}])";

// Each test works on its own copy of the configs. ShowWheel swaps the table and opens the panel,
// SpinToEnd drives the clock until the wheel stands, and the two angle helpers compare positions
// without regard to whole turns.
class LuckyTurntableTest : public testsupport::ScreenWorldTest {
protected:
    // The copies go to DataPath() and the resource base folder is pointed there, so ShowWheel can
    // overwrite the table without touching the assets.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
        game::RegisterLuckyTurntableContent();
    }
    // The panel over a table of the test's own, drawing from `rng`.
    LuckyTurntablePanel* ShowWheel(const std::string& rows) {
        // The table must be on disk before the panel opens. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, and truncating leaves no tail of the
        // longer copied table behind a short one.
        std::ofstream(fs::path(DataPath()) / "Configs" / "TurntableConfig.json", std::ios::binary | std::ios::trunc) << rows;
        auto* panel = Open<LuckyTurntablePanel>();
        // The panel gets the address of the fixture's generator, so its draws follow the fixed
        // seed.
        panel->SetRandomSource(&rng);
        RunFor(0.5);  // the show animation
        return panel;
    }
    // Steps the hand clock until the wheel stands; false past a minute.
    bool SpinToEnd(LuckyTurntablePanel* panel) {
        // The state is read before each step, so a wheel that already stands returns true with no
        // time passed. A caller that wants a real spin must first check that one began.
        for (int frame = 0; frame < 3600; ++frame) {
            if (panel->turntableAnimation->state() == TurntableAnimation::TurntableState::None) return true;
            Step();
        }
        return false;
    }
    static float WheelAngle(LuckyTurntablePanel* panel) {
        return panel->turntableAnimation->spinObjTrans->LocalEulerAngles().z;
    }
    // Gives the shorter way round, from 0 to 180. For 359.5 and 0.5 the difference is 359 and the
    // result 1; -1800 and 0 are five whole turns apart and give 0.
    static float AngleGap(float a, float b) {
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360 - d);
    }

    // The fixture is built anew for each test, so each one starts from the same seed and does not
    // depend on which tests ran before.
    game::RandomSource rng{20261229};
};

TEST_F(LuckyTurntableTest, StopAnglesSplitOneTurnBackwards) {
    struct Case {
        int num;
        std::vector<float> angles;
    };
    // Slot i stands at -360 * i / num: with 4 slots the third is at -180, with 3 slots at -240. A
    // count of 0 still gives one angle, 0, just like a count of 1.
    for (const Case& c : {Case{0, {0}}, Case{1, {0}}, Case{4, {0, -90, -180, -270}}, Case{3, {0, -120, -240}}}) {
        SCOPED_TRACE(c.num);
        const std::vector<float> angles = LuckyTurntablePanel::GenItemsStopAngles(c.num);
        // The sizes must match before the loop, which indexes both vectors by the same i.
        ASSERT_EQ(angles.size(), c.angles.size());
        for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-4);
    }
}

TEST_F(LuckyTurntableTest, OneRowGivesOneSlotAtZeroThatEveryDrawReturns) {
    auto* panel = ShowWheel(R"([{"count":50,"weight":3,"type":0,"iconPath":"Icon_Gold"}])");
    ASSERT_EQ(panel->itemTrans().size(), 1u);
    EXPECT_NEAR(panel->itemTrans()[0]->LocalEulerAngles().z, 0, 1e-4);
    EXPECT_EQ(panel->stopAngles(), std::vector<float>{0});
    // The single row holds the whole weight of 3, so no value from the generator can lead to
    // another index.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(panel->GetTurntableResult(), 0);
}

TEST_F(LuckyTurntableTest, SlotsStandAtTheirAnglesWithTheirPrizes) {
    auto* panel = ShowWheel(TURNTABLE_FOUR_ROWS);
    ASSERT_EQ(panel->itemTrans().size(), 4u);
    EXPECT_EQ(panel->totalWeight(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Transform* slot = panel->itemTrans()[i].Get();
        // The gap is taken modulo a full turn because the transform may report 270 where the stop
        // angle says -90.
        EXPECT_LT(AngleGap(slot->LocalEulerAngles().z, panel->stopAngles()[i]), 0.01f) << i;
        auto* label = slot->Find("CountLabel")->GetComponent<engine::Text>();
        EXPECT_EQ(label->GetText(), std::to_string(panel->turntableDatas()[i].count));
    }
    // This is the price of a paid spin in badges; the tests below use 9 as just too few and 10 as
    // just enough.
    EXPECT_EQ(panel->foxCoinBtnText->GetText(), "10");
}

TEST_F(LuckyTurntableTest, WeightsOneOneTwoDrawTheThirdAboutHalfTheTime) {
    int third = 0;
    constexpr int DRAWS = 8000;
    // The third weight is 2 of 4, so about 4000 of the 8000 draws should hit it. The standard
    // deviation of the share is near 0.0056, which puts the tolerance of 0.03 more than five
    // deviations out.
    for (int i = 0; i < DRAWS; ++i) third += LuckyTurntablePanel::DrawResult({1, 1, 2}, 4, rng) == 2;
    EXPECT_NEAR(static_cast<double>(third) / DRAWS, 0.5, 0.03);
}

TEST_F(LuckyTurntableTest, AZeroTotalGivesTheLastRowWithoutADrawAndNoRowsNothing) {
    // A copy of the generator's state: comparing it afterwards shows that the zero-total path took
    // no number and so does not shift later draws.
    const game::RandomSource before = rng;
    EXPECT_EQ(LuckyTurntablePanel::DrawResult({0, 0, 0}, 0, rng), 2);
    EXPECT_EQ(rng, before) << "nothing drawn";
    EXPECT_EQ(LuckyTurntablePanel::DrawResult({}, 0, rng), -1);

    auto* panel = ShowWheel("[]");
    // 100 badges would pay for a spin, so it is the empty table and not the balance that keeps the
    // wheel still and the badges unspent.
    game::DataBridge::snowFoxBadge.SetValue(100);
    panel->OnFoxCoinBtnClick();
    panel->OnAdsBtnClick();
    EXPECT_EQ(panel->turntableAnimation->state(), TurntableAnimation::TurntableState::None);
    EXPECT_FALSE(panel->block->ActiveSelf());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100);
}

TEST_F(LuckyTurntableTest, WithFewerThanTenBadgesThePaidButtonOnlyHints) {
    auto* panel = ShowWheel(TURNTABLE_FOUR_ROWS);
    game::DataBridge::snowFoxBadge.SetValue(9);
    ASSERT_TRUE(engine::Display::Tap("FoxCoinBtn").ok);
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::TranslateAppend("雪狐徽章", {"余额不足"})); }));
    EXPECT_EQ(panel->turntableAnimation->state(), TurntableAnimation::TurntableState::None);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 9);
    EXPECT_FALSE(panel->block->ActiveSelf());
}

TEST_F(LuckyTurntableTest, ASpinBlocksStopsOnTheDrawnSlotCreditsOnceAndPulsesIt) {
    auto* panel = ShowWheel(TURNTABLE_FOUR_ROWS);
    // Exactly the price, so the balance falls to 0 and any badges counted after the stop are the
    // prize alone.
    game::DataBridge::snowFoxBadge.SetValue(10);
    ASSERT_TRUE(engine::Display::Tap("FoxCoinBtn").ok);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    EXPECT_TRUE(panel->block->ActiveSelf());
    // The slot is already drawn when the tap returns; the wheel then only turns towards it.
    const int drawn = panel->curIndex();
    // The free button lies under the block.
    int videos = 0;
    // This player reports success at once, inside the call, so a tap that reaches it raises the
    // count and starts the free spin before the tap returns.
    game::AdSDK::SetPlayer([&videos](game::AdSDK::RewardCallback done, const std::string&) {
        ++videos;
        done(true, {});
    });
    // The tap result is left unchecked because the block covers the button; what matters is that
    // no video was played.
    engine::Display::Tap("AdsBtn");
    EXPECT_EQ(videos, 0);

    const game::BigInteger gold = game::DataBridge::gold.Value();
    ASSERT_TRUE(SpinToEnd(panel));
    // Five turns backwards plus the slot's share. For slot 1 of 4 that is -1800 + 90 = -1710, the
    // same as 90, which cancels the slot's own -90 and brings it to angle 0.
    const float target = -1800 + 360.0f * static_cast<float>(drawn) / 4;
    EXPECT_NEAR(panel->turntableAnimation->endAngle(), target, 1e-3);
    EXPECT_LE(std::fabs(panel->turntableAnimation->tmpAngle() - target), 1.0f);
    EXPECT_LE(AngleGap(WheelAngle(panel), target), 1.0f);
    EXPECT_FALSE(panel->block->ActiveSelf());
    const game::TurntableConfig& prize = panel->turntableDatas()[static_cast<std::size_t>(drawn)];
    // Badges were 0 after paying, so their value is the gain itself; gold needs the amount noted
    // before the stop.
    const auto credited = [&] {
        return prize.type == game::TurntableItemType::雪狐徽章 ? game::BigInteger(game::DataBridge::snowFoxBadge.Value())
                                                              : game::DataBridge::gold.Value() - gold;
    };
    EXPECT_EQ(credited(), game::BigInteger(prize.count));
    engine::Transform* slot = panel->itemTrans()[static_cast<std::size_t>(drawn)].Get();
    EXPECT_TRUE(engine::Tweens::IsTweening(slot));
    RunFor(0.25);
    EXPECT_GT(slot->LocalScale().x, 1.0f);
    // Ten seconds are enough for the pulse to run out, and they would expose a second credit from
    // a later frame.
    RunFor(10);
    EXPECT_EQ(credited(), game::BigInteger(prize.count)) << "once per stop";
    EXPECT_FALSE(engine::Tweens::IsTweening(slot));
    EXPECT_NEAR(slot->LocalScale().x, 1.0f, 1e-4) << "the pulse ends at the normal size";

    // The free spin after the video; it first resets the last prize slot's pulse.
    ASSERT_TRUE(engine::Display::Tap("AdsBtn").ok);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(panel->block->ActiveSelf());
    ASSERT_TRUE(SpinToEnd(panel));
    engine::Transform* second = panel->itemTrans()[static_cast<std::size_t>(panel->curIndex())].Get();
    // Stops partway through the second pulse, so the next start meets a slot that is still
    // tweening.
    RunFor(0.3);
    ASSERT_TRUE(engine::Tweens::IsTweening(second));
    game::DataBridge::snowFoxBadge.SetValue(10);
    // Called directly, without a button. Starting must both end the tween and restore the scale,
    // since ending it alone could leave the slot enlarged.
    panel->OnStartSpin();
    EXPECT_FALSE(engine::Tweens::IsTweening(second));
    EXPECT_FLOAT_EQ(second->LocalScale().x, 1.0f);
}

TEST_F(LuckyTurntableTest, AFailedVideoGivesNoSpin) {
    auto* panel = ShowWheel(TURNTABLE_FOUR_ROWS);
    std::string scene;
    // Keeps the scene name it was asked for and reports failure with a message, which the panel
    // has to pass on as the hint.
    game::AdSDK::SetPlayer([&scene](game::AdSDK::RewardCallback done, const std::string& s) {
        scene = s;
        done(false, "广告加载失败");
    });
    const auto tapped = engine::Display::Tap("AdsBtn");
    ASSERT_TRUE(tapped.ok) << tapped.message << engine::Display::Picture();
    EXPECT_EQ(scene, LuckyTurntablePanel::AD_SCENE);
    EXPECT_TRUE(Until([] { return HintShown("广告加载失败"); }));
    EXPECT_EQ(panel->turntableAnimation->state(), TurntableAnimation::TurntableState::None);
}

}  // namespace

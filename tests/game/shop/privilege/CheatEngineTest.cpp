// The privilege hub of the "BT" edition: the entry's unlock at 1-20, the gold claim's conditions and
// its one claim against the local entry service, the privilege test other features ask, and the
// recruit privilege's button before and after 5-20.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/GameData.hpp"
#include "game/shop/privilege/CheatEnginePanel.hpp"
#include "tests/game/shop/mall/MallWorld.hpp"

namespace {

using game::CheatEngineConfirmPanel;
using game::CheatEnginePanel;
using game::CheatEnginePrivilegeType;

// Drives the privilege hub and its confirm panel with taps and direct calls, while progress is
// written straight onto the shared player `data`. `Top` moves that progress, and `Confirm` opens
// the hub and hands back the panel of one privilege, whose labels, button and hints the tests then
// read. The gold claim also runs the local service, which works on its own copy of the player, so
// later changes to `data` must be stored there again.
class CheatEngineTest : public malltest::MallWorld {
protected:
    void SetUp() override {
        MallWorld::SetUp();
        // Has to be set before ServeCurrent, which passes the flag to the entry service; the base
        // TearDown clears it.
        game::GlobalDefine::isBTServer = true;
    }
    void Top(int chapter, int level) {
        data->topChapter = chapter;
        data->topLevel = level;
    }
    // Null when the hub does not open or the confirm panel shows another type, so callers assert
    // the result first.
    CheatEngineConfirmPanel* Confirm(CheatEnginePrivilegeType type) {
        hub = Open<CheatEnginePanel>();
        if (!hub) return nullptr;
        Tap(hub->button(type)->GetGameObject());
        RunFor(0.3);
        CheatEngineConfirmPanel* confirm = hub->confirmPanel();
        return confirm && confirm->cheatType() == type ? confirm : nullptr;
    }

    CheatEnginePanel* hub = nullptr;
};

TEST_F(CheatEngineTest, TheEntryOpensTheHubOnlyAfterOneTwenty) {
    auto* mall = Open<game::MallPanel>();
    ASSERT_NE(mall, nullptr);
    engine::GameObject* hubEntry = mall->GetGameObject()->Find("Window/CheatEngineEntry");
    ASSERT_NE(hubEntry, nullptr);
    ASSERT_TRUE(hubEntry->ActiveSelf());
    Top(1, 19);
    Tap(hubEntry);
    RunFor(0.5);
    EXPECT_TRUE(HintShown("通关1-20解锁"));
    EXPECT_FALSE(game::UIManager::IsPanelShow<CheatEnginePanel>());
    // The mall stays open between the two taps, so the entry has to follow the new progress
    // without a reopen.
    Top(1, 20);
    Tap(hubEntry);
    RunFor(0.5);
    EXPECT_TRUE(game::UIManager::IsPanelShow<CheatEnginePanel>());
}

TEST_F(CheatEngineTest, TheGoldGrantNeedsATravelAndIsClaimedOnce) {
    Top(1, 20);
    // With 1-20 reached, the missing travel is the only condition that fails, and the refusal must
    // come before any call is sent.
    data->travelCount = 0;
    ServeCurrent();
    CheatEngineConfirmPanel* confirm = Confirm(CheatEnginePrivilegeType::金币特权);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->m_TitleLabel->GetText(), "金币特权");
    EXPECT_EQ(confirm->m_ButtonLabel->GetText(), "领取");
    Tap(confirm->m_ConfirmButton->GetGameObject());
    RunFor(0.3);
    EXPECT_TRUE(HintShown("通关1-20并穿越后解锁"));
    EXPECT_EQ(CallsOf("data", "ce"), 0u);

    data->travelCount = 1;
    // The service still holds the copy with travel count 0, so the new count is stored there
    // before the claim.
    entry->SetGameData("u1", engine::json::ToJson(*data, game::JsonDefaults::Settings()));
    // The task is kept, not finished here: the reward popup comes up during the claim and is
    // closed before the wait for its end.
    engine::Task<void> claim = confirm->OnConfirmButtonAsync();
    CloseRewardPopup();
    ASSERT_TRUE(Until([&] { return claim.IsDone(); }));
    EXPECT_TRUE(data->cheatEngineData.goldReceived);
    EXPECT_TRUE(Stored().at("cheatEngineData").at("goldReceived").as_bool());
    EXPECT_EQ(confirm->m_ButtonLabel->GetText(), "已领取");
    EXPECT_FALSE(confirm->m_ConfirmButton->IsInteractable());
    RunFor(0.3);
    // Calling the handler directly gets past the disabled button; the count of 1 below shows that
    // no second call goes out.
    Finish(confirm->OnConfirmButtonAsync());
    RunFor(0.3);
    EXPECT_EQ(CallsOf("data", "ce"), 1u);
}

TEST_F(CheatEngineTest, OnlyThePackagePrivilegeWaitsForOneTwenty) {
    Top(1, 19);
    EXPECT_FALSE(CheatEnginePanel::CheckPrerogativeUnlocked(CheatEnginePrivilegeType::礼包特权));
    // The list skips 1, which is asked on its own once 1-20 is reached.
    for (int type : {0, 2, 3, 4, 5, 6, 7}) EXPECT_TRUE(CheatEnginePanel::CheckPrerogativeUnlocked(type)) << type;
    Top(1, 20);
    EXPECT_TRUE(CheatEnginePanel::CheckPrerogativeUnlocked(1));
    // 2-1 has a smaller level than 1-20, so the check must weigh the chapter before the level.
    Top(2, 1);
    EXPECT_TRUE(CheatEnginePanel::CheckPrerogativeUnlocked(CheatEnginePrivilegeType::礼包特权));
}

TEST_F(CheatEngineTest, TheRecruitPrivilegeReadsUnlockBeforeFiveTwentyAndActiveAfter) {
    struct Case {
        int chapter, level;
        const char* label;
        bool enabled;
    } cases[] = {{1, 20, "解锁", true}, {5, 19, "解锁", true}, {5, 20, "已激活", false}, {6, 1, "已激活", false}};
    Top(1, 20);
    CheatEngineConfirmPanel* confirm = Confirm(CheatEnginePrivilegeType::招募特权);
    ASSERT_NE(confirm, nullptr);
    for (const Case& c : cases) {
        Top(c.chapter, c.level);
        // Top changes the data alone, so the open panel is redrawn by hand.
        confirm->RefreshPanel();
        EXPECT_EQ(confirm->m_ButtonLabel->GetText(), c.label) << c.chapter << "-" << c.level;
        EXPECT_EQ(confirm->m_ConfirmButton->IsInteractable(), c.enabled) << c.chapter << "-" << c.level;
    }
    Top(5, 19);
    // At 5-19 the button is enabled, yet confirming gives the unlock hint.
    Finish(confirm->OnConfirmButtonAsync());
    RunFor(0.1);
    EXPECT_TRUE(HintShown("通关5-20解锁"));
    // The always-on ones.
    for (auto type : {CheatEnginePrivilegeType::福利特权, CheatEnginePrivilegeType::回能特权}) {
        confirm->SetData(type);
        EXPECT_FALSE(confirm->m_ConfirmButton->IsInteractable());
    }
}

}  // namespace

// The commander info bar: its live labels, the avatar, the currency row on the popup layer and the
// level-up walk, against the local backend and against scripted answers.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/PlayerInfoDisplay.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::DataBridge;
using game::PlayerInfoDisplay;

// Levels 1 to 4 need 0, 100, 200 and 300; each level's reward is told apart by its badge count.
const char* LEVELS = R"([
  {"level":1,"exp":0,"rewards":[]},
  {"level":2,"exp":100,"rewards":[{"rewardType":1,"count":10}]},
  {"level":3,"exp":200,"rewards":[{"rewardType":1,"count":1000},{"rewardType":4,"itemId":400001,"count":2}]},
  {"level":4,"exp":300,"rewards":[{"rewardType":1,"count":100000}]}])";

// Fixture that builds the info bar by itself on the normal layer, without the main view. Tests set
// the shared commander values, which the bar watches, and follow the level-up request, the reward
// popup and the rewards in that order. LEVELS is written before any bar is built, since the bar's
// maximum and the level-up both depend on it.
class PlayerInfoDisplayTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("CommanderConfig", LEVELS);
    }
    PlayerInfoDisplay* Bar() {
        engine::GameObject* layer = game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
        PlayerInfoDisplay* bar = game::BuildPlayerInfoDisplay(layer);
        Step(2);
        return bar;
    }
    // Requests answered by a script and those reaching the local entry service are recorded in
    // different places, so both are added. The service is absent in tests that only script
    // answers, hence the check.
    int LevelUpCalls() const {
        int calls = static_cast<int>(Calls("commanderLevelUp").size());
        if (entry)
            for (const std::string& p : entry->Params("data"))
                if (p.find("commanderLevelUp") != std::string::npos) ++calls;
        return calls;
    }
    static game::RewardPanel* Popup() {
        // IsPanelShow fills in the pointer when the panel is showing; otherwise callers get null.
        game::RewardPanel* panel = nullptr;
        return game::UIManager::IsPanelShow(panel) ? panel : nullptr;
    }
    // Waits for the popup to appear, closes it and waits until it is gone, so two calls in a row
    // handle two popups one after the other.
    void ClosePopup() {
        ASSERT_TRUE(Until([] { return Popup() != nullptr; })) << engine::Display::Picture();
        RunFor(0.5);
        ASSERT_TRUE(engine::Display::Tap("CloseButton").ok) << engine::Display::Picture();
        ASSERT_TRUE(Until([] { return Popup() == nullptr; }));
        Step(2);
    }
    static std::string PopupTitle() {
        // Needs a showing popup, as the result of Popup is used unchecked. A missing title gives
        // an empty text.
        engine::GameObject* title = Popup()->GetGameObject()->Find("Window/Title");
        return title ? title->GetComponent<engine::Text>()->GetText() : "";
    }
};

TEST_F(PlayerInfoDisplayTest, ExperienceOverTwoLevelsRaisesBothWithTheirRewards) {
    ServeState(R"({"commanderLevel":1,"commanderExp":310})");
    PlayerInfoDisplay* bar = Bar();
    // 310 pays 100 for level 2 and 200 for level 3, leaving 10 of the 300 for level 4. Both levels
    // come from a single request.
    DataBridge::commanderExp.SetValue(310);
    ASSERT_TRUE(Until([] { return Popup() != nullptr; }));
    EXPECT_EQ(LevelUpCalls(), 1);
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 3);
    const std::string title = PopupTitle();
    EXPECT_TRUE(title.ends_with("：Lv.1→Lv.3")) << title;
    ASSERT_EQ(Popup()->carRewards().size(), 0u);
    EXPECT_EQ(bar->expSlider()->MaxValue(), 300);
    EXPECT_EQ(bar->expSlider()->Value(), 10);
    // Applied once the popup is closed: the badges of levels 2 and 3 and the backend's item records.
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 0);
    ClosePopup();
    // 10 for level 2 plus 1000 for level 3. The amounts differ by powers of ten, so the sum shows
    // which levels paid and how often.
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 1010);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(400001), 2);
    EXPECT_EQ(LevelUpCalls(), 1);
    EXPECT_NE(StoredState().find(R"("commanderLevel":3)"), std::string::npos);
    EXPECT_EQ(bar->GetGameObject()->Find(PlayerInfoDisplay::LV_LABEL)->GetComponent<engine::Text>()->GetText(), "3");
}

TEST_F(PlayerInfoDisplayTest, ExperienceShortOfTheNextLevelOnlyMovesTheBar) {
    // Accepts a level-up, so a request sent by mistake would be counted and not lost as an error.
    Answer("data", "commanderLevelUp", [](const backend::CallContext&) { return Ok("[]"); });
    struct Case {
        int level;
        int exp;
        float max, value;
    };
    // Experience is a running total, and the bar shows what is left after the levels already paid:
    // 250 at level 2 is 250 - 100 = 150 of 200, 599 at level 3 is 599 - 300 = 299 of 300, one
    // short.
    const Case cases[] = {{1, 50, 100, 50}, {2, 250, 200, 150}, {3, 599, 300, 299}};
    PlayerInfoDisplay* bar = Bar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        // The level is set first. With the order reversed, 250 at level 1 would already be enough
        // to level up.
        DataBridge::commanderLevel.SetValue(c.level);
        DataBridge::commanderExp.SetValue(c.exp);
        Step(3);
        EXPECT_EQ(bar->expSlider()->MaxValue(), c.max);
        EXPECT_EQ(bar->expSlider()->Value(), c.value);
    }
    EXPECT_EQ(LevelUpCalls(), 0);
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 3);
}

TEST_F(PlayerInfoDisplayTest, AtTheTopLevelNothingIsAsked) {
    Answer("data", "commanderLevelUp", [](const backend::CallContext&) { return Ok("[]"); });
    DataBridge::commanderLevel.SetValue(200);
    Bar();
    DataBridge::commanderExp.SetValue(1'000'000);
    // Leaves time for an unwanted request to show up before checking that there is none.
    RunFor(0.5);
    EXPECT_EQ(LevelUpCalls(), 0);
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 200);
}

// A second change while the first level-up waits is weighed after it, from the level it reached.
TEST_F(PlayerInfoDisplayTest, TwoQuickChangesApplyEachLevelsRewardsOnce) {
    Answer("data", "commanderLevelUp", [](const backend::CallContext&) { return Ok("[]"); });
    Bar();
    // No frame runs between the two changes. 110 reaches level 2 with 10 left; 320 is then weighed
    // from level 2, where 220 remain after its 100, enough for level 3.
    DataBridge::commanderExp.SetValue(110);
    DataBridge::commanderExp.SetValue(320);
    ClosePopup();
    // Each level-up has its own popup, so there are two to close.
    ClosePopup();
    EXPECT_EQ(LevelUpCalls(), 2);
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 3);
    // 1010 and not 1020: the second level-up starts at level 2 and does not pay that level's 10
    // badges again.
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 1010);
}

TEST_F(PlayerInfoDisplayTest, DuringTheNoviceGuideTheRewardsComeWithoutThePopup) {
    Answer("data", "commanderLevelUp", [](const backend::CallContext&) { return Ok("[]"); });
    Bar();
    // The guide has to be running before the experience changes, since it decides whether the
    // popup is shown.
    game::GuideMask::Active();
    ASSERT_TRUE(game::ApplicationManager::isNoviceGuiding());
    DataBridge::commanderExp.SetValue(150);
    // With no popup to close, the badges must arrive by themselves.
    ASSERT_TRUE(Until([] { return DataBridge::snowFoxBadge.Value() == 10; }));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 2);
    // The guide is switched through static calls and not owned by the fixture, so the test turns
    // it off again itself.
    game::GuideMask::Deactive();
}

TEST_F(PlayerInfoDisplayTest, ARefusedLevelUpKeepsTheLevelAndSaysWhy) {
    Answer("data", "commanderLevelUp", [](const backend::CallContext&) { return Refused("no"); });
    Bar();
    DataBridge::commanderExp.SetValue(150);
    // The hint joins the translated prefix and the backend's own message.
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("升级失败：") + "no"); }));
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PlayerInfoDisplayTest, LabelsFollowTheStateAndTheCurrencyRowDrawsOnThePopupLayer) {
    // Set before the bar exists, so the first label texts must come from the current values and
    // not from a change.
    DataBridge::gold.SetValue(game::BigInteger(123456789));
    DataBridge::snowFoxBadge.SetValue(42);
    PlayerInfoDisplay* bar = Bar();
    engine::RectTransform* row = bar->currencyInfoRoot();
    ASSERT_NE(row, nullptr);
    // The row belongs to the bar but hangs under another layer, so the bar has to pass on its own
    // hiding and destruction.
    EXPECT_TRUE(row->GetGameObject()->IsChildOf(
        game::UIManager::GetLayerRectTransform(game::UILayer::Popup)->GetGameObject()));
    EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
    auto text = [row](const char* name) { return row->GetGameObject()->Find(name)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(text(PlayerInfoDisplay::SNOW_FOX_BADGE_LABEL), "42");
    EXPECT_NE(text(PlayerInfoDisplay::GOLD_LABEL), "");
    DataBridge::snowFoxBadge.SetValue(43);
    // No frame is stepped after the change: the label is updated as the value is set.
    EXPECT_EQ(text(PlayerInfoDisplay::SNOW_FOX_BADGE_LABEL), "43");
    EXPECT_EQ(bar->GetGameObject()->Find(PlayerInfoDisplay::NAME_LABEL)->GetComponent<engine::Text>()->GetText(),
              "指挥官");
    bar->GetGameObject()->SetActive(false);
    EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
    // A Ref turns false once its object is destroyed, so it can be tested after the raw pointer
    // has become unusable.
    const engine::Ref<engine::RectTransform> kept(row);
    engine::Object::Destroy(bar->GetGameObject());
    Step(2);
    EXPECT_FALSE(kept) << "the row goes with the bar";
}

TEST_F(PlayerInfoDisplayTest, TheLevelHelpersReadTheTableByLevel) {
    WriteTable("CommanderConfig", R"([{"level":1,"exp":0},{"level":2,"exp":100},{"level":3,"exp":200},
        {"level":4,"exp":300},{"level":5,"exp":400},{"level":200,"exp":7000}])");
    using game::CommanderPanel;
    // Levels below the first give 0, levels above 200 use the row of level 200, and a level in
    // between without a row gives 0.
    EXPECT_EQ(CommanderPanel::GetLevelExp(1), 0);
    EXPECT_EQ(CommanderPanel::GetLevelExp(-5), 0);
    EXPECT_EQ(CommanderPanel::GetLevelExp(4), 300);
    EXPECT_EQ(CommanderPanel::GetLevelExp(250), 7000);
    EXPECT_EQ(CommanderPanel::GetLevelExp(77), 0) << "a level without a row";
    EXPECT_EQ(CommanderPanel::GetLevelExp(3 + 1), 300);
    // The total paid up to level 3 is 0 + 100 + 200 = 300, so 350 leaves 50. With 250 the result
    // stops at 0 and does not go negative.
    EXPECT_EQ(CommanderPanel::GetRemainExp(350, 3), 50);
    EXPECT_EQ(CommanderPanel::GetRemainExp(250, 3), 0);
    // Adds the rows of levels 1 to 5: 0 + 100 + 200 + 300 + 400.
    EXPECT_EQ(CommanderPanel::GetTotalExp(5), 1000);
}

TEST_F(PlayerInfoDisplayTest, AnAvatarNameIsACatalogueKeyNeverAPath) {
    struct Case {
        const char* avatar;
        const char* sprite;
    };
    // Names made of letters, digits, underscores and hyphens are kept as they are; those with
    // slashes, backslashes or dots fall back to the first avatar.
    const Case cases[] = {{"Avatar07", "Avatar07"},           {"../../etc/passwd", "Avatar01"},
                          {"/tmp/face.png", "Avatar01"},      {"Avatars\\01", "Avatar01"},
                          {"", "Avatar01"},                   {"Avatar_x-2", "Avatar_x-2"}};
    for (const Case& c : cases) EXPECT_EQ(PlayerInfoDisplay::AvatarSpriteName(c.avatar), c.sprite) << c.avatar;
}

}  // namespace

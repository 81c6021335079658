// The promotion confirmation: its before and after columns, the gain of the step, and what a
// promotion records on success (consumed materials, the highest rarity, the reports) or a refusal
// leaves alone, against the local backend.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Graphic.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/PromotionConfirmPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/roster/PromotionWorld.hpp"

namespace {

using game::PromotionConfirmPanel;
using Gain = game::PromotionConfirmPanel::Gain;

// Prepares a target with its materials, opens the confirmation on it and checks the shown columns,
// the gain and the results of confirming. Prepare fills the roster, clicks the members into the
// promotion panel and shows the confirmation. The tests then call the confirm handler and wait for
// the outcome, because the backend's answer arrives later. Mission reports are gathered by two
// listeners into `welfare` and `soa`, next to checks of the client's data and the backend's stored
// state.
class PromotionConfirmTest : public PromotionWorldTest {
protected:
    void SetUp() override {
        PromotionWorldTest::SetUp();
        // The subscriptions are kept for as long as the fixture lives, since both callbacks
        // capture `this` and write to its lists.
        m_Listeners.push_back(game::WelfarePageMission::onMissionModified.AddListener(
            [this](game::CommanderMissionType type, int value, const std::vector<int>& args) {
                // The mission type is kept as an int so that tests can compare it with plain
                // numbers.
                welfare.emplace_back(static_cast<int>(type), value, args);
            }));
        m_Listeners.push_back(game::SOAHireProjectPage::onMissionModified.AddListener(
            [this](game::SOAHireMissionType type, int value) { soa.emplace_back(static_cast<int>(type), value); }));
    }
    // The target "t" of 艾琳 at `rarity` with its self material and two 阿福 of rarity 5.
    PromotionConfirmPanel* Prepare(int rarity) {
        // The materials stay at rarity 5 whatever the target's rarity is. The one test that names
        // the consumed members therefore prepares its target at 5.
        Give({Make("t", 1001, rarity), Make("s", 1001, 5), Make("n1", 2003, 5), Make("n2", 2003, 5, 4)});
        game::CharacterPromotionPanel* panel = OpenPanel();
        // Callers must check for null before using the result.
        if (!panel) return nullptr;
        Click(*panel, "t");
        Click(*panel, "s");
        Click(*panel, "n1");
        Click(*panel, "n2");
        // Shown directly, which bypasses OnPromoteBtnClick with its shortage hint and its question
        // about high-tier materials.
        auto* confirm = panel->ShowSubPanel<PromotionConfirmPanel>();
        RunFor(0.5);
        return confirm;
    }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    // ActiveInHierarchy also turns false when a parent is switched off, so this asks whether the
    // item can be on show at all.
    static bool Active(const auto& item) { return item && item->GetGameObject()->ActiveInHierarchy(); }

    std::vector<std::tuple<int, int, std::vector<int>>> welfare;
    std::vector<std::pair<int, int>> soa;

private:
    std::vector<engine::Subscription> m_Listeners;
};

TEST_F(PromotionConfirmTest, TheGainFollowsTheRarityStepped) {
    struct Case {
        int rarity;
        Gain gain;
    };
    // The key is the rarity before the step: 4 stands for going from 4 to 5. From 5 to 9 odd
    // rarities give the career passive and even ones a skill, and from 10 on there is no gain.
    for (const Case c : {Case{1, Gain::None}, Case{3, Gain::None}, Case{4, Gain::Personality},
                         Case{5, Gain::CareerPassive}, Case{6, Gain::Skill}, Case{7, Gain::CareerPassive},
                         Case{8, Gain::Skill}, Case{9, Gain::CareerPassive}, Case{10, Gain::None}, Case{14, Gain::None}})
        EXPECT_EQ(PromotionConfirmPanel::GainOf(c.rarity), c.gain) << c.rarity;
}

TEST_F(PromotionConfirmTest, TheColumnsShowTheMemberBeforeAndAfterWithTheGainsItem) {
    struct Case {
        int rarity;
        const char* topBefore;
        const char* topAfter;
        bool skill, passive, personality;
        const char* descStart;
    };
    for (const Case c : {Case{4, "100", "120", false, false, true, "解锁个性"},
                         Case{5, "120", "140", false, true, false, "职业被动等级"},
                         Case{6, "140", "160", true, false, false, "技能等级"},
                         Case{9, "200", "240", false, true, false, "职业被动等级"},
                         Case{10, "240", "300", false, false, false, nullptr}}) {
        SCOPED_TRACE(c.rarity);
        PromotionConfirmPanel* confirm = Prepare(c.rarity);
        ASSERT_TRUE(confirm && confirm->isShow());
        // Looked up anew in each round, because Prepare has just replaced the roster.
        const Member target = game::DataBridge::FindCharacterByUUID("t");
        EXPECT_EQ(Text(confirm->m_BeforeTopLevelLabel), c.topBefore);
        EXPECT_EQ(Text(confirm->m_PromotionTopLevelLabel), c.topAfter);
        EXPECT_EQ(Text(confirm->m_BeforeHpLabel), std::to_string(target->attribute().hp));
        game::UnitAttribute after;
        // The expected figures keep the member's level and raise only the rarity, so a target at 4
        // is compared with its own values at 5.
        target->CalculateAttribute(target->level, c.rarity + 1, after);
        EXPECT_EQ(Text(confirm->m_PromotionHpLabel), std::to_string(after.hp)) << "the next rarity's growth";
        EXPECT_EQ(Text(confirm->m_PromotionSpeedLabel), std::to_string(after.speed));
        EXPECT_EQ(confirm->m_RightItem->shownRarity(), c.rarity + 1);
        EXPECT_EQ(Active(confirm->m_SkillItem), c.skill);
        EXPECT_EQ(Active(confirm->m_CareerPassiveItem), c.passive);
        EXPECT_EQ(Active(confirm->m_PersonalityItem), c.personality);
        // Rarity 10 has no gain, so its null `descStart` expects the whole addition block to be
        // off and skips the text check.
        EXPECT_EQ(confirm->m_AdditionRoot->ActiveSelf(), c.descStart != nullptr);
        if (c.descStart) {
            // rfind with position 0 returns 0 only when the text begins with the phrase. What
            // follows the phrase is left open.
            EXPECT_EQ(Text(confirm->m_AdditionDescLabel).rfind(game::StringExtensions::Translate(c.descStart), 0), 0u)
                << Text(confirm->m_AdditionDescLabel);
        }
        EXPECT_EQ(confirm->m_MaterialItems.size(), confirm->materials().size());
        // Both panels are closed so that the next round opens them afresh over its own roster.
        confirm->Hide();
        game::UIManager::Hide<game::CharacterPromotionPanel>();
        RunFor(0.5);
    }
}

TEST_F(PromotionConfirmTest, APromotionFromFiveRecordsItsMaterialsAndReportsTheNewHighestRarity) {
    PromotionConfirmPanel* confirm = Prepare(5);
    ASSERT_TRUE(confirm && confirm->isShow());
    // Taken before confirming, because the promotion changes this same object and the wait below
    // watches it.
    const Member target = game::DataBridge::FindCharacterByUUID("t");
    confirm->OnConfrimBtnClick();
    ASSERT_TRUE(Until([&] { return target->rarity == 6; }));
    EXPECT_EQ(confirm->promoteData().target, "t");
    // The order is that of the slots, with the self material first.
    EXPECT_EQ(confirm->promoteData().materials, (std::vector<std::string>{"s", "n1", "n2"}));
    // One record is kept per consumed member, so the two materials with id 2003 are not merged.
    ASSERT_EQ(target->promoteConsumes.size(), 3u);
    EXPECT_EQ(target->promoteConsumes[0].id, 1001);
    EXPECT_EQ(target->promoteConsumes[1].id, 2003);
    for (const auto& c : target->promoteConsumes) EXPECT_EQ(c.rarity, 5);
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 1u);
    // The highest rarity is recorded under the character id, not under the uuid of a single
    // member.
    EXPECT_EQ(game::GameData::current->flags.memberRecordDict[1001], 6);
    ASSERT_EQ(welfare.size(), 1u);
    EXPECT_EQ(std::get<0>(welfare[0]), 7);
    EXPECT_EQ(std::get<1>(welfare[0]), 1);
    // The report carries the rarity reached, 6, and not the 5 it started from.
    EXPECT_EQ(std::get<2>(welfare[0]), (std::vector<int>{6}));
    // Rarity 6 is neither 10 nor 15, the two steps that the hire project counts.
    EXPECT_TRUE(soa.empty());
    // The backend keeps its own copy, so the result is checked there as well as in the client's
    // data.
    const boost::json::object state = Stored();
    EXPECT_EQ(StoredMember(state, "t")->at("rarity").as_int64(), 6);
    EXPECT_EQ(StoredMember(state, "t")->at("promoteConsumes").as_array().size(), 3u);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
}

TEST_F(PromotionConfirmTest, OnlyANewHighestRarityReportsAndTenAndFifteenCountForTheHireProject) {
    struct Case {
        int rarity;
        int recorded;  // the character's highest rarity before
        std::size_t welfareReports;
        std::vector<std::pair<int, int>> soa;
    };
    // From 5 with 9 on record, 6 is no new high and nothing is reported. From 9 with none, 10 is
    // new and counts for both missions. From 9 with 10 on record, 10 only equals the old high, so
    // neither hears of it. From 14, 15 counts as the other hire project type, and 8 reports to
    // welfare alone.
    for (const Case& c : {Case{5, 9, 0, {}}, Case{9, 0, 1, {{0, 1}}}, Case{9, 10, 0, {}}, Case{14, 14, 1, {{1, 1}}},
                          Case{7, 0, 1, {}}}) {
        SCOPED_TRACE(c.rarity);
        // The listeners stay subscribed through the whole loop, so reports of the previous round
        // have to be dropped.
        welfare.clear();
        soa.clear();
        PromotionConfirmPanel* confirm = Prepare(c.rarity);
        ASSERT_TRUE(confirm && confirm->isShow());
        // Set after Prepare and before confirming, so that this is the value the promotion
        // compares with.
        game::GameData::current->flags.memberRecordDict[1001] = c.recorded;
        const Member target = game::DataBridge::FindCharacterByUUID("t");
        confirm->OnConfrimBtnClick();
        ASSERT_TRUE(Until([&] { return target->rarity == c.rarity + 1; }));
        EXPECT_EQ(welfare.size(), c.welfareReports);
        EXPECT_EQ(soa, c.soa);
        // The record never goes down: with 9 recorded and 6 reached, it remains 9.
        EXPECT_EQ(game::GameData::current->flags.memberRecordDict[1001], std::max(c.recorded, c.rarity + 1));
        // The detail panel opens some time after the rarity changes. It is waited for before being
        // hidden, otherwise it could open in the middle of the next round.
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
        game::UIManager::Hide<game::CharacterInfoPanel>();
        game::UIManager::Hide<game::CharacterPromotionPanel>();
        RunFor(0.5);
    }
}

TEST_F(PromotionConfirmTest, ARefusalIsOnlyLoggedAndChangesNothing) {
    PromotionConfirmPanel* confirm = Prepare(5);
    ASSERT_TRUE(confirm && confirm->isShow());
    // Only the backend's copy is emptied. The client still holds all four members, so it sends the
    // request and is refused.
    entry->SetGameData("u1", R"({"characterDatas":[]})");  // the backend knows none of them
    const Member target = game::DataBridge::FindCharacterByUUID("t");
    confirm->OnConfrimBtnClick();
    // A refusal leaves the rarity as it was, so the closing of the panel is the sign to wait for.
    ASSERT_TRUE(Until([&] { return !confirm->isShow(); }));
    // Gives a hint time to appear, without which its absence below would prove little.
    RunFor(0.3);
    EXPECT_EQ(target->rarity, 5);
    EXPECT_TRUE(target->promoteConsumes.empty());
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 4u);
    EXPECT_TRUE(welfare.empty());
    EXPECT_FALSE(HintShown("角色进阶失败：队员不存在")) << "only logged";
}

}  // namespace

// The special event's rules without a drive: the lock, the repeat-mode window and its countdown, a
// cell's progress, the detail buttons by run state, and the amplifications' applying, description,
// draw and cells.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/special/AmplificationBox.hpp"
#include "game/events/special/AmplificationItem.hpp"
#include "game/events/special/AmplificationPanel.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/events/special/SpecialEventItem.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::AmplificationPanel;
using game::AmplificationType;
using game::SpecialEventPanel;
using std::chrono::hours;

// The rules are called with explicit times, tables and states where they take them, so most cases
// need no panel. The ones that read GameData::current use the object the base fixture provides.
class SpecialEventRulesTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
    }
};

// The chapter is compared first and the level counts only within the unlocking chapter. For 5-10,
// a player at 4-30 is locked in spite of the high level, 6-1 is open in spite of the low one, and
// 5-10 itself is already open.
TEST_F(SpecialEventRulesTest, TheLockFollowsTheTopChapterWithTimeline) {
    const struct {
        int top, topLevel;
        bool locked;
    } cases[] = {{4, 30, true}, {6, 1, false}, {5, 9, true}, {5, 10, false}, {5, 11, false}, {105, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "-" + std::to_string(c.topLevel));
        EXPECT_EQ(game::SpecialEventConfig::IsLocked(5, 10, c.top, c.topLevel), c.locked);
    }
    game::SpecialEventConfig config;
    config.unlockedChapter = 3;
    config.unlockedLevel = 4;
    // isLocked takes the player's progress from GameData::current. At 3-3 the event is one level
    // short; at 3-4 it opens.
    game::GameData::current->topChapter = 3;
    game::GameData::current->topLevel = 3;
    EXPECT_TRUE(config.isLocked());
    game::GameData::current->topLevel = 4;
    EXPECT_FALSE(config.isLocked());
    EXPECT_EQ(config.GetLockedInfo(), "通关3-4解锁");
}

// Windows are 72 hours long, counted from the opening time and not from midnight. The index wraps
// after seven: day 21 is window 7, back to 0, and day 24 is window 8, so 1.
TEST_F(SpecialEventRulesTest, TheRepeatWindowRotatesEveryThreeDaysAndCountsDownInWholeHours) {
    const SpecialEventPanel::TimePoint opening = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1} + hours(2);
    const struct {
        hours after;
        int index;
        hours finishAfter;
        // On an exact boundary the two rules part: after 72 hours the index is already 1, while
        // the finish time is still hour 72, so the countdown reads zero. Before the opening, the
        // index is 0 and the countdown runs to the opening, 30 hours here.
        const char* countdown;
    } cases[] = {{hours(48), 0, hours(72), "时空乱流倒计时 24:00:00"},
                 {hours(72), 1, hours(72), "时空乱流倒计时 00:00:00"},
                 {hours(21 * 24), 0, hours(21 * 24), "时空乱流倒计时 00:00:00"},
                 {hours(24 * 24), 1, hours(24 * 24), "时空乱流倒计时 00:00:00"},
                 {hours(25 * 24), 1, hours(27 * 24), "时空乱流倒计时 48:00:00"},
                 {hours(-30), 0, hours(0), "时空乱流倒计时 30:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.count());
        const auto now = opening + c.after;
        EXPECT_EQ(SpecialEventPanel::ActiveEventIndexAt(opening, now), c.index);
        const auto finish = SpecialEventPanel::FinishTimeAt(opening, now);
        EXPECT_EQ(finish, opening + c.finishAfter);
        EXPECT_EQ(SpecialEventPanel::CountDownText(finish, now), c.countdown);
    }
    // Sixty-one seconds carry into the minutes. Hours are not turned into days, as the 48:00:00
    // case above shows.
    EXPECT_EQ(SpecialEventPanel::CountDownText(opening + hours(1) + std::chrono::seconds(61), opening),
              "时空乱流倒计时 01:01:01");
}

// Progress is the number of received entries over the number of the event's rows in the table.
TEST_F(SpecialEventRulesTest, ProgressCountsTheEventsRowsAndIsZeroWithoutRows) {
    auto row = [](int event, int index) {
        auto r = std::make_shared<game::SpecialEventRewardConfig>();
        r->eventId = event;
        r->index = index;
        return r;
    };
    const std::vector<std::shared_ptr<game::SpecialEventRewardConfig>> table{row(1, 1), row(1, 2), row(1, 3), row(2, 1)};
    game::SpecialEventData data;
    EXPECT_EQ(game::SpecialEventItem::Progress(data, 1, table), 0.0f) << "no entry";
    // Receiving row 2 alone gives 1/3: entries are counted, and the value of the index plays no
    // part.
    data.receivedRewardsDict[1] = {2};
    // Event 9 has an entry but no row in the table, so the division has no denominator and the
    // result must be 0.
    data.receivedRewardsDict[9] = {1};
    EXPECT_FLOAT_EQ(game::SpecialEventItem::Progress(data, 1, table), 1.0f / 3.0f);
    EXPECT_EQ(game::SpecialEventItem::Progress(data, 9, table), 0.0f) << "no rows";
    data.receivedRewardsDict[2] = {1};
    EXPECT_EQ(game::SpecialEventItem::Progress(data, 2, table), 1.0f);
}

// The flags stand for close, start, and the reset and continue pair. Start depends on the shown
// event not being the current one, even during a drive. For the current event, driving leaves
// close alone and a parked run gives the last two.
TEST_F(SpecialEventRulesTest, DetailButtonsFollowTheRunState) {
    using B = game::SpecialEventDetailPanel::Buttons;
    const struct {
        int current, shown;
        bool driving;
        B buttons;
    } cases[] = {{-1, 1, false, {true, true, false, false}},
                 {2, 1, false, {true, true, false, false}},
                 {2, 1, true, {true, true, false, false}},
                 {1, 1, true, {true, false, false, false}},
                 {1, 1, false, {false, false, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + (c.driving ? " driving" : " parked"));
        EXPECT_EQ(game::SpecialEventDetailPanel::ButtonsFor(c.current, c.shown, c.driving), c.buttons);
    }
}

// Hit points grow by 10% of their present value each time: 1000, 1100, 1210. The damage addition
// gains 10 flat for each kind, so 3 becomes 23 after two.
TEST_F(SpecialEventRulesTest, HitPointAmplificationsCompoundAndTheRestAddUp) {
    game::UnitAttribute attribute;
    attribute.hp = 1000;
    attribute.physicalDamageAddition = 3;
    AmplificationPanel::ApplyAmplifications({AmplificationType::生命加成}, attribute);
    EXPECT_EQ(attribute.hp, 1100u);
    AmplificationPanel::ApplyAmplifications({AmplificationType::生命加成, AmplificationType::物理输出加成,
                                             AmplificationType::物理输出加成},
                                            attribute);
    EXPECT_EQ(attribute.hp, 1210u);
    EXPECT_FLOAT_EQ(attribute.physicalDamageAddition, 23);

    // The same rule with the kinds taken from the current record: two hit-point kinds give 1210
    // again.
    game::GameData::current->specialEventData.amplifications = {AmplificationType::生命加成, AmplificationType::生命加成};
    game::UnitAttribute member;
    member.hp = 1000;
    AmplificationPanel::ApplySpecialEventAmplification(member);
    EXPECT_EQ(member.hp, 1210u);

    // The first argument is the bonus and the second the unit it changes. One percent of 99 is
    // 0.99, and hp is a whole number, so nothing is added.
    game::UnitAttribute one;
    one.hp = 1;
    game::UnitAttribute small;
    small.hp = 99;
    AmplificationPanel::AddAmplification(one, small);
    EXPECT_EQ(small.hp, 99u) << "0.99 is truncated";
}

TEST_F(SpecialEventRulesTest, TheDescriptionListsTheValuesSetAndDropsTheLastCharacter) {
    // The output string is replaced, not appended to; the old text must not show up in the result.
    std::string text = "left over";
    AmplificationPanel::GetAmplificationAttributeDescription(game::UnitAttribute{}, text);
    std::string opening = game::StringExtensions::Translate("本次挑战中所有队员");
    ASSERT_FALSE(opening.empty());
    // The last character is always cut, to remove the separator after the final value. With no
    // values set, the cut falls on the opening text instead. It takes the whole multi-byte
    // character, not one byte.
    EXPECT_EQ(text + "员", opening);
    game::UnitAttribute a;
    // Attributes left at zero are not listed. The three set here differ in format: hit points and
    // dodge carry a sign and no decimals, so -2.4 reads -2%, while the damage reduction keeps its
    // decimal and has no plus sign.
    a.hp = 10;
    a.dodge = -2.4f;
    a.physicalDamageReduce = 2.5f;
    AmplificationPanel::GetAmplificationAttributeDescription(a, text);
    const auto tr = [](const char* key) { return game::StringExtensions::Translate(key); };
    EXPECT_EQ(text, opening + tr("生命上限") + "+10%，" + tr("闪避率") + "-2%，" + tr("物理伤害减免") + "2.5%");
}

// Two sources with the same seed must give the same kinds in the same order, as the vectors are
// compared directly.
TEST_F(SpecialEventRulesTest, ABoxDrawsThreeDistinctKindsFromTheSeededSource) {
    std::set<std::vector<AmplificationType>> draws;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        game::RandomSource a(seed), b(seed);
        const auto first = game::AmplificationBox::Draw(a);
        EXPECT_EQ(first, game::AmplificationBox::Draw(b)) << "same seed, same kinds";
        ASSERT_EQ(first.size(), 3u);
        // A set drops duplicates, so a size of 3 means three different kinds.
        EXPECT_EQ(std::set<AmplificationType>(first.begin(), first.end()).size(), 3u);
        for (AmplificationType t : first) {
            EXPECT_GE(static_cast<int>(t), 0);
            EXPECT_LE(static_cast<int>(t), 11);
        }
        draws.insert(first);
    }
    // Guards against a draw that ignores its source: five seeds must not all give the same result.
    EXPECT_GT(draws.size(), 1u);
}

TEST_F(SpecialEventRulesTest, ACellShowsTheKindsNameAndIcon) {
    engine::GameObject* parent = engine::GameObject::CreateUI("Cells", nullptr);
    game::AmplificationItem* item = game::AmplificationItem::Create(parent, 0);
    item->SetType(AmplificationType::暴击伤害加成);
    EXPECT_EQ(item->m_NameLabel->GetText(), game::StringExtensions::Translate("暴击伤害加成"));
    // The sprite name is built from the kind's name, untranslated, with the prefix Icon_.
    EXPECT_EQ(item->m_IconImage->Sprite(), "Icon_暴击伤害加成");
    int raised = 0;
    // Counts a call only if the cell passes itself. Turning the toggle off must not raise the
    // event again, so the count stays at 1.
    auto listen = item->onSelected.AddListener([&](game::AmplificationItem* i) { raised += i == item; });
    item->toggle()->SetIsOn(true);
    item->toggle()->SetIsOn(false);
    EXPECT_EQ(raised, 1) << "only turning on raises";
}

// The resource folder is switched to one whose table has a row for kind 0 alone, so looking up
// another kind fails.
TEST_F(SpecialEventRulesTest, AKindWithoutARowIsSkippedAndLogged) {
    const std::filesystem::path configs = std::filesystem::path(DataPath()) / "only-hp" / "Configs";
    std::filesystem::create_directories(configs);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(configs / "SpecialEventAmplificationConfig.json")
        << R"([{"amplificationType": 0, "attribute": {"hp": 10}}])";
    engine::Resources::SetBaseFolder((std::filesystem::path(DataPath()) / "only-hp").string());
    std::vector<std::string> errors;
    // The callback writes to the local errors vector and is therefore removed before the test
    // ends.
    const int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& message, const std::string&) {
        if (type == engine::LogType::Error) errors.push_back(message);
    });
    game::UnitAttribute a;
    a.hp = 1000;
    // The kind without a row stands first. Hit points still going from 1000 to 1100 shows that it
    // is skipped and does not stop the ones after it.
    AmplificationPanel::ApplyAmplifications({AmplificationType::暴击率加成, AmplificationType::生命加成}, a);
    EXPECT_EQ(a.hp, 1100u);
    EXPECT_FLOAT_EQ(a.cri, 0);
    EXPECT_EQ(AmplificationPanel::DescriptionOf(AmplificationType::暴击率加成), "");
    engine::Log::RemoveCallback(id);
    ASSERT_FALSE(errors.empty());
    // The message must name the missing kind, so that the gap in the table can be found from the
    // log.
    EXPECT_NE(errors.front().find("暴击率加成"), std::string::npos);
}

}  // namespace

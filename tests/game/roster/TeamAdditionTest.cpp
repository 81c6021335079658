// Team bonuses: the levels a team reaches, the attributes they raise, the widget's entries and the
// panel's rows.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/roster/TeamAdditionInfoItem.hpp"
#include "game/roster/TeamAdditionItem.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::TeamAdditionDict;
using game::TeamAdditionPanel;
using T = game::TeamAdditionType;

// Checks team bonuses against tables small enough to add up by hand, from the counted levels to
// the raised attributes and the drawn texts. SetUp writes the tables and makes `data` the current
// game state, so a test can give it members later and have them found by uuid. Member builds a
// character from an id and a rarity; its personality comes from the character table through the
// id. The calculation tests compare the levels CalculateTeamAddition leaves in the dictionary, and
// the display tests hand a team or ready levels to the widgets and read back labels, icons and
// colours.
class TeamAdditionTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Personalities 0 and 3 are common, 6, 9 and 18 rare; characters 1 to 5 carry 0, 6, 18, 9, 3.
        WriteTable("PersonalityConfig.json", R"([{"personality": 0, "rarity": 3}, {"personality": 3, "rarity": 4},
            {"personality": 6, "rarity": 5}, {"personality": 9, "rarity": 5}, {"personality": 18, "rarity": 6}])");
        WriteTable("CareerConfig.json", R"([{"career": 101, "baseCareer": 101}])");
        WriteTable("CharacterConfig.json", R"([{"id": 1, "career": 101, "personality": 0},
            {"id": 2, "career": 101, "personality": 6}, {"id": 3, "career": 101, "personality": 18},
            {"id": 4, "career": 101, "personality": 9}, {"id": 5, "career": 101, "personality": 3}])");
        // Rows start at level 2, so level 1 has none. Type 3 has two values a level, a defence
        // percentage and a damage reduction; type 0 has one, an hp percentage, and its single row
        // is level 2.
        WriteTable("TeamAdditionConfig.json", R"([{"additionType": 3, "level": 2, "values": [10, 3]},
            {"additionType": 3, "level": 3, "values": [20, 4]}, {"additionType": 3, "level": 4, "values": [30, 5]},
            {"additionType": 3, "level": 5, "values": [40, 6]}, {"additionType": 3, "level": 6, "values": [50, 7]},
            {"additionType": 0, "level": 2, "values": [7]}])");
        WriteTable("TeamAdditionDescriptionConfig.json",
                   R"([{"type": 3, "descriptions": ["a", "b", "c"]}, {"type": 0, "descriptions": ["a"]}])");
        data = std::make_shared<game::GameData>();
        game::GameData::LoadCurrent(data);
    }
    std::shared_ptr<game::CharacterData> Member(int id, int rarity, const std::string& uuid = "") {
        auto member = std::make_shared<game::CharacterData>();
        member->id = id;
        member->rarity = rarity;
        member->uuid = uuid;
        return member;
    }
    std::shared_ptr<game::GameData> data;
};

TEST_F(TeamAdditionTest, LevelsCountRareMembersByTheirPersonalityAndStopAtSix) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> members;  // character id, member rarity
        TeamAdditionDict levels;
    };
    // A member counts from rarity 5 up, by 2 when its personality is rare and by 1 when it is
    // common. Four rare ones would give 8, which the cap turns into 6. In the last case characters
    // 4 and 5 give 2 + 1, characters 1 and 2 give 1 + 2, and the type of character 4 leads because
    // it stands first.
    const Case cases[] = {
        {"rarity 4 or below never counts", {{2, 4}, {3, 1}, {1, 4}}, {}},
        {"one rarity-5 member of a common personality", {{1, 5}}, {{T::英勇无畏, 1}}},
        {"one with a rare personality", {{2, 5}}, {{T::英勇无畏, 2}}},
        {"four rare personalities of one type", {{2, 5}, {3, 6}, {2, 7}, {3, 5}}, {{T::英勇无畏, 6}}},
        {"types in the order of their first contributors", {{4, 5}, {1, 5}, {5, 5}, {2, 5}},
         {{T::百炼成钢, 3}, {T::英勇无畏, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CharacterTeam team{};
        // Slots past the case's list stay empty, so the calculation has to pass over them.
        for (std::size_t i = 0; i < c.members.size(); ++i) team[i] = Member(c.members[i].first, c.members[i].second);
        TeamAdditionDict levels{{T::七窍玲珑, 4}};  // cleared first
        TeamAdditionPanel::CalculateTeamAddition(team, levels);
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(TeamAdditionTest, TableRowsCountByTheOverrideRarityOrTheirOwn) {
    auto row = [](int rarity, game::Personality personality) {
        auto config = std::make_shared<game::MonsterConfig>();
        config->rarity = rarity;
        config->personality = personality;
        return config;
    };
    // Four of the six places stay null and must be passed over.
    std::array<std::shared_ptr<game::MonsterConfig>, 6> rows{};
    rows[1] = row(3, static_cast<game::Personality>(0));
    rows[4] = row(5, static_cast<game::Personality>(6));
    // An override above 0 replaces the rarity of both rows: 5 lets both count, 1 + 2 = 3, while 4
    // and 1 shut out even the row of rarity 5. With 0 the rows keep their own rarity, so the one
    // of rarity 3 drops out and 2 remains.
    const struct {
        int overrideRarity;
        TeamAdditionDict levels;
    } cases[] = {{5, {{T::英勇无畏, 3}}}, {4, {}}, {1, {}}, {0, {{T::英勇无畏, 2}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrideRarity);
        TeamAdditionDict levels;
        TeamAdditionPanel::CalculateTeamAddition(rows, levels, c.overrideRarity);
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(TeamAdditionTest, AUuidOfADismissedMemberIsSkipped) {
    data->characterDatas = {Member(2, 5, "kept")};
    TeamAdditionPanel::TeamUUIDs team{};
    // No member has this uuid. The lookup must skip it and still go on to slot 2, whose rare
    // personality gives level 2.
    team[0] = "gone";
    team[2] = "kept";
    TeamAdditionDict levels;
    TeamAdditionPanel::CalculateTeamAddition(team, levels);
    EXPECT_EQ(levels, (TeamAdditionDict{{T::英勇无畏, 2}}));
}

TEST_F(TeamAdditionTest, SteelRaisesEachDefenceByItsOwnPercentAndBothReductions) {
    game::UnitAttribute attribute;
    attribute.physicalDef = 1001;
    attribute.energyDef = 250;
    attribute.hp = 1000;
    // The level 2 row holds 10 and 3: ten percent on top of each defence, with the added part
    // truncated, and 3 for each reduction.
    TeamAdditionPanel::ApplyTeamAddition({{T::百炼成钢, 2}}, attribute);
    EXPECT_EQ(attribute.physicalDef, 1101u);  // 1001 + trunc(100.1)
    EXPECT_EQ(attribute.energyDef, 274u);  // 0.01f × 10 × 250 is 24.999998 in single precision
    EXPECT_FLOAT_EQ(attribute.physicalDamageReduce, 3);
    EXPECT_FLOAT_EQ(attribute.energyDamageReduce, 3);
    EXPECT_EQ(attribute.hp, 1000u);

    // Below level 2, and a level without a row, give nothing.
    game::UnitAttribute untouched = attribute;
    TeamAdditionPanel::ApplyTeamAddition({{T::百炼成钢, 1}, {T::英勇无畏, 3}}, attribute);
    EXPECT_EQ(attribute.physicalDef, untouched.physicalDef);
    EXPECT_EQ(attribute.hp, untouched.hp);
    // The level 2 value is 7, so hp grows by 7% of 1000.
    TeamAdditionPanel::ApplyTeamAddition({{T::英勇无畏, 2}}, attribute);
    EXPECT_EQ(attribute.hp, 1070u);
}

TEST_F(TeamAdditionTest, TheWidgetShowsActiveTypesInTheirOrderOrTheTip) {
    auto* display = game::TeamAdditionDisplay::Create(engine::GameObject::CreateUI("Root"));
    // Inactive items are left out, so whatever a hidden item still holds cannot disturb the
    // comparison.
    auto shown = [display] {
        std::string text;
        for (game::TeamAdditionItem* item : display->items())
            if (item->GetGameObject()->ActiveSelf())
                text += game::EnumName(item->type()) + item->m_CountLabel->GetText() + " ";
        return text;
    };
    auto tip = [display] { return display->m_NoAdditionTips->GetGameObject()->ActiveSelf(); };
    game::CharacterTeam team{};
    // Rarity 4 does not count, so the team has no level at all and the tip stands in for the
    // items.
    team[0] = Member(2, 4);
    display->SetTeam(team);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(tip());

    team[0] = Member(1, 5);  // level 1: hidden
    display->SetTeam(team);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(tip());

    // Slot 0 still gives 1 from above and slot 2 adds 2, which makes 3; slots 1 and 3 give the
    // other type 2 + 1.
    team[1] = Member(4, 5);
    team[2] = Member(2, 5);
    team[3] = Member(5, 5);
    display->SetTeam(team);
    EXPECT_EQ(shown(), "英勇无畏3 百炼成钢3 ");
    EXPECT_FALSE(tip());
}

TEST_F(TeamAdditionTest, PanelRowsShowLevelsAsIconsAndHighlightTheirOwnValue) {
    auto* panel = engine::GameObject::CreateUI("Panel")->AddComponent<TeamAdditionPanel>();
    // The lower level is passed first, so the order checked below shows that the panel sorts by
    // level, highest first.
    panel->SetTeamAdditionDict({{T::英勇无畏, 1}, {T::百炼成钢, 4}});
    // Two types are passed but six rows are drawn: types without a level get a row too.
    ASSERT_EQ(panel->items().size(), 6u);
    EXPECT_EQ(panel->teamAdditions()[0], std::make_pair(T::百炼成钢, 4));
    EXPECT_EQ(panel->teamAdditions()[1], std::make_pair(T::英勇无畏, 1));
    // Gives one letter for each visible icon, g for the grey material and n for another one.
    auto icons = [](game::TeamAdditionInfoItem* row) {
        std::string text;
        for (engine::Image* icon : row->iconImages())
            if (icon->GetGameObject()->ActiveSelf())
                text += icon->MaterialName() == game::EffectFactory::UIGrayscale ? "g" : "n";
        return text;
    };
    // Grey icons are recognised by this name, so it is set before the levels are passed again and
    // the rows redrawn.
    game::EffectFactory::UIGrayscale = "UI-Grayscale";
    panel->SetTeamAdditionDict({{T::英勇无畏, 1}, {T::百炼成钢, 4}});
    // Level 4 lights four icons, level 1 lights one and greys one, and a row without a level greys
    // two. A row thus shows at least the two icons of the first level that has an effect.
    EXPECT_EQ(icons(panel->items()[0]), "nnnn");
    EXPECT_EQ(icons(panel->items()[1]), "ng");
    EXPECT_FALSE(panel->items()[0]->m_InactivatedText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->items()[1]->m_InactivatedText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->items()[1]->m_DescriptionLabel->GetColor(), game::TeamAdditionInfoItem::s_TextInactivatedColor);
    EXPECT_EQ(panel->items()[2]->m_DescriptionLabel->GetColor(), game::TeamAdditionInfoItem::s_TextInactivatedColor);
    EXPECT_EQ(icons(panel->items()[2]), "gg");

    // Three lines, two of them with values; the row's own level is highlighted.
    const std::string hi = "<color=#F6C620>";
    // The values listed are those of levels 2 to 6, so level 2 marks the first of each list and
    // level 6 the last.
    EXPECT_EQ(game::TeamAdditionInfoItem::DescriptionText(T::百炼成钢, 2),
              "百炼成钢描述1" + hi + "10</color>/20/30/40/50百炼成钢描述2" + hi + "3</color>/4/5/6/7百炼成钢描述3");
    EXPECT_EQ(game::TeamAdditionInfoItem::DescriptionText(T::百炼成钢, 6),
              "百炼成钢描述110/20/30/40/" + hi + "50</color>百炼成钢描述23/4/5/6/" + hi + "7</color>百炼成钢描述3");
}

}  // namespace

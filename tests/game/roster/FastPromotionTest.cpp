// Fast promotion: which promotions the panel finds, the rows, and a confirmation against the local
// backend's stored state.
#include <map>
#include <set>

#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/FastPromotionPanel.hpp"
#include "tests/game/roster/PromotionWorld.hpp"

namespace {

namespace json = boost::json;

// Fills the roster with Give, opens the promotion panel and checks the promotions it proposes, the
// rows that list them and the effect of confirming. fastPromotionDict maps a target to its
// materials, OpenFast leads from there to the sub panel with a row for each proposal, and
// ConfirmAsync sends the selected rows in one promote call. GameData::current is shared by the
// tests and the panels, so a case has to reset what it changes there. After a success the
// backend's stored state is compared as well.
class FastPromotionTest : public PromotionWorldTest {
protected:
    // `count` members of character 2004 (base rarity 2) at `rarity`, named p0, p1, ...
    static std::vector<Member> Copies(int count, int rarity) {
        std::vector<Member> list;
        for (int i = 0; i < count; ++i) list.push_back(Make("p" + std::to_string(i), 2004, rarity));
        return list;
    }
    static int ActiveCount(const std::vector<game::CharacterNormalItem*>& items) {
        int n = 0;
        // Rows keep surplus items and hide them, so the length of the list does not tell how many
        // are shown.
        for (auto* item : items) n += item->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    static int ActiveCount(const std::vector<engine::GameObject*>& items) {
        int n = 0;
        for (auto* item : items) n += item->ActiveSelf() ? 1 : 0;
        return n;
    }
    game::FastPromotionPanel* OpenFast(game::CharacterPromotionPanel* panel) {
        panel->OnFastPromotionBtnClick();
        RunFor(0.5);
        return panel->FindSubPanel<game::FastPromotionPanel>();
    }
};

TEST_F(FastPromotionTest, EveryMemberServesOnePromotionAtMost) {
    struct Case {
        const char* name;
        std::vector<Member> roster;
        std::size_t promotions;
    };
    std::vector<Member> withSynchro = Copies(3, 3);
    // From rarity 3 a promotion takes the target and two materials, three members in all. Five
    // copies therefore make one promotion with two members left over, and six make two.
    const Case cases[] = {
        {"two cannot promote each other", Copies(2, 3), 0},
        {"three make one", Copies(3, 3), 1},
        {"five make one", Copies(5, 3), 1},
        {"six make two", Copies(6, 3), 2},
        // 1001 at 5 is recommended (a copy and two of base rarity 1) but above rarity 4.
        {"rarity 5 never", {Make("t", 1001, 5), Make("s", 1001, 5), Make("l1", 2003, 5), Make("l2", 2003, 5)}, 0},
        {"synchro member left out", withSynchro, 0},
    };
    auto* panel = OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.roster);
        // The data outlives the case, so a mark set by one case would otherwise reach the next.
        game::GameData::current->synchroMembers.clear();
        // With p1 taken, p0 and p2 remain, one short of the three a promotion needs.
        if (std::string(c.name) == "synchro member left out") game::GameData::current->synchroMembers[0] = "p1";
        panel->Refresh();
        ASSERT_EQ(panel->fastPromotionDict().size(), c.promotions);
        EXPECT_EQ(panel->GetGameObject()->Find("Window/Pages/PromotionPage/FastPromotionButton")->ActiveSelf(),
                  c.promotions > 0);
        // Targets and materials go into one set. insert reports false for a uuid that is already
        // there, so a member used twice fails, whether as target, as material or as both.
        std::set<std::string> used;
        for (const auto& [target, materials] : panel->fastPromotionDict()) {
            EXPECT_EQ(materials.size(), 2u);
            EXPECT_TRUE(used.insert(target->uuid).second);
            for (const auto& m : materials) EXPECT_TRUE(used.insert(m->uuid).second) << m->uuid;
        }
    }
}

TEST_F(FastPromotionTest, RowsGrowAndHideTheirMaterialItems) {
    Give(Copies(6, 3));
    auto* panel = OpenPanel();
    auto* fast = OpenFast(panel);
    ASSERT_NE(fast, nullptr);
    // Six copies at three a promotion give two rows. The first is then refilled by hand with two,
    // four and one materials.
    ASSERT_EQ(fast->items().size(), 2u);
    game::FastPromotionItem* row = fast->items()[0];
    const auto& members = game::GameData::current->characterDatas;
    row->SetData(members[0], {members[1], members[2]});
    EXPECT_EQ(ActiveCount(row->materialItems()), 2);
    row->SetData(members[0], {members[1], members[2], members[3], members[4]});
    // Fatal on a mismatch, since index 3 is read below.
    ASSERT_EQ(row->materialItems().size(), 4u);
    EXPECT_EQ(ActiveCount(row->materialItems()), 4);
    EXPECT_EQ(ActiveCount(row->plusIcons()), 4);
    // The copies stand with their plus signs in front of the two children after the materials.
    engine::GameObject* container = row->GetGameObject()->FindChild("Container");
    const auto& children = container->Children();
    // Four materials and four plus signs fill 8 of the 11 places. Index 11 - 3 = 8 is the last
    // material and 7 its plus sign, which leaves 9 and 10 to the two children that must stay
    // behind them.
    ASSERT_EQ(children.size(), 11u);
    EXPECT_EQ(children[children.size() - 3], row->materialItems()[3]->GetGameObject());
    EXPECT_EQ(children[children.size() - 4], row->plusIcons()[3]);
    EXPECT_EQ(children.back()->Name(), "PromotedItem");
    EXPECT_EQ(row->promoteData().materials, (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    // Shrinking from four materials to one has to hide the surplus items together with their plus
    // signs, and the first item must take the new member instead of keeping the old one.
    row->SetData(members[5], {members[0]});
    EXPECT_EQ(ActiveCount(row->materialItems()), 1);
    EXPECT_EQ(ActiveCount(row->plusIcons()), 1);
    EXPECT_EQ(row->materialItems()[0]->data(), members[0]);
}

TEST_F(FastPromotionTest, RowItemsShowTheirMembersFigures) {
    game::RegisterBattleFigureContent();
    // The characters are preloaded before the panel opens, so the figures are available when the
    // rows are filled.
    Finish(game::CharacterFactory::PreloadAsync());
    Give(Copies(6, 3));
    auto* fast = OpenFast(OpenPanel());
    ASSERT_TRUE(fast && !fast->items().empty());
    game::FastPromotionItem* row = fast->items()[0];
    const auto& members = game::GameData::current->characterDatas;
    row->SetData(members[0], {members[1], members[2]});
    for (game::CharacterNormalItem* item : row->materialItems()) {
        if (!item->GetGameObject()->ActiveSelf()) continue;
        ASSERT_TRUE(item->m_ItemBase && item->m_ItemBase->characterAnimator());
        EXPECT_EQ(item->m_ItemBase->characterAnimator()->characterData(), item->data());
        EXPECT_TRUE(item->m_ItemBase->characterRoot->ActiveSelf());
    }
    game::CharacterNormalItem* first = row->materialItems()[0];
    first->SetData(nullptr);
    EXPECT_FALSE(first->m_ItemBase->characterRoot->ActiveSelf()) << "an item without a member hides its figure";
}

TEST_F(FastPromotionTest, NothingSelectedSendsNothing) {
    Give(Copies(6, 3));
    auto* panel = OpenPanel();
    auto* fast = OpenFast(panel);
    // Rows start out selected, as the tests that confirm without touching a toggle show, so each
    // one has to be switched off.
    for (auto* row : fast->items())
        row->GetGameObject()->FindChild("Toggle")->GetComponent<engine::Toggle>()->SetIsOn(false);
    Finish(fast->ConfirmAsync());
    RunFor(0.3);
    EXPECT_TRUE(HintShown("请选择至少一项进行进阶"));
    EXPECT_TRUE(MemberCalls("promote").empty());
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 6u);
}

TEST_F(FastPromotionTest, ThreePromotionsToRarityFiveAreStoredAndCountedOnce) {
    // Rarity 4 takes a copy and two of the base career: four copies a promotion.
    Give(Copies(12, 4));
    auto* panel = OpenPanel();
    // 12 copies at four a promotion, the target and three materials, make 3.
    ASSERT_EQ(panel->fastPromotionDict().size(), 3u);
    auto* fast = OpenFast(panel);
    Finish(fast->ConfirmAsync());
    // The three promotions travel as one request with three entries, not as three requests.
    ASSERT_EQ(MemberCalls("promote").size(), 1u);
    EXPECT_EQ(json::parse(MemberCalls("promote")[0]).at("datas").as_array().size(), 3u);
    EXPECT_EQ(fast->promoteDatas().size(), 3u);  // the selected rows the missions count
    // Keyed by the rarity reached: three promotions to rarity 5 give 5 -> 3.
    EXPECT_EQ(fast->promoteCountDict(), (std::map<int, int>{{5, 3}}));
    const auto& roster = game::GameData::current->characterDatas;
    // 12 members less 3 x 3 materials leave the three targets.
    ASSERT_EQ(roster.size(), 3u);
    // The backend's state is read on its own, so a promotion that changed only the local roster
    // would not pass.
    const json::object state = Stored();
    ASSERT_EQ(state.at("characterDatas").as_array().size(), 3u);
    for (const auto& m : roster) {
        EXPECT_EQ(m->rarity, 5);
        ASSERT_NE(StoredMember(state, m->uuid), nullptr);
        EXPECT_EQ(StoredMember(state, m->uuid)->at("rarity").as_int64(), 5);
    }
    EXPECT_EQ(game::GameData::current->flags.memberRecordDict[2004], 5);
    auto* result = panel->FindSubPanel<game::FastPromotionResultPanel>();
    ASSERT_TRUE(result->isShow());
    ASSERT_EQ(result->items().size(), 3u);
    EXPECT_EQ(result->items()[0]->data(), roster[0]);
    EXPECT_TRUE(panel->fastPromotionDict().empty());  // the redraw searched the new roster
}

TEST_F(FastPromotionTest, ARefusalChangesNothingLocally) {
    // The mark on p1 is in the backend's state but not in the local data; with it the panel would
    // find no promotion among three copies, as the synchro case above shows. So the request does
    // go out, and the backend refuses it.
    Give(Copies(3, 3), 0, json::object{{"synchroMembers", json::object{{"0", "p1"}}}});
    auto* panel = OpenPanel();
    auto* fast = OpenFast(panel);
    Finish(fast->ConfirmAsync());
    ASSERT_EQ(MemberCalls("promote").size(), 1u);
    // The materials are still there and the rarities unchanged, so the roster must not be altered
    // ahead of the answer.
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 3u);
    for (const auto& m : game::GameData::current->characterDatas) EXPECT_EQ(m->rarity, 3);
    RunFor(0.5);
    // The panel closes after a refusal too, although nothing was promoted.
    EXPECT_FALSE(fast->isShow());
}

}  // namespace

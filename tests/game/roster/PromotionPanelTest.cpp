// The promotion panel's groups, slots, clicks and promote button, and a promotion against the local
// backend's stored state.
#include <functional>

#include "engine/screen/Display.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/PromotionConfirmPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/PromotionWorld.hpp"

namespace {

using Status = game::CharacterPromotionItemData::Status;
namespace json = boost::json;

// Drives the promotion panel over small rosters and checks its groups, its material slots, its
// answers to refused clicks and a complete promotion. Most tests call Give to set the roster, open
// the panel, click members by uuid and then read entry statuses and slots. The first click chooses
// the target, and further clicks fill its slots. The promotion tests go on through the
// confirmation to the stored state and the detail panel.
class PromotionPanelTest : public PromotionWorldTest {
protected:
    // Searches the four lists in turn and names the first that holds the uuid. "absent" means the
    // panel does not list the member at all, as happens with filtered ones.
    static std::string GroupOf(const game::CharacterPromotionPanel& panel, const std::string& uuid) {
        const auto in = [&](const std::vector<Member>& list) {
            return std::any_of(list.begin(), list.end(), [&](const Member& m) { return m->uuid == uuid; });
        };
        if (in(panel.recommendDatas())) return "recommend";
        if (in(panel.canPromoteDatas())) return "can";
        if (in(panel.maxRarityDatas())) return "max";
        if (in(panel.canNotPromoteDatas())) return "not";
        return "absent";
    }
};

TEST_F(PromotionPanelTest, GroupsFollowThePromotionTest) {
    struct Case {
        const char* name;
        std::vector<Member> roster;
        std::function<bool(const game::CharacterData&)> filter;
        std::vector<std::pair<const char*, const char*>> groups;  // uuid, group
    };
    // Takes "b" out of the list and out of the possible materials at once.
    const auto notB = [](const game::CharacterData& m) { return m.uuid != "b"; };
    // A target of id 2004 at rarity 3 needs two materials. In the first case "t" has "a" and "b",
    // and with "b" filtered out only "a" is left, so it drops to "not". Each case names only the
    // members it is about.
    const Case cases[] = {
        {"two low-tier materials",
         {Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2001, 3)},
         {},
         {{"t", "recommend"}, {"a", "recommend"}}},
        {"filtered material",
         {Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2001, 3)},
         notB,
         {{"t", "not"}, {"b", "absent"}}},
        {"rarity 1",
         {Make("t", 2004, 2), Make("a", 2004, 2), Make("r", 2004, 1), Make("s", 2004, 1)},
         {},
         {{"t", "not"}, {"r", "absent"}, {"s", "absent"}}},
        {"base 3 at rarity 5", {Make("t", 2001, 5)}, {}, {{"t", "max"}}},
        {"base 4 at rarity 15", {Make("t", 1001, 15), Make("u", 1001, 14)}, {}, {{"t", "max"}, {"u", "not"}}},
        {"no higher copy",
         {Make("t", 1001, 5), Make("s", 1001, 5), Make("l1", 2003, 5), Make("l2", 2003, 5)},
         {},
         {{"t", "recommend"}, {"l1", "max"}}},
        {"higher copy",
         {Make("t", 1001, 5), Make("h", 1001, 6), Make("s", 1001, 5), Make("l1", 2003, 5), Make("l2", 2003, 5)},
         {},
         {{"t", "not"}}},
        {"one high-tier normal",
         {Make("t", 1001, 4), Make("s1", 1001, 4), Make("s2", 1001, 4), Make("l", 2003, 4)},
         {},
         {{"t", "can"}}},
        {"other base career", {Make("t", 2004, 3), Make("a", 2003, 3), Make("b", 2003, 3)}, {}, {{"t", "not"}}},
    };
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.roster);
        // Called in every case, even with an empty function, so that the filter of an earlier case
        // does not carry over. It comes after Give because the groups are read right afterwards.
        panel->SetCareerFilter(c.filter);
        for (const auto& [uuid, group] : c.groups) EXPECT_EQ(GroupOf(*panel, uuid), group) << uuid;
        // One entry per listed member, the groups in order, indices counting across them.
        const std::size_t listed = panel->recommendDatas().size() + panel->canPromoteDatas().size() +
                                   panel->maxRarityDatas().size() + panel->canNotPromoteDatas().size();
        // Asserted so that the loop below cannot index past the end of allDatas().
        ASSERT_EQ(panel->allDatas().size(), listed);
        // The index does not restart with each group: after two recommended entries, the next
        // group begins at 2.
        for (std::size_t i = 0; i < listed; ++i) EXPECT_EQ(panel->allDatas()[i]->index, static_cast<int>(i));
    }
}

TEST_F(PromotionPanelTest, ThePlayersCareerChoiceFiltersTheListAndItsMaterials) {
    // 2004 and 2003 are of different base careers.
    Give({Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2004, 3), Make("o", 2003, 3)});
    auto* panel = OpenPanel();
    engine::GameObject* page = panel->GetGameObject()->Find("Window/Pages/PromotionPage");
    EXPECT_EQ(GroupOf(*panel, "o"), "not");
    // The career is picked through a member who has it. "a" and "b" share the career of "t" and
    // stay available as its two materials.
    ASSERT_NO_FATAL_FAILURE(TapCareer(page, "t"));
    EXPECT_EQ(GroupOf(*panel, "t"), "recommend");
    EXPECT_EQ(GroupOf(*panel, "o"), "absent");
    ASSERT_NO_FATAL_FAILURE(TapCareer(page, "o"));
    EXPECT_EQ(GroupOf(*panel, "t"), "absent");
    EXPECT_EQ(GroupOf(*panel, "o"), "not") << "alone in its career, nothing to consume";
    // The empty uuid takes the choice back, and all four members are listed again.
    ASSERT_NO_FATAL_FAILURE(TapCareer(page, ""));
    EXPECT_EQ(panel->allDatas().size(), 4u);
}

TEST_F(PromotionPanelTest, EntriesKeepTheGroupOrderAndCompareByRarityLevelCareer) {
    // "not" and "max" are just uuids here: "not" has three others of its kind at rarity 3 and is
    // recommended like them.
    Give({Make("not", 2004, 3), Make("max", 2001, 5), Make("t", 2004, 3, 2), Make("a", 2004, 3), Make("b", 2004, 3)});
    auto* panel = OpenPanel();
    std::vector<std::string> order;
    for (const auto& e : panel->allDatas()) order.push_back(e->characterData->uuid);
    // All four rarity-3 members are recommended (each has three others); "t" has the higher level.
    EXPECT_EQ(order, (std::vector<std::string>{"t", "not", "a", "b", "max"}));
    struct Case {
        Member x, y;
        int sign;
    };
    // A sign of -1 means x is listed before y. In the first pair rarity 4 wins although y has
    // level 9.
    const Case cases[] = {
        {Make("x", 2004, 4), Make("y", 2004, 3, 9), -1},  // rarity first
        {Make("x", 2004, 3, 2), Make("y", 2004, 3, 1), -1},
        {Make("x", 2004, 3), Make("y", 1001, 3), -1},  // career 301 before 101
        {Make("x", 2004, 3), Make("y", 2004, 3), 0},
    };
    for (const Case& c : cases) {
        const int r = game::CharacterPromotionPanel::CompareFunc(*c.x, *c.y);
        // Only the sign of the result is fixed, not its size: a result of -8 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.x->id << " " << c.y->id;
        // Swapping the arguments must turn the sign around, because a sort with this comparison
        // relies on it.
        const int back = game::CharacterPromotionPanel::CompareFunc(*c.y, *c.x);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST_F(PromotionPanelTest, RedDotNeedsARecommendedPromotionOverTheWholeRoster) {
    Give({Make("t", 2004, 3), Make("a", 2004, 3)});
    // Each of the two has only the other to consume, one short of the two needed. No panel is
    // open, so the check works from the roster alone.
    EXPECT_FALSE(game::CharacterPromotionPanel::CheckRedDot());
    Give({Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2001, 3)});
    EXPECT_TRUE(game::CharacterPromotionPanel::CheckRedDot());
    // Promotable but not recommended.
    Give({Make("t", 1001, 4), Make("s1", 1001, 4), Make("s2", 1001, 4), Make("l", 2003, 4)});
    // This is the roster of the "one high-tier normal" case above, where "t" lands in "can".
    EXPECT_FALSE(game::CharacterPromotionPanel::CheckRedDot());
}

TEST_F(PromotionPanelTest, SelfSlotsComeFirstAndCopiesFillThemFirst) {
    // The target takes one material of its own id and two others. "c1" and "c2" are copies of it,
    // and "l" has another id but the same base career.
    Give({Make("t", 1001, 4), Make("c1", 1001, 4), Make("c2", 1001, 4), Make("l", 2003, 4), Make("x", 2004, 4)});
    auto* panel = OpenPanel();
    // Without a target the target item is switched off.
    EXPECT_FALSE(panel->targetItem()->GetGameObject()->ActiveSelf());
    Click(*panel, "t");
    ASSERT_EQ(panel->materialItems().size(), 3u);
    EXPECT_TRUE(panel->materialItems()[0]->isSelf);
    EXPECT_FALSE(panel->materialItems()[1]->isSelf);
    EXPECT_FALSE(panel->materialItems()[2]->isSelf);
    EXPECT_EQ(StatusOf(*panel, "t"), Status::AsTarget);
    EXPECT_EQ(StatusOf(*panel, "c1"), Status::CanBeMaterial);
    EXPECT_EQ(StatusOf(*panel, "x"), Status::Block);  // another base career
    Click(*panel, "c1");
    // The self slot is already taken by "c1", so the second copy goes on to the first normal slot.
    Click(*panel, "c2");
    EXPECT_EQ(panel->materialItems()[0]->characterData()->uuid, "c1");
    EXPECT_EQ(panel->materialItems()[1]->characterData()->uuid, "c2");
    EXPECT_TRUE(panel->materialItems()[2]->isEmpty());
    EXPECT_EQ(StatusOf(*panel, "c2"), Status::AsMaterial);
    // A click on a filled slot gives its member back.
    panel->OnMaterialItemClickCallback(1);
    EXPECT_TRUE(panel->materialItems()[1]->isEmpty());
    EXPECT_EQ(StatusOf(*panel, "c2"), Status::CanBeMaterial);
    // Clicking the target again removes it and every status comes from the flags again.
    Click(*panel, "t");
    EXPECT_EQ(panel->materialItems().size(), 0u);
    EXPECT_EQ(panel->currentConfig(), nullptr);
    EXPECT_NE(StatusOf(*panel, "c1"), Status::AsMaterial);
}

TEST_F(PromotionPanelTest, ItemsShowTheirMembersFiguresAndAnEmptySelfSlotTheTargets) {
    game::RegisterBattleFigureContent();
    // The figures are loaded before the panel opens, since the cells are asked for their animators
    // without a further wait.
    Finish(game::CharacterFactory::PreloadAsync());
    Give({Make("t", 1001, 4), Make("c1", 1001, 4), Make("l", 2003, 4)});
    auto* panel = OpenPanel();
    // Gives null when any link is missing, so the assertions can report it instead of following a
    // null pointer.
    const auto figureOf = [](game::CharacterPromotionItemBase* item) -> game::CharacterAnimator* {
        return item && item->m_ItemBase ? item->m_ItemBase->characterAnimator() : nullptr;
    };
    const auto figureShown = [](game::CharacterPromotionItemBase* item) {
        return item->m_ItemBase->characterRoot->ActiveSelf();
    };
    for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::CharacterPromotionItemCell>()) {
        // A cell without an entry has no member to compare its figure with.
        if (!cell->itemData()) continue;
        ASSERT_NE(figureOf(cell), nullptr);
        EXPECT_EQ(figureOf(cell)->characterData(), cell->itemData()->characterData);
    }
    Click(*panel, "t");
    const Member target = panel->targetItem()->characterData();
    ASSERT_EQ(target->uuid, "t");
    ASSERT_NE(figureOf(panel->targetItem()), nullptr);
    EXPECT_EQ(figureOf(panel->targetItem())->characterData(), target);
    // Three slots appear though the roster offers only two possible materials: their number
    // depends on the target's promotion, not on who is available.
    ASSERT_EQ(panel->materialItems().size(), 3u);
    game::CharacterMaterialItem* self = panel->materialItems()[0];
    game::CharacterMaterialItem* normal = panel->materialItems()[1];
    EXPECT_TRUE(figureShown(self));
    // The slot itself holds no member yet. Its figure borrows the target to show which character
    // belongs there.
    EXPECT_EQ(figureOf(self)->characterData(), target) << "an empty self slot shows the target's figure";
    EXPECT_FALSE(figureShown(normal)) << "an empty normal slot shows only the career icon";
    Click(*panel, "l");
    // "l" has another id than the target, so it skips the empty self slot and takes the normal
    // slot at index 1.
    ASSERT_EQ(normal->characterData()->uuid, "l");
    EXPECT_TRUE(figureShown(normal));
    EXPECT_EQ(figureOf(normal)->characterData(), normal->characterData());
    panel->OnMaterialItemClickCallback(1);
    EXPECT_FALSE(figureShown(normal)) << "emptied again, the slot hides the figure";
}

TEST_F(PromotionPanelTest, RefusedClicksAnswerWithTheirHints) {
    Give({Make("max", 2001, 5), Make("t", 2004, 3), Make("s", 2004, 3), Make("c", 2004, 3), Make("ok", 2004, 3)}, 0);
    // "s" is in use by the synchronisation and "c" by the exclusive collection. Both uses are
    // entered before the panel opens.
    game::GameData::current->synchroMembers[0] = "s";
    game::GameData::current->exclusiveCollectData.memberUids = {"c"};
    auto* panel = OpenPanel();
    // With no target chosen yet, this click tries to make "max" the target and is refused for its
    // rarity.
    Click(*panel, "max");
    RunFor(0.3);
    EXPECT_TRUE(HintShown("已是最高阶"));
    Click(*panel, "t");
    // The use elsewhere does not show in the status: "s" looks available, and only the click
    // refuses it.
    EXPECT_EQ(StatusOf(*panel, "s"), Status::CanBeMaterial);
    Click(*panel, "s");
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::Tr("时空同步占用提示")));
    EXPECT_EQ(StatusOf(*panel, "s"), Status::CanBeMaterial);
    Click(*panel, "c");
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::Tr("专属收集占用提示")));
    // The same member as in the first click, but now there is a target, so it is refused as a
    // material and the hint differs.
    Click(*panel, "max");
    RunFor(0.3);
    EXPECT_TRUE(HintShown("不能成为进阶材料"));
    // The clicks on "s", "c" and "max" filled nothing, so the button finds too few materials.
    panel->OnPromoteBtnClick();
    RunFor(0.3);
    EXPECT_TRUE(HintShown("进阶材料不足"));
    Click(*panel, "ok");
    // The first accepted member goes into slot 0, which confirms that no refused click left
    // anything behind.
    EXPECT_TRUE(panel->materialItems()[0]->characterData() != nullptr);
    EXPECT_TRUE(panel->materialItems()[1]->isEmpty());
}

TEST_F(PromotionPanelTest, AHighTierMaterialAsksFirstThenThePromotionIsStored) {
    Give({Make("t", 1001, 4), Make("c1", 1001, 4), Make("c2", 1001, 4, 3), Make("l", 2003, 4)});
    // Loaded ahead so that the box can be on show by the time it is checked.
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    auto* panel = OpenPanel();
    Click(*panel, "t");
    Click(*panel, "c1");
    Click(*panel, "c2");
    Click(*panel, "l");
    panel->OnPromoteBtnClick();
    RunFor(0.5);
    ASSERT_TRUE(game::UIManager::IsPanelShow<game::MessageBox>());
    EXPECT_NE(engine::Display::Picture().find(game::Tr("高阶队员进阶提示")), std::string::npos);
    auto* confirm = panel->FindSubPanel<game::PromotionConfirmPanel>();
    // The confirmation can be found before it is shown. It has to stay hidden until the box is
    // answered.
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isShow());
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    // The box's own button handler is invoked here, and only this lets the confirmation open.
    box->GetGameObject()->Find(game::MessageBox::CONFIRM_BUTTON)->GetComponent<engine::Button>()->onClick.Invoke();
    RunFor(0.5);
    ASSERT_TRUE(confirm->isShow());
    // The materials arrive in slot order, the self material first.
    EXPECT_EQ(Uuids(confirm->materials()), (std::vector<std::string>{"c1", "c2", "l"}));
    // Rarity 5 tops at level 120.
    EXPECT_EQ(confirm->m_PromotionTopLevelLabel->GetText(), "120");
    const Member target = game::DataBridge::FindCharacterByUUID("t");
    confirm->OnConfrimBtnClick();
    ASSERT_TRUE(Until([&] { return target->rarity == 5; }));
    // The three materials have left the client's roster, and the stored state below must agree.
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 1u);
    EXPECT_TRUE(target->promoteConsumes.empty());  // promoted from rarity 4
    EXPECT_EQ(game::GameData::current->flags.memberRecordDict[1001], 5);
    const json::object state = Stored();
    EXPECT_EQ(state.at("characterDatas").as_array().size(), 1u);
    EXPECT_EQ(StoredMember(state, "t")->at("rarity").as_int64(), 5);
    // The level-3 material's levels were refunded on both sides.
    EXPECT_EQ(json::value_to<std::string>(state.at("gold")), game::DataBridge::gold.Value().str());
    // One confirmation must send exactly one request, with the target and its materials in slot
    // order.
    ASSERT_EQ(MemberCalls("promote").size(), 1u);
    EXPECT_EQ(json::parse(MemberCalls("promote")[0]).at("datas"),
              json::parse(R"([{"target":"t","materials":["c1","c2","l"]}])"));
    // The panel was redrawn without target, and the detail opened on the promoted member.
    EXPECT_EQ(panel->currentConfig(), nullptr);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
}

TEST_F(PromotionPanelTest, RefundedItemsAreShownAndStoredAndTheClosedDetailRedrawsThePanel) {
    Give({Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2004, 3)});
    // Replaces the backend's promote answer with a fixed refund of three items. The answer says
    // nothing of the new rarity, so the rise to 4 awaited below is made by the client once the
    // call succeeds.
    server.Register("member", "promote", [](const backend::CallContext&) {
        return Ok(R"([{"$type":"MaterialData","id":409006,"count":3}])");
    });
    auto* panel = OpenPanel();
    Click(*panel, "t");
    Click(*panel, "a");
    Click(*panel, "b");
    panel->OnPromoteBtnClick();
    RunFor(0.5);
    auto* confirm = panel->FindSubPanel<game::PromotionConfirmPanel>();
    ASSERT_TRUE(confirm->isShow());
    const Member target = game::DataBridge::FindCharacterByUUID("t");
    confirm->OnConfrimBtnClick();
    ASSERT_TRUE(Until([&] { return target->rarity == 4; }));
    const std::string name = game::ConfigLoader::FindItemConfig(409006)->GetName();
    const std::string refund = game::StringExtensions::TranslateFormat("返还{0}{1}", name, 3);
    // The hint may come up some time after the rarity changes, so it is waited for. On failure the
    // hints that were shown are printed.
    EXPECT_TRUE(Until([&] { return HintShown(refund); })) << ::testing::PrintToString(Hints());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409006), 3);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    // A member the page has not drawn yet appears once the detail has hidden.
    game::GameData::current->characterDatas.push_back(Make("n", 2004, 3));
    // Adding to the data alone does not redraw the page. This makes sure that the later appearance
    // of "n" comes from hiding the detail.
    ASSERT_EQ(IndexOf(*panel, "n"), -1);
    game::UIManager::Hide<game::CharacterInfoPanel>();
    ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    // Leaves the page two steps to redraw after the detail has gone.
    Step(2);
    EXPECT_GE(IndexOf(*panel, "n"), 0);
}

TEST_F(PromotionPanelTest, TheDetailHandsOverItsMemberAndComesBackOnHide) {
    Give({Make("t", 2004, 3), Make("a", 2004, 3), Make("b", 2004, 3)});
    auto* panel = OpenPanel();
    const Member member = game::DataBridge::FindCharacterByUUID("t");
    // Has the same effect as clicking the member as the target.
    panel->SelectCharacter(member);
    EXPECT_EQ(panel->targetItem()->characterData(), member);
    EXPECT_EQ(StatusOf(*panel, "t"), Status::AsTarget);
    game::UIManager::Hide<game::CharacterPromotionPanel>();
    // The panel was entered with a member handed over, so hiding it leads back to that member's
    // detail.
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    // A redraw forgets the member handed over.
    panel = OpenPanel();
    panel->SelectCharacter(member);
    panel->Refresh();
    // With the member forgotten, the panel no longer has anyone to return to.
    EXPECT_EQ(panel->lastCharacterData(), nullptr);
}

TEST_F(PromotionPanelTest, ScrollingToAnEntryTakesAThirdOfASecond) {
    std::vector<Member> roster;
    // Forty entries make the list longer than its view, otherwise the top and the end would be the
    // same position.
    for (int i = 0; i < 40; ++i) roster.push_back(Make("m" + std::to_string(i), 2004, 3));
    Give(roster);
    auto* panel = OpenPanel();
    auto* view = panel->GetGameObject()
                     ->Find("Window/Pages/PromotionPage/GridView")
                     ->GetComponent<game::CharacterPromotionItemGridView>();
    engine::ScrollRect* scroll = view->grid()->GetScrollRect();
    const float top = scroll->VerticalNormalizedPosition();
    // A jump moves at once, so it serves to measure the end position before the gradual scroll is
    // tried.
    view->JumpToIndex(39);
    const float end = scroll->VerticalNormalizedPosition();
    ASSERT_NE(top, end);
    view->JumpToIndex(0);
    view->ScrollToIndex(39);
    // No time has run since the call, so the view must still be at the top.
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), top);
    // 0.15 seconds is short of a third of a second, so the view must be on its way. The further
    // 0.3 bring it to 0.45, past the end of the scroll.
    RunFor(0.15);
    const float midway = scroll->VerticalNormalizedPosition();
    EXPECT_NE(midway, top);
    EXPECT_NE(midway, end);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), end);
}

}  // namespace

// The dismissal page of the promotion panel: its list, selection, member points, the dismissal with
// its confirmation and the one-step dismissal of rarity-1 members, against the local backend.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/screen/Display.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/roster/CharacterDismissPage.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/roster/PromotionWorld.hpp"
#include "game/ui/StringExtensions.hpp"

namespace {

namespace json = boost::json;
using game::CharacterDismissPage;

// Tests dismissal from the static rules for who may go and for how much, up to the request sent
// and the state the backend stores. Give supplies the members, OpenDismissal shows the page,
// SetTarget toggles entries, and Dismiss or Decompose does the removal. Outcomes are read from the
// page's list, the client's game data, the backend's record and the warehouse count of the item
// with this id, which is the reward.
constexpr int DISMISS_MEMBER_POINT = 409006;

class CharacterDismissTest : public PromotionWorldTest {
protected:
    // The page lives inside the promotion panel, so the panel opens first. Null means that the
    // panel or the page is not there, and tests assert on it.
    CharacterDismissPage* OpenDismissal() {
        game::CharacterPromotionPanel* panel = OpenPanel();
        if (!panel) return nullptr;
        panel->ShowPage<CharacterDismissPage>();
        RunFor(0.3);
        return panel->GetPage<CharacterDismissPage>();
    }
    // A member of a character of our own: `id` says whether it is rare (thousands digit 1).
    static Member Custom(int id, int baseRarity, int rarity) {
        // Works on a copy of row 2001, so the changed id and rarity do not reach other members of
        // that character.
        auto config = std::make_shared<game::CharacterConfig>(*game::CharacterFactory::FindCharacterConfig(2001));
        config->id = id;
        config->rarity = baseRarity;
        auto m = std::make_shared<game::CharacterData>(config);
        m->rarity = rarity;
        return m;
    }
    // Keeps the page's order, so comparing the result checks sorting as well as membership.
    static std::vector<std::string> Listed(const CharacterDismissPage& page) {
        std::vector<std::string> out;
        for (const auto& e : page.datas()) out.push_back(e->characterData->uuid);
        return out;
    }
    static bool DismissShown(const CharacterDismissPage& page) {
        return page.m_DismissButton->GetGameObject()->ActiveSelf();
    }
};

TEST_F(CharacterDismissTest, WhoIsListedAndWhatEachIsWorth) {
    struct Case {
        int id, base, rarity;
        bool keeper;  // a member of the same character at 15
        bool listed;
        int points;
    };
    // A character recruited at 5 is listed only if the roster also has the same one at 15, and not
    // at rarity 6 even then. Recruited at 3, rarity 5 is enough without a keeper and 4 is not. Ids
    // in the 1000s are worth double: 1009 at 5 gives 8000 where 2009 gives 4000. Points are
    // computed for unlisted members too.
    for (const Case c : {Case{2009, 5, 5, true, true, 4000}, Case{1009, 5, 5, true, true, 8000},
                         Case{2009, 5, 5, false, false, 4000}, Case{2009, 5, 4, true, true, 2000},
                         Case{1009, 4, 4, true, true, 4000}, Case{2009, 5, 6, true, false, 2000},
                         Case{2008, 3, 5, false, true, 2000}, Case{1008, 3, 5, false, true, 4000},
                         Case{2008, 3, 4, false, false, 2000}, Case{2007, 2, 6, false, true, 2000},
                         Case{2006, 1, 5, false, false, 2000}}) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.rarity));
        const Member member = Custom(c.id, c.base, c.rarity);
        // The member itself is part of the roster, so its own entry must not serve as the keeper.
        std::vector<Member> roster{member};
        if (c.keeper) roster.push_back(Custom(c.id, c.base, 15));
        EXPECT_EQ(CharacterDismissPage::CanDismiss(*member, roster), c.listed);
        EXPECT_EQ(CharacterDismissPage::DismissPoint(*member), c.points);
    }
}

TEST_F(CharacterDismissTest, TheListIsOrderedByRarityThenLevel) {
    // Expected to drop out are d at rarity 4, g at rarity 1 and e, whose character has no member
    // at 15. The rest sort upwards by rarity and then level, so c (5, level 2) comes before b (5,
    // level 9).
    Give({Make("a", 2001, 6, 1), Make("b", 2001, 5, 9), Make("c", 2001, 5, 2), Make("d", 2001, 4, 1),
          Make("e", 1001, 5, 1), Make("f", 2004, 7, 1), Make("g", 2003, 1, 1)});
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Listed(*page), (std::vector<std::string>{"c", "b", "a", "f"}));
    EXPECT_FALSE(page->m_EmptyLabel->ActiveSelf());
    EXPECT_FALSE(DismissShown(*page));

    // A 艾琳 at 15 lets the one at 5 go.
    game::GameData::current->characterDatas.push_back(Make("top", 1001, 15, 1));
    // The game data was changed directly, so the page needs Refresh to see it. Now e leads, with
    // level 1 at rarity 5, while the member at 15 is not listed itself.
    page->Refresh();
    EXPECT_EQ(Listed(*page), (std::vector<std::string>{"e", "c", "b", "a", "f"}));

    game::GameData::current->characterDatas.clear();
    page->Refresh();
    EXPECT_TRUE(page->m_EmptyLabel->ActiveSelf());
}

TEST_F(CharacterDismissTest, TenAtMostOccupiedMembersNeverAndAFilterChangeClears) {
    std::vector<Member> roster;
    // Rising levels make the list order equal the creation order, so entry 11 is "m11" and entry
    // 12 is "m12", the two occupied members below.
    for (int i = 0; i < 13; ++i) roster.push_back(Make("m" + std::to_string(i), 2001, 5, i + 1));
    Give(roster);
    game::GameData::current->synchroMembers[0] = "m11";
    game::GameData::current->exclusiveCollectData.memberUids = {"m12"};
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    // Occupied members are still listed; they are turned away only when someone tries to select
    // them.
    ASSERT_EQ(page->datas().size(), 13u);
    // A reference into the page's own list, used only until the career filter rebuilds it.
    const auto& d = page->datas();
    for (int i = 0; i < 10; ++i) page->SetTarget(d[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(DismissShown(*page));
    // The eleventh entry is refused with a hint, and the ten already chosen stay as they are.
    page->SetTarget(d[10]);
    RunFor(0.1);
    EXPECT_TRUE(HintShown(game::Tr("单次遣散数量提示")));
    EXPECT_FALSE(d[10]->isSelected);
    EXPECT_EQ(page->selectedDatas().size(), 10u);
    // SetTarget on a selected entry takes it out again. The count goes from 10 to 9, which leaves
    // room for the entry refused before.
    page->SetTarget(d[3]);
    page->SetTarget(d[10]);
    EXPECT_TRUE(d[10]->isSelected);
    EXPECT_FALSE(d[3]->isSelected);
    EXPECT_EQ(page->selectedDatas().size(), 10u);

    // Ten are selected at this point, yet an occupied member gets the hint that names its
    // occupation.
    page->SetTarget(d[11]);
    RunFor(0.1);
    EXPECT_TRUE(HintShown(game::Tr("时空同步占用提示")));
    page->SetTarget(d[12]);
    RunFor(0.1);
    EXPECT_TRUE(HintShown(game::Tr("专属收集占用提示")));
    EXPECT_FALSE(d[11]->isSelected);
    EXPECT_FALSE(d[12]->isSelected);

    // The career filter redraws the list, unselected.
    auto medics = std::make_shared<game::CareerConfig>();
    medics->career = game::Career::医疗兵;
    page->OnCareerSelected(medics);
    EXPECT_TRUE(page->selectedDatas().empty());
    EXPECT_FALSE(DismissShown(*page));
    // The handler is called although the button is hidden, to show that an empty selection gives a
    // hint and sends no request.
    page->OnDismissButton();
    RunFor(0.1);
    EXPECT_TRUE(HintShown("请选择角色"));
    EXPECT_TRUE(MemberCalls("decomposeMember").empty());
}

TEST_F(CharacterDismissTest, ADismissalAsksThenRemovesTheMembersAndAddsTheReward) {
    Give({Make("a", 2001, 5, 1), Make("b", 2001, 5, 2), Make("keep", 2001, 5, 3)});
    // Loaded ahead of time so that the box can appear within the short wait after the button.
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    // Selected in the order b, a, while the request below carries a, b: the ids follow the list
    // and not the order of selection.
    page->SetTarget(page->datas()[1]);
    page->SetTarget(page->datas()[0]);
    page->OnDismissButton();
    RunFor(0.5);
    ASSERT_TRUE(game::UIManager::IsPanelShow<game::MessageBox>());
    EXPECT_TRUE(MemberCalls("decomposeMember").empty()) << "nothing is sent before the confirmation";
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    box->GetGameObject()->Find(game::MessageBox::CONFIRM_BUTTON)->GetComponent<engine::Button>()->onClick.Invoke();
    // The removal and the reward panel arrive over later frames, so each is waited for before the
    // results are read.
    ASSERT_TRUE(Until([] { return game::GameData::current->characterDatas.size() == 1; }));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MultiItemInfoPanel>(); }));
    // Two members at 2000 points each.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(DISMISS_MEMBER_POINT), 4000);
    EXPECT_EQ(json::parse(MemberCalls("decomposeMember").at(0)).at("idsToBeDecomosed"), (json::array{"a", "b"}));
    // The backend's record is checked as well, so a removal made only on the client would not
    // pass.
    const json::object state = Stored();
    EXPECT_EQ(state.at("characterDatas").as_array().size(), 1u);
    EXPECT_NE(StoredMember(state, "keep"), nullptr);
    EXPECT_EQ(Listed(*page), (std::vector<std::string>{"keep"}));
}

TEST_F(CharacterDismissTest, TheOneStepDismissalSendsTheFreeRarity1MembersOnly) {
    Give({Make("one", 2003, 1), Make("two", 2003, 1), Make("sync", 2003, 1), Make("out", 2003, 1),
          Make("five", 2001, 5)},
         0, json::object{{"synchroMembers", json::object{{"0", "sync"}}}});
    // The client's data marks one member as used by synchronisation and one by collecting. Both
    // must be missing from the ids sent, which leaves "one" and "two".
    game::GameData::current->synchroMembers[0] = "sync";
    game::GameData::current->exclusiveCollectData.memberUids = {"out"};
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    // Rarity 1 members are not on the list, so its first entry is "five". The one-step dismissal
    // must ignore this selection.
    page->SetTarget(page->datas()[0]);  // "five", selected and left alone
    Finish(page->Decompose());
    ASSERT_EQ(MemberCalls("decomposeMember").size(), 1u);
    EXPECT_EQ(json::parse(MemberCalls("decomposeMember")[0]).at("idsToBeDecomosed"), (json::array{"one", "two"}));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MessageBox>());
    // Two rarity 1 members bring 100 points each.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(DISMISS_MEMBER_POINT), 200);
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("one"), nullptr);
    EXPECT_NE(game::DataBridge::FindCharacterByUUID("five"), nullptr);
    EXPECT_NE(game::DataBridge::FindCharacterByUUID("sync"), nullptr);
    EXPECT_EQ(Stored().at("characterDatas").as_array().size(), 3u);

    // Only occupied ones left: nothing is sent.
    Finish(page->Decompose());
    RunFor(0.1);
    EXPECT_TRUE(HintShown("无1星队员可遣散"));
    // Still the single call from the first run.
    EXPECT_EQ(MemberCalls("decomposeMember").size(), 1u);
}

TEST_F(CharacterDismissTest, AnEmptyRewardRemovesTheMembersAndAddsNothing) {
    Give({Make("a", 2001, 5), Make("b", 2001, 5)});
    // Replaces the backend's answer with a success that carries no reward, so removing members and
    // adding items can be told apart.
    server.Register("member", "decomposeMember",
                    [](const backend::CallContext&) { return std::string(R"({"code":1,"msg":"","data":[]})"); });
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    page->SetTarget(page->datas()[0]);
    // Dismiss is the step behind the confirmation, so calling it directly needs no message box.
    Finish(page->Dismiss());
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a"), nullptr);
    EXPECT_NE(game::DataBridge::FindCharacterByUUID("b"), nullptr);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(DISMISS_MEMBER_POINT), 0);
}

TEST_F(CharacterDismissTest, ARefusedDismissalChangesNothing) {
    Give({Make("a", 2001, 5), Make("b", 2001, 5)});
    CharacterDismissPage* page = OpenDismissal();
    ASSERT_NE(page, nullptr);
    // This must come after the page is open: the client still lists both members while the
    // backend's record has none, and so the request is refused.
    entry->SetGameData("u1", R"({"characterDatas":[]})");  // the backend knows neither
    page->SetTarget(page->datas()[0]);
    Finish(page->Dismiss());
    RunFor(0.1);
    EXPECT_TRUE(HintShown("遣散失败：队员不存在"));
    // Members leave the client only after the backend agrees, so both are still here.
    EXPECT_EQ(game::GameData::current->characterDatas.size(), 2u);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(DISMISS_MEMBER_POINT), 0);
    EXPECT_TRUE(page->selectedDatas().empty()) << "the page was refreshed";
}

}  // namespace

// The career filter of the member lists, the career page's promotion preview and its strip items,
// and the member detail's attribute rows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/CareerPage.hpp"
#include "game/roster/CharacterAttributeDetailPanel.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::Display;

// Drives the member list, the member detail and the career page inside a ScreenWorldTest and
// compares their widgets with expected values. CareerMember starts from a config row and then
// overwrites uuid, rarity and career, so a test sets just what its rule depends on. The fixture
// registers the panel content first; OpenRoster then installs members as the current game data
// before opening the list, while OpenDetail hands one member straight to the detail panel. Taps
// and hides are followed by simulated time, because panels change over frames. Two tests also call
// static functions that need no open panel.
std::shared_ptr<game::CharacterData> CareerMember(const std::string& uuid, int rarity, int career, int id = 1001) {
    auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
    m->uuid = uuid;
    m->rarity = rarity;
    m->career = static_cast<game::Career>(career);
    return m;
}

using game::Tr;

class CareerPageTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // An empty unlock table keeps unlock rows from deciding what these panels show.
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMemberContent();
        // Clicking a strip item opens SkillInfoPanel, so its content has to be registered along
        // with the member panels.
        game::RegisterSkillInfoPanelContent();
    }
    // The members must be in the game data before the panel opens, since the list is built from
    // there. The result can be null, so callers assert on it before use.
    game::MemberPanel* OpenRoster(const std::vector<std::shared_ptr<game::CharacterData>>& members) {
        game::GameData::current->characterDatas = members;
        game::GameData::LoadCurrent(game::GameData::current);
        game::MemberPanel* panel = Open<game::MemberPanel>();
        RunFor(0.5);
        return panel;
    }
    // Returns null when the panel does not open, and SetData is skipped then. With viewMode true
    // the member is shown for looking only, which hides the promotion button.
    game::CharacterInfoPanel* OpenDetail(const std::shared_ptr<game::CharacterData>& member, bool viewMode = false) {
        auto* info = Open<game::CharacterInfoPanel>();
        if (info) info->SetData(member, nullptr, viewMode);
        return info;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop there as well.
    void Tap(const std::string& pathOrLabel) {
        const auto tapped = Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message;
        RunFor(0.2);
    }
};

TEST_F(CareerPageTest, TheFilterRaisesOnlyOnAChangeAndPassesMembersByTheirBaseCareer) {
    // Careers 101 and 104 share the base career 突击兵 and 301 does not, so choosing 突击兵 should take
    // the roster from 3 members to 2.
    auto assault = CareerMember("assault", 3, 101), sniper = CareerMember("sniper", 3, 104), medic = CareerMember("medic", 3, 301);
    game::MemberPanel* panel = OpenRoster({assault, sniper, medic});
    ASSERT_NE(panel, nullptr);
    game::CareerFilter* filter = panel->m_CareerFilter.Get();
    ASSERT_NE(filter, nullptr);
    int raised = 0;
    std::shared_ptr<game::CareerConfig> last;
    // The lambda writes to raised and last by reference; listener is declared after both, so it is
    // destroyed before them.
    auto listener = filter->onCareerSelected.AddListener([&](std::shared_ptr<game::CareerConfig> c) {
        ++raised;
        last = c;
    });
    // The filter starts with no career chosen, so picking the all-careers entry changes nothing
    // and must not raise the event.
    filter->OnCareerFilterItemSelected(filter->m_AllFilterItem.Get());
    EXPECT_EQ(raised, 0) << "the all-careers entry while nothing is chosen";

    const std::string root = Display::PathOf(filter->GetGameObject());
    // This goes through the display by path, so it also proves that the entry can be reached and
    // tapped, unlike the direct handler calls around it.
    ASSERT_NO_FATAL_FAILURE(Tap(root + "/突击兵"));
    EXPECT_EQ(raised, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->career, game::Career::突击兵);
    EXPECT_TRUE(filter->CharacterDataFilter(sniper)) << "a non-base career passes its base career";
    EXPECT_FALSE(filter->CharacterDataFilter(medic));
    // With a career chosen, a null member is rejected rather than dereferenced.
    EXPECT_FALSE(filter->CharacterDataFilter(nullptr));
    // Filtering shortens the sorted members but not displayDatas, which stays at 60 slots. Count
    // members with the former.
    EXPECT_EQ(panel->GetSortedCharacterDatas().size(), 2u);
    EXPECT_EQ(panel->displayDatas().size(), 60u) << "the slots stay";

    // Relies on 突击兵 being the first career item, the same entry that was just tapped.
    filter->OnCareerFilterItemSelected(filter->careerItems()[0].Get());
    EXPECT_EQ(raised, 1) << "the chosen entry again";

    ASSERT_NO_FATAL_FAILURE(Tap(root + "/AllFilterItem"));
    EXPECT_EQ(raised, 2);
    // Going back to all careers raises the event with a null config, so listeners must accept null
    // as "no career chosen".
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(panel->GetSortedCharacterDatas().size(), 3u);
    for (const auto& m : {assault, sniper, medic}) EXPECT_TRUE(filter->CharacterDataFilter(m));
}

TEST_F(CareerPageTest, AChosenCareerScrollsTheGridBackToTheTop) {
    std::vector<std::shared_ptr<game::CharacterData>> members;
    // All 40 members share career 101, so the filter chosen later removes none of them. The return
    // to the top then comes from the reset and not from a list too short to scroll.
    for (int i = 0; i < 40; ++i) members.push_back(CareerMember("m" + std::to_string(i), 3, 101));
    game::MemberPanel* panel = OpenRoster(members);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->JumpByUuid(panel->GetSortedCharacterDatas().back()->uuid));
    RunFor(0.1);
    // Without this check the last expectation would also pass on a grid that had never scrolled.
    ASSERT_GT(panel->m_GridView->grid()->VisibleRange().first, 0);
    panel->m_CareerFilter->OnCareerFilterItemSelected(panel->m_CareerFilter->careerItems()[0].Get());
    RunFor(0.1);
    EXPECT_EQ(panel->m_GridView->grid()->VisibleRange().first, 0);
}

TEST_F(CareerPageTest, ThePromotionPreviewFollowsTheRarityAndTheRecruitedRarity) {
    // In each case exactly one of max, cannot and preview is true: the page shows one of three
    // states. The ceiling depends on the recruited rarity: recruited at 3, rarity 4 previews 5 and
    // rarity 5 is the end; recruited at 4, rarity 14 previews 15 and 15 is the end; recruited at
    // 5, rarity 20 can still go on. Rarity 1 cannot be promoted at all.
    struct Case {
        int baseRarity, rarity;
        bool max, cannot, preview;
    };
    // Row 1001 is recruited at 4; the others are given their own recruited rarity.
    for (const Case c : {Case{4, 14, false, false, true}, Case{4, 15, true, false, false}, Case{3, 4, false, false, true},
                         Case{3, 5, true, false, false}, Case{4, 1, false, true, false}, Case{5, 20, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "recruited at " << c.baseRarity << ", rarity " << c.rarity);
        auto member = CareerMember("a", c.rarity, 101);
        // The config is copied before its rarity is changed, so the row that other members are
        // built from stays as it was.
        auto config = std::make_shared<game::CharacterConfig>(*member->config());
        config->rarity = c.baseRarity;
        member->SetConfig(config);
        // Set once more after SetConfig, so the case's rarity holds whatever the config change did
        // to the member.
        member->rarity = c.rarity;
        game::CharacterInfoPanel* info = OpenDetail(member);
        ASSERT_NE(info, nullptr);
        game::CareerPage* page = info->GetPage<game::CareerPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_MaxRarityObject->ActiveSelf(), c.max);
        EXPECT_EQ(page->m_CanNotPromoteObject->ActiveSelf(), c.cannot);
        EXPECT_EQ(page->m_AdditionMainContent->ActiveSelf(), c.preview);
        // The button can be pressed only in the preview state; both the maximum and the
        // not-promotable state disable it.
        EXPECT_EQ(page->m_PromotionButton->IsInteractable(), c.preview);
        if (c.preview) {
            EXPECT_EQ(page->m_NextRarityItem->rarity(), c.rarity + 1);
        }
        // The panel is closed and given time to go, so the next case starts from a new opening.
        game::UIManager::Hide<game::CharacterInfoPanel>();
        RunFor(0.5);
    }
}

TEST_F(CareerPageTest, TheDescriptionNamesWhatTheNextPromotionBrings) {
    const std::string base = Tr("基础属性提升");
    // The argument is the rarity before the promotion: 4 announces the personality, which is open
    // from rarity 5 on.
    EXPECT_EQ(game::CareerPage::AdditionDescription(4), base + "\n" + Tr("解锁个性"));
    EXPECT_EQ(game::CareerPage::AdditionDescription(5), base + "\n" + Tr("职业被动等级") + "+1");
    EXPECT_EQ(game::CareerPage::AdditionDescription(8), base + "\n" + Tr("技能等级") + "+1");
    // Rarities with no extra gain return the base line alone, without a trailing line break.
    for (const int r : {2, 3, 10, 14}) EXPECT_EQ(game::CareerPage::AdditionDescription(r), base) << r;
}

TEST_F(CareerPageTest, TheStripShowsThePassiveLevelAndTheLockedPersonalityAndViewModeHidesPromotion) {
    game::CharacterInfoPanel* info = OpenDetail(CareerMember("a", 8, 101));
    ASSERT_NE(info, nullptr);
    game::CareerPage* page = info->GetPage<game::CareerPage>();
    ASSERT_NE(page, nullptr);
    auto* passive = page->GetGameObject()->GetComponentInChildren<game::CareerPassiveItem>();
    auto* personality = page->GetGameObject()->GetComponentInChildren<game::PersonalityItem>();
    ASSERT_NE(passive, nullptr);
    ASSERT_NE(personality, nullptr);
    // The label shows the addition level plus one, so a member without any addition reads "Lv.1",
    // as the rarity 4 member below does.
    EXPECT_EQ(passive->m_LevelLabel->GetText(), "Lv.3") << "rarity 8: addition level 2";
    EXPECT_FALSE(personality->isLocked());
    EXPECT_TRUE(page->m_PromotionButton->GetGameObject()->ActiveSelf());
    game::UIManager::Hide<game::CharacterInfoPanel>();
    RunFor(0.5);

    // Rarity 4 lies just below the personality's threshold, and the third argument opens the
    // detail in view mode, so one opening covers both the lock and the hidden button.
    info = OpenDetail(CareerMember("b", 4, 101), true);
    page = info->GetPage<game::CareerPage>();
    EXPECT_TRUE(page->GetGameObject()->GetComponentInChildren<game::PersonalityItem>()->isLocked());
    EXPECT_EQ(page->GetGameObject()->GetComponentInChildren<game::CareerPassiveItem>()->m_LevelLabel->GetText(), "Lv.1");
    EXPECT_FALSE(page->m_PromotionButton->GetGameObject()->ActiveSelf());
}

TEST_F(CareerPageTest, APersonalityBelowRarityFiveOpensTheBoxWithTheLockAndTheSkillAfterItWithout) {
    struct Case {
        int rarity;
        bool locked;
    };
    // 4 and 5 are the two sides of the threshold. The same box is opened twice per case, first
    // from the personality and then from a skill.
    for (const Case c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.rarity);
        game::CharacterInfoPanel* info = OpenDetail(CareerMember("a", c.rarity, 101));
        ASSERT_NE(info, nullptr);
        auto* personality = info->GetGameObject()->GetComponentInChildren<game::PersonalityItem>();
        ASSERT_NE(personality, nullptr);
        EXPECT_EQ(personality->isLocked(), c.locked);
        EXPECT_EQ(personality->m_LockedObject->ActiveSelf(), c.locked);
        personality->OnClick();
        // The box does not have to be up when OnClick returns, so the test waits for it before
        // looking it up.
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SkillInfoPanel>(); }));
        auto* box = game::UIManager::FindPanel<game::SkillInfoPanel>();
        EXPECT_EQ(box->isLocked(), c.locked);
        // The expected name comes from the item's own config, so the check holds whichever
        // personality the row has.
        EXPECT_EQ(box->m_NameLabel->GetText(), personality->personalityConfig()->GetName());
        game::UIManager::Hide<game::SkillInfoPanel>();
        RunFor(0.5);
        info->GetGameObject()->GetComponentInChildren<game::SkillItem>()->OnClick();
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SkillInfoPanel>(); }));
        // Rarity 4 is the telling case: the box was last shown locked, and a lock left over from
        // the personality would appear here.
        EXPECT_FALSE(box->isLocked());
        game::UIManager::Hide<game::SkillInfoPanel>();
        game::UIManager::Hide<game::CharacterInfoPanel>();
        RunFor(0.5);
    }
}

TEST_F(CareerPageTest, ThePassiveItemOpensTheBoxOfItsCareerBehaviour) {
    game::CharacterInfoPanel* info = OpenDetail(CareerMember("a", 10, 101));
    ASSERT_NE(info, nullptr);
    auto* passive = info->GetGameObject()->GetComponentInChildren<game::CareerPassiveItem>();
    ASSERT_NE(passive, nullptr);
    // Rarity 10 is one passive level above the "Lv.3" of rarity 8, and the box opened below has to
    // show the same level as the strip item.
    EXPECT_EQ(passive->m_LevelLabel->GetText(), "Lv.4");
    passive->OnClick();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SkillInfoPanel>(); }));
    auto* box = game::UIManager::FindPanel<game::SkillInfoPanel>();
    EXPECT_EQ(box->m_LvLabel->GetText(), "Lv.4");
    EXPECT_EQ(box->m_NameLabel->GetText(), Tr("突击兵"));
    // The box is shared with skills that have an energy cost; for a career passive that label is
    // hidden.
    EXPECT_FALSE(box->m_EnergyCostLabel->GetGameObject()->ActiveSelf());
}

TEST_F(CareerPageTest, TheAttributeRowsAreTheComputedAttributes) {
    auto member = CareerMember("a", 5, 101);
    // The level has to be set before the detail opens, as the rows are compared with attributes
    // computed from this state.
    member->level = 30;
    game::CharacterInfoPanel* info = OpenDetail(member);
    ASSERT_NE(info, nullptr);
    info->OnDetailAttrBtnClick();
    auto* detail = info->FindSubPanel<game::CharacterAttributeDetailPanel>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isShow());
    // Expected values come from the member itself, so the test guards which attribute lands in
    // which row and how it is written, not the attribute formulas.
    const game::UnitAttribute a = member->attribute();
    const auto text = [detail](int row) { return detail->item(row)->rightLabel->GetText(); };
    EXPECT_EQ(detail->item(0)->leftLabel->GetText(), Tr("生命值"));
    EXPECT_EQ(detail->item(2)->leftLabel->GetText(), Tr("物理伤害加成") + "(%)");
    // Rows are addressed by fixed index, so inserting or moving a row means renumbering these
    // checks.
    EXPECT_EQ(text(0), std::to_string(a.hp));
    EXPECT_EQ(text(1), std::to_string(a.physicalDamage));
    EXPECT_EQ(text(3), std::to_string(a.physicalDef));
    EXPECT_EQ(text(6), std::to_string(a.energyDamage));
    EXPECT_EQ(text(8), std::to_string(a.energyDef));
    EXPECT_EQ(text(11), std::to_string(a.speed));
    EXPECT_EQ(text(12), engine::text::ToString(a.cri));
    EXPECT_EQ(text(18), engine::text::ToString(a.parry));

    // Rows is static and takes the attribute directly, so exact values can be tried without a
    // panel. Row 14 keeps the fraction of 0.5, row 15 writes 95 without decimals, and the
    // untouched hp in row 0 gives "0".
    game::UnitAttribute half;
    half.dodge = 0.5f;
    half.hit = 95;
    const auto rows = game::CharacterAttributeDetailPanel::Rows(half);
    EXPECT_EQ(rows[14].second, "0.5");
    EXPECT_EQ(rows[15].second, "95");
    EXPECT_EQ(rows[0].second, "0");
}

}  // namespace

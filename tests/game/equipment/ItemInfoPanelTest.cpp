// The item pop-up's controls per mode, its count slider, the event rule of sellable materials, the
// select and display-only forms, and the several-items pop-up.
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/text/Time.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using equipmenttest::EquipmentWorld;
using game::ItemOperateMode;

namespace {

// The tests here feed records to one pop-up through its SetData forms (a callback, a mode, or
// plain icon and texts) and read the resulting controls back from its fields. Panel() opens the
// pop-up on first use and hands out the same one afterwards, so a second SetData also checks that
// what the earlier one switched on is switched off again. Warehouse stacks come from AddStack,
// while Prop builds a loose record. A test that has closed the pop-up must open a new one itself.
class ItemInfoPanelTest : public EquipmentWorld {
protected:
    // The pointer is cached for the length of one test and is not cleared when the pop-up closes.
    // After a close, call Open directly instead, as the select test does for its second half.
    game::ItemInfoPanel* Panel() {
        if (!m_Panel) m_Panel = Open<game::ItemInfoPanel>();
        return m_Panel;
    }
    // ActiveInHierarchy also looks at the parents, so a button inside a switched-off area counts
    // as hidden. A null control counts as hidden too, so an EXPECT_FALSE on Shown does not prove
    // that the control exists.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    // The id is derived from the kind, so kind 1 gives 500101. The record is not added to the
    // warehouse; tests that need owned stock use AddStack.
    static std::shared_ptr<game::PropData> Prop(int propType, int count) {
        auto prop = std::make_shared<game::PropData>();
        prop->id = 500100 + propType;
        prop->propType = static_cast<game::PropType>(propType);
        prop->count = count;
        return prop;
    }

private:
    game::ItemInfoPanel* m_Panel = nullptr;
};

TEST_F(ItemInfoPanelTest, TheSliderFollowsTheCountPerUseAndTheCapacity) {
    struct Case {
        const char* name;
        std::shared_ptr<game::ItemDataBase> item;
        int min, max, value;
        bool interactable;
        engine::Color label;
        std::string consumed;
    };
    // The room left in the package caps the slider here, not the stack: 50 places less 40 held
    // leave 10, although 30 accelerators are in the record.
    auto accelerator = std::make_shared<game::MaterialData>();
    accelerator->id = game::ItemInfoPanel::ACCELERATOR_ID;
    accelerator->count = 30;
    game::GameData::current->exclusiveCollectData.packageCapacity = 50;
    game::GameData::current->exclusiveCollectData.acceleratorCount = 40;
    const engine::Color red = game::ItemInfoPanel::SLIDER_RED, cyan = game::ItemInfoPanel::SLIDER_CYAN;
    // The slider counts uses, not props. Intelligence takes 60 per use, so 59 give no use at all
    // (0/0, red, locked) and 120 give 1 to 2, starting at 1 with 60 consumed. A single prop has
    // its value fixed at 1, so the slider and both step buttons are locked although the label
    // stays cyan.
    const std::vector<Case> cases{
        {"59 intelligence", Prop(0, 59), 0, 0, 0, false, red, "0"},
        {"120 intelligence", Prop(1, 120), 1, 2, 1, true, cyan, "60"},
        {"a single prop", Prop(2, 1), 0, 1, 1, false, cyan, "1"},
        {"accelerators past the capacity", accelerator, 1, 10, 1, true, cyan, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ItemInfoPanel* panel = Panel();
        panel->SetData(c.item, [](int) {});
        EXPECT_FLOAT_EQ(panel->m_Slider->MinValue(), static_cast<float>(c.min));
        EXPECT_FLOAT_EQ(panel->m_Slider->MaxValue(), static_cast<float>(c.max));
        EXPECT_EQ(panel->useCount(), c.value);
        EXPECT_EQ(panel->m_Slider->Interactable(), c.interactable);
        EXPECT_EQ(panel->m_AddBtn->Interactable(), c.interactable);
        EXPECT_EQ(panel->m_MinuesBtn->Interactable(), c.interactable);
        EXPECT_EQ(panel->m_SliderLabel->GetColor(), c.label);
        EXPECT_EQ(panel->m_SliderLabel->GetText(), std::to_string(c.value) + "/" + std::to_string(c.max));
        EXPECT_EQ(panel->m_PropCount->GetText(), Tr("消耗道具数") + "：" + c.consumed);
    }
    game::ItemInfoPanel* panel = Panel();
    // Setting the same kind of record again puts the count back to 1, so the first click below
    // leads to 2 and consumes 2 × 60 = 120. The next click must stay at 2, the most that 120 props
    // allow.
    panel->SetData(Prop(1, 120), [](int) {});
    panel->OnAddBtnClick();
    EXPECT_EQ(panel->useCount(), 2);
    EXPECT_EQ(panel->m_PropCount->GetText(), Tr("消耗道具数") + "：120");
    panel->OnAddBtnClick();
    EXPECT_EQ(panel->useCount(), 2) << "at the maximum";
}

TEST_F(ItemInfoPanelTest, EachModeShowsItsButtons) {
    struct Case {
        const char* name;
        std::shared_ptr<game::ItemDataBase> item;
        ItemOperateMode mode;
        bool use, slider, sellAll, confirm, buy;
    };
    auto material = AddStack<game::MaterialData>(400001, 3);
    auto moonCake = AddStack<game::MaterialData>(409031, 2);  // sellable: no festival entry is live
    // In Warehouse mode the item decides the controls: a kept material can only be confirmed, a
    // sellable one swaps confirm for sell-all, a prop gets use and slider, and a choice box gets
    // use without a slider. The cases run on one pop-up, so a control left on by the case before
    // would fail the next.
    const std::vector<Case> cases{
        {"show only", material, ItemOperateMode::ShowOnly, false, false, false, true, false},
        {"select", material, ItemOperateMode::Select, false, true, false, true, false},
        {"material kept", material, ItemOperateMode::Warehouse, false, false, false, true, false},
        {"material sold", moonCake, ItemOperateMode::Warehouse, false, false, true, false, false},
        {"prop", Prop(2, 5), ItemOperateMode::Warehouse, true, true, false, false, false},
        {"choice box", Prop(7, 5), ItemOperateMode::Warehouse, true, false, false, false, false},
        {"store", material, ItemOperateMode::Store, false, false, false, false, true},
        {"manufacture", material, ItemOperateMode::Manufacture, false, false, false, false, false},
        {"upgrade", material, ItemOperateMode::Upgrade, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ItemInfoPanel* panel = Panel();
        panel->SetData(c.item, c.mode);
        EXPECT_EQ(Shown(panel->m_UseBtn.Get()), c.use);
        EXPECT_EQ(Shown(panel->m_SliderArea), c.slider);
        EXPECT_EQ(Shown(panel->m_SellAllButton.Get()), c.sellAll);
        EXPECT_EQ(Shown(panel->m_ConfirmButton.Get()), c.confirm);
        EXPECT_EQ(Shown(panel->m_BuyButton.Get()), c.buy);
        // The expected number is asked of the record itself, so the check holds for the loose
        // props as well as for the warehouse stacks.
        EXPECT_EQ(panel->m_ItemCountLabel->GetText(), Tr("拥有数") + ":" + std::to_string(c.item->GetOwnedCount()));
        EXPECT_EQ(panel->m_TypeLabel->GetText(), Tr(game::EnumName(c.item->type())));
    }
}

TEST_F(ItemInfoPanelTest, AMoonCakeSellsOnlyAfterTheFestivalHasEnded) {
    using engine::text::DateTime;
    // The last argument is the offset in minutes: 8 × 60 = 480 matches the +08:00 in the scripted
    // replies, so the comparison with the loaded end time can hold.
    const DateTime end = DateTime::FromDate(2026, 12, 27, 23, 59, 59, 0, 480);
    // The six commands get the same span, so the event entries cannot disagree about when the
    // festival ends.
    for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04", "soa", "MAF"})
        Answer("activity", command, [](const backend::CallContext&) {
            return Ok(R"({"startTime":"2026-12-20T00:00:00+08:00","endTime":"2026-12-27T23:59:59+08:00"})");
        });
    engine::GameObject* host = engine::GameObject::CreateUI(
        "MainView", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    game::BuildEventEntries(host);
    // The dates come from a reply and arrive some time after the entries are built. Without this
    // wait the sale rule would be checked before the festival's end is known.
    ASSERT_TRUE(Until([&] { return game::MAFEntry::duration().endTime == end; }));
    auto moonCake = AddStack<game::MaterialData>(409031, 2);
    // An hour before the end is 22:59:59 on the last day, still inside the festival, so the moon
    // cake may only be looked at.
    engine::Clock::SetUtcNow((end - engine::text::TimeSpan(0, 1, 0, 0)).ToTimePoint());
    game::ItemInfoPanel* panel = Panel();
    panel->SetData(moonCake, ItemOperateMode::Warehouse);
    EXPECT_FALSE(Shown(panel->m_SellAllButton.Get()));
    EXPECT_TRUE(Shown(panel->m_ConfirmButton.Get()));
    engine::Clock::SetUtcNow((end + engine::text::TimeSpan(0, 0, 0, 1)).ToTimePoint());
    // Moving the clock does not by itself refill the pop-up, so the item is set again to have the
    // rule judged at one second past the end.
    panel->SetData(moonCake, ItemOperateMode::Warehouse);
    EXPECT_TRUE(Shown(panel->m_SellAllButton.Get()));
    EXPECT_FALSE(Shown(panel->m_ConfirmButton.Get()));
}

// A stored rarity of 0 must appear as 5 for exclusive gear. The label is compared with the
// record's own description, and the extra check for non-empty text keeps two empty strings from
// passing as a match.
TEST_F(ItemInfoPanelTest, AnExclusiveRecordOfRarityZeroShowsRarityFiveAndItsEffect) {
    auto gear = std::make_shared<game::ExclusiveData>();
    gear->id = 600001;
    gear->name = "专属之刃";
    gear->rarity = 0;
    gear->rank = 1;
    gear->additionValues = {5, 6};
    game::ItemInfoPanel* panel = Panel();
    panel->SetData(gear, ItemOperateMode::ShowOnly);
    EXPECT_EQ(panel->m_RarityItem->rarity(), 5);
    EXPECT_TRUE(Shown(panel->m_AttributeArea));
    EXPECT_EQ(panel->m_AttributeLabel->GetText(), gear->GetBuffDescription(gear->level()));
    EXPECT_FALSE(panel->m_AttributeLabel->GetText().empty());
    // The same pop-up now takes a material, which has to hide the effect area left by the gear. A
    // count of 1 is left unwritten.
    panel->SetData(AddStack<game::MaterialData>(400001, 1), ItemOperateMode::ShowOnly);
    EXPECT_FALSE(Shown(panel->m_AttributeArea));
    EXPECT_EQ(panel->m_CountLabel->GetText(), "") << "a count of 1";
}

TEST_F(ItemInfoPanelTest, SelectHandsTheCountToTheCallbackAndShowOnlyOnlyCloses) {
    auto stack = AddStack<game::MaterialData>(400001, 5);
    // The slider cannot yield -1, so the value tells "callback not called" apart from every real
    // choice.
    int picked = -1;
    game::ItemInfoPanel* panel = Panel();
    panel->SetData(stack, [&picked](int count) { picked = count; });
    panel->m_Slider->SetValue(3);
    EXPECT_EQ(panel->m_SliderLabel->GetText(), "3/5");
    panel->OnConfirm();
    EXPECT_EQ(picked, 3);
    RunFor(1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());

    picked = -1;
    // The first pop-up is closed by now, so a new one is opened here instead of taking the cached
    // pointer. The show-only form gets no callback, and picked must stay at -1 after confirming.
    panel = Open<game::ItemInfoPanel>();
    panel->SetData(stack, ItemOperateMode::ShowOnly);
    panel->OnConfirm();
    EXPECT_EQ(picked, -1);
    RunFor(1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
}

TEST_F(ItemInfoPanelTest, TheDisplayOnlyFormTintsWithoutStars) {
    game::ItemInfoPanel* panel = Panel();
    // The pop-up is first filled with a usable prop so that the use button and the slider are on.
    // The display-only form then has to switch them off, which a fresh pop-up could not prove.
    panel->SetData(Prop(2, 5), ItemOperateMode::Warehouse);
    panel->SetData("Icon_金币", "金币", "金币描述", 12, 3);
    EXPECT_EQ(panel->operateMode(), ItemOperateMode::ShowOnly);
    // The star item is given 0 while the panel keeps the real rarity of 3, so the colour can
    // follow the rarity without stars being drawn.
    EXPECT_EQ(panel->m_RarityItem->rarity(), 0);
    EXPECT_EQ(panel->rarity(), 3);
    EXPECT_EQ(panel->m_CountLabel->GetText(), "12");
    EXPECT_EQ(panel->m_LevelLabel->GetText(), "");
    EXPECT_FALSE(Shown(panel->m_UseBtn.Get()));
    EXPECT_FALSE(Shown(panel->m_SliderArea));
    EXPECT_FALSE(Shown(panel->m_ItemCountLabel.Get()));
    EXPECT_TRUE(Shown(panel->m_ConfirmButton.Get()));
}

TEST_F(ItemInfoPanelTest, ElevenResultsScrollAndTenShowAsCells) {
    auto* panel = Open<game::MultiItemInfoPanel>();
    std::vector<std::shared_ptr<game::ItemDataBase>> results;
    // The ids run through 400001 to 400005 and start over, so ids repeat. The list must still show
    // one entry per result and not merge them by id.
    for (int i = 0; i < 11; ++i) results.push_back(AddStack<game::MaterialData>(400001 + i % 5, 1));
    panel->SetData(results);
    Step(2);
    EXPECT_TRUE(Shown(panel->m_ItemGridView.Get()));
    EXPECT_FALSE(Shown(panel->m_PrefabSpawner.Get()));
    EXPECT_EQ(panel->m_ItemGridView->contents().size(), 11u);

    results.pop_back();
    panel->SetData(results);
    // The cells may take some frames to appear. The assertion also keeps the loop below from
    // indexing past the end of items(). The records are compared by pointer, which checks their
    // order as well.
    ASSERT_TRUE(RunUntil([&] { return panel->items().size() == 10; }, 1));
    EXPECT_FALSE(Shown(panel->m_ItemGridView.Get()));
    EXPECT_TRUE(Shown(panel->m_PrefabSpawner.Get()));
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(panel->items()[i]->data(), results[i]);
        EXPECT_EQ(panel->items()[i]->operateMode, ItemOperateMode::Warehouse);
    }
}

}  // namespace

// The suit list: the suits of the chosen career, the information window's titles and parts, and the
// information and smelt windows as suits are chosen and parts tapped.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitInfoWindow.hpp"
#include "game/equipment/EquipmentSuitListDisplay.hpp"
#include "game/equipment/EquipmentSuitSelector.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "tests/game/equipment/EquipmentSuitFixture.hpp"

namespace {

using game::EquipmentSuitListDisplay;

// Suit rows: 0 for every career (no secondary weapon), 1 of career 101 (both weapons), 2 of career 201
// (no secondary weapon).
class EquipmentSuitListTest : public suittest::SuitWorld {
protected:
    // The steps run before the display is returned, so tests read it with its first suit already
    // chosen.
    EquipmentSuitListDisplay* Make() {
        engine::GameObject* go = engine::GameObject::CreateUI("SuitListDisplay", Layer());
        EquipmentSuitListDisplay* display = EquipmentSuitListDisplay::Build(go);
        Step(2);
        return display;
    }
    // The horizontal place of a window: 0 is in view, 720 is out to the right and -720 out to the
    // left.
    static float X(const engine::Component* c) { return c->GetGameObject()->GetRectTransform()->AnchoredPosition().x; }
    static std::vector<std::string> ListedSuits(const EquipmentSuitListDisplay* display) {
        std::vector<std::string> names;
        // Hidden items are passed over, because the selector may hold items that the current
        // filter does not use.
        for (const auto* item : display->m_SuitSelector->suitItems())
            if (item->GetGameObject()->ActiveSelf()) names.push_back(item->m_SuitNameLabel->GetText());
        return names;
    }
    // Gives one flag for each part item, hidden ones included, so the result has the same length
    // for every suit.
    static std::vector<bool> PartsShown(const game::EquipmentSuitInfoWindow* info) {
        std::vector<bool> shown;
        for (const auto* part : info->smeltPartItems()) shown.push_back(part->GetGameObject()->ActiveSelf());
        return shown;
    }
    // Returns null when no part has the position. The tests use the result unchecked, so they ask
    // only for positions the shown suit has.
    static game::EquipmentSmeltPartItem* Part(const game::EquipmentSuitInfoWindow* info, game::EquipmentPosition position) {
        for (auto* part : info->smeltPartItems())
            if (part->equipmentPosition == position) return part;
        return nullptr;
    }
};

TEST_F(EquipmentSuitListTest, TheFilterListsItsSuitsAndTheInformationShowsTheChosenOne) {
    EquipmentSuitListDisplay* display = Make();
    const auto& suits = game::ConfigLoader::equipmentSuitConfigs();
    // The titles follow from the required pieces: 2 and 3 for the suit of every career, 2 and 4
    // without a secondary weapon, 3 and 5 with one. The second flag is that secondary weapon.
    const struct {
        int career;
        std::size_t row;
        const char* title1;
        const char* title2;
        std::vector<bool> parts;
    } cases[] = {
        {-1, 0, "2件效果", "3件效果", {true, false, true, true}},
        {201, 2, "2件效果", "4件效果", {true, false, true, true, true}},
        {101, 1, "3件效果", "5件效果", {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.career);
        // The row for -1 must stay first, since it checks what the display shows before any filter
        // is touched.
        if (c.career != -1) ChooseCareer(display->m_CareerFilter.Get(), c.career);
        game::EquipmentSuitInfoWindow* info = display->m_InfoWindow.Get();
        // Exactly one name is expected each time, so the suit for every career is not listed under
        // 101 or 201.
        EXPECT_EQ(ListedSuits(display), (std::vector<std::string>{Tr(game::EnumName(suits[c.row]->suitName))}));
        EXPECT_EQ(info->suitConfig(), suits[c.row]);
        EXPECT_EQ(info->m_Buff1TitleLabel->GetText(), c.title1);
        EXPECT_EQ(info->m_Buff2TitleLabel->GetText(), c.title2);
        EXPECT_EQ(info->m_Buff2DescLabel->GetText(), suits[c.row]->GetCompleteDescription(game::EquipmentSuitBuffLevel::Level2));
        std::vector<bool> parts = c.parts;
        // Row 0 names only four places, so its flags are filled up with false to the five part
        // items of the window.
        parts.resize(5, false);
        EXPECT_EQ(PartsShown(info), parts);
    }
    EXPECT_EQ(Part(display->m_InfoWindow.Get(), game::EquipmentPosition::主手武器)->m_NameLabel->GetText(),
              game::ConfigLoader::FindItemConfig(100001)->GetName());
}

TEST_F(EquipmentSuitListTest, ACareerWithoutSuitsShowsNeitherWindowAndSelectsNothingHidden) {
    EquipmentSuitListDisplay* display = Make();
    ChooseCareer(display->m_CareerFilter.Get(), 301);
    EXPECT_TRUE(ListedSuits(display).empty());
    EXPECT_FALSE(display->m_InfoWindow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(display->m_SmeltWindow->GetGameObject()->ActiveSelf());
    // Going back to all careers must choose a suit again and bring the information window back,
    // not just refill the list.
    ChooseCareer(display->m_CareerFilter.Get(), -1);
    EXPECT_TRUE(display->m_InfoWindow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(display->m_InfoWindow->suitConfig(), game::ConfigLoader::equipmentSuitConfigs()[0]);
}

TEST_F(EquipmentSuitListTest, APartSlidesTheSmeltWindowInAndBackSlidesItOut) {
    EquipmentSuitListDisplay* display = Make();
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    game::EquipmentSuitInfoWindow* info = display->m_InfoWindow.Get();
    game::EquipmentSuitSmeltWindow* smelt = display->m_SmeltWindow.Get();
    EXPECT_FLOAT_EQ(X(info), 0);
    EXPECT_FLOAT_EQ(X(smelt), 720);
    Part(info, game::EquipmentPosition::头盔)->OnClick();
    // Lets the slide finish. Both windows move left by 720 together, the information from 0 to
    // -720 and the smelt window from 720 to 0.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(X(info), -720);
    EXPECT_FLOAT_EQ(X(smelt), 0);
    // The helmet of the career 201 suit is item 200403, and smelting it costs 100 of the material.
    EXPECT_EQ(smelt->equipmentConfig()->id, 200403);
    EXPECT_EQ(smelt->materialCount(), 100);
    smelt->m_BackButton->onClick.Invoke();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(X(info), 0);
    EXPECT_FLOAT_EQ(X(smelt), 720);
}

TEST_F(EquipmentSuitListTest, ChoosingASuitBringsTheInformationBackAtOnceEvenTheSameOne) {
    EquipmentSuitListDisplay* display = Make();
    game::EquipmentSuitInfoWindow* info = display->m_InfoWindow.Get();
    game::EquipmentSuitSmeltWindow* smelt = display->m_SmeltWindow.Get();
    // Brings the smelt window fully in, so that each half of the test starts from the same
    // positions. A failed assertion inside leaves only this lambda, and the test itself goes on.
    const auto smeltIn = [&] {
        Part(info, game::EquipmentPosition::主手武器)->OnClick();
        RunFor(0.3);
        ASSERT_FLOAT_EQ(X(smelt), 0);
    };
    // The first suit's toggle is still on: filtering again selects it directly.
    smeltIn();
    // The same suit is chosen again, so its title would read the same anyway. The false text shows
    // whether the window was really filled anew.
    info->m_Buff1TitleLabel->SetText("stale");
    // A null career stands for all careers. The positions are read straight afterwards with no
    // time run, so a slide back would fail here.
    display->OnCareerSelected(nullptr);
    EXPECT_FLOAT_EQ(X(info), 0) << "at once";
    EXPECT_FLOAT_EQ(X(smelt), 720);
    EXPECT_EQ(info->m_Buff1TitleLabel->GetText(), "2件效果");
    // Another suit while the smelt window is in.
    smeltIn();
    // Called directly, without going through the filter, so the suit changes while the smelt
    // window is still in view.
    display->OnSuitSelected(game::ConfigLoader::equipmentSuitConfigs()[2]);
    EXPECT_FLOAT_EQ(X(info), 0);
    EXPECT_FLOAT_EQ(X(smelt), 720);
    EXPECT_EQ(info->suitConfig(), game::ConfigLoader::equipmentSuitConfigs()[2]);
    // A slide still running would move the window away from 0 during this time, even though the
    // check right after the choice passed.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(info), 0) << "no tween left running";
}

}  // namespace

/*
 * Checks the feedback that interface controls give: label colour, scale and offset, sounds, tab
 * changes, lock hints, rarity marks and a sliding switch. Widgets are built in code on one canvas,
 * and input arrives either as raw pointer events or as taps through the display. Results are read
 * from the components, from the list of recent sounds and from the display's text picture.
 * Listeners append to vectors, so the tests check the number and order of reports as well as their
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/Audio.hpp"
#include "engine/screen/Display.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SelectableModifier.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/Switch.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "tests/game/ui/PanelFixture.hpp"
#include "tests/support/UiBuilder.hpp"

using namespace paneltest;
using engine::Color;
using engine::Display;
using engine::GameObject;
using game::SelectableModifier;
using game::TabSwitcher;
using SelState = game::SelectableModifier::SelectableState;

namespace {

class SelectableFeedbackTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        canvas = testsupport::MakeCanvas("Widgets", 5);
        // Sounds are compared as complete lists, so anything played before the test would break
        // the comparison.
        engine::Audio::ClearRecentSounds();
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (auto& s : engine::Audio::RecentSounds()) out.push_back(s.name);
        return out;
    }
    // Compares with gtest's float tolerance of a few rounding steps, since products such as 0.4 *
    // 0.8 need not equal the written literal bit for bit.
    static void ExpectColor(Color got, Color want) {
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        EXPECT_FLOAT_EQ(got.a, want.a);
    }
    // A tab bar of toggles with labels, under a toggle group.
    TabSwitcher* MakeTabs(const std::vector<bool>& interactable, int init = 0, bool cycle = true) {
        GameObject* bar = testsupport::MakeRect("Tabs", canvas, {0, 300}, {1200, 100});
        bar->SetActive(false);  // the switcher collects its tabs when it wakes
        auto* group = bar->AddComponent<engine::ToggleGroup>();
        for (std::size_t i = 0; i < interactable.size(); ++i) {
            // Tabs start at x -400 and stand 200 apart, so Tab2 sits at 0. Their names and labels
            // carry the index, which the picture checks search for.
            auto* tab = testsupport::MakeToggle("Tab" + std::to_string(i), bar, {static_cast<float>(i) * 200 - 400, 0});
            testsupport::AddLabel(tab->GetGameObject(), "Tab " + std::to_string(i));
            tab->SetGroup(group);
            tab->SetInteractable(interactable[i]);
        }
        // As the content comes: the first tab already on.
        int first = std::clamp(init, 0, static_cast<int>(interactable.size()) - 1);
        // The toggle switched on must be the one the switcher will settle on, so the index is
        // clamped the same way: 9 with three tabs gives 2. The list needs at least one entry, as
        // clamp is undefined when its upper bound is below its lower one.
        bar->GetChild(first)->GetComponent<engine::Toggle>()->SetIsOn(true);
        auto* tabs = bar->AddComponent<TabSwitcher>();
        // The raw index is passed on, not the clamped one, so that the switcher's own clamping is
        // put to the test.
        tabs->initTabIndex = init;
        tabs->cycle = cycle;
        // The listener is attached while the bar is still inactive; attached later, it would miss
        // the report of the first tab, which the tests expect.
        keep.push_back(tabs->onTabChanged().AddListener([this](int i) { reported.push_back(i); }));
        bar->SetActive(true);
        Step();
        return tabs;
    }
    // A finger on the element's centre: it also reaches controls the display calls disabled.
    static void Press(const std::string& path) {
        engine::GameObject* go = Display::Resolve(path);
        // ASSERT leaves only this helper, and a test that calls it carries on after the failure.
        // It also requires the helper to return void.
        ASSERT_NE(go, nullptr) << path;
        Display::TapAt(engine::ScreenRectOf(go->GetRectTransform()).Center());
    }
    static bool IsOn(TabSwitcher* tabs, int i) { return tabs->toggles()[static_cast<std::size_t>(i)]->IsOn(); }

    GameObject* canvas = nullptr;
    std::vector<int> reported;
    // Declared after the vector its listeners write to, so it is destroyed before that vector.
    std::vector<engine::Subscription> keep;
};

TEST_F(SelectableFeedbackTest, APressScalesAndMovesTheLabelAndPlaysTheClick) {
    engine::Button* button = testsupport::MakeButton("Buy", canvas, "购买", {0, 0});
    auto* modifier = button->GetGameObject()->AddComponent<SelectableModifier>();
    auto* label = button->GetGameObject()->GetComponentInChildren<engine::Text>();
    Step();
    Color rest = label->GetColor();

    engine::Vector2 centre = engine::ScreenRectOf(button->GetRectTransform()).Center();
    // Press and release are sent separately, so the pressed look can be checked between them; a
    // tap would already be over.
    engine::EventSystem::PointerDown(centre);
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(label->GetRectTransform()->AnchoredPosition().y, -1);
    ExpectColor(label->GetColor(), {0.8f, 0.8f, 0.8f, 1});
    engine::EventSystem::PointerUp(centre);
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(label->GetRectTransform()->AnchoredPosition().y, 0);
    // Exactly one sound for the whole press and release.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click01"});
    // No target was assigned, so the modifier has found the label by itself.
    EXPECT_EQ(modifier->baseColorModifier.targetGraphic(), label);

    // The pointer left with the finger: back at rest.
    ExpectColor(label->GetColor(), rest);
}

TEST_F(SelectableFeedbackTest, APressOnADisabledButtonPlaysTheErrorAndChangesNoColour) {
    engine::Button* button = testsupport::MakeButton("Locked", canvas, "锁定", {0, 0});
    button->GetGameObject()->AddComponent<SelectableModifier>();
    // The modifier is already attached when the flag drops, and the frame below lets it apply the
    // disabled look before the colour is read.
    button->SetInteractable(false);
    auto* label = button->GetGameObject()->GetComponentInChildren<engine::Text>();
    Step();
    Color disabled = label->GetColor();
    ExpectColor(disabled, {0.5f, 0.5f, 0.5f, 1});
    // The touch goes to the screen position, so it reaches the modifier although the button is
    // disabled. The sound changes to the error, while colour and scale stay as they were.
    Press("Widgets/Locked");
    ExpectColor(label->GetColor(), disabled);
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalScale().x, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Error01"});
}

TEST_F(SelectableFeedbackTest, AToggleThatIsOnKeepsItsRestPlaceAndSwitchesColoursAndSounds) {
    engine::Toggle* toggle = testsupport::MakeToggle("Music", canvas, {0, 0});
    auto* label = testsupport::AddLabel(toggle->GetGameObject(), "音乐");
    auto* modifier = toggle->GetGameObject()->AddComponent<SelectableModifier>();
    modifier->switchOn = "On01";
    modifier->switchOff = "Off01";
    Step();
    ExpectColor(label->GetColor(), {0.5f, 0.5f, 0.5f, 1});  // off: deselected at half brightness
    toggle->SetIsOn(true);
    ExpectColor(label->GetColor(), Color::White());
    engine::Vector2 centre = engine::ScreenRectOf(toggle->GetRectTransform()).Center();
    engine::EventSystem::PointerDown(centre);
    // While the toggle is on, a press neither shrinks nor moves the label, unlike the button's
    // press to 0.9 and -1.
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(label->GetRectTransform()->AnchoredPosition().y, 0);
    engine::EventSystem::PointerUp(centre);  // the click switches it off
    EXPECT_FALSE(toggle->IsOn());
    // The order matters: On01 comes from setting the value in code, then the release switches the
    // toggle off and plays Off01 before the click sound.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"On01", "Off01", "Click01"}));
}

TEST_F(SelectableFeedbackTest, ColourModesWorkOnTheTargetsOwnColour) {
    struct Case {
        SelectableModifier::ColorModifyMode mode;
        SelState state;
        Color want;
    };
    const Color source{0.5f, 0.4f, 1, 1};
    // Multiply scales the source by the state's colour: 0.5 * 0.8 = 0.4 when pressed. Addtive adds
    // it without a limit, so 0.5 + 0.8 = 1.3 and alpha reaches 2. Override puts the state's colour
    // in place of the source, except in the normal state, which gives the source back.
    const Case cases[] = {
        {SelectableModifier::ColorModifyMode::Multiply, SelState::Pressed, {0.4f, 0.32f, 0.8f, 1}},
        {SelectableModifier::ColorModifyMode::Multiply, SelState::Deselected, {0.25f, 0.2f, 0.5f, 1}},
        {SelectableModifier::ColorModifyMode::Addtive, SelState::Pressed, {1.3f, 1.2f, 1.8f, 2}},
        {SelectableModifier::ColorModifyMode::Override, SelState::Disabled, {0.5f, 0.5f, 0.5f, 1}},
        {SelectableModifier::ColorModifyMode::Override, SelState::Normal, source},
    };
    // Label and modifier are new for each case, so no colour or state carries over from the one
    // before.
    for (const Case& c : cases) {
        GameObject* go = GameObject::CreateUI("Label", canvas);
        auto* text = go->AddComponent<engine::Text>();
        text->SetColor(source);
        SelectableModifier::ColorModifier modifier;
        modifier.modifyMode = c.mode;
        modifier.SetTargetGraphic(text);
        modifier.ChangeState(c.state);
        ExpectColor(text->GetColor(), c.want);
    }
    // An outline effect takes the place of a graphic.
    auto* outline = GameObject::CreateUI("Outlined", canvas)->AddComponent<engine::Outline>();
    // The pressed factor works on the effect's own colour: white becomes 0.8 in red, green and
    // blue, and alpha stays 1.
    outline->SetEffectColor({1, 1, 1, 1});
    SelectableModifier::ColorModifier modifier;
    modifier.SetTargetEffect(outline);
    modifier.ChangeState(SelState::Pressed);
    ExpectColor(outline->EffectColor(), {0.8f, 0.8f, 0.8f, 1});
}

TEST_F(SelectableFeedbackTest, ChangingTheInteractableFlagRestoresAndReports) {
    engine::Button* button = testsupport::MakeButton("Flag", canvas, "flag", {0, 0});
    auto* modifier = button->GetGameObject()->AddComponent<SelectableModifier>();
    std::vector<bool> changes;
    // The returned subscription is kept in a local for the length of the test. It is declared
    // after the vector its listener fills and so goes first.
    auto watching = modifier->onInteractableChanged().AddListener([&](bool on) { changes.push_back(on); });
    Step();
    button->SetInteractable(false);
    // Frames run between the two flips so that the modifier can notice each one. The final list
    // has no entry for the initial state, only the changes.
    Step(2);
    button->SetInteractable(true);
    Step(2);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(SelectableFeedbackTest, TabsSkipLockedOnesAndCycleOnlyWhenAllowed) {
    TabSwitcher* tabs = MakeTabs({true, false, true});
    EXPECT_EQ(reported, std::vector<int>{0});
    // From 0 the search passes the locked tab 1 and lands on 2. The next step starts at the last
    // tab and wraps to 0, and stepping back from 0 wraps to 2.
    tabs->NextTab();
    EXPECT_EQ(tabs->currentTabIndex(), 2);
    EXPECT_TRUE(IsOn(tabs, 2));
    EXPECT_FALSE(IsOn(tabs, 0));
    tabs->NextTab();
    EXPECT_EQ(tabs->currentTabIndex(), 0);
    tabs->PreviousTab();
    EXPECT_EQ(tabs->currentTabIndex(), 2);
    EXPECT_EQ(reported, (std::vector<int>{0, 2, 0, 2}));
    // Without cycling, a step past either end leaves the current tab as it is.
    tabs->cycle = false;
    tabs->NextTab();
    EXPECT_EQ(tabs->currentTabIndex(), 2);
    tabs->SwitchTo(0);
    tabs->PreviousTab();
    EXPECT_EQ(tabs->currentTabIndex(), 0);
    EXPECT_EQ(reported.back(), 0);
}

TEST_F(SelectableFeedbackTest, TheSearchDoesNotWrapAndTheFirstTabIsClamped) {
    TabSwitcher* tabs = MakeTabs({true, true, false, false}, 1);
    EXPECT_EQ(reported, std::vector<int>{1});
    // Tabs 2 and 3 are locked, so the search runs out at the end of the bar. Although cycling is
    // on, it does not continue at tab 0, and tab 1 stays selected; wrapping happened above when
    // the step began at the last tab.
    tabs->NextTab();
    EXPECT_EQ(tabs->currentTabIndex(), 1);
    EXPECT_TRUE(IsOn(tabs, 1));

    // The old bar and its listener live on and share this vector. After clearing it, a single
    // entry 2 shows that only the new bar reported.
    reported.clear();
    // Renamed so that the second bar is the only one called Tabs on this canvas.
    canvas->Find("Tabs")->SetName("OldTabs");
    TabSwitcher* clamped = MakeTabs({true, true, true}, 9);
    EXPECT_EQ(clamped->currentTabIndex(), 2);
    EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(SelectableFeedbackTest, OnTheScreenTheTabBarShowsWhichTabIsOnAndATapSwitches) {
    TabSwitcher* tabs = MakeTabs({true, false, true});
    std::string picture = Display::Picture();
    EXPECT_NE(picture.find("toggle Widgets/Tabs/Tab0 \"Tab 0\" on"), std::string::npos) << picture;
    EXPECT_NE(picture.find("toggle Widgets/Tabs/Tab1 \"Tab 1\" off [disabled]"), std::string::npos);
    EXPECT_NE(picture.find("toggle Widgets/Tabs/Tab2 \"Tab 2\" off"), std::string::npos);
    // This tap looks the tab up by its label, and the result tells whether it went through.
    ASSERT_TRUE(Display::Tap("Tab 2").ok);
    EXPECT_EQ(tabs->currentTabIndex(), 2);
    EXPECT_NE(Display::Picture().find("toggle Widgets/Tabs/Tab2 \"Tab 2\" on"), std::string::npos);
    // Turning switching off disables tabs that were open before, here Tab0, which the picture had
    // shown without the mark.
    tabs->SetSwitchable(false);
    EXPECT_NE(Display::Picture().find("toggle Widgets/Tabs/Tab0 \"Tab 0\" off [disabled]"), std::string::npos);
}

TEST_F(SelectableFeedbackTest, ALockedItemIsGreyAndAnswersAClickWithItsHint) {
    // The item's grey look is recognised by this material name, so it is set before the item is
    // locked.
    game::EffectFactory::UIGrayscale = "UI-Grayscale";
    engine::Button* button = testsupport::MakeButton("Slot", canvas, "槽位", {0, -200});
    GameObject* lock = testsupport::MakeRect("Lock", button->GetGameObject(), {0, 0}, {40, 40});
    auto* item = button->GetGameObject()->AddComponent<game::LockableUIItem>();
    // Assigned before the lock state is set, since that call also shows or hides this object.
    item->m_LockObject = lock;
    item->SetIsLocked(true);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->TargetGraphic()->MaterialName(), "UI-Grayscale");
    EXPECT_TRUE(lock->ActiveSelf());
    Press("Widgets/Slot");
    // The hint panel opens over some frames, so the test waits for its text for up to a second.
    // The default hint passes through translation, hence the translated string in the search.
    ASSERT_TRUE(RunUntil(
        [] {
            return Display::Picture().find("\"" + game::StringExtensions::Translate("未解锁") + "\"") !=
                   std::string::npos;
        },
        1));

    // Text given to the item replaces the default hint and appears exactly as written.
    item->SetLockedInfo("通关第3章解锁");
    Press("Widgets/Slot");
    ASSERT_TRUE(RunUntil([] { return Display::Picture().find("\"通关第3章解锁\"") != std::string::npos; }, 1));

    // Unlocking has to undo all three effects: the disabled button, the grey material and the
    // visible lock.
    item->SetIsLocked(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(button->TargetGraphic()->MaterialName(), "");
    EXPECT_FALSE(lock->ActiveSelf());
}

TEST_F(SelectableFeedbackTest, RarityMarksAndColours) {
    GameObject* root = testsupport::MakeRect("Rarity", canvas, {0, 0}, {300, 60});
    auto* rarity = root->AddComponent<game::RarityItem>();
    GameObject* roots[3];
    const char* names[] = {"Stars", "BigStars", "Diamonds"};
    // The order of the names fixes the index used below: 0 for stars, 1 for big stars, 2 for
    // diamonds, with five marks under each root.
    for (int r = 0; r < 3; ++r) {
        roots[r] = GameObject::CreateUI(names[r], root);
        for (int i = 0; i < 5; ++i) GameObject::CreateUI("Mark", roots[r])->AddComponent<engine::Image>();
    }
    rarity->m_StarRoot = roots[0];
    rarity->m_BigStarRoot = roots[1];
    rarity->m_DiamondRoot = roots[2];
    auto* tint = root->AddComponent<engine::Image>();
    rarity->m_RarityGraphics = {tint};

    auto shown = [&](int r) {
        int n = 0;
        // Counts marks visible in the hierarchy, so a row counts as empty whether its marks or its
        // root are switched off.
        for (int i = 0; i < 5; ++i) n += roots[r]->GetChild(i)->ActiveInHierarchy() ? 1 : 0;
        return n;
    };
    struct Case {
        int rarity;
        int stars, bigStars, diamonds;
    };
    // Five ranks fill a row before the next kind of mark takes over: 3 gives three stars, 7 gives
    // 7 - 5 = 2 big stars, 15 gives 15 - 10 = 5 diamonds. Rank 0 shows nothing.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{3, 3, 0, 0}, Case{7, 0, 2, 0}, Case{15, 0, 0, 5}}) {
        rarity->SetRarity(c.rarity);
        EXPECT_EQ(shown(0), c.stars) << c.rarity;
        EXPECT_EQ(shown(1), c.bigStars) << c.rarity;
        EXPECT_EQ(shown(2), c.diamonds) << c.rarity;
    }
    // The loop ended on 15, so the tinted image carries the colour of the highest rank.
    ExpectColor(tint->GetColor(), {188 / 255.0f, 238 / 255.0f, 1, 1});
    // Ranks outside 1 to 15 take the colour of the nearest end: 0 looks like 1, and 99 like 15.
    ExpectColor(game::RarityItem::GetRarityColor(0), game::RarityItem::GetRarityColor(1));
    ExpectColor(game::RarityItem::GetRarityColor(1), {162 / 255.0f, 159 / 255.0f, 167 / 255.0f, 1});
    ExpectColor(game::RarityItem::GetRarityColor(99), game::RarityItem::GetRarityColor(15));
}

TEST_F(SelectableFeedbackTest, ASwitchSlidesOnATapAndIgnoresItsCurrentState) {
    GameObject* go = testsupport::MakeRect("Vibration", canvas, {0, -400}, {120, 60});
    go->AddComponent<engine::Image>();
    auto* slider = go->AddComponent<engine::Slider>();
    auto* toggle = go->AddComponent<game::Switch>();
    std::vector<bool> changes;
    auto watching = toggle->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // The switch starts off, so setting it to off is no change and must not be reported.
    toggle->SetIsOn(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(slider->Interactable());
    // With game time stopped, the slide can finish only if it runs on real time.
    SetTimeScale(0);
    Press("Widgets/Vibration");  // the slider is only the switch's picture
    // The change is reported within the tap itself, before the slider has moved to its end.
    EXPECT_EQ(changes, std::vector<bool>{true});
    RunFor(0.3);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_NE(Display::Picture().find("slider Widgets/Vibration 1 (0..1) [disabled]"), std::string::npos);
    // Flipping by code takes the same path as the tap: the slider returns to 0 and one more change
    // is reported.
    toggle->ToggleValue();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SelectableFeedbackTest, AReverseToggleEventRaisesTheInverse) {
    engine::Toggle* toggle = testsupport::MakeToggle("Mute", canvas, {0, 0});
    auto* reverse = toggle->GetGameObject()->AddComponent<game::ReverseToggleEvent>();
    std::vector<bool> seen;
    auto watching = reverse->onValueChangedReverse.AddListener([&](bool v) { seen.push_back(v); });
    // The first frame already raises an event: the toggle is off, so the listener gets true.
    // Switching on then adds false, which makes two entries for one change.
    Step();
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace

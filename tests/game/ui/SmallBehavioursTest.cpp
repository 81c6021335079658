/*
 * Drives a set of small UI components through simulated typing, taps and frames, then reads back
 * widget state or the text picture of the screen. Each test builds its widgets under a canvas that
 * SetUp makes anew, so object paths start with "Widgets/". Many effects arrive on a later frame or
 * after a delay, which is why Step, RunFor or RunUntil stands between an action and its check.
 * Some components also write to static state, such as the keyboard ignore list and the
 * fallback-font flag, and the tests check that this state is cleared again.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/AndroidKeyboardFixer.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/InputValidatorBase.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SmallBehaviours.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/ui/PanelFixture.hpp"
#include "tests/support/UiBuilder.hpp"

using namespace paneltest;
using engine::Display;
using engine::GameObject;
using engine::InputField;
using engine::Vector2;

namespace {

// Upper-cases ASCII letters and refuses digits.
class ShoutValidator : public game::InputValidatorBase {
public:
    // Returning 0 drops the character. Only ASCII is touched, so 名 passes unchanged, while 'b'
    // becomes 'b' - 'a' + 'A' = 'B'.
    char32_t OnValidateInput(const std::string&, int, char32_t c) override {
        if (c >= '0' && c <= '9') return 0;
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        return c;
    }
};

class SmallBehavioursTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        canvas = testsupport::MakeCanvas("Widgets", 5);
    }
    // The Image gives the field an area to touch, and the label on top is taken out of raycasts so
    // that taps reach the field. Field may be a subclass of InputField, as the rich text test
    // needs.
    template <class Field = InputField>
    Field* MakeField(const std::string& name, GameObject* parent, Vector2 centre) {
        GameObject* go = testsupport::MakeRect(name, parent, centre, {400, 60});
        go->AddComponent<engine::Image>();
        auto* field = go->AddComponent<Field>();
        GameObject* text = GameObject::CreateUI("Text", go);
        auto* label = text->AddComponent<engine::Text>();
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        return field;
    }
    GameObject* canvas = nullptr;
};

TEST_F(SmallBehavioursTest, AValidatorChecksEveryTypedCharacterAfterTheFieldsOwnCheck) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // "a1b2" loses both digits and becomes "AB". In "名字x" the field's own check drops the 'x' and
    // the Chinese characters stay.
    const Case cases[] = {{"abc", "ABC"}, {"a1b2", "AB"}, {"名字x", "名字"}, {"", ""}, {"Q9", "Q"}};
    int n = 0;
    for (const Case& c : cases) {
        // Fields are 60 high and placed 80 apart, so they do not overlap, and the number in the
        // name keeps each path unique.
        InputField* field = MakeField("Name" + std::to_string(n), canvas, {0, 300.0f - 80 * n});
        // Set before the validator: an 'x' is refused first.
        field->AddValidator([](const std::string&, int, char32_t ch) { return ch == U'x' ? char32_t{0} : ch; });
        // Order matters here: if this validator ran first, 'x' would become 'X' and slip past the
        // lambda, which only refuses the lower-case letter.
        field->GetGameObject()->AddComponent<ShoutValidator>();
        Step();
        ASSERT_TRUE(Display::Type("Widgets/Name" + std::to_string(n), c.typed).ok);
        EXPECT_EQ(field->GetText(), c.shown) << c.typed;
        ++n;
    }
}

TEST_F(SmallBehavioursTest, ARichFieldIsValidatedAndARemovedValidatorStopsChecking) {
    auto* field = MakeField<engine::RichTextInputField>("Rich", canvas, {0, 0});
    auto* validator = field->GetGameObject()->AddComponent<ShoutValidator>();
    Step();
    // The validator finds its field through the base type, so a RichTextInputField is accepted as
    // well.
    EXPECT_EQ(validator->InputField(), field);
    ASSERT_TRUE(Display::Type("Widgets/Rich", "a1", false).ok);
    EXPECT_EQ(field->GetText(), "A");
    // Destruction is complete only after the next Step, so typing waits for it.
    engine::Object::Destroy(validator);
    Step();
    ASSERT_TRUE(Display::Type("Widgets/Rich", "b2", false).ok);
    // The text typed earlier stays and the new characters are appended to it. With the validator
    // gone, 'b' keeps its case and '2' is accepted.
    EXPECT_EQ(field->GetText(), "Ab2");
}

TEST_F(SmallBehavioursTest, ConfirmingANonEmptyFieldFocusesTheNextAfterAQuarterSecond) {
    GameObject* form = testsupport::MakeRect("Form", canvas, {0, 0}, {600, 600});
    InputField* fields[3];
    // The creation order matches the top-to-bottom order (y = 200, 50, -100), and the focus is
    // expected to move along it.
    for (int i = 0; i < 3; ++i) fields[i] = MakeField("Field" + std::to_string(i), form, {0, 200.0f - 150 * i});
    form->AddComponent<game::InputFieldSwitcher>();
    Step();

    ASSERT_TRUE(Display::Type("Widgets/Form/Field0", "user").ok);
    // The two waits bracket the delay of 0.25 s: at 0.2 s the focus has not moved yet, at 0.3 s it
    // has.
    RunFor(0.2);
    EXPECT_FALSE(fields[1]->IsFocused());
    RunFor(0.1);
    EXPECT_TRUE(fields[1]->IsFocused());
    EXPECT_TRUE(Display::Picture().find("Widgets/Form/Field1 \"\" editing") != std::string::npos);

    // Empty text, a cancel and a tap elsewhere do not move the focus.
    ASSERT_TRUE(Display::Type("Widgets/Form/Field1", "").ok);
    // Passing false leaves the typed text unconfirmed, so Back or a tap elsewhere is what ends the
    // edit.
    ASSERT_TRUE(Display::Type("Widgets/Form/Field1", "x", false).ok);
    Display::Back();
    ASSERT_TRUE(Display::Type("Widgets/Form/Field1", "y", false).ok);
    Display::TapAt({5, 5});
    // Twice the switching delay, so a focus change wrongly scheduled by one of the three edits
    // would have happened by now.
    RunFor(0.5);
    EXPECT_FALSE(fields[2]->IsFocused());
    // The last field has no successor.
    ASSERT_TRUE(Display::Type("Widgets/Form/Field2", "last").ok);
    RunFor(0.5);
    // Both earlier fields are checked, since wrapping round to the first one would be the likely
    // mistake.
    EXPECT_FALSE(fields[0]->IsFocused());
    EXPECT_FALSE(fields[1]->IsFocused());
}

TEST_F(SmallBehavioursTest, ASingleFieldIsLeftAlone) {
    GameObject* form = testsupport::MakeRect("Single", canvas, {0, 0}, {600, 200});
    InputField* field = MakeField("Only", form, {0, 0});
    int ends = 0;
    // Registered before the switcher is added, so a switcher that cleared or replaced the
    // listeners of a lone field would leave ends at 0.
    auto counting = field->onEndEdit.AddListener([&](const std::string&) { ++ends; });
    auto* switcher = form->AddComponent<game::InputFieldSwitcher>();
    EXPECT_EQ(switcher->Inputs().size(), 1u);
    ASSERT_TRUE(Display::Type("Widgets/Single/Only", "a").ok);
    EXPECT_EQ(ends, 1);  // its own listener was kept
}

TEST_F(SmallBehavioursTest, TheImageFollowsTheLanguage) {
    // The tables can be empty because the image depends on the language name alone and no text is
    // looked up.
    ASSERT_TRUE(engine::Localization::LoadTable("ChineseSimplified", "{}"));
    ASSERT_TRUE(engine::Localization::LoadTable("English", "{}"));
    ASSERT_TRUE(engine::Localization::LoadTable("Japanese", "{}"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("ChineseSimplified"));
    GameObject* go = testsupport::MakeRect("Logo", canvas, {0, 0}, {200, 100});
    auto* image = go->AddComponent<engine::Image>();
    // The object is inactive while the component is added and filled, so the sprite list is
    // complete by the time the component is first enabled.
    go->SetActive(false);
    auto* l10n = go->AddComponent<game::L10NImage>();
    l10n->m_Sprites = {{"ChineseSimplified", "Logo_CN"}, {"English", "Logo_EN"}};
    go->SetActive(true);
    Step();
    EXPECT_EQ(image->Sprite(), "Logo_CN");
    engine::Localization::SetCurrentLanguage("English");
    // No Step comes before this check: the sprite has to change within the SetCurrentLanguage call
    // itself.
    EXPECT_EQ(image->Sprite(), "Logo_EN");
    engine::Localization::SetCurrentLanguage("Japanese");
    // Japanese has no entry in the list. The image goes on showing Logo_EN and neither turns blank
    // nor returns to Logo_CN.
    EXPECT_EQ(image->Sprite(), "Logo_EN");
}

TEST_F(SmallBehavioursTest, AutoTyperCyclesItsTextInGameTime) {
    GameObject* go = testsupport::MakeRect("Typing", canvas, {0, 0}, {200, 50});
    auto* label = go->AddComponent<engine::Text>();
    auto* typer = go->AddComponent<game::AutoTyper>();
    typer->m_DisplayText = "ab";
    Step();
    // The first sample is taken before time is advanced, the other four at intervals of 0.5 s. The
    // full text is followed by an empty one, then grows by a letter per interval, so "ab" repeats
    // after three intervals.
    std::vector<std::string> seen{label->GetText()};
    for (int i = 0; i < 4; ++i) {
        RunFor(0.5);
        seen.push_back(label->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ab", "", "a", "ab", ""}));
    // With time stopped, the label must stay empty. Two seconds of running game time would be four
    // intervals, taking it through "a", "ab" and "" to "a".
    SetTimeScale(0);
    RunFor(2);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(SmallBehavioursTest, ShowPanelOnClickOpensItsPanelOrSaysItIsNotOpenYet) {
    engine::Button* open = testsupport::MakeButton("Open", canvas, "打开", {-300, 0});
    open->GetGameObject()->AddComponent<game::ShowPanelOnClick>()->panelName = game::PanelName<AlphaPanel>();
    engine::Button* later = testsupport::MakeButton("Later", canvas, "以后", {300, 0});
    // panelName is left unset here, which selects the "not open yet" message instead of a panel.
    later->GetGameObject()->AddComponent<game::ShowPanelOnClick>();
    ASSERT_TRUE(Display::Tap("打开").ok);
    EXPECT_TRUE(RunUntil([] { return game::UIManager::IsPanelShow<AlphaPanel>(); }, 1));
    ASSERT_TRUE(Display::Tap("以后").ok);
    EXPECT_TRUE(RunUntil(
        [] {
            // The picture puts label text in quotes, so searching with the quotes matches the
            // whole label and not a part of a longer one.
            return Display::Picture().find("\"" + game::StringExtensions::Translate("暂未开放") + "\"") !=
                   std::string::npos;
        },
        1));

    // The panel has to be gone first, otherwise the last check could not tell an ignored tap from
    // an earlier opening.
    game::UIManager::Hide<AlphaPanel>();
    RunFor(0.5);
    open->SetInteractable(false);
    // Tapping by position still succeeds on a disabled button. The tap lands, but the click must
    // not open the panel.
    EXPECT_TRUE(Display::TapAt(engine::ScreenRectOf(open->GetRectTransform()).Center()).ok);
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<AlphaPanel>());
}

TEST_F(SmallBehavioursTest, TouchFilteringAndKeyboardAreas) {
    GameObject* go = testsupport::MakeRect("Shape", canvas, {0, 0}, {200, 200});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite("Star");
    auto* filter = go->AddComponent<game::IgnoreTransparentRaycast>();
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0.5f);
    // Disabling the filter puts the threshold back to 0, so transparent parts of the image take
    // touches again.
    filter->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0);
    GameObject* plain = testsupport::MakeRect("Plain", canvas, {0, 0}, {200, 200});
    auto* noSprite = plain->AddComponent<engine::Image>();
    plain->AddComponent<game::IgnoreTransparentRaycast>();
    // Without a sprite there is no alpha to test, so the threshold stays at 0 even though the
    // filter is enabled.
    EXPECT_FLOAT_EQ(noSprite->AlphaHitTestMinimumThreshold(), 0);

    auto* area = go->AddComponent<game::IgnoreHideSoftKeyboardArea>();
    // The list is static and shared by all areas. An entry left behind by another test would make
    // this size check fail.
    ASSERT_EQ(game::AndroidKeyboardFixer::ignoreHideKeyboardObjects.size(), 1u);
    EXPECT_EQ(game::AndroidKeyboardFixer::ignoreHideKeyboardObjects[0].Get(), go);
    engine::Object::Destroy(area);
    Step();
    EXPECT_TRUE(game::AndroidKeyboardFixer::ignoreHideKeyboardObjects.empty());
}

TEST_F(SmallBehavioursTest, AMeshGraphicFitsItsRectangleToTheMeshAndSurvivesAFlatMesh) {
    GameObject* go = testsupport::MakeRect("Avatar", canvas, {0, 0}, {100, 100});
    auto* graphic = go->AddComponent<game::MeshGraphic>();
    auto centred = std::make_shared<engine::Mesh>();
    // The bounds run from (-50, -100) to (50, 100), giving a size of 100 by 200. The mesh origin
    // lies halfway along both axes, hence the pivot (0.5, 0.5).
    centred->vertices = {{-50, -100, 0}, {50, 100, 0}};
    graphic->Render(centred, "Skin", true);
    EXPECT_EQ(go->GetRectTransform()->SizeDelta(), (Vector2{100, 200}));
    EXPECT_EQ(go->GetRectTransform()->Pivot(), (Vector2{0.5f, 0.5f}));
    auto* renderer = go->GetComponent<engine::CanvasRenderer>();
    EXPECT_EQ(renderer->GetMesh(), centred.get());
    EXPECT_EQ(renderer->Texture(), "Skin");

    auto offset = std::make_shared<engine::Mesh>();
    // Here the origin is the lower left corner of the bounds, so the pivot becomes (0, 0) and the
    // size 100 by 50.
    offset->vertices = {{0, 0, 0}, {100, 50, 0}};
    graphic->Render(offset, "Skin", true);
    EXPECT_EQ(go->GetRectTransform()->Pivot(), (Vector2{0, 0}));

    auto flat = std::make_shared<engine::Mesh>();
    // Both vertices coincide, so the bounds have zero width and height and no pivot can be
    // computed from them. The rectangle keeps the 100 by 50 of the mesh before, and a message is
    // logged.
    flat->vertices = {{10, 5, 0}, {10, 5, 0}};
    graphic->Render(flat, "Skin", true);
    EXPECT_EQ(go->GetRectTransform()->SizeDelta(), (Vector2{100, 50}));
    EXPECT_TRUE(log.Contains("has no extent"));

    int rebuilds = graphic->RebuildCount();
    // Setting the mesh and texture already in use must not trigger a rebuild.
    graphic->SetMesh(flat);
    graphic->SetTexture("Skin");
    EXPECT_EQ(graphic->RebuildCount(), rebuilds);
    graphic->Clear();
    EXPECT_EQ(renderer->GetMesh(), nullptr);
}

TEST_F(SmallBehavioursTest, FollowerSafeAreaRewardCellAndFont) {
    GameObject* target = testsupport::MakeRect("Target", canvas, {100, 50}, {10, 10});
    GameObject* follower = testsupport::MakeRect("Follower", canvas, {0, 0}, {10, 10});
    auto* follow = follower->AddComponent<game::PositionFollower>();
    follow->target = target->GetTransform();
    follow->offset = {0, 20, 0};
    // The target moves after the follower was set up, so the check proves that the position is
    // tracked over frames and not just copied once.
    target->GetRectTransform()->SetAnchoredPosition({300, 50});
    Step();
    EXPECT_FLOAT_EQ(follower->GetTransform()->Position().x, target->GetTransform()->Position().x);
    EXPECT_FLOAT_EQ(follower->GetTransform()->Position().y, target->GetTransform()->Position().y + 20);

    // The area starts 96 pixels from the left. The expected anchor of 0.05 is that inset as a
    // fraction of a 1920 pixel wide screen: 96 / 1920.
    engine::Screen::SetSafeArea({96, 0, 1728, 1080});
    Step(2);
    GameObject* band = GameObject::CreateUI("Band", canvas);
    // No Step follows: the anchors are set while the component is being added, and they equal
    // those of the Fixed layer.
    band->AddComponent<game::AdjustRectBySafeArea>();
    engine::RectTransform* fixed = game::UIManager::GetLayerRectTransform(game::UILayer::Fixed);
    EXPECT_EQ(band->GetRectTransform()->AnchorMin(), fixed->AnchorMin());
    EXPECT_FLOAT_EQ(band->GetRectTransform()->AnchorMin().x, 0.05f);

    GameObject* cell = testsupport::MakeRect("Reward", canvas, {0, -300}, {100, 100});
    auto* reward = cell->AddComponent<game::AmRewardShowItem>();
    reward->m_Icon = cell->AddComponent<engine::Image>();
    reward->m_CountLabel = testsupport::AddLabel(cell, "");
    // This object, with its label, is what the third argument of SetContent shows or hides.
    reward->GotGO = testsupport::MakeRect("Got", cell, {0, 0}, {20, 20});
    testsupport::AddLabel(reward->GotGO.Get(), "已领取");
    reward->SetContent("Gold", 1200, false);
    EXPECT_EQ(reward->m_Icon->Sprite(), "Gold");
    EXPECT_NE(Display::Picture().find("\"1200\""), std::string::npos);
    EXPECT_EQ(Display::Picture().find("已领取"), std::string::npos);
    reward->SetContent("Gold", 5, true);
    EXPECT_NE(Display::Picture().find("\"已领取\""), std::string::npos);

    game::Font::Register("TitleFont");
    GameObject* titled = testsupport::MakeRect("Title", canvas, {0, 400}, {300, 60});
    auto* text = titled->AddComponent<engine::Text>();
    titled->AddComponent<game::DynamicFontReplacer>()->fontName = "TitleFont";
    GameObject* missing = testsupport::MakeRect("Missing", canvas, {0, 300}, {300, 60});
    auto* kept = missing->AddComponent<engine::Text>();
    missing->AddComponent<game::DynamicFontReplacer>()->fontName = "NoSuchFont";
    // Both replacers start together, so once the registered font has arrived, the unknown name has
    // had its chance too. That label keeps its default font.
    EXPECT_TRUE(RunUntil([&] { return text->Font() == "TitleFont"; }, 1));
    EXPECT_EQ(kept->Font(), "Arial.ttf");
}

TEST_F(SmallBehavioursTest, FallbackFontsAreCreatedOncePerProcessWithTheTargetsSettings) {
    auto target = engine::FontAsset::CreateFontAsset("优设标题黑", 72, 6, engine::GlyphRenderMode::RasterHinted, 2048,
                                                     2048, engine::AtlasPopulationMode::Static);
    // Two creators name the same target, as two scenes would. The second must add nothing, or the
    // fallback table would hold two entries.
    for (const char* scene : {"Home", "Main"}) {
        GameObject* go = GameObject::Create(std::string("Fonts") + scene);
        auto* creator = go->AddComponent<game::DynamicFallbackFontCreator>();
        // Only the source font and the atlas size, 512 by 256, come from here. Point size, padding
        // and render mode are taken from the target.
        creator->createParams = {{target, "NotoSansSC", 512, 256}};
        Step();
    }
    ASSERT_EQ(target->fallbackFontAssetTable.size(), 1u);
    const engine::FontAsset& fallback = *target->fallbackFontAssetTable[0];
    EXPECT_EQ(fallback.creationSettings.sourceFont, "NotoSansSC");
    EXPECT_EQ(fallback.creationSettings.pointSize, 72);
    EXPECT_EQ(fallback.atlasPadding, 6);
    EXPECT_EQ(fallback.renderMode, engine::GlyphRenderMode::RasterHinted);
    EXPECT_EQ(fallback.creationSettings.atlasWidth, 512);
    EXPECT_EQ(fallback.creationSettings.atlasHeight, 256);
    // The fallback is Dynamic although its target is Static: this setting is not copied.
    EXPECT_EQ(fallback.populationMode, engine::AtlasPopulationMode::Dynamic);
    EXPECT_FALSE(fallback.multiAtlasTextures);
    EXPECT_TRUE(game::DynamicFallbackFontCreator::IsCreated());
}

TEST_F(SmallBehavioursTest, AFreshWorldCreatesTheFallbackFontsAgain) {
    // The flag is static, and the test before this one leaves it set when both run in one process.
    // It has to be cleared between worlds for this to hold.
    EXPECT_FALSE(game::DynamicFallbackFontCreator::IsCreated());
    GameObject::Create("Fonts")->AddComponent<game::DynamicFallbackFontCreator>();
    Step();
    EXPECT_TRUE(game::DynamicFallbackFontCreator::IsCreated());  // also with nothing to create
}

}  // namespace

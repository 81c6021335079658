/*
 * Tests the scroll, stretch and focus helpers on a 200 x 100 list with rows 30 high. Ten rows make
 * 300 units of content and leave 200 hidden; the vertical normalized position runs over those 200,
 * from 1 at the top to 0 at the bottom. Newly added rows count only once they are laid out, so the
 * tests step or ask for a rebuild before they rely on the content's size.
 */
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Layout.hpp"
#include "game/ui/UIExtensions.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using game::UIExtensions;

constexpr float ROW = 30;

class UIExtensionsTest : public testsupport::WorldTest {
protected:
    // A vertical list 200 x 100 whose content, pinned to the top, grows with its rows.
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* view = testsupport::MakeRect("List", testsupport::MakeCanvas("UI"), {0, 0}, {200, 100});
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::CreateUI("Content", view)->GetRectTransform();
        // With both y anchors and the pivot at the top, the content grows downwards and its
        // anchored y equals the distance scrolled: 0 at the top, 200 at the bottom for ten rows.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(content);
    }
    RectTransform* AddRows(int n) {
        RectTransform* last = nullptr;
        for (int i = 0; i < n; ++i) {
            GameObject* row = GameObject::CreateUI("Row", content->GetGameObject());
            row->AddComponent<LayoutElement>()->SetPreferredHeight(ROW);
            last = row->GetRectTransform();
        }
        return last;
    }
    RectTransform* Row(int i) const { return static_cast<RectTransform*>(content->GetChild(i)); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIExtensionsTest, ScrollToAnEndWithRebuildUsesTheNewLayoutInTheSameFrame) {
    AddRows(2);
    // Lays out the first two rows, so the height known before the rebuild is 60, less than the
    // view.
    Step();
    AddRows(8);  // 300 units of rows in a 100-unit view, not laid out yet
    UIExtensions::ScrollToBottom(scroll, false, 0.25f, true);
    EXPECT_FLOAT_EQ(content->Size().y, 10 * ROW);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 10 * ROW - 100);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    UIExtensions::ScrollToTop(scroll);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(UIExtensionsTest, ScrollTweensRunInGameTime) {
    AddRows(10);
    UIExtensions::ForceRebuildContent(scroll);
    UIExtensions::ScrollToBottom(scroll, true, 0.5f);
    SetTimeScale(0);
    // Twice the tween's length, yet nothing moves while game time stands still.
    RunFor(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    SetTimeScale(1);
    RunFor(0.25);
    const float midway = scroll->VerticalNormalizedPosition();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(UIExtensionsTest, ScrollToCenterCentresTheChildAsFarAsTheContentAllows) {
    AddRows(10);
    UIExtensions::ForceRebuildContent(scroll);
    struct Case {
        int row;
        float position;
    };
    // Row 5's centre is 165 below the top; the view's centre 50: 115 of the 200 hidden units.
    const Case cases[] = {{5, 1 - 115.0f / 200}, {9, 0}, {0, 1}, {2, 1 - 25.0f / 200}};
    // The other rows: row 9 gives 285 - 50 = 235, cut to 200; row 0 gives 15 - 50, raised to 0;
    // row 2 gives 75 - 50 = 25. Starting from both ends shows that the result does not depend on
    // where the list stands.
    for (float start : {1.0f, 0.0f}) {
        for (const Case& c : cases) {
            scroll->SetVerticalNormalizedPosition(start);
            UIExtensions::ScrollToCenter(scroll, Row(c.row));
            EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.position, 1e-5) << c.row << " from " << start;
            // As wide as the view: the horizontal axis has nowhere to go and stays put.
            EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
        }
    }
}

TEST_F(UIExtensionsTest, TweenedScrollToCenterStopsTheRunningScroll) {
    AddRows(10);
    UIExtensions::ForceRebuildContent(scroll);
    UIExtensions::ScrollToTop(scroll, true, 2.0f);
    RunFor(0.1);
    UIExtensions::ScrollToCenter(scroll, Row(5), true);
    // Outlasts the 2 s scroll to the top, which would end at 1 rather than 0.425 if it were still
    // running.
    RunFor(3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 115.0f / 200, 1e-5);
}

TEST_F(UIExtensionsTest, FillParentAndFocusInputField) {
    RectTransform* rect =
        testsupport::MakeRect("Panel", scroll->GetGameObject(), {30, -20}, {50, 70})->GetRectTransform();
    UIExtensions::FillParent(rect);
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
    EXPECT_EQ(rect->Size(), Vector2(200, 100));

    rect->GetGameObject()->AddComponent<Image>();
    auto* field = rect->GetGameObject()->AddComponent<RichTextInputField>();
    field->SetText("ab\xF0\x9F\x98\x80");  // the emoji takes two units
    UIExtensions::FocusInputField(field);
    EXPECT_TRUE(field->IsFocused());
    // Two letters and the two units of the emoji put the end at 4; with the anchor there too,
    // nothing is selected.
    EXPECT_EQ(field->CaretPosition(), 4);
    EXPECT_EQ(field->SelectionAnchorPosition(), 4);
}

}  // namespace

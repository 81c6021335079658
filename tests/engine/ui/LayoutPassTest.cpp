// The end-of-frame layout and canvas passes: which objects they reach, what they leave alone, and
// that a settled layout follows every change it reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class LayoutPassTest : public testsupport::WorldTest {
protected:
    // A row of two controlled children, `depth` plain objects below the canvas.
    HorizontalLayoutGroup* MakeRow(GameObject* canvas, int depth) {
        GameObject* parent = canvas;
        for (int i = 0; i < depth; ++i) parent = MakeRect("Plain", parent, {}, {320, 50});
        GameObject* row = MakeRect("Row", parent, {}, {320, 50});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(20);
        first = MakeRect("A", row, {}, {10, 10})->GetRectTransform();
        second = MakeRect("B", row, {}, {10, 10})->GetRectTransform();
        return h;
    }
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
};

TEST_F(LayoutPassTest, GroupsAreLaidOutAtAnyDepth) {
    for (int depth : {0, 1, 5}) {
        GameObject* canvas = MakeCanvas("UI" + std::to_string(depth));
        MakeRow(canvas, depth);
        Step();
        EXPECT_FLOAT_EQ(first->Size().x, 150) << depth;
        EXPECT_FLOAT_EQ(second->Size().x, 150) << depth;
    }
}

TEST_F(LayoutPassTest, InactiveAndIgnoredObjectsTakeNoPart) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* holder = MakeRect("Holder", canvas, {}, {320, 50});
    HorizontalLayoutGroup* row = nullptr;
    {
        GameObject* rowObject = MakeRect("Row", holder, {}, {320, 50});
        row = rowObject->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(20);
        first = MakeRect("A", rowObject, {}, {10, 10})->GetRectTransform();
        second = MakeRect("B", rowObject, {}, {10, 10})->GetRectTransform();
    }
    holder->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(first->Size().x, 10);  // under an inactive parent: left alone

    holder->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(first->Size().x, 150);

    // A child that ignores layout leaves the whole width to the other; an element override is honoured.
    first->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Step();
    EXPECT_FLOAT_EQ(second->Size().x, 320);
    first->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    row->SetChildForceExpandWidth(false);
    second->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(70);
    Step();
    EXPECT_FLOAT_EQ(second->Size().x, 70);
    EXPECT_FLOAT_EQ(first->Size().x, 0);

    // A disabled group lays out nothing more.
    row->SetEnabled(false);
    second->SetSizeDelta({33, 10});
    Step();
    EXPECT_FLOAT_EQ(second->Size().x, 33);
}

// A layout that has settled is laid out again as soon as anything it reads changes, and hand-made
// changes to what it places are undone as before.
TEST_F(LayoutPassTest, SettledLayoutsFollowEveryChangeTheyRead) {
    struct Case {
        const char* name;
        std::function<void(GameObject* holder, HorizontalLayoutGroup* row)> change;
        float firstX, firstWidth, secondX, secondWidth;
    };
    const std::vector<Case> cases = {
        {"child moved by hand", [this](GameObject*, HorizontalLayoutGroup*) { first->SetAnchoredPosition({7, 3}); }, 0, 150, 170,
         150},
        {"child resized by hand", [this](GameObject*, HorizontalLayoutGroup*) { second->SetSizeDelta({5, 5}); }, 0, 150, 170, 150},
        {"child deactivated", [this](GameObject*, HorizontalLayoutGroup*) { first->GetGameObject()->SetActive(false); }, 0, 150, 0,
         320},
        {"child destroyed", [this](GameObject*, HorizontalLayoutGroup*) {
             Object::Destroy(second->GetGameObject());
             second = nullptr;
         }, 0, 320, 0, 0},
        {"children reordered", [this](GameObject*, HorizontalLayoutGroup*) { second->GetGameObject()->SetSiblingIndex(0); }, 170,
         150, 0, 150},
        {"child added",
         [](GameObject*, HorizontalLayoutGroup* row) { MakeRect("C", row->GetGameObject(), {}, {10, 10}); }, 0,
         (320 - 40) / 3.0f, (320 - 40) / 3.0f + 20, (320 - 40) / 3.0f},
        {"spacing changed", [](GameObject*, HorizontalLayoutGroup* row) { row->SetSpacing(0); }, 0, 160, 160, 160},
        {"element override",
         [this](GameObject*, HorizontalLayoutGroup* row) {
             row->SetChildForceExpandWidth(false);
             second->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(70);
         },
         0, 0, 20, 70},
        {"image size",
         [this](GameObject*, HorizontalLayoutGroup* row) {
             row->SetChildForceExpandWidth(false);
             first->GetGameObject()->AddComponent<Image>()->SetSprite("Icon", {60, 60});
         },
         0, 60, 80, 0},
        {"parent resized",
         [](GameObject* holder, HorizontalLayoutGroup*) { holder->GetRectTransform()->SetSizeDelta({420, 50}); }, 0, 200, 220,
         200},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas("UI");
        GameObject* holder = MakeRect("Holder", canvas, {}, {320, 50});
        HorizontalLayoutGroup* row = MakeRow(holder, 0);
        // The row fills its holder.
        row->GetRectTransform()->SetAnchorMin({0, 0});
        row->GetRectTransform()->SetAnchorMax({1, 1});
        row->GetRectTransform()->SetSizeDelta({0, 0});
        Step();
        Step();
        ASSERT_FLOAT_EQ(second->Size().x, 150) << c.name;
        c.change(holder, row);
        Step();
        EXPECT_FLOAT_EQ(first->OffsetMin().x, c.firstX) << c.name;
        EXPECT_FLOAT_EQ(first->Size().x, c.firstWidth) << c.name;
        if (second) {
            EXPECT_FLOAT_EQ(second->OffsetMin().x, c.secondX) << c.name;
            EXPECT_FLOAT_EQ(second->Size().x, c.secondWidth) << c.name;
        }
        Object::Destroy(canvas);
        Step();
    }
}

TEST_F(LayoutPassTest, RootCanvasesFollowTheScreenNestedCanvasesDoNot) {
    GameObject* plain = GameObject::CreateUI("Plain");
    GameObject* root = GameObject::CreateUI("Root", plain);
    root->AddComponent<Canvas>();
    GameObject* nested = MakeRect("Nested", root, {}, {40, 40});
    nested->AddComponent<Canvas>();
    GameObject* off = GameObject::CreateUI("Off");
    auto* disabled = off->AddComponent<Canvas>();
    disabled->SetEnabled(false);
    off->GetRectTransform()->SetSizeDelta({5, 5});

    Screen::SetResolution(800, 600);
    Step();
    EXPECT_FLOAT_EQ(root->GetRectTransform()->Size().x, 800);
    EXPECT_FLOAT_EQ(root->GetRectTransform()->Size().y, 600);
    EXPECT_FLOAT_EQ(nested->GetRectTransform()->Size().x, 40);
    EXPECT_FLOAT_EQ(off->GetRectTransform()->Size().x, 5);

    Screen::SetResolution(1024, 768);
    Step();
    EXPECT_FLOAT_EQ(root->GetRectTransform()->Size().x, 1024);
    EXPECT_FLOAT_EQ(off->GetRectTransform()->Size().x, 5);
}

}  // namespace

// The per-frame layout and canvas passes: which objects they reach and what they leave alone.
#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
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

TEST_F(LayoutPassTest, GroupsAreLaidOutEveryFrameAtAnyDepth) {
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

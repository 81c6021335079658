/*
 * Drives input fields, a dropdown, layout groups and a recycling list through their public calls,
 * and checks the text, events, rectangles and cell bindings that result. Each test builds its own
 * small hierarchy under a canvas. Most checks follow the call directly, because the controls
 * update at once; layouts can be rebuilt on demand or by stepping a frame. Tests that build
 * several fields reset the engine in between, so that each starts in an empty world.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Utf.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RecyclingView.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class ControlsTest : public testsupport::WorldTest {
protected:
    // Returns a field that is already being edited, so a test can type at once. A limit of 0 means
    // no limit. The field belongs to the world: after Engine::Reset the pointer must not be used.
    InputField* MakeField(int limit) {
        GameObject* canvas = MakeCanvas("UI");
        GameObject* go = MakeRect("Field", canvas, {0, 0}, {300, 60});
        go->AddComponent<Image>();
        auto* f = go->AddComponent<InputField>();
        f->SetCharacterLimit(limit);
        f->ActivateInputField();
        return f;
    }
};

TEST_F(ControlsTest, InputFieldCountsItsLimitInUtf16UnitsAndNeverSplitsAPair) {
    InputField* f = MakeField(5);
    // The literal is split because "c" and "d" are hex digits and would otherwise be read as part
    // of the escape \x80. The units add up to 2 + 2 + 1 = 5 at "c", so "d" is refused.
    f->AppendText(
        "ab\xF0\x9F\x98\x80"
        "cd");  // an emoji outside the basic plane takes two units
    EXPECT_EQ(f->GetText(),
              "ab\xF0\x9F\x98\x80"
              "c");
    // The caret counts UTF-16 units as well; in bytes this text is 7 long.
    EXPECT_EQ(f->CaretPosition(), 5);

    // The first call removes "c", the second the whole emoji with both its units, leaving "ab".
    f->Backspace();
    f->Backspace();
    f->AppendText("x");
    f->AppendText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");  // 3 units used, one pair fits, the next does not
    EXPECT_EQ(f->GetText(), "abx\xF0\x9F\x98\x80");
    // Text set from code is cut at the limit too.
    f->SetText("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD");
    // Six characters of three bytes and one unit each were set; five are kept.
    EXPECT_EQ(engine::text::Utf16Length(f->GetText()), 5u);
}

TEST_F(ControlsTest, InputFieldValidatesEachCharacter) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // The rule depends on what is already there: a minus is taken only at the start and a decimal
    // point only once, while other unfit characters are dropped one by one without refusing the
    // rest.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, "a b_c9", "abc9"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        InputField* f = MakeField(0);
        f->SetContentType(c.type);
        f->AppendText(c.typed);
        EXPECT_EQ(f->GetText(), c.expected) << c.typed;
    }

    // Validators run in order on each other's results and replace the content type's rule.
    Engine::Reset();
    InputField* f = MakeField(0);
    f->SetContentType(InputField::ContentType::IntegerNumber);
    std::vector<int> indexes;
    // Returning 0 refuses the character, and any other result is passed on. "a" is offered at
    // index 0 and "x" at 1; as "x" is refused, "b" is offered at 1 again, which gives the indexes
    // 0, 1, 1.
    f->AddValidator([&](const std::string&, int index, char32_t c) -> char32_t {
        indexes.push_back(index);
        return c == 'x' ? 0 : c;
    });
    f->AddValidator([](const std::string&, int, char32_t c) -> char32_t { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    f->AppendText("axb");
    EXPECT_EQ(f->GetText(), "AB");
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 1}));
}

TEST_F(ControlsTest, InputFieldEndsEditingWithTheKeyboardsStatus) {
    InputField* f = MakeField(0);
    std::vector<std::string> events;
    auto endEditListener = f->onEndEdit.AddListener([&](const std::string& t) {
        // The status is read inside the listener, so the keyboard must still exist and already
        // carry its final status when the event is raised.
        events.push_back("end " + t + " " + std::to_string(static_cast<int>(f->GetTouchScreenKeyboard()->GetStatus())));
    });
    auto submitListener = f->onSubmit.AddListener([&](const std::string& t) { events.push_back("submit " + t); });
    f->AppendText("hi");
    EXPECT_TRUE(TouchScreenKeyboard::Visible());
    f->KeyboardDone();
    EXPECT_FALSE(TouchScreenKeyboard::Visible());

    f->ActivateInputField();  // selects all, so typing replaces
    f->AppendText("gone");
    // Cancelling puts back the text from before this edit, and does so before the end event, which
    // therefore says "hi" and not "gone". Only KeyboardDone also submits.
    f->KeyboardCancel();
    EXPECT_EQ(f->GetText(), "hi");

    f->ActivateInputField();
    f->DeactivateInputField();
    EXPECT_EQ(events, (std::vector<std::string>{"end hi 1", "submit hi", "end hi 2", "end hi 3"}));
}

TEST_F(ControlsTest, InputFieldTextStaysValidUtf8WhateverIsTyped) {
    InputField* f = MakeField(0);
    // 0xFF can never occur in UTF-8 and 0xC3 lacks its second byte; each is replaced by U+FFFD,
    // the bytes EF BF BD.
    f->AppendText("a\xff\xc3");
    // Lone surrogates and numbers past the last code point are not characters.
    EXPECT_FALSE(f->Append(0xD800));
    EXPECT_FALSE(f->Append(0x110000));
    // A validator's result is checked like typed input: this one turns "b" into a lone surrogate,
    // and the character is refused.
    f->SetValidator([](const std::string&, int, char32_t) { return char32_t{0xDC00}; });
    EXPECT_FALSE(f->Append(U'b'));
    EXPECT_TRUE(text::IsValidUtf8(f->GetText()));
    EXPECT_EQ(f->GetText(), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ControlsTest, InputFieldWhoseEndEditHandlerDestroysItStopsThere) {
    InputField* f = MakeField(0);
    GameObject* go = f->GetGameObject();
    f->AppendText("hi");
    int submitted = 0;
    // The object is captured, not looked up through the field, and the field is gone once this
    // returns. KeyboardDone must notice that before raising the submit event, and the test itself
    // no longer touches `f` after the call.
    auto endEditListener = f->onEndEdit.AddListener([go](const std::string&) { Object::DestroyImmediate(go); });
    auto submitListener = f->onSubmit.AddListener([&](const std::string&) { ++submitted; });
    f->KeyboardDone();
    EXPECT_EQ(submitted, 0);
    EXPECT_EQ(GameObject::FindGlobal("UI/Field"), nullptr);
}

TEST_F(ControlsTest, DropdownValueStaysInsideFewerOptions) {
    GameObject* go = MakeRect("Pick", MakeCanvas("UI"), {0, 0}, {200, 40});
    auto* dropdown = go->AddComponent<Dropdown>();
    dropdown->SetCaptionText(testsupport::AddLabel(go, ""));
    dropdown->AddOptions({"a", "b", "c", "d"});
    dropdown->SetValue(3);
    // Index 3 no longer exists with one option left, so the value falls back to 0 and the caption
    // follows it.
    dropdown->SetOptions({{"x", {}}});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "x");
}

TEST_F(ControlsTest, LayoutGroupsPlaceTheirChildren) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* column = MakeRect("Column", canvas, {0, 0}, {200, 200});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({10, 10, 10, 10});
    v->SetSpacing(5);
    // With size control and height expansion off, the items keep their 100 by 20 and the group
    // only positions them.
    v->SetChildControlWidth(false);
    v->SetChildControlHeight(false);
    v->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(MakeRect("Item", column, {}, {100, 20})->GetRectTransform());
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column->GetRectTransform());

    // 90 in all, replacing the 200 the column was made with: the fitter takes the preferred height
    // of the group.
    EXPECT_FLOAT_EQ(column->GetRectTransform()->Size().y, 10 + 3 * 20 + 2 * 5 + 10);
    for (int i = 0; i < 3; ++i) {
        Rect r = items[static_cast<std::size_t>(i)]->RectIn(column->GetTransform());
        Rect parent = column->GetRectTransform()->GetRect();
        EXPECT_FLOAT_EQ(r.x - parent.x, 10);
        // Measured down from the top edge, as y grows upwards: the items start at 10, 35 and 60,
        // each 20 high plus 5 of spacing.
        EXPECT_FLOAT_EQ((parent.y + parent.height) - (r.y + r.height), 10 + i * 25.0f) << i;
    }

    // A row that controls sizes shares the width out; a grid fills its columns first.
    GameObject* row = MakeRect("Row", canvas, {0, 300}, {320, 50});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(20);
    auto* a = MakeRect("A", row, {}, {10, 10})->GetRectTransform();
    auto* b = MakeRect("B", row, {}, {10, 10})->GetRectTransform();
    GameObject* gridObject = MakeRect("Grid", canvas, {0, -300}, {400, 400});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", gridObject, {}, {1, 1})->GetRectTransform());
    Step();  // layouts also rebuild at the end of every frame

    // (320 - 20) / 2 = 150 for each item, whatever width it was made with; the second then starts
    // 150 + 20 = 170 further right.
    EXPECT_FLOAT_EQ(a->Size().x, 150);
    EXPECT_FLOAT_EQ(b->RectIn(row->GetTransform()).x - a->RectIn(row->GetTransform()).x, 170);
    Rect g = gridObject->GetRectTransform()->GetRect();
    Rect fourth = cells[3]->RectIn(gridObject->GetTransform());
    Rect fifth = cells[4]->RectIn(gridObject->GetTransform());
    // With three columns the cell at index 3 opens the second row, one cell plus spacing (50 + 10)
    // below the top, and the next lies 60 to its right.
    EXPECT_FLOAT_EQ(fourth.x - g.x, 0);
    EXPECT_FLOAT_EQ((g.y + g.height) - (fourth.y + fourth.height), 60);
    EXPECT_FLOAT_EQ(fifth.x - g.x, 60);
    EXPECT_FLOAT_EQ(fifth.width, 50);
}

TEST_F(ControlsTest, RecyclingListKeepsCellsOnlyForVisibleItems) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* view = MakeRect("List", canvas, {0, 0}, {200, 100});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(GameObject::CreateUI("Content", view)->GetRectTransform());
    auto* list = view->AddComponent<RecyclingListView>();
    list->SetCellSize({200, 30});
    int created = 0;
    std::vector<int> bound;
    list->SetCellFactory([&](GameObject* parent) {
        ++created;
        return GameObject::CreateUI("Cell", parent);
    });
    list->SetBindCell([&](int index, GameObject*) { bound.push_back(index); });
    // The factory and binder are set beforehand because setting the count makes and binds the
    // first cells at once. Item 3 spans 90 to 120, so it shows only in part but still needs a
    // cell.
    list->SetItemCount(100);

    // 100 units of view over 30-unit cells: items 0 to 3 show.
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(scroll->ContentSize().y, 3000);

    bound.clear();
    // 1 is the top and 0 the bottom, over a scrollable length of 3000 - 100 = 2900. The view now
    // covers 45 to 145: item 0 has left, item 4 has come in, and only item 4 is bound.
    scroll->SetVerticalNormalizedPosition(1 - 45.0f / 2900);  // 45 units down
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{1, 4}));
    EXPECT_EQ(bound, (std::vector<int>{4}));
    EXPECT_EQ(list->CellCount(), 4);

    list->JumpTo(50, RecyclingListView::Alignment::Start);
    EXPECT_EQ(list->VisibleRange().first, 50);
    EXPECT_EQ(bound.back(), 53);
    Rect cell = ScreenRectOf(list->CellAt(50)->GetRectTransform());
    Rect viewRect = ScreenRectOf(view->GetRectTransform());
    // Start alignment puts the top edges of cell and view together. The view covers 1500 to 1600
    // and so ends inside item 53.
    EXPECT_NEAR(cell.y + cell.height, viewRect.y + viewRect.height, 1e-3);

    list->JumpTo(99, RecyclingListView::Alignment::End);
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{96, 99}));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    // A view of 100 can touch at most five cells of 30, for instance from 25 to 125. Far jumps
    // must reuse cells instead of making more.
    EXPECT_LE(created, 5);
}

}  // namespace

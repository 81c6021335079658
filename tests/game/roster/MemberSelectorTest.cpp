// The member chooser answers its caller exactly once: the marked member on confirm, null otherwise.
#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

using engine::Display;

namespace {

// Opens the selector over two members, works it by taps and direct handler calls, and compares
// what its callback answered. SetUp builds the roster, OpenSelector hands it over and notes each
// answer in `answers`, and TapCell marks or unmarks an entry. The tests then confirm or close and
// let time run before reading the list. Since `answers` keeps every call, a missing answer leaves
// it empty and a second one leaves two entries, so one comparison covers both the value and the
// count.
class MemberSelectorTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterMemberSelectorContent();
        // Both members get the same id, so only the uuid tells them apart in the answers.
        for (const char* uuid : {"a", "b"}) {
            auto m = std::make_shared<game::CharacterData>();
            m->uuid = uuid;
            m->id = 1001;
            members.push_back(m);
        }
    }
    // The selector over `members`, its answers noted.
    game::MemberSelector* OpenSelector() {
        auto* selector = Open<game::MemberSelector>();
        selector->SetData(members)->OnSelected([this](std::shared_ptr<game::CharacterData> m) {
            // Null is noted as a word of its own, which keeps an answer of null distinct from no
            // answer at all.
            answers.push_back(m ? m->uuid : "null");
        });
        RunFor(0.5);
        return selector;
    }
    bool ConfirmShown(game::MemberSelector* selector) const {
        // ActiveSelf reads the button's own switch and ignores whether a parent is hidden.
        return selector->m_ConfirmButton->GetGameObject()->ActiveSelf();
    }
    void TapCell(int index) {
        auto cells = game::UIManager::FindPanel<game::MemberSelector>()->GetGameObject()
                         ->GetComponentsInChildren<game::MemberSelectorCell>();
        for (auto* cell : cells)
            if (cell->data() == game::UIManager::FindPanel<game::MemberSelector>()->datas()[static_cast<std::size_t>(index)]) {
                const auto tapped = Display::Tap(Display::PathOf(cell->GetGameObject()));
                // A fatal assertion here leaves only this helper. Callers wrap it in
                // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
                ASSERT_TRUE(tapped.ok) << tapped.message;
                RunFor(0.1);
                return;
            }
        FAIL() << "no cell for entry " << index;
    }

    std::vector<std::shared_ptr<game::CharacterData>> members;
    std::vector<std::string> answers;
};

TEST_F(MemberSelectorTest, ConfirmingPassesTheMarkedMemberAndTheLaterHideNothing) {
    game::MemberSelector* selector = OpenSelector();
    EXPECT_FALSE(ConfirmShown(selector));
    EXPECT_FALSE(selector->m_NoMemberHint->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(TapCell(0));
    // The second tap moves the mark from "a" to "b", so entry 0 must read unselected and the
    // answer must be "b".
    ASSERT_NO_FATAL_FAILURE(TapCell(1));
    EXPECT_FALSE(selector->datas()[0]->isSelected) << "one mark at a time";
    EXPECT_TRUE(ConfirmShown(selector));
    selector->OnConfirmButtonClick();
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MemberSelector>());
    // Compared after the panel has gone: an extra null sent by the hide would make the list {"b",
    // "null"}.
    EXPECT_EQ(answers, std::vector<std::string>{"b"});
}

TEST_F(MemberSelectorTest, AMarkClickedAgainUnmarksAndConfirmingThenPassesNull) {
    game::MemberSelector* selector = OpenSelector();
    ASSERT_NO_FATAL_FAILURE(TapCell(0));
    ASSERT_NO_FATAL_FAILURE(TapCell(0));
    EXPECT_FALSE(selector->datas()[0]->isSelected);
    EXPECT_FALSE(ConfirmShown(selector));
    // The button is hidden once nothing is marked, so the handler is called directly instead of
    // tapped.
    selector->OnConfirmButtonClick();
    RunFor(0.5);
    EXPECT_EQ(answers, std::vector<std::string>{"null"});
}

TEST_F(MemberSelectorTest, ClosingWithoutConfirmingPassesNullOnce) {
    game::MemberSelector* selector = OpenSelector();
    // A mark is set first to show that closing answers null even when a member was chosen.
    ASSERT_NO_FATAL_FAILURE(TapCell(1));
    const auto tapped = Display::Tap(Display::PathOf(selector->GetGameObject()->Find("Window/CloseButton")));
    ASSERT_TRUE(tapped.ok) << tapped.message;
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MemberSelector>());
    EXPECT_EQ(answers, std::vector<std::string>{"null"});
}

TEST_F(MemberSelectorTest, AnEmptyListShowsTheHint) {
    // The roster must be emptied before OpenSelector, which passes it to SetData.
    members.clear();
    game::MemberSelector* selector = OpenSelector();
    EXPECT_TRUE(selector->m_NoMemberHint->ActiveSelf());
    EXPECT_TRUE(selector->datas().empty());
}

}  // namespace

namespace {

TEST_F(MemberSelectorTest, ACellShowsItsMemberAndTheMarkAndAnEntryWithoutOneTheAddIcon) {
    game::MemberSelector* selector = OpenSelector();
    ASSERT_NO_FATAL_FAILURE(TapCell(1));
    for (auto* cell : selector->GetGameObject()->GetComponentsInChildren<game::MemberSelectorCell>()) {
        const bool marked = cell->data() == selector->datas()[1];
        SCOPED_TRACE(cell->data()->characterData->uuid);
        EXPECT_TRUE(cell->m_InfoRoot->ActiveSelf());
        EXPECT_FALSE(cell->m_AddIcon->ActiveSelf());
        EXPECT_EQ(cell->m_NameLabel->GetText(), cell->data()->characterData->GetName());
        EXPECT_EQ(cell->m_SelectedIcon->ActiveSelf(), marked);
        EXPECT_EQ(cell->m_RarityItem->rarity(), cell->data()->characterData->rarity);
    }
    auto* cell = selector->GetGameObject()->GetComponentInChildren<game::MemberSelectorCell>();
    // This entry has no characterData, so the cell has to swap its member view for the add icon.
    cell->UpdateContent(std::make_shared<game::MemberSelectorCellData>());
    EXPECT_FALSE(cell->m_InfoRoot->ActiveSelf());
    EXPECT_TRUE(cell->m_AddIcon->ActiveSelf());
}

}  // namespace

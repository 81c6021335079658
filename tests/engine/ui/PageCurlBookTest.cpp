// The headless page-curl book: the pages a paper shows, the flippable range, the flip event and the
// automatic page turner's timed turns.
#include <gtest/gtest.h>

#include "engine/ui/PageCurlBook.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::GameObject;
using engine::PageCurlBook;

class PageCurlBookWorld : public testsupport::WorldTest {
protected:
    PageCurlBook* MakeBook(int papers) {
        GameObject* go = GameObject::CreateUI("Book");
        auto* book = go->AddComponent<PageCurlBook>();
        std::vector<PageCurlBook::Paper> list;
        for (int i = 0; i < papers; ++i)
            list.push_back({GameObject::CreateUI("Front" + std::to_string(i), go),
                            GameObject::CreateUI("Back" + std::to_string(i), go)});
        book->SetPapers(list);
        book->SetEndFlippingPaper(papers - 1);
        return book;
    }
};

TEST_F(PageCurlBookWorld, ARedrawShowsTheCurrentFrontOnTheRightAndThePreviousBackOnTheLeft) {
    PageCurlBook* book = MakeBook(3);
    int flips = 0;
    auto sub = book->onFlip.AddListener([&] { ++flips; });
    struct Case {
        bool forward;
        bool moved;
        int paper;
        const char* right;
        const char* left;
    } cases[] = {
        {false, false, 0, "Front0", nullptr}, {true, true, 1, "Front1", "Back0"}, {true, true, 2, "Front2", "Back1"},
        {true, false, 2, "Front2", "Back1"},  {false, true, 1, "Front1", "Back0"},
    };
    book->UpdateSprites();
    for (const Case& c : cases) {
        EXPECT_EQ(c.forward ? book->FlipForward() : book->FlipBackward(), c.moved);
        EXPECT_EQ(book->currentPaper(), c.paper);
        EXPECT_EQ(book->RightPageObject()->Name(), c.right);
        if (c.left) EXPECT_EQ(book->LeftPageObject()->Name(), c.left);
        else EXPECT_EQ(book->LeftPageObject(), nullptr);
        int shown = 0;
        for (const auto& p : book->papers()) shown += p.front->ActiveSelf() + p.back->ActiveSelf();
        EXPECT_EQ(shown, c.left ? 2 : 1);
    }
    EXPECT_EQ(flips, 3);
}

TEST_F(PageCurlBookWorld, TheTurnerTakesItsSideFlipTimeAndIgnoresATurnWhileOneRuns) {
    PageCurlBook* book = MakeBook(1);
    book->SetEndFlippingPaper(1);  // a cover that opens
    auto* turner = book->GetGameObject()->AddComponent<engine::AutoPageTurner>();
    turner->SetBook(book);
    turner->rightFlipTime = 0.6f;
    turner->leftFlipTime = 0.3f;
    EXPECT_FALSE(turner->FlipLeftPage());  // closed already
    ASSERT_TRUE(turner->FlipRightPage());
    EXPECT_FALSE(turner->FlipRightPage());
    RunFor(0.5);
    EXPECT_EQ(book->currentPaper(), 0);
    RunFor(0.2);
    EXPECT_EQ(book->currentPaper(), 1);
    EXPECT_FALSE(turner->isFlipping());
    ASSERT_TRUE(turner->FlipLeftPage());
    RunFor(0.2);
    EXPECT_EQ(book->currentPaper(), 1);
    RunFor(0.2);
    EXPECT_EQ(book->currentPaper(), 0);
}

}  // namespace

// The commander manual: the directory's chapters and lock, the red dot, a chapter's buttons, uploads
// and reward against the local backend, and the first start's signature.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/CmFrontPage.hpp"
#include "game/progression/CmSignature.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualCover.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::CommanderManualChapter;
using game::CommanderManualDirectory;
using game::CommanderManualPanel;

// Runs the manual from its cover to the reward claim against the local backend. A test adjusts
// data, calls Serve to give both sides the same player, then goes through OpenManual, OpenCover
// and Read to reach a chapter. The client works on the data object itself, so tests see its
// changes there and use Stored for the backend's side. Loading, typing, flips and uploads all take
// simulated time, which is why most checks follow RunFor or Until.
class CommanderManualTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // The reward stands on the first page row of a chapter: 30 for the prologue, 20 for
        // chapter 1, 50 for chapter 2. Chapter 4 has none, and chapter 3 has no rows. Later checks
        // use these page counts and amounts.
        WriteTable("CommanderManualConfig", R"([{"chapter":0,"page":1,"snowFoxBadge":30},{"chapter":0,"page":2},
            {"chapter":1,"page":1,"snowFoxBadge":20},{"chapter":2,"page":1,"snowFoxBadge":50},{"chapter":2,"page":2},
            {"chapter":4,"page":1}])");
        game::RegisterCommanderManualContent();
        // A page without elements.
        engine::Content::Register("CM-C4-P1", [](engine::GameObject* parent) {
            // The object's name has to carry "(Clone)", since the page reads chapter 4 and page 1
            // from it.
            engine::GameObject* go = engine::GameObject::CreateUI("CM-C4-P1(Clone)", parent);
            go->AddComponent<game::CmFrontPage>();
            return go;
        });
        game::UnlockManager::SetUnlockConfigs({});
        data = std::make_shared<game::GameData>();
        data->flags.skipNoviceGuide = true;
        data->topChapter = 3;
        data->topLevel = 10;
        // The starting balance: with chapter 1's reward of 20 it becomes the 25 checked after the
        // claim.
        data->snowFoxBadge = 5;
    }
    // The same player on the client and in the backend's store.
    void Serve() {
        // The backend receives a JSON snapshot while the client shares the object. Changes made to
        // data after this call reach the client alone, which one test uses to make the two sides
        // disagree.
        ServeState(engine::json::ToJson(*data, game::JsonDefaults::Settings()));
        game::GameData::LoadCurrent(data);
    }
    CommanderManualPanel* OpenManual() {
        auto* panel = Open<CommanderManualPanel>();
        RunFor(0.5);
        return panel;
    }
    // Opens the book onto the directory (or the prologue) and waits for the flip.
    void OpenCover(CommanderManualPanel* panel) {
        engine::PointerEventData e;
        panel->cover->OnPointerClick(e);
        RunFor(1);
    }
    // ShowChapter only starts loading, so this waits for the pages and then lets 0.6 s pass for
    // the flip. The result is the panel's own chapter view, not a new one for each call.
    CommanderManualChapter* Read(CommanderManualPanel* panel, int chapter) {
        panel->directory->ShowChapter(chapter);
        EXPECT_TRUE(Until([panel] { return !panel->chapter->isLoading(); }));
        RunFor(0.6);
        return panel->chapter;
    }
    int Uploads() const {
        int n = 0;
        // Adds 1 for each request whose data mentions uploadCMInfo, however often the text occurs
        // in it.
        for (const std::string& p : entry->Params("data")) n += p.find("uploadCMInfo") != std::string::npos;
        return n;
    }
    json::object Stored() { return json::parse(StoredState()).as_object(); }
    static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

    std::shared_ptr<game::GameData> data;
};

std::string ManualTr(const char* key) { return game::StringExtensions::Translate(key); }

TEST_F(CommanderManualTest, TheDirectoryListsTheUnlockedChaptersAndLocksTheNext) {
    // Below the last chapter, items are topChapter + 2: with topChapter 3 these are the prologue
    // and chapters 1 to 4, chapter 5 is locked and the hint names chapter 4. The list ends at 11
    // items, the prologue and ten chapters, and then has no lock. Timeline 1 opens all of them
    // even with topChapter 2.
    struct Case {
        int topChapter, timeline, topLevel;
        int items;
        int lockChapter;  // 0: no lock item
        int hintChapter;
    } cases[] = {{0, 0, 5, 2, 2, 1}, {3, 0, 20, 5, 5, 4}, {10, 0, 3, 11, 0, 0}, {2, 1, 3, 11, 0, 0}};
    Serve();
    for (const Case& c : cases) {
        data->topChapter = c.topChapter;
        data->topLevel = c.topLevel;
        data->timelineTopLevelDict[data->currentTimeline] = c.timeline;
        auto* panel = OpenManual();
        ASSERT_NE(panel, nullptr);
        OpenCover(panel);
        CommanderManualDirectory* directory = panel->directory;
        ASSERT_TRUE(Active(directory->GetGameObject()));
        ASSERT_EQ(directory->chapterItems().size(), static_cast<std::size_t>(c.items)) << c.topChapter;
        // The prologue takes index 0, so an item's index equals its chapter number.
        EXPECT_EQ(directory->chapterItems()[0]->m_ChapterLabel->GetText(), ManualTr("序章"));
        EXPECT_EQ(directory->chapterItems()[1]->m_ChapterLabel->GetText(), engine::text::Format(ManualTr("第x章"), 1));
        auto* lock = directory->m_ChapterLockItem;
        EXPECT_EQ(lock->GetGameObject()->ActiveSelf(), c.lockChapter != 0) << c.topChapter;
        if (c.lockChapter) {
            EXPECT_EQ(lock->m_ChapterLabel->GetText(), engine::text::Format(ManualTr("第x章"), c.lockChapter));
            engine::PointerEventData e;
            lock->OnPointerClick(e);
            // The hint names the chapter before the locked one and its level 20, so for locked
            // chapter 5 it is filled with 4 and 20.
            const std::string hint = engine::text::Format(ManualTr("通关X-X解锁"), c.hintChapter, 20);
            EXPECT_TRUE(Until([&hint] { return HintShown(hint); })) << c.topChapter;
        }
        // Each case closes the manual, so the next one opens it again on the changed data.
        panel->OnReturnBtnClick();
        RunFor(1);
        EXPECT_FALSE(game::UIManager::IsPanelShow<CommanderManualPanel>());
    }
}

TEST_F(CommanderManualTest, TheRedDotStaysWhileAnUnlockedChaptersRewardIsUnreceived) {
    data->topChapter = 2;
    game::GameData::LoadCurrent(data);
    // Rewards 0, 1 and 2 must all be in the list to clear the dot. Order does not matter and
    // neither does the extra 5, while {1, 2} still leaves the prologue's reward open.
    struct Case {
        std::vector<int> received;
        bool dot;
    } cases[] = {{{1, 2}, true}, {{0, 1}, true}, {{0, 1, 2}, false}, {{2, 0, 1, 5}, false}, {{}, true}};
    for (const Case& c : cases) {
        data->flags.CMReceivedRewards = c.received;
        EXPECT_EQ(CommanderManualDirectory::CheckRedDot(), c.dot) << c.received.size();
    }
    // The player stands in chapter 2, so a condition of 5-1 locks the manual itself. The dot then
    // stays off even with no reward received, the state that turned it on in the last case above.
    game::UnlockManager::SetUnlockConfigs({{.unlockType = game::UnlockType::指挥官手册, .chapter = 5, .level = 1}});
    data->flags.CMReceivedRewards.clear();
    EXPECT_FALSE(CommanderManualDirectory::CheckRedDot()) << "locked";
}

TEST_F(CommanderManualTest, AOnePageChapterOffersItsRewardOnceAfterItsFirstShowing) {
    Serve();
    auto* panel = OpenManual();
    OpenCover(panel);
    CommanderManualChapter* chapter = Read(panel, 1);
    ASSERT_EQ(chapter->frontPages().size(), 1u);
    // With a single page both ends of the flipping range are 0, which leaves nothing to turn to.
    EXPECT_EQ(chapter->m_Book->startFlippingPaper(), 0);
    EXPECT_EQ(chapter->m_Book->endFlippingPaper(), 0);
    EXPECT_FALSE(Active(chapter->m_RewardBtn->GetGameObject())) << "still typing";
    // The reward button waits for the end of the page's typing, hence the longer limit of 20 s.
    ASSERT_TRUE(Until([&] { return Active(chapter->m_RewardBtn->GetGameObject()); }, 20));
    EXPECT_FALSE(Active(chapter->m_LeftBtnGO));
    EXPECT_FALSE(Active(chapter->m_RightBtnGO));
    EXPECT_TRUE(Active(chapter->m_DirectoryBtn->GetGameObject()));
    EXPECT_EQ(chapter->m_RewardLabel->GetText(), "×20");
    EXPECT_TRUE(chapter->m_RewardRedDot->IsShow());
    EXPECT_EQ(data->flags.CMViewedDict[1], 1);
    // The upload runs behind the page, so the test first waits for the request and then gives the
    // backend half a second to store it.
    ASSERT_TRUE(Until([&] { return Uploads() == 1; }));
    RunFor(0.5);
    EXPECT_EQ(Stored().at("flags").at("CMViewedDict").at("1").as_int64(), 1);

    // Read again: drawn in one pass, nothing uploaded.
    chapter->ShowPage();
    // Long enough for another upload to be counted if the second showing had sent one.
    RunFor(0.5);
    EXPECT_EQ(Uploads(), 1);

    Finish(chapter->OnRewardBtnClick());
    EXPECT_EQ(data->flags.CMReceivedRewards, std::vector<int>{1});
    // 5 + 20 = 25 on the client; the stored value is checked further down, so both sides must have
    // booked the reward.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 25);
    EXPECT_FALSE(Active(chapter->m_RewardBtn->GetGameObject()));
    EXPECT_EQ(Stored().at("snowFoxBadge").as_int64(), 25);
    // The button is hidden by now, so the handler is called directly. It has to refuse by itself,
    // and the balance stays at 25.
    Finish(chapter->OnRewardBtnClick());
    EXPECT_TRUE(HintShown(ManualTr("已领取")));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 25);

    // The client believes chapter 2 read; the store does not: the claim fails and changes nothing.
    data->flags.CMViewedDict[2] = 2;
    chapter = Read(panel, 2);
    // Chapter 2 counts as read on the client, so its first page is drawn in one pass. The reward
    // button appears after the turn to the second and last page.
    ASSERT_TRUE(Until([&] { return Active(chapter->m_RightBtnGO); }));
    chapter->m_RightBtnGO->GetComponent<engine::Button>()->onClick.Invoke();
    RunFor(0.2);
    ASSERT_TRUE(Active(chapter->m_RewardBtn->GetGameObject()));
    Finish(chapter->OnRewardBtnClick());
    EXPECT_TRUE(HintShown("指挥官手册奖励领取失败：章节尚未读完"));
    // A refused claim must leave the received list as it was and keep the button, so the player
    // can claim again later.
    EXPECT_EQ(data->flags.CMReceivedRewards, std::vector<int>{1});
    EXPECT_TRUE(Active(chapter->m_RewardBtn->GetGameObject()));
}

TEST_F(CommanderManualTest, APageWithoutElementsReportsAtOnceAndTheLatestChapterChoiceWins) {
    data->topChapter = 4;
    Serve();
    auto* panel = OpenManual();
    OpenCover(panel);
    // No time passes between the two calls, so the second one arrives while the first is still
    // loading.
    panel->directory->ShowChapter(2);
    panel->directory->ShowChapter(4);  // before chapter 2's pages are in
    ASSERT_TRUE(Until([panel] { return !panel->chapter->isLoading(); }));
    // A page without elements has nothing to play, so a moment is enough for it to be recorded as
    // viewed.
    RunFor(0.1);
    EXPECT_EQ(panel->chapter->chapter(), 4);
    ASSERT_EQ(panel->chapter->frontPages().size(), 1u);
    EXPECT_EQ(data->flags.CMViewedDict[4], 1);
    // The load that was overtaken must not leave page objects of chapter 2 behind.
    EXPECT_EQ(engine::Content::InstanceCount("CM-C2-P1") + engine::Content::InstanceCount("CM-C2-P2"), 0);
    // Asked with count because operator[] would itself create the entry.
    EXPECT_EQ(data->flags.CMViewedDict.count(2), 0u);
}

TEST_F(CommanderManualTest, AFirstStartSignsTheManualBeforeTheBookCanClose) {
    // Set before Serve so that both sides hold a player who still has the guide ahead.
    data->flags.skipNoviceGuide = false;
    Serve();
    ASSERT_TRUE(CommanderManualPanel::isFirstStartGame());
    auto* panel = OpenManual();
    EXPECT_FALSE(Active(panel->returnBtn->GetGameObject()));
    EXPECT_FALSE(Active(panel->directory->GetGameObject()));
    EXPECT_TRUE(Active(panel->m_NoviceGuide));
    // On a first start the cover opens onto the prologue instead of the directory.
    OpenCover(panel);
    CommanderManualChapter* chapter = panel->chapter;
    ASSERT_TRUE(Until([chapter] { return !chapter->isLoading() && chapter->chapter() == 0; }));
    ASSERT_TRUE(Until([&] { return Active(chapter->m_RightBtnGO); }, 20));
    // The prologue has a reward and the directory exists, but both buttons are held back until the
    // manual is signed.
    EXPECT_FALSE(Active(chapter->m_RewardBtn->GetGameObject()));
    EXPECT_FALSE(Active(chapter->m_DirectoryBtn->GetGameObject()));
    chapter->m_RightBtnGO->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Until([this] { return data->flags.CMViewedDict[0] == 2; }, 20));
    RunFor(0.1);  // the signature starts on the frame after it shows
    // Index 1 is page 2 of the prologue, the page that carries the signature.
    auto* signature = chapter->frontPages()[1]->GetGameObject()->GetComponentInChildren<game::CmSignature>(true);
    ASSERT_NE(signature, nullptr);
    EXPECT_TRUE(signature->m_InputField->IsInteractable());
    EXPECT_TRUE(Active(signature->m_PenAnim->GetGameObject()));

    // Thirteen characters, a name the backend refuses. Entering text hides the pen, and the
    // refusal keeps the book open and the field editable for another try.
    signature->m_InputField->SetText("一二三四五六七八九十一二三");
    EXPECT_FALSE(Active(signature->m_PenAnim->GetGameObject()));
    // The end of editing is raised by hand, since this is what submits the name.
    signature->m_InputField->onEndEdit.Invoke(signature->m_InputField->GetText());
    ASSERT_TRUE(Until([] { return HintShown("参数错误：newName"); }));
    EXPECT_FALSE(Active(panel->returnBtn->GetGameObject()));
    EXPECT_TRUE(signature->m_InputField->IsInteractable());

    RunFor(0.5);  // past the repeat guard of the call
    signature->m_InputField->SetText("阿明");
    signature->m_InputField->onEndEdit.Invoke("阿明");
    // The return button appears once the name is accepted; on a timeout the hints shown so far are
    // printed to tell why it was not.
    ASSERT_TRUE(Until([&] { return Active(panel->returnBtn->GetGameObject()); })) << testing::PrintToString(Hints());
    EXPECT_EQ(game::CmSignature::currentSignature(), "阿明");
    EXPECT_EQ(Stored().at("userInfo").at("username").as_string(), "阿明");

    // On this first start, returning closes the book but keeps the panel on screen, whereas in the
    // directory test the same call closes the panel.
    panel->OnReturnBtnClick();
    EXPECT_FALSE(Active(panel->returnBtn->GetGameObject()));
    RunFor(1);
    EXPECT_FALSE(panel->cover->isOpening());
    EXPECT_FALSE(Active(chapter->GetGameObject()));
    EXPECT_TRUE(game::UIManager::IsPanelShow<CommanderManualPanel>());
}

}  // namespace

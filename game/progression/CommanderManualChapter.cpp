/*
 * Shows one chapter of the manual in a page-curl book, records how far it has been read and claims
 * its reward. SetChapter either shows the chapter already held or starts OnChapterChanged, which
 * fills the papers page by page and ends in ShowIn. After that, each flip refreshes the buttons
 * and shows the new page, and PageShowEndCallback marks a page as read, which brings the buttons
 * up. Papers and m_FrontPages count from 0, while page addresses and CMViewedDict count from 1.
 */
#include "game/progression/CommanderManualChapter.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CmFrontPage.hpp"
#include "game/progression/CommanderManualConfig.hpp"
#include "game/progression/CommanderManualCover.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// The request that reports a read page. The describe macro lists the members for reflection, so a
// field added here must be named there too, or code that walks the described members will not see
// it.
struct UploadCMInfoParam {
    std::string command = "uploadCMInfo";
    int chapter = 0;
    int page = 0;
};
BOOST_DESCRIBE_STRUCT(UploadCMInfoParam, (), (command, chapter, page))

struct ReceiveCMRewardParam {
    std::string command = "receiveCMReward";
    int chapter = 0;
};
BOOST_DESCRIBE_STRUCT(ReceiveCMRewardParam, (), (command, chapter))

bool HasReceived(int chapter) {
    const GameData* data = GameData::current.get();
    // Without game data nothing counts as received. The reward button still stays hidden, because
    // viewedPage then gives 0 and no page passes as viewed.
    if (!data) return false;
    const auto& received = data->flags.CMReceivedRewards;
    return std::find(received.begin(), received.end(), chapter) != received.end();
}

// A chapter has as many pages as it has config rows, and OnChapterChanged loads pages 1 to that
// count. The rows must therefore be numbered from 1 without gaps: rows 1, 2 and 4 would load pages
// 1, 2 and 3.
int PageCount(int chapter) {
    int n = 0;
    for (const auto& row : ConfigLoader::commanderManualConfigs())
        if (row && row->chapter == chapter) ++n;
    return n;
}

void CopyPlacement(engine::GameObject* go, const engine::RectTransform* from) {
    engine::RectTransform* to = go->GetRectTransform();
    if (!to || !from) return;
    to->SetLocalScale(from->LocalScale());
    to->SetPivot(from->Pivot());
    to->SetAnchoredPosition(from->AnchoredPosition());
    to->SetSizeDelta(from->SizeDelta());
}

}  // namespace

// The last page recorded as read in the current chapter, counted from 1; 0 when there is no game
// data or no entry yet.
int CommanderManualChapter::viewedPage() const {
    const GameData* data = GameData::current.get();
    if (!data) return 0;
    auto it = data->flags.CMViewedDict.find(m_Chapter);
    return it == data->flags.CMViewedDict.end() ? 0 : it->second;
}

void CommanderManualChapter::OnInit() {
    // The handlers capture this, so their subscriptions are held as a member of the same
    // component.
    if (m_DirectoryBtn) m_Subscriptions.push_back(m_DirectoryBtn->onClick.AddListener([this] { OnDirectoryBtnClick(); }));
    if (m_RewardBtn) m_Subscriptions.push_back(m_RewardBtn->onClick.AddListener([this] { OnRewardBtnClick().Forget(); }));
    // The arrows turn the page the player would drag.
    if (auto* left = m_LeftBtnGO ? m_LeftBtnGO->GetComponent<engine::Button>() : nullptr)
        m_Subscriptions.push_back(left->onClick.AddListener([this] {
            if (m_Book) m_Book->FlipBackward();
        }));
    if (auto* right = m_RightBtnGO ? m_RightBtnGO->GetComponent<engine::Button>() : nullptr)
        m_Subscriptions.push_back(right->onClick.AddListener([this] {
            if (m_Book) m_Book->FlipForward();
        }));
    if (m_Book)
        m_Subscriptions.push_back(m_Book->onFlip.AddListener([this] {
            // The button states depend on the book's current paper, so every flip recomputes them
            // before the new page is shown.
            RefreshButtons();
            ShowPage();
        }));
}

void CommanderManualChapter::OnShow() {
    if (m_BtnsRoot) m_BtnsRoot->SetActive(false);
    if (m_Book) {
        m_Book->SetCurrentPaper(0);
        m_Book->UpdateSprites();
    }
}

void CommanderManualChapter::SetChapter(int chapter) {
    // A chapter still loading does not take this shortcut: choosing it again starts a fresh load,
    // since its pages are not all there yet.
    if (chapter == m_Chapter && !m_Loading) {
        ShowIn();
        return;
    }
    m_Chapter = chapter;
    // The load gets its own number. If chapter 1 loads as number 1 and chapter 2 is chosen, m_Load
    // becomes 2 and the first load finds the mismatch after its next wait.
    OnChapterChanged(chapter, ++m_Load).Forget();
}

engine::Task<void> CommanderManualChapter::OnChapterChanged(int chapter, int load) {
    m_Loading = true;
    const int p = PageCount(chapter);
    std::vector<engine::PageCurlBook::Paper> papers = m_Book ? m_Book->papers() : std::vector<engine::PageCurlBook::Paper>{};
    // Papers are only ever added, so a shorter chapter reuses the first ones. Going from 5 pages
    // to 3 keeps 5 papers, and the flipping range set after the load keeps the reader within the
    // first 3.
    if (m_Book && static_cast<int>(papers.size()) < p) {
        while (static_cast<int>(papers.size()) < p) {
            engine::PageCurlBook::Paper paper;
            if (m_FrontPagePrefabGO) {
                paper.front = m_FrontPagePrefabGO(m_Book->GetGameObject());
                CopyPlacement(paper.front.Get(), m_Book->rightPageTransform());
            }
            if (m_BackPagePrefabGO) {
                paper.back = m_BackPagePrefabGO(m_Book->GetGameObject());
                CopyPlacement(paper.back.Get(), m_Book->leftPageTransform());
            }
            papers.push_back(paper);
        }
        m_Book->SetPapers(papers);
    }
    // The list never shrinks, so instances on papers past the current chapter's end stay held
    // until a longer chapter replaces them.
    m_PageInstances.resize(std::max(m_PageInstances.size(), papers.size()));
    // Sized by the chapter and not by the papers, since RefreshButtons takes the last page from
    // it. The raw pointers are cleared before the instances they point into are released.
    m_FrontPages.assign(static_cast<std::size_t>(p), nullptr);
    for (int i = 0; i < p; ++i) {
        engine::Ref<engine::GameObject>& held = m_PageInstances[static_cast<std::size_t>(i)];
        if (held) engine::Content::ReleaseInstance(held.Get());
        held = nullptr;
        // Paper 0 holds page 1: for chapter 2 the first address is "CM-C2-P1".
        auto op = engine::Content::InstantiateAsync(engine::text::Format(PAGE_ADDRESS, chapter, i + 1),
                                                    papers[static_cast<std::size_t>(i)].front.Get());
        engine::ContentResult<engine::Ref<engine::GameObject>> made = co_await op;
        // A later choice took over: this load stops and gives back what it made.
        if (load != m_Load) {
            if (!made.Succeeded() || !made.value) co_return;
            // Released a frame later: the loader still holds the instance while it hands it over.
            engine::Ref<engine::GameObject> stale = made.value;
            auto frame = engine::NextFrameAsync();
            co_await frame;
            // The instance may have gone during the extra frame, so the reference is tested again.
            if (stale) engine::Content::ReleaseInstance(stale.Get());
            co_return;
        }
        if (!made.Succeeded() || !made.value) {
            engine::Log::Error("CommanderManualChapter: " + made.error);
            // A page that fails to load keeps its null entry, which ShowPage skips, and the
            // remaining pages still load.
            continue;
        }
        held = made.value;
        m_FrontPages[static_cast<std::size_t>(i)] = made.value->GetComponent<CmFrontPage>();
    }
    // Only the latest load gets here; one that was overtaken has returned above and leaves the
    // flag to its successor.
    m_Loading = false;
    if (m_Book) {
        m_Book->SetStartFlippingPaper(0);
        // With 3 pages the last paper to stop at is 2. The test keeps a chapter without pages at 0
        // instead of -1.
        m_Book->SetEndFlippingPaper(p < 2 ? 0 : p - 1);
        m_Book->SetCurrentPaper(0);
        m_Book->UpdateSprites();
    }
    ShowIn();
}

// Activating an inactive view runs OnShow, which hides the buttons root and turns back to paper 0.
// ShowPage therefore comes after it, and the buttons appear with the next RefreshButtons, from a
// flip or from PageShowEndCallback.
void CommanderManualChapter::ShowIn() {
    RefreshButtons();
    GetGameObject()->SetActive(true);
    ShowPage();
}

void CommanderManualChapter::ShowPage() {
    if (!m_Book) return;
    const int c = m_Book->currentPaper();
    if (c >= 0 && c < static_cast<int>(m_FrontPages.size()) && m_FrontPages[static_cast<std::size_t>(c)])
        m_FrontPages[static_cast<std::size_t>(c)]->Show();
}

void CommanderManualChapter::RefreshButtons() {
    if (m_Chapter == -1 || !m_Book) return;
    const int c = m_Book->currentPaper();
    // Paper c holds page c + 1. In a 3-page chapter read up to page 2, paper 1 passes (2 >= 2) and
    // the right arrow shows; paper 2 fails (2 >= 3), so the whole buttons root stays hidden until
    // page 3 is recorded.
    const bool viewed = viewedPage() >= c + 1;
    const bool first = CommanderManualPanel::isFirstStartGame();
    const int lastPage = static_cast<int>(m_FrontPages.size()) - 1;
    if (m_RightHotSpotImg) m_RightHotSpotImg->SetEnabled(viewed && c != lastPage);
    if (m_BtnsRoot) m_BtnsRoot->SetActive(viewed);
    if (m_LeftBtnGO) m_LeftBtnGO->SetActive(c != m_Book->startFlippingPaper());
    const bool right = viewed && c != m_Book->endFlippingPaper();
    if (m_RightBtnGO) m_RightBtnGO->SetActive(right);
    // The way back to the directory opens where the right arrow ends, on the last page, and not
    // during a first start.
    if (m_DirectoryBtn) m_DirectoryBtn->GetGameObject()->SetActive(!right && !first);
    const bool reward = !first && viewed && !HasReceived(m_Chapter) && !right;
    if (m_RewardBtn) m_RewardBtn->GetGameObject()->SetActive(reward);
    if (reward) {
        if (m_RewardRedDot) m_RewardRedDot->SetIsShow(true);
        // The badge amount is read from the row of the chapter's page 1; a missing row shows ×0.
        const auto row = ConfigLoader::GetCommanderManualConfig(m_Chapter, 1);
        if (m_RewardLabel) m_RewardLabel->SetText(engine::text::Format("×{0}", row ? row->snowFoxBadge : 0));
    }
}

engine::Task<void> CommanderManualChapter::PageShowEndCallback(int page) {
    GameData* data = GameData::current.get();
    // The record only moves forward, so paging back to page 1 after page 3 neither lowers it nor
    // uploads anything.
    if (data && viewedPage() < page) {
        const int chapter = m_Chapter;
        data->flags.CMViewedDict[chapter] = page;
        // The local record is already set, so the buttons appear without waiting for the upload. A
        // failed upload is logged and the record stays.
        RefreshButtons();
        auto call = TcbUtil::CallFunctionAsync<std::string>("data", UploadCMInfoParam{.chapter = chapter, .page = page},
                                                            false, false);
        JsonResponse<std::string> reply = co_await call;
        if (!reply.succeed()) engine::Log::Error("指挥官手册信息上传失败：" + reply.msg.value_or(""));
    }
    RefreshButtons();
}

engine::Task<void> CommanderManualChapter::OnRewardBtnClick() {
    if (HasReceived(m_Chapter)) {
        HintMessagePanel::Show(StringExtensions::Translate("已领取"), HintLevel::Info);
        co_return;
    }
    // The player may change chapter while the call runs, so the claimed one is kept aside for the
    // reward and the record.
    const int chapter = m_Chapter;
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", ReceiveCMRewardParam{.chapter = chapter}, true, true);
    JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("指挥官手册奖励领取失败：" + reply.msg.value_or(""), HintLevel::Info);
        co_return;
    }
    const auto row = ConfigLoader::GetCommanderManualConfig(chapter, 1);
    DataBridge::AddSnowFoxBadge(row ? row->snowFoxBadge : 0);
    // Game data is fetched again after the wait. The chapter must be in the list before the
    // directory's RefreshRedDot below, which reads it to decide each dot.
    if (GameData* data = GameData::current.get()) data->flags.CMReceivedRewards.push_back(chapter);
    if (m_RewardRedDot) m_RewardRedDot->SetIsShow(false);
    if (m_RewardBtn) m_RewardBtn->GetGameObject()->SetActive(false);
    if (CommanderManualPanel* p = panel(); p && p->directory) p->directory->RefreshRedDot();
}

void CommanderManualChapter::OnDirectoryBtnClick() {
    if (m_LeftBtnGO) m_LeftBtnGO->SetActive(false);
    if (m_RightBtnGO) m_RightBtnGO->SetActive(false);
    if (m_DirectoryBtn) m_DirectoryBtn->GetGameObject()->SetActive(false);
    CommanderManualPanel* p = panel();
    // The chapter stays active beneath the directory until the fade ends, so there is no empty
    // moment between the two.
    if (p && p->directory) p->directory->ShowInChapter([this] { GetGameObject()->SetActive(false); });
}

void CommanderManualChapter::GotoCover() {
    if (m_LeftBtnGO) m_LeftBtnGO->SetActive(false);
    if (m_RightBtnGO) m_RightBtnGO->SetActive(false);
    if (m_DirectoryBtn) m_DirectoryBtn->GetGameObject()->SetActive(false);
    CommanderManualPanel* p = panel();
    if (!p || !p->cover) return;
    p->cover->GetGameObject()->SetActive(true);
    p->cover->GetGameObject()->SetAsLastSibling();
    // A cover that was inactive runs its OnShow on activation and counts as closed, so the
    // callback comes at once. One that stayed active and open plays its closing flip first.
    p->cover->ShowIn([this] { GetGameObject()->SetActive(false); });
}

}  // namespace game

/*
 * Lists the chapters a player can open, followed by one locked entry for the next, and fades
 * between this list and the chapter view. OnShow rebuilds the list from the game data on each
 * activation and reuses items spawned earlier. A tap on an item goes through the panel to
 * ShowChapter, which hands the chapter to the chapter view and fades the directory out. The red
 * dots read the received rewards and need RefreshRedDot after a claim.
 */
#include "game/progression/CommanderManualDirectory.hpp"

#include <algorithm>

#include "engine/media/Audio.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

bool Received(int chapter) {
    const GameData* data = GameData::current.get();
    if (!data) return false;
    const std::vector<int>& received = data->flags.CMReceivedRewards;
    return std::find(received.begin(), received.end(), chapter) != received.end();
}

std::string ChapterName(int chapter) {
    return chapter == 0 ? StringExtensions::Translate("序章")
                        : engine::text::Format(StringExtensions::Translate("第x章"), chapter);
}

// The top chapter as the directory counts it, before the cap.
int TopChapter(int topChapterWithTimeline, int topLevel) {
    // A player without a top chapter counts as being in chapter 1, and level 20 opens one more.
    // Top chapter 3 gives 3 at level 19 and 4 at level 20.
    return (topChapterWithTimeline == 0 ? 1 : topChapterWithTimeline) + (topLevel >= 20 ? 1 : 0);
}

}  // namespace

int CommanderManualDirectory::ListedChapters(int topChapterWithTimeline, int topLevel) {
    return std::min(TopChapter(topChapterWithTimeline, topLevel), MAX_REWARD_CHAPTER);
}

// Tells whether a reward is unclaimed between the prologue and the top chapter, both included.
// With top chapter 2 it checks 0, 1 and 2; the extra chapter from level 20 is not counted here.
bool CommanderManualDirectory::CheckRedDot() {
    const GameData* data = GameData::current.get();
    if (!data || UnlockManager::CheckIsLocked(UnlockType::指挥官手册)) return false;
    const int last = std::min(MAX_REWARD_CHAPTER, data->topChapterWithTimeline());
    for (int chapter = 0; chapter <= last; ++chapter)
        if (!Received(chapter)) return true;
    return false;
}

void CommanderManualDirectory::OnShow() {
    const GameData* data = GameData::current.get();
    // One more than the listed chapters, for the prologue at index 0: 4 listed chapters need 5
    // items.
    const int count = ListedChapters(data ? data->topChapterWithTimeline() : 0, data ? data->topLevel : 0) + 1;
    // Everything is hidden first, so items beyond the new count stay in the pool without showing.
    for (auto& r : m_Spawned)
        if (r) r->GetGameObject()->SetActive(false);
    // Items destroyed in the meantime leave empty references, which would otherwise be counted and
    // then dereferenced below.
    std::erase_if(m_Spawned, [](const engine::Ref<CmChapterItem>& r) { return !r; });
    while (static_cast<int>(m_Spawned.size()) < count && m_ChapterSpawner && m_ChapterRoot)
        m_Spawned.emplace_back(m_ChapterSpawner(m_ChapterRoot));
    m_ChapterItems.clear();
    for (int i = 0; i < count && i < static_cast<int>(m_Spawned.size()); ++i) {
        CmChapterItem* item = m_Spawned[static_cast<std::size_t>(i)].Get();
        item->GetGameObject()->SetActive(true);
        item->SetChapterIndex(i);
        m_ChapterItems.push_back(item);
    }
    if (m_ChapterLockItem) {
        m_ChapterLockItem->RefreshItem();
        // Newly spawned items are appended after the locked entry, so it has to be moved to the
        // end each time.
        m_ChapterLockItem->GetGameObject()->SetAsLastSibling();
    }
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1);
}

void CommanderManualDirectory::ShowIn() { GetGameObject()->SetActive(true); }

void CommanderManualDirectory::ShowChapter(int chapter) {
    CommanderManualPanel* p = panel();
    if (!p || !p->chapter) return;
    p->chapter->SetChapter(chapter);
    p->chapter->GetGameObject()->SetActive(true);
    ShowOutChapter(nullptr);
}

CommanderManualDirectory* CommanderManualDirectory::ShowOutChapter(std::function<void()> onEnd) {
    GetGameObject()->SetActive(true);
    m_Fade.Kill();
    if (!m_CanvasGroup) return this;
    m_CanvasGroup->SetAlpha(1);
    m_CanvasGroup->SetInteractable(false);
    // No further chapter can be tapped during the fade; ShowInChapter gives input back when its
    // own fade is complete.
    m_CanvasGroup->SetBlocksRaycasts(false);
    m_Fade = engine::Tweens::Fade(m_CanvasGroup, 0, FADE_SECONDS).OnComplete([this, onEnd] {
        if (onEnd) onEnd();
        GetGameObject()->SetActive(false);
    });
    return this;
}

CommanderManualDirectory* CommanderManualDirectory::ShowInChapter(std::function<void()> onEnd) {
    GetGameObject()->SetActive(true);
    GetGameObject()->SetAsLastSibling();
    m_Fade.Kill();
    if (!m_CanvasGroup) return this;
    // Activation above can run OnShow, which sets the alpha to 1, so the fade's starting value has
    // to be set after it.
    m_CanvasGroup->SetAlpha(0);
    m_Fade = engine::Tweens::Fade(m_CanvasGroup, 1, FADE_SECONDS).OnComplete([this, onEnd] {
        m_CanvasGroup->SetInteractable(true);
        m_CanvasGroup->SetBlocksRaycasts(true);
        if (onEnd) onEnd();
    });
    return this;
}

void CommanderManualDirectory::RefreshRedDot() {
    for (CmChapterItem* item : m_ChapterItems) item->CheckRedDot();
}

CommanderManualPanel* CmChapterItem::panel() {
    // Looked up on first use and again whenever the held reference has become empty.
    if (!m_Panel) m_Panel = UIManager::FindPanel<CommanderManualPanel>();
    return m_Panel.Get();
}

void CmChapterItem::SetChapterIndex(int index) {
    m_ChapterIndex = index;
    RefreshItem();
}

void CmChapterItem::RefreshItem() {
    if (m_ChapterLabel) m_ChapterLabel->SetText(ChapterName(m_ChapterIndex));
    if (m_ChapterImg)
        m_ChapterImg->SetSprite(StringExtensions::Translate(engine::text::Format("目录_{0}", m_ChapterIndex)));
    CheckRedDot();
}

void CmChapterItem::CheckRedDot() {
    if (m_RedDot) m_RedDot->SetIsShow(!Received(m_ChapterIndex));
}

void CmChapterItem::OnPointerClick(engine::PointerEventData& e) {
    UIItem::OnPointerClick(e);
    CommanderManualPanel* p = panel();
    if (p && p->directory) p->directory->ShowChapter(m_ChapterIndex);
    engine::Audio::PlayOneShot("Click01", 1);
}

void CmChapterLockItem::RefreshItem() {
    const GameData* data = GameData::current.get();
    // The same count as TopChapter, without the cap. The two must agree, or the locked entry would
    // not follow the last listed chapter.
    const int c = data ? (data->topChapterWithTimeline() == 0 ? 1 : data->topChapterWithTimeline()) + (data->topLevel > 19 ? 1 : 0) : 1;
    m_CurrentTopChapter = c;
    // Above 9 there is no next chapter to announce. With 4 the entry shows chapter 5, and its hint
    // is filled with 4 and 20.
    if (c > 9) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    if (m_ChapterLabel) m_ChapterLabel->SetText(ChapterName(c + 1));
    if (m_ChapterImg) m_ChapterImg->SetSprite(engine::text::Format("目录_{0}", c + 1));
}

void CmChapterLockItem::OnPointerClick(engine::PointerEventData& e) {
    UIItem::OnPointerClick(e);
    HintMessagePanel::Show(engine::text::Format(StringExtensions::Translate("通关X-X解锁"), m_CurrentTopChapter, 20),
                           HintLevel::Info);
    engine::Audio::PlayOneShot("Error", 1);
}

}  // namespace game

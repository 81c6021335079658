// The manual's directory: the prologue and the chapters unlocked by the main map, each with the red
// dot of its unreceived reward, and the next locked chapter with its unlock hint.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progression/CommanderManualBase.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIItem.hpp"

namespace game {

class CmChapterItem;
class CmChapterLockItem;

class CommanderManualDirectory : public CommanderManualBase {
public:
    static constexpr int MAX_REWARD_CHAPTER = 10;
    static constexpr float FADE_SECONDS = 0.5f;

    // The last chapter listed: the top chapter across timelines (1 for none), one more once its last
    // level is passed, at most MAX_REWARD_CHAPTER.
    static int ListedChapters(int topChapterWithTimeline, int topLevel);
    // Off while the manual is locked; otherwise on while the reward of a chapter from the prologue
    // to the smaller of MAX_REWARD_CHAPTER and the top chapter (across timelines) is unreceived.
    static bool CheckRedDot();
    void ShowIn();
    void ShowChapter(int chapter);
    CommanderManualDirectory* ShowInChapter(std::function<void()> onEnd);
    CommanderManualDirectory* ShowOutChapter(std::function<void()> onEnd);
    void RefreshRedDot();
    const std::vector<CmChapterItem*>& chapterItems() const { return m_ChapterItems; }

    engine::CanvasGroup* m_CanvasGroup = nullptr;     // content
    CmChapterLockItem* m_ChapterLockItem = nullptr;   // content
    engine::GameObject* m_ChapterRoot = nullptr;      // content: parent of the chapter items
    // content: makes one chapter item under the root; the instances are reused, never destroyed.
    std::function<CmChapterItem*(engine::GameObject* parent)> m_ChapterSpawner;

protected:
    void OnShow() override;

private:
    std::vector<engine::Ref<CmChapterItem>> m_Spawned;
    std::vector<CmChapterItem*> m_ChapterItems;
    engine::Tween m_Fade;
};

class CmChapterItem : public UIItem {
public:
    int chapterIndex() const { return m_ChapterIndex; }
    void SetChapterIndex(int index);
    void RefreshItem();
    void CheckRedDot();
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Text* m_ChapterLabel = nullptr;  // content
    engine::Image* m_ChapterImg = nullptr;   // content
    RedDot* m_RedDot = nullptr;              // content

private:
    CommanderManualPanel* panel();
    int m_ChapterIndex = 0;
    engine::Ref<CommanderManualPanel> m_Panel;
};

class CmChapterLockItem : public LockableUIItem {
public:
    void RefreshItem();
    void OnPointerClick(engine::PointerEventData& e) override;
    int currentTopChapter() const { return m_CurrentTopChapter; }

    engine::Text* m_ChapterLabel = nullptr;  // content
    engine::Image* m_ChapterImg = nullptr;   // content

private:
    int m_CurrentTopChapter = 0;
};

}  // namespace game

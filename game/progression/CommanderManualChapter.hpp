// The manual's chapter view: the chapter's pages loaded by address into the papers of a page-curl
// book, the arrows and buttons that follow the pages read, the viewed page's upload and the reward.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PageCurlBook.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/CommanderManualBase.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

class CmFrontPage;

class CommanderManualChapter : public CommanderManualBase {
public:
    static constexpr const char* PAGE_ADDRESS = "CM-C{0}-P{1}";

    int chapter() const { return m_Chapter; }
    // The same chapter shows again; another one loads its pages first (the latest choice wins).
    void SetChapter(int chapter);
    void ShowIn();
    void RefreshButtons();
    void ShowPage();
    void OnDirectoryBtnClick();
    void GotoCover();
    engine::Task<void> OnRewardBtnClick();
    engine::Task<void> PageShowEndCallback(int page);
    const std::vector<CmFrontPage*>& frontPages() const { return m_FrontPages; }
    bool isLoading() const { return m_Loading; }

    engine::GameObject* m_BtnsRoot = nullptr;  // content
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    engine::PageCurlBook* m_Book = nullptr;
    // content: make a paper's front and back page objects under the book.
    std::function<engine::GameObject*(engine::GameObject* book)> m_FrontPagePrefabGO;
    std::function<engine::GameObject*(engine::GameObject* book)> m_BackPagePrefabGO;
    engine::Button* m_DirectoryBtn = nullptr;
    engine::Button* m_RewardBtn = nullptr;
    engine::GameObject* m_LeftBtnGO = nullptr;
    engine::GameObject* m_RightBtnGO = nullptr;
    engine::Text* m_RewardLabel = nullptr;
    RedDot* m_RewardRedDot = nullptr;
    engine::Image* m_RightHotSpotImg = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> OnChapterChanged(int chapter, int load);
    int viewedPage() const;

    std::vector<CmFrontPage*> m_FrontPages;
    std::vector<engine::Ref<engine::GameObject>> m_PageInstances;  // by paper
    int m_Chapter = -1;
    int m_Load = 0;  // bumped by every chapter change; an older load stops at its next step
    bool m_Loading = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace game

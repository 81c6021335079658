// The request and search pages of the friends window. The request page lists the players whose
// requests wait, accepted or refused one by one or all at once; the search page shows the backend's
// recommendations or the results of a search, each player asked by "添加" or all by add-all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/FriendData.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct GameData;
class StrangerScrollView;

class FriendRequestPage : public UIPageBase {
public:
    static FriendRequestPage* Create(engine::GameObject* parent);
    // A request waits.
    static bool CheckRedDot();

    void FetchRequestList();
    void AcceptAll();
    void RefuseAll();

    engine::Ref<StrangerScrollView> m_ScrollView;
    engine::Ref<engine::Button> m_AcceptAllButton, m_RefuseAllButton;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> FetchRequestListAsync();
    engine::Task<void> AcceptAllAsync();
    engine::Task<void> RefuseAllAsync();

    std::shared_ptr<GameData> m_GameData;  // whose friend state (m_FriendData) the page reads
    std::vector<StrangerCellData> m_Shown;
    std::vector<engine::Subscription> m_Listeners;
};

class FriendSearchPage : public UIPageBase {
public:
    static FriendSearchPage* Create(engine::GameObject* parent);
    // Online first, then the later last-online time.
    static bool SortRule(const StrangerCellData& x, const StrangerCellData& y);

    void RefreshInputFieldButtons(const std::string& text);
    void ClearInputField();
    void Search();
    void RefreshRecommendation();
    void AddAllRecommendation();

    const std::vector<StrangerCellData>& recommendationDatas() const { return m_RecommendationDatas; }
    const std::vector<std::string>& catchedPlayerIds() const { return m_CatchedPlayerIds; }

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Text> m_PageTitleLabel;
    engine::Ref<engine::Button> m_ClearButton, m_SearchButton;
    engine::Ref<StrangerScrollView> m_ScrollView;
    engine::Ref<engine::Button> m_RefreshButton, m_AddAllButton;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> SearchAsync();
    engine::Task<void> FetchRecommendList();
    engine::Task<void> FetchStrangerList();
    engine::Task<void> AddAllAsync();
    void Show(std::vector<StrangerCellData> list);

    std::vector<StrangerCellData> m_RecommendationDatas;
    std::vector<std::string> m_CatchedPlayerIds;
    std::vector<StrangerCellData> m_Shown;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

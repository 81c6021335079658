// The search page: recommendations, search results and the requests to them.
#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Offers players to befriend, either a recommended batch or the matches for a typed text, both
// drawn through Show in one scroll view. m_RecommendationDatas holds the last batch and
// m_CatchedPlayerIds its uids; a search leaves both alone, so clearing the field brings the batch
// back without a call. OnInit binds the widgets Create built, by name, and starts the first fetch.
// Network work runs in forgotten tasks that finish with Show, and a failed read stops early and
// keeps the current rows.
template <class T>
T* FriendSearchPageFind(engine::GameObject* root, const char* name) {
    engine::GameObject* go = root->FindChild(name);
    return go ? go->GetComponent<T>() : nullptr;
}

void FriendSearchPagePlace(engine::Component* c, engine::Vector2 at) { c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

// The object names are the keys OnInit searches by. The title label starts empty and gets its text
// from RefreshRecommendation.
FriendSearchPage* FriendSearchPage::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("FriendSearchPage", parent);
    go->GetRectTransform()->StretchToParent();
    FriendSearchPagePlace(MakeInputField("InputField", go), {-300, 300});
    FriendSearchPagePlace(MakeButton("ClearButton", go, Tr("清除")), {0, 300});
    FriendSearchPagePlace(MakeButton("SearchButton", go, Tr("搜索")), {200, 300});
    FriendSearchPagePlace(MakeLabel("PageTitleLabel", go, ""), {-600, 220});
    FriendSearchPagePlace(MakeStrangerScrollView(go, "ScrollView", {1200, 480}), {0, -40});
    FriendSearchPagePlace(MakeButton("RefreshButton", go, Tr("换一批")), {400, -360});
    FriendSearchPagePlace(MakeButton("AddAllButton", go, Tr("一键添加")), {600, -360});
    return go->AddComponent<FriendSearchPage>();
}

void FriendSearchPage::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_InputField = FriendSearchPageFind<engine::InputField>(go, "InputField");
    m_PageTitleLabel = FriendSearchPageFind<engine::Text>(go, "PageTitleLabel");
    m_ClearButton = FriendSearchPageFind<engine::Button>(go, "ClearButton");
    m_SearchButton = FriendSearchPageFind<engine::Button>(go, "SearchButton");
    m_ScrollView = FriendSearchPageFind<StrangerScrollView>(go, "ScrollView");
    m_RefreshButton = FriendSearchPageFind<engine::Button>(go, "RefreshButton");
    m_AddAllButton = FriendSearchPageFind<engine::Button>(go, "AddAllButton");
    if (m_InputField)
        m_Listeners.push_back(m_InputField->onValueChanged.AddListener([this](const std::string& text) { RefreshInputFieldButtons(text); }));
    // Skips a button that was not found. The handler copies action because the parameter is gone
    // once bind returns, long before a click.
    auto bind = [this](engine::Button* button, void (FriendSearchPage::*action)()) {
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    bind(m_ClearButton.Get(), &FriendSearchPage::ClearInputField);
    bind(m_SearchButton.Get(), &FriendSearchPage::Search);
    bind(m_RefreshButton.Get(), &FriendSearchPage::RefreshRecommendation);
    bind(m_AddAllButton.Get(), &FriendSearchPage::AddAllRecommendation);
    RefreshRecommendation();
    // Called by hand since no text change has been reported yet: the clear button starts hidden
    // and the search button disabled.
    RefreshInputFieldButtons("");
}

// Online players come first, then the most recent lastOnlineTime. An online player with time 10
// precedes offline ones with 50 and 30, in that order. Two rows equal in both fields compare false
// either way, as a sort needs, and stable_sort then keeps the order they arrived in.
bool FriendSearchPage::SortRule(const StrangerCellData& x, const StrangerCellData& y) {
    if (x.onlineStatus != y.onlineStatus) return x.onlineStatus;
    return x.lastOnlineTime > y.lastOnlineTime;
}

// Takes the list by value: a caller may pass m_RecommendationDatas and keep it, while the copy is
// sorted and moved into m_Shown.
void FriendSearchPage::Show(std::vector<StrangerCellData> list) {
    std::stable_sort(list.begin(), list.end(), &FriendSearchPage::SortRule);
    m_Shown = std::move(list);
    if (m_ScrollView) m_ScrollView->UpdateDatas(m_Shown, StrangerCellType::Search);
}

void FriendSearchPage::RefreshInputFieldButtons(const std::string& text) {
    if (m_ClearButton) m_ClearButton->GetGameObject()->SetActive(!text.empty());
    if (m_SearchButton) m_SearchButton->SetInteractable(!text.empty());
}

void FriendSearchPage::ClearInputField() {
    // The change handler is not run by this setter, so the two button states it would have set are
    // set by hand below.
    if (m_InputField) m_InputField->SetTextWithoutNotify("");
    if (m_ClearButton) m_ClearButton->GetGameObject()->SetActive(false);
    if (m_SearchButton) m_SearchButton->SetInteractable(false);
    if (m_PageTitleLabel) m_PageTitleLabel->SetText(Tr("推荐列表"));
    // Redraws the stored batch; nothing is fetched.
    Show(m_RecommendationDatas);
}

void FriendSearchPage::Search() {
    auto search = SearchAsync();
    search.Forget();
}

engine::Task<void> FriendSearchPage::SearchAsync() {
    // A copy, so edits to the field during the wait do not change the running search.
    const std::string key = m_InputField ? m_InputField->GetText() : std::string();
    // The button cannot be pressed with an empty field; a call from elsewhere is ignored alike.
    if (key.empty()) co_return;
    auto read = FriendPanel::SearchPlayer(key);
    auto list = co_await read;
    if (!list) co_return;
    if (m_PageTitleLabel) m_PageTitleLabel->SetText(Tr("搜索结果"));
    // Read before the move below, after which the list's content can no longer be relied on.
    const bool none = list->empty();
    Show(std::move(*list));
    if (none) HintMessagePanel::Info(Tr("未找到匹配的玩家名称"));
}

void FriendSearchPage::RefreshRecommendation() {
    auto fetch = FetchRecommendList();
    fetch.Forget();
    // Set without waiting for the answer; the rows follow when the fetch completes.
    if (m_PageTitleLabel) m_PageTitleLabel->SetText(Tr("推荐列表"));
}

engine::Task<void> FriendSearchPage::FetchRecommendList() {
    auto read = FriendPanel::FetchRecommendation();
    auto list = co_await read;
    if (!list) co_return;
    m_RecommendationDatas = std::move(*list);
    // Rebuilt from nothing so the ids match the new batch exactly: after a batch of u7, a batch of
    // u1 and u2 leaves u1 and u2.
    m_CatchedPlayerIds.clear();
    for (const StrangerCellData& data : m_RecommendationDatas) m_CatchedPlayerIds.push_back(data.userInfo.uid);
    // Show sorts only its own copy, so the stored batch is put in order here.
    std::stable_sort(m_RecommendationDatas.begin(), m_RecommendationDatas.end(), &FriendSearchPage::SortRule);
    Show(m_RecommendationDatas);
}

void FriendSearchPage::OnRefresh() {
    // Without a batch there are no ids to read again; the fetch begun in OnInit or by the refresh
    // button fills the page.
    if (m_RecommendationDatas.empty()) return;
    auto fetch = FetchStrangerList();
    fetch.Forget();
    if (m_PageTitleLabel) m_PageTitleLabel->SetText(Tr("推荐列表"));
}

engine::Task<void> FriendSearchPage::FetchStrangerList() {
    // Reads the same players again by id instead of asking for a new batch, so their data is
    // renewed while the selection stays.
    auto read = FriendPanel::FetchStrangerList(m_CatchedPlayerIds);
    auto list = co_await read;
    if (!list) co_return;
    Show(std::move(*list));
}

void FriendSearchPage::AddAllRecommendation() {
    auto add = AddAllAsync();
    add.Forget();
}

engine::Task<void> FriendSearchPage::AddAllAsync() {
    auto send = FriendPanel::SendRequest(m_CatchedPlayerIds);
    co_await send;
    // Marked whatever the backend answered, until the recommendations are read again.
    if (GameData::current) {
        // The reference stays good because nothing in this block suspends, so the game data cannot
        // be replaced meanwhile.
        const std::string& self = GameData::current->uid;
        for (StrangerCellData& data : m_RecommendationDatas) {
            auto& requests = data.friendData.requestIds;
            // The check keeps the own uid single in a row's list when the button is pressed again
            // for the same batch.
            if (std::find(requests.begin(), requests.end(), self) == requests.end()) requests.push_back(self);
        }
    }
    Show(m_RecommendationDatas);
}

}  // namespace game

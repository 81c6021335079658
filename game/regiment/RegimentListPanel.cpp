/*
 * Downloads the regiments page by page, shows a random selection matching the search text, and
 * creates new regiments. FetchData fills m_Regiments and then runs Filter, which draws, sorts,
 * completes the chiefs' details by a cloud call and passes the result to the scroll view. Ending a
 * search edit runs Filter alone on the list already loaded. Creating a regiment updates the state
 * shared through RegimentPanel, and its id must be set before Hide, which also closes the hub for
 * a player in no regiment.
 */
#include "game/regiment/RegimentListPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/media/Audio.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentListCell.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Despite its singular name, `uid` carries the whole list of chiefs to look up in one request.
struct RegimentListDetailParams {
    std::string command = "regiment";
    std::string operation = "fetchMemberDetailInfo";
    std::vector<std::string> uid;
};
BOOST_DESCRIBE_STRUCT(RegimentListDetailParams, (), (command, operation, uid))

struct RegimentListCreateParams {
    std::string command = "regiment";
    std::string operation = "create";
    std::string name;
};
BOOST_DESCRIBE_STRUCT(RegimentListCreateParams, (), (command, operation, name))

const engine::Color REGIMENT_LIST_SHORT_COLOR{1.0f, 0.2f, 0.2f, 1.0f};

// Returns the member object that the record itself shares, so a change made through the result
// changes the regiment's member list. Null when there is no chief.
std::shared_ptr<Proto::RegimentMemberInfo> RegimentListChiefOf(const RegimentInfo& info) {
    for (const auto& m : info.members)
        if (m && m->role == Proto::RegimentRole::ChiefCommander) return m;
    return nullptr;
}

void RegimentListPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

void RegimentListPanel::OnInit() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    if (!window) return;
    auto button = [window](const char* path) -> engine::Button* {
        engine::GameObject* go = window->Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    auto input = [window](const char* path) -> engine::InputField* {
        engine::GameObject* go = window->Find(path);
        return go ? go->GetComponent<engine::InputField>() : nullptr;
    };
    m_SearchInputField = input("SearchInputField");
    m_CreateButton = button("CreateButton");
    m_RefreshButton = button("RefreshButton");
    m_EmptyHint = window->FindChild("EmptyHint");
    m_CreatePanel = window->FindChild("CreatePanel");
    m_NameInput = input("CreatePanel/NameInput");
    m_CreateConfirmButton = button("CreatePanel/CreateConfirmButton");
    if (engine::GameObject* badge = window->Find("CreatePanel/BadgeLabel")) m_BadgeLabel = badge->GetComponent<engine::TextBase>();
    if (engine::GameObject* list = window->FindChild("ScrollView")) m_ScrollView = list->GetComponent<RegimentScrollView>();
    if (m_CreateButton) m_Listeners.push_back(m_CreateButton->onClick.AddListener([this] { OnCreateButtonClick(); }));
    if (m_RefreshButton) m_Listeners.push_back(m_RefreshButton->onClick.AddListener([this] { FetchData().Forget(); }));
    if (m_SearchInputField)
        m_Listeners.push_back(m_SearchInputField->onEndEdit.AddListener([this](const std::string& text) { OnEndEdit(text); }));
    if (m_CreateConfirmButton)
        m_Listeners.push_back(m_CreateConfirmButton->onClick.AddListener([this] { OnConfirmCreateButtonClick().Forget(); }));
    // The path picks the form's own close button; the window has a direct child of the same name.
    if (engine::Button* close = button("CreatePanel/CloseButton"))
        m_Listeners.push_back(close->onClick.AddListener([this] { HideCreatePanel(); }));
}

void RegimentListPanel::OnShow() {
    if (m_CreateButton) m_CreateButton->GetGameObject()->SetActive(!RegimentPanel::selfRegimentData().isJoined());
    // The form and the hint may still be visible from an earlier showing. The hint comes back only
    // when Filter finds nothing to show.
    if (m_CreatePanel) m_CreatePanel->SetActive(false);
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
    FetchData().Forget();
}

void RegimentListPanel::OnHide() {
    // The text is cleared without notifying listeners, and the keyword is reset by hand below, so
    // the next showing starts unfiltered.
    if (m_SearchInputField) m_SearchInputField->SetTextWithoutNotify("");
    m_FilterKeyword.clear();
}

engine::Task<void> RegimentListPanel::FetchData() {
    UIBlocker::Active({}, 0.5f, 1.0f);
    m_Regiments.clear();
    m_PagesRead = 0;
    // Errors of the download are collected here instead of returning at once, so that they still
    // reach the message, the clearing of the list and the Deactive at the end.
    std::string failure;
    try {
        // A page shorter than PAGE_SIZE is the last. Were PAGE_SIZE 100, 230 regiments would be
        // read at skip 0, 100 and 200, the third page holding 30; exactly 200 would need a third,
        // empty page to end the loop.
        for (std::int64_t skip = 0;; skip += PAGE_SIZE) {
            auto get = RegimentPanel::regimentCollection().Skip(skip).Limit(PAGE_SIZE).GetAsync();
            engine::cloud::DocumentsResult page = co_await get;
            // Counted before the result is examined, so a page that came back with an error is
            // included.
            ++m_PagesRead;
            if (!page.Ok()) {
                failure = !page.code.empty() ? page.code : page.error;
                break;
            }
            auto documents = engine::json::FromJson<std::vector<RegimentInfo>>(page.documents);
            if (!documents.Ok()) {
                failure = documents.Error();
                break;
            }
            // The records are moved out one by one, but the vector keeps its size, which the test
            // for the last page below relies on.
            for (RegimentInfo& info : documents.Get()) m_Regiments.push_back(std::make_shared<RegimentInfo>(std::move(info)));
            if (documents.Get().size() < static_cast<std::size_t>(PAGE_SIZE)) break;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        HintMessagePanel::Error("战团列表拉取失败：$" + failure);
        // A partly read list is dropped, so Filter below works on an empty one rather than on some
        // of the pages.
        m_Regiments.clear();
    }
    auto filter = Filter();
    co_await filter;
    UIBlocker::Deactive();
}

// Searches the regiments already in memory; only showing the panel or the refresh button downloads
// them again.
void RegimentListPanel::OnEndEdit(const std::string& text) {
    m_FilterKeyword = text;
    Filter().Forget();
}

// Negative when the first regiment belongs earlier. Free room outranks level, and level outranks
// activity: a regiment with 29 of 30 members at level 2 comes before a full one at level 9.
int RegimentListPanel::RegimentSortRule(const RegimentInfo& regimentInfo_1, const RegimentInfo& regimentInfo_2) {
    const bool room1 = regimentInfo_1.memberCapacity() - static_cast<int>(regimentInfo_1.members.size()) > 0;
    const bool room2 = regimentInfo_2.memberCapacity() - static_cast<int>(regimentInfo_2.members.size()) > 0;
    if (room1 != room2) return room1 ? -1 : 1;
    if (regimentInfo_1.level() != regimentInfo_2.level()) return regimentInfo_1.level() > regimentInfo_2.level() ? -1 : 1;
    if (regimentInfo_1.activity != regimentInfo_2.activity) return regimentInfo_1.activity > regimentInfo_2.activity ? -1 : 1;
    return 0;
}

// A plain substring search that distinguishes upper and lower case. The entries must not be null,
// and the input order is kept.
std::vector<std::shared_ptr<RegimentInfo>> RegimentListPanel::FilterByKeyword(
    const std::vector<std::shared_ptr<RegimentInfo>>& regiments, const std::string& keyword) {
    std::vector<std::shared_ptr<RegimentInfo>> out;
    for (const auto& info : regiments)
        if (info->name.find(keyword) != std::string::npos) out.push_back(info);
    return out;
}

// Regiments equal in room, level and activity keep the order of the random draw. The comparison
// must stay a strict "less than": `<= 0` would break what std::stable_sort requires.
void RegimentListPanel::SortShown(std::vector<std::shared_ptr<RegimentInfo>>& shown) {
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return RegimentSortRule(*a, *b) < 0; });
}

engine::Task<void> RegimentListPanel::Filter() {
    m_FilterRegiments.clear();
    m_RandomRegiments.clear();
    m_CommanderIds.clear();
    // The draw happens before the sort, so the cards are in rank order, but which regiments appear
    // is left to chance and not to rank.
    if (m_FilterKeyword.empty()) {
        m_RandomRegiments = CollectionExtensions::RandomSubList(m_Regiments, ENTRY_PER_PAGE);
    } else {
        m_FilterRegiments = FilterByKeyword(m_Regiments, m_FilterKeyword);
        m_RandomRegiments = CollectionExtensions::RandomSubList(m_FilterRegiments, ENTRY_PER_PAGE);
    }
    SortShown(m_RandomRegiments);
    // A regiment without a chief adds no uid, so positions in m_CommanderIds need not match those
    // in the list; the replies are therefore matched by uid further down.
    for (const auto& info : m_RandomRegiments)
        if (auto chief = RegimentListChiefOf(*info)) m_CommanderIds.push_back(chief->uid);
    // A search edited during the wait below starts another Filter, which rebuilds
    // m_RandomRegiments; this copy keeps the present run on its own selection.
    std::vector<std::shared_ptr<RegimentInfo>> shown = m_RandomRegiments;
    // The repeat guard is off for this call, since filters may follow each other quickly and are
    // not repeated presses of a save or create button.
    auto call = TcbUtil::CallFunctionAsync<std::vector<Proto::RegimentMemberInfo>>(
        "data", RegimentListDetailParams{.uid = m_CommanderIds}, true, false);
    JsonResponse<std::vector<Proto::RegimentMemberInfo>> details = co_await call;
    // Leaving here keeps the cards and the empty hint as they were before.
    if (!details.succeed()) {
        HintMessagePanel::Error("总指挥数据获取失败");
        co_return;
    }
    // A chief whose details did not come back keeps the card the document holds.
    for (const auto& info : shown) {
        auto chief = RegimentListChiefOf(*info);
        if (!chief) continue;
        for (const auto& d : details.data)
            if (d.uid == chief->uid) {
                // The chief object belongs to the record in m_Regiments as well, so the details
                // remain there for later filters.
                chief->userInfo = d.userInfo;
                break;
            }
    }
    if (m_ScrollView) {
        // The new records go in before the jump, which refreshes the cells and brings the first
        // one into view.
        m_ScrollView->UpdateDatas(shown);
        m_ScrollView->JumpToCell(0);
    }
    if (m_EmptyHint) m_EmptyHint->SetActive(shown.empty());
    // Counts only the runs that got as far as updating the view, not those that ended with an
    // error.
    ++m_FiltersShown;
}

void RegimentListPanel::OnCreateButtonClick() {
    if (m_NameInput) m_NameInput->SetTextWithoutNotify("");
    if (m_CreatePanel) m_CreatePanel->SetActive(true);
    engine::Audio::PlayOneShot("Show01");
    if (m_BadgeLabel) {
        m_BadgeLabel->SetText(std::to_string(CREATE_COST));
        // Without game data the player counts as holding none. Holding exactly CREATE_COST is
        // enough and shows white; one less shows the warning colour.
        const int held = GameData::current ? GameData::current->snowFoxBadge : 0;
        m_BadgeLabel->SetColor(held < CREATE_COST ? REGIMENT_LIST_SHORT_COLOR : engine::Color::White());
    }
}

void RegimentListPanel::HideCreatePanel() {
    if (m_CreatePanel) m_CreatePanel->SetActive(false);
    engine::Audio::PlayOneShot("Hide01");
}

// The badges are checked before the name, so that a player who lacks them starts neither the name
// check nor the creation. Each early return leaves the badges and the shared state untouched.
engine::Task<void> RegimentListPanel::OnConfirmCreateButtonClick() {
    if (!DataBridge::CheckSnowFoxBadge(CREATE_COST)) co_return;
    auto check = RegimentPanel::CheckNewNameAsync(m_NameInput ? m_NameInput->GetText() : std::string());
    const std::optional<std::string> checked = co_await check;
    if (!checked) co_return;
    const std::string& name = *checked;
    auto call = TcbUtil::CallFunctionAsync<RegimentInfo>("data", RegimentListCreateParams{.name = name}, true, true);
    JsonResponse<RegimentInfo> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // A successful reply without an id counts as a failure too: an empty regimentId means being in
    // no regiment, so it must not be stored.
    if (response.data.id.empty()) {
        HintMessagePanel::Error("战团创建失败");
        co_return;
    }
    HideCreatePanel();
    // Must precede Hide, which would otherwise see a player in no regiment and close the hub as
    // well. It also has to copy the id before response.data is moved from below.
    RegimentPanel::selfRegimentData().regimentId = response.data.id;
    RegimentPanel* hub = parentPanel();
    Hide();
    // The new record is in place before the hub refreshes, so the refresh can already use it.
    RegimentPanel::regimentInfo = std::make_shared<RegimentInfo>(std::move(response.data));
    if (hub) hub->Refresh();
    // Deducted last, once the regiment exists.
    DataBridge::UseSnowFoxBadge(CREATE_COST);
}

// For a player in no regiment, closing the list closes the hub along with it; a member returns to
// the hub.
void RegimentListPanel::Hide() {
    if (!RegimentPanel::selfRegimentData().isJoined())
        if (RegimentPanel* hub = parentPanel()) hub->HideSelf();
    UISubPanelBase::Hide();
}

// Creates the objects that OnInit finds by name or path; a change of name or nesting has to be
// made in both places.
void BuildRegimentListContent(engine::GameObject* window) {
    // The window's title and close button, above the content.
    if (engine::GameObject* title = window->FindChild("Title")) RegimentListPlace(title, {0, 320});
    if (engine::GameObject* close = window->FindChild("CloseButton")) RegimentListPlace(close, {560, 320});
    using engine::GameObject;
    RegimentListPlace(MakeInputField("SearchInputField", window)->GetGameObject(), {-300, 280});
    RegimentListPlace(MakeButton("RefreshButton", window, Tr("刷新"))->GetGameObject(), {150, 280});
    RegimentListPlace(MakeButton("CreateButton", window, Tr("创建战团"))->GetGameObject(), {400, 280});
    // The cell size {1050, 160} is the same as the one RegimentCell::Create sets, so the two
    // should be changed together.
    GameObject* list = MakeRecyclingGridObject(window, "ScrollView", {1100, 480}, 1, {1050, 160});
    RegimentListPlace(list, {0, -50});
    // Cells come from this function rather than from a stored object; the view passes the parent
    // for each new one.
    list->AddComponent<RegimentScrollView>()->SetCellPrefab([](GameObject* parent) { return RegimentCell::Create(parent); });
    GameObject* empty = MakeLabel("EmptyHint", window, Tr("暂无战团"))->GetGameObject();
    empty->SetActive(false);
    // The form's parts are its own children, so its "Title" and "CloseButton" do not clash with
    // those of the window.
    GameObject* form = GameObject::CreateUI("CreatePanel", window);
    form->GetRectTransform()->SetSizeDelta({700, 400});
    form->AddComponent<engine::Image>();
    RegimentListPlace(MakeLabel("Title", form, Tr("创建战团"))->GetGameObject(), {0, 150});
    RegimentListPlace(MakeInputField("NameInput", form)->GetGameObject(), {0, 50});
    RegimentListPlace(MakeLabel("BadgeLabel", form, "")->GetGameObject(), {0, -40});
    RegimentListPlace(MakeButton("CreateConfirmButton", form, Tr("确认创建"))->GetGameObject(), {-150, -140});
    RegimentListPlace(MakeButton("CloseButton", form, Tr("取消"))->GetGameObject(), {150, -140});
    // The form starts hidden and is opened by OnCreateButtonClick.
    form->SetActive(false);
}

}  // namespace game

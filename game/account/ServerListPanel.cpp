/*
 * Lets the player pick a server from tabs of server groups. ShowAsync loads the templates, spawns
 * one tab per group and selects one; that reaches OnServerGroupSelected, which spawns the group's
 * servers and selects an entry in turn, and OnServerItemSelected stores it in
 * AuthPanel::currentServerInfo. Selections travel through the toggles and onSelected, so listeners
 * must be attached before Select is called. Entries are reused, which is why a fill rewrites what
 * they show.
 */
#include "game/account/ServerListPanel.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Layout.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// ---- ServerGroupItem

void ServerGroupItem::SetServerGroup(ServerGroup group) {
    m_ServerGroup = std::move(group);
    if (auto* label = m_ServerGroupNameLabel.Get()) label->SetText(m_ServerGroup.name);
}

// ---- ServerItem

void ServerItem::SetServerInfo(ServerInfo info) {
    m_ServerInfo = std::move(info);
    if (auto* label = m_NameLabel.Get()) label->SetText(m_ServerInfo.name);
    // Set both ways, since a reused entry may still show the badge of its previous server.
    if (auto* badge = m_NewObject.Get()) badge->SetActive(m_ServerInfo.isNew);
    if (auto* label = m_StatusLabel.Get()) {
        // A status outside the enum gives an empty name, coloured red by GetStatusColor.
        const char* name = boost::describe::enum_to_string(m_ServerInfo.status, "");
        label->SetText(StringExtensions::Translate(name));
        label->SetColor(m_ServerInfo.GetStatusColor());
    }
    // Only 待开放 locks the entry; a server in 维护中 can still be chosen. Setting it on each fill also
    // unlocks a reused entry.
    if (engine::Toggle* t = toggle())
        t->SetInteractable(m_ServerInfo.status != ServerStatus::待开放 || TcbUtil::userData.isAdmin);
}

// ---- ServerListPanel

namespace {

// Turns the entry on, or handles it directly when it is on already (turning it on again raises nothing).
template <class Item, class Handler>
void Select(Item* item, Handler&& handler) {
    // An entry that is off is switched on, and its listener does the work. The handler is called
    // directly only when no event would come: the toggle is on already or missing.
    engine::Toggle* t = item->toggle();
    if (!t || t->IsOn()) handler(item);
    else t->SetIsOn(true);
}

// Taking the address by value keeps it alive across the wait. A failed load is logged, and the
// callers test the returned asset before using it.
engine::Task<engine::AssetPtr> LoadTemplateAsync(std::string address) {
    auto load = engine::Content::LoadAssetAsync(address);
    auto result = co_await load;
    if (!result.Succeeded()) engine::Log::Error("ServerListPanel: " + address + ": " + result.error);
    co_return result.value;
}

}  // namespace

// The toggle groups sit on the same objects as the spawners, as MakeList builds them.
void ServerListPanel::OnInit() {
    if (auto* spawner = m_ServerGroupItemSpawner.Get())
        m_ServerGroupItemToggleGroup = spawner->GetComponent<engine::ToggleGroup>();
    if (auto* spawner = m_ServerItemSpawner.Get())
        m_ServerItemToggleGroup = spawner->GetComponent<engine::ToggleGroup>();
    if (auto* button = m_CloseButton.Get()) m_CloseListener = button->onClick.AddListener([this] { Hide(); });
}

void ServerListPanel::OnShow() { ShowAsync().Forget(); }

engine::Task<void> ServerListPanel::ShowAsync() {
    if (AuthPanel* auth = parentPanel()) auth->SetMainContentActive(false);
    // The entry templates load with the first show.
    if (m_ServerGroupItemSpawner && m_ServerGroupItems.empty()) {
        // Loaded again on a later show while the item list is still empty, for example after a
        // show with no groups.
        auto load = LoadTemplateAsync(GROUP_ITEM_ADDRESS);
        if (auto asset = co_await load) m_ServerGroupItemSpawner->SetPrefab(asset);
    }
    if (m_ServerItemSpawner && m_ServerItems.empty()) {
        auto load = LoadTemplateAsync(SERVER_ITEM_ADDRESS);
        if (auto asset = co_await load) m_ServerItemSpawner->SetPrefab(asset);
    }
    if (!m_ServerGroupItemSpawner) co_return;

    // A named vector, not a temporary, lets the conditional below yield a reference instead of
    // copying the whole list.
    static const std::vector<ServerGroup> NO_GROUPS;
    const std::vector<ServerGroup>& groups = AuthPanel::serverList ? *AuthPanel::serverList : NO_GROUPS;
    // The loop's groups[i] relies on Spawn leaving no more items than the count asked for.
    m_ServerGroupItemSpawner->Spawn(static_cast<int>(groups.size()), &m_ServerGroupItems);
    m_GroupListeners.clear();
    for (std::size_t i = 0; i < m_ServerGroupItems.size(); ++i) {
        ServerGroupItem* item = m_ServerGroupItems[i];
        item->SetServerGroup(groups[i]);
        if (engine::Toggle* t = item->toggle()) t->SetGroup(m_ServerGroupItemToggleGroup.Get());
        // Old listeners go before the new one is added, so a reused tab calls the handler once per
        // selection.
        item->onSelected.RemoveAllListeners();
        m_GroupListeners.push_back(
            item->onSelected.AddListener([this](ServerGroupItem* g) { OnServerGroupSelected(g); }));
    }
    if (m_ServerGroupItems.empty()) {
        // With no tabs, the server entries of an earlier show are cleared too.
        if (m_ServerItemSpawner) m_ServerItemSpawner->Spawn(0, &m_ServerItems);
        co_return;
    }
    // groupId is a position, not a group's id: with 3 tabs, 2 opens the last one and 3 falls back
    // to 0.
    int index = AuthPanel::currentServerInfo ? AuthPanel::currentServerInfo->groupId : 0;
    // A group position outside the list opens the first tab.
    if (index < 0 || index >= static_cast<int>(m_ServerGroupItems.size())) index = 0;
    // On a later show this tab may still be on; Select then calls the handler directly, so the
    // servers are refreshed anyway.
    Select(m_ServerGroupItems[static_cast<std::size_t>(index)],
           [this](ServerGroupItem* g) { OnServerGroupSelected(g); });
}

void ServerListPanel::OnServerGroupSelected(ServerGroupItem* item) {
    if (!item || !m_ServerItemSpawner) return;
    const std::vector<ServerInfo>& servers = item->serverGroup().servers;
    m_ServerItemSpawner->Spawn(static_cast<int>(servers.size()), &m_ServerItems);
    m_ServerListeners.clear();
    for (std::size_t i = 0; i < m_ServerItems.size(); ++i) {
        ServerItem* entry = m_ServerItems[i];
        entry->SetServerInfo(servers[i]);
        if (engine::Toggle* t = entry->toggle()) t->SetGroup(m_ServerItemToggleGroup.Get());
        entry->onSelected.RemoveAllListeners();
        m_ServerListeners.push_back(entry->onSelected.AddListener([this](ServerItem* s) { OnServerItemSelected(s); }));
    }
    // Reused entries come back off; the selection below turns one on.
    for (ServerItem* entry : m_ServerItems)
        if (engine::Toggle* t = entry->toggle()) t->SetIsOnWithoutNotify(false);
    // The chosen server's entry; otherwise the first one that takes input, which becomes the choice.
    // A tab whose servers are all closed to the player selects none and keeps the choice.
    ServerItem* target = nullptr;
    // Matches by id alone and ignores whether the entry takes input, so a server chosen earlier is
    // kept even when its entry is locked.
    if (AuthPanel::currentServerInfo)
        for (ServerItem* entry : m_ServerItems)
            if (entry->serverInfo().id == AuthPanel::currentServerInfo->id) target = entry;
    // If the first server is 待开放 and the second 正常, an ordinary player gets the second and an
    // administrator the first.
    if (!target)
        for (ServerItem* entry : m_ServerItems)
            if (entry->toggle() && entry->toggle()->Interactable()) {
                target = entry;
                break;
            }
    if (target) Select(target, [this](ServerItem* s) { OnServerItemSelected(s); });
}

void ServerListPanel::OnServerItemSelected(ServerItem* item) {
    // The choice is static on AuthPanel, so it does not depend on entries that the next tab
    // refills.
    if (item) AuthPanel::currentServerInfo = item->serverInfo();
}

// Brings back the login content that ShowAsync hid.
void ServerListPanel::OnHide() {
    if (AuthPanel* auth = parentPanel()) auth->SetMainContentActive(true);
}

// ---- content

namespace {

engine::Toggle* MakeServerToggle(engine::GameObject* go) {
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Toggle>();
}

engine::GameObject* BuildGroupItem(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(ServerListPanel::GROUP_ITEM_ADDRESS, parent);
    go->GetRectTransform()->SetSizeDelta({200, 60});
    // The toggle is added before ServerGroupItem, whose Awake looks it up to listen to it.
    MakeServerToggle(go);
    engine::Text* label = MakeLabel("Name", go, "");
    auto* item = go->AddComponent<ServerGroupItem>();
    item->m_ServerGroupNameLabel = label;
    return go;
}

engine::GameObject* BuildServerItem(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(ServerListPanel::SERVER_ITEM_ADDRESS, parent);
    go->GetRectTransform()->SetSizeDelta({400, 60});
    MakeServerToggle(go);
    engine::Text* name = MakeLabel("Name", go, "");
    engine::Text* status = MakeLabel("Status", go, "");
    engine::GameObject* badge = engine::GameObject::CreateUI("New", go);
    MakeLabel("Label", badge, StringExtensions::Translate("新服"));
    auto* item = go->AddComponent<ServerItem>();
    item->m_NameLabel = name;
    item->m_StatusLabel = status;
    item->m_NewObject = badge;
    return go;
}

PrefabSpawner* MakeList(const std::string& name, engine::GameObject* parent, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta({400, 600});
    go->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    go->AddComponent<engine::ToggleGroup>();
    return go->AddComponent<PrefabSpawner>();
}

}  // namespace

ServerListPanel* BuildServerListPanel(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(PanelName<ServerListPanel>(), parent);
    go->GetRectTransform()->StretchToParent();
    go->SetActive(false);
    PrefabSpawner* groups = MakeList("GroupList", go, {-300, 0});
    PrefabSpawner* servers = MakeList("ServerList", go, {200, 0});
    // A tab may open with no server on.
    servers->GetComponent<engine::ToggleGroup>()->SetAllowSwitchOff(true);
    // Only closes the picker: the choice was stored on selection, so there is nothing left to
    // confirm or undo.
    engine::Button* close = MakeButton("CloseButton", go, StringExtensions::Translate("确定"));
    close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -400});
    auto* panel = go->AddComponent<ServerListPanel>();
    // OnInit reads these three references, so they have to be set before it runs.
    panel->m_ServerGroupItemSpawner = groups;
    panel->m_ServerItemSpawner = servers;
    panel->m_CloseButton = close;
    return panel;
}

// Must run before the picker is first shown, because ShowAsync loads both templates by these
// addresses.
void RegisterServerListContent() {
    engine::Content::Register(ServerListPanel::GROUP_ITEM_ADDRESS, BuildGroupItem);
    engine::Content::Register(ServerListPanel::SERVER_ITEM_ADDRESS, BuildServerItem);
}

}  // namespace game

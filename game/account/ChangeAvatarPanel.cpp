/*
 * Fills a list with one toggle cell per avatar key, tracks the selected cell and sends its key to
 * the backend on confirm. Each show runs ShowAvatarsAsync, which builds the cells if that has not
 * happened yet and then preselects one. Cell events and the preselection both write
 * m_CurrentAvatarItem, and ChangeAvatar reads it. Shows can overlap while content loads, so
 * m_HasInit is tested again after each wait in the build.
 */
#include "game/account/ChangeAvatarPanel.hpp"

#include <algorithm>
#include <string>

#include "engine/async/Waits.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void ChangeAvatarPanel::OnInit() {
    // The spawner and the toggle group sit on the same object. Without a list both references stay
    // empty, and the build later throws for lack of a spawner.
    engine::GameObject* list = GetGameObject()->Find(AVATAR_LIST);
    if (list) {
        m_AvatarItemSpawner = list->GetComponent<PrefabSpawner>();
        m_ToggleGroup = list->GetComponent<engine::ToggleGroup>();
    }
    if (engine::GameObject* button = GetGameObject()->Find(CONFIRM_BUTTON))
        m_ConfirmButton = button->GetComponent<engine::Button>();
    if (auto* button = m_ConfirmButton.Get())
        m_ConfirmListener = button->onClick.AddListener([this] { ChangeAvatar().Forget(); });
}

void ChangeAvatarPanel::OnShow() { ShowAvatarsAsync().Forget(); }

void ChangeAvatarPanel::OnAvatarItemSelected(AvatarItem* avatarItem) { m_CurrentAvatarItem = avatarItem; }

engine::Task<void> ChangeAvatarPanel::BuildAvatarItemsAsync() {
    auto locations = engine::Content::LoadResourceLocationsAsync(AVATAR_LABEL);
    auto found = co_await locations;
    // A show that overlapped this one may have built the cells meanwhile.
    if (m_HasInit) co_return;
    // A failed lookup counts as an empty list, which leads to zero cells and no selection.
    std::vector<std::string> keys = found.Succeeded() ? found.value : std::vector<std::string>{};
    // Sorting fixes the cell order by key, whatever order the content system returns.
    std::sort(keys.begin(), keys.end());
    if (!m_AvatarItemSpawner) throw std::runtime_error("ChangeAvatarPanel has no avatar item spawner");
    // A picker built without the cell template loads it on its first show.
    if (!m_AvatarItemSpawner->HasPrefab()) {
        auto cell = engine::Content::LoadAssetAsync(AvatarItem::ADDRESS);
        auto loaded = co_await cell;
        if (!loaded.Succeeded()) throw std::runtime_error(std::string("ChangeAvatarPanel: no cell template ") + AvatarItem::ADDRESS);
        // This wait is a second chance for an overlapping show to finish first. From here to the
        // end nothing suspends, so the cells are built and m_HasInit is set in one go.
        if (m_HasInit) co_return;
        m_AvatarItemSpawner->SetPrefab(loaded.value);
    }
    m_AvatarItemSpawner->Spawn(static_cast<int>(keys.size()), &m_AvatarItems);
    m_ItemListeners.clear();
    // Cells and keys pair up by index, so Spawn must not leave more cells in the vector than there
    // are keys.
    for (std::size_t i = 0; i < m_AvatarItems.size(); ++i) {
        AvatarItem* item = m_AvatarItems[i];
        item->SetAvatar(keys[i]);
        // Sharing one group is what makes the cells exclude each other; the preselection relies on
        // it.
        if (engine::Toggle* toggle = item->toggle()) toggle->SetGroup(m_ToggleGroup.Get());
        m_ItemListeners.push_back(
            item->onSelected.AddListener([this](AvatarItem* cell) { OnAvatarItemSelected(cell); }));
    }
    m_HasInit = true;
}

engine::Task<void> ChangeAvatarPanel::ShowAvatarsAsync() {
    if (!m_HasInit) {
        engine::Task<void> build = BuildAvatarItemsAsync();
        co_await build;
    }
    const std::string current = GameData::current ? GameData::current->userInfo.avatar : std::string();
    auto match = std::find_if(m_AvatarItems.begin(), m_AvatarItems.end(),
                              [&](const AvatarItem* item) { return item->avatar() == current; });
    // An unknown or empty avatar falls back to the first cell. With no cells begin equals end, and
    // the selection becomes null.
    if (match == m_AvatarItems.end()) match = m_AvatarItems.begin();
    // Set directly, so confirm already has a cell to work with before the toggle's event arrives.
    m_CurrentAvatarItem = match == m_AvatarItems.end() ? nullptr : *match;
    // The selection may change during this wait, so the code below reads m_CurrentAvatarItem again
    // and does not use the iterator.
    co_await engine::NextFrameAsync();
    // The group switches the others off; the cell's selection event confirms the selection.
    if (AvatarItem* selected = m_CurrentAvatarItem.Get())
        if (engine::Toggle* toggle = selected->toggle()) toggle->SetIsOn(true);
}

engine::Task<void> ChangeAvatarPanel::ChangeAvatar() {
    AvatarItem* selected = m_CurrentAvatarItem.Get();
    // With nothing selected, confirm does nothing and the panel stays open.
    if (!selected) co_return;
    engine::Task<SimpleResponse> request = DataBridge::ChangeAvatar(selected->avatar());
    SimpleResponse reply = co_await request;
    if (reply.succeed()) Hide();
    else HintMessagePanel::Error(reply.msg.value_or(""));
}

ChangeAvatarPanel* BuildChangeAvatarPanel(engine::GameObject* parent, engine::AssetPtr avatarItemTemplate) {
    engine::GameObject* root = engine::GameObject::CreateUI(PanelName<ChangeAvatarPanel>(), parent);
    root->GetRectTransform()->StretchToParent();
    root->SetActive(false);
    engine::GameObject* window = MakeWindow(root, {800, 500});
    // This name and that of the window must match the path in AVATAR_LIST, by which OnInit finds
    // the list.
    engine::GameObject* list = engine::GameObject::CreateUI("AvatarList", window);
    list->GetRectTransform()->SetSizeDelta({760, 360});
    list->AddComponent<engine::ToggleGroup>();
    list->AddComponent<PrefabSpawner>(std::move(avatarItemTemplate));
    MakeButton("ConfirmButton", window, StringExtensions::Translate("确认"));
    // Added after the children, so that OnInit finds the list and the button.
    return root->AddComponent<ChangeAvatarPanel>();
}

}  // namespace game

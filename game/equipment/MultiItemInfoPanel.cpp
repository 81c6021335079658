/*
 * Shows a list of items either as individually spawned cells or in a scrolling grid, depending on
 * how many there are. Waking the panel finds its child objects and starts loading the cell
 * template; SetData then switches between the two views, and for the spawned cells a coroutine
 * waits for that template before filling them. The registration at the end must have run before a
 * panel wakes, since it supplies both the object tree and the template.
 */
#include "game/equipment/MultiItemInfoPanel.hpp"

#include "engine/async/Waits.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr const char* CELL_ADDRESS = "MultiItemInfoPanel/ItemGrid";
}  // namespace

void MultiItemInfoPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* spawner = root->Find("Window/Items"))
        m_PrefabSpawner = spawner->GetComponent<PrefabSpawner>();
    if (engine::GameObject* grid = root->Find("Window/Grid")) m_ItemGridView = grid->GetComponent<ItemGridView>();
    if (engine::GameObject* confirm = root->Find("Window/ConfirmButton"))
        if (auto* button = confirm->GetComponent<engine::Button>())
            m_ConfirmClick = button->onClick.AddListener([this] { HideSelf(); });
    m_CellTemplate = engine::Content::LoadAssetAsync(CELL_ADDRESS);
}

void MultiItemInfoPanel::SetData(const std::vector<std::shared_ptr<ItemDataBase>>& datas) {
    // With MAX_SPAWNED at 10, ten items still get their own cells and eleven switch to the grid.
    const bool scrolling = static_cast<int>(datas.size()) > MAX_SPAWNED;
    if (m_PrefabSpawner) m_PrefabSpawner->GetGameObject()->SetActive(!scrolling);
    if (m_ItemGridView) m_ItemGridView->GetGameObject()->SetActive(scrolling);
    if (scrolling) {
        if (m_ItemGridView) m_ItemGridView->UpdateContents(datas);
        return;
    }
    // The task is kept in the panel because it may still be waiting for the template when this
    // call returns.
    m_Spawning = SpawnAsync(datas);
}

// Takes the list by value: the caller's vector may be gone by the time the wait ends.
engine::Task<void> MultiItemInfoPanel::SpawnAsync(std::vector<std::shared_ptr<ItemDataBase>> datas) {
    if (!m_PrefabSpawner || !m_CellTemplate) co_return;
    auto loaded = m_CellTemplate;
    if (!loaded->IsDone()) {
        auto ready = [loaded] { return loaded->IsDone(); };
        co_await engine::WaitUntilAsync(ready);
    }
    m_PrefabSpawner->SetPrefab(loaded->Result().value);
    m_PrefabSpawner->Spawn(static_cast<int>(datas.size()), &m_Items);
    // Bounded by both sizes, so neither a surplus cell nor a surplus record is indexed out of
    // range.
    for (std::size_t i = 0; i < m_Items.size() && i < datas.size(); ++i) m_Items[i]->SetData(datas[i]);
}

void RegisterMultiItemInfoPanelContent() {
    engine::Content::Register(
        CELL_ADDRESS, [](engine::GameObject* parent) { return ItemCellBase::Make<ItemGrid>(parent)->GetGameObject(); });
    // The child names given here must match the paths looked up in OnAwake, or the members stay
    // unset.
    RegisterPanelContent<MultiItemInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {900, 700});
        engine::GameObject* items = engine::GameObject::CreateUI("Items", window);
        items->AddComponent<PrefabSpawner>();
        engine::GameObject* grid = ItemGridView::Make(window, "Grid", {800, 450}, 5, [](engine::GameObject* parent) {
                                       return ItemCellBase::Make<ItemGrid>(parent);
                                   })->GetGameObject();
        // Starts hidden; SetData activates it only for lists above the limit.
        grid->SetActive(false);
        // Below the items, whichever of the two shows them.
        MakeButton("ConfirmButton", window, "确定")->GetRectTransform()->SetAnchoredPosition({0, -290});
    });
}

}  // namespace game

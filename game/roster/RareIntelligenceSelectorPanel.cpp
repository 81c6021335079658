/*
 * Lets the player pick one intelligence item as the focus. Init loads the item prefab, fetches the
 * selectable records and spawns one item per record; showing reads the saved focus id, clicks
 * change it locally, and hiding sends the final id to the backend. The page behind is refreshed on
 * show and again after the answer, so it follows the shared flag in the game data.
 */
#include "game/roster/RareIntelligenceSelectorPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/IntelligenceItem.hpp"
#include "game/roster/IntelligencePage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/PrefabSpawner.hpp"

namespace game {

namespace {
struct FetchIntelligenceConfigsParam {
    std::string command = "fetchIntelligenceConfigs";
};
BOOST_DESCRIBE_STRUCT(FetchIntelligenceConfigsParam, (), (command))

struct ChangeAttentionIntelligenceIdParam {
    std::string command = "changeAttentionIntelligenceId";
    int attentionIntelligenceId = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeAttentionIntelligenceIdParam, (), (command, attentionIntelligenceId))

std::shared_ptr<PropData> RareIntelligenceSelectorPanelFocusRecord(int id) {
    // Ids start at 1; 0 stands for no focus and gives a null record, which empties the focus
    // display.
    if (id < 1) return nullptr;
    return FirstRow(ConfigLoader::propConfigs(), [id](const PropData& row) { return row.id == id; });
}
}  // namespace

void RareIntelligenceSelectorPanel::OnInit() {
    UISubPanelLimitedBase<HirePanel>::OnInit();
    if (m_IntelligenceItemSpawner) m_IntelligenceItemSpawner->DespawnAll();
    m_IntelligenceItems.clear();
    // Marks the focus display so that a click on it clears the focus instead of choosing its
    // record.
    if (m_AttentionItem) m_AttentionItem->isTopItem = true;
    InitAsync().Forget();
}

engine::Task<void> RareIntelligenceSelectorPanel::InitAsync() {
    if (m_IntelligenceItemSpawner) {
        auto load = engine::Content::LoadAssetAsync(ITEM_ADDRESS);
        engine::ContentResult<engine::AssetPtr> loaded = co_await load;
        // The prefab has to be set before Spawn below. A failed load is only logged, and the fetch
        // still goes ahead.
        if (loaded.Succeeded()) m_IntelligenceItemSpawner->SetPrefab(loaded.value);
        else engine::Log::Error("RareIntelligenceSelectorPanel: " + loaded.error);
    }
    auto call = TcbUtil::CallFunctionAsync<ConfigList<PropData>>("member", FetchIntelligenceConfigsParam{}, false, false);
    JsonResponse<ConfigList<PropData>> response = co_await call;
    // On failure the player sees the message and the list keeps its earlier content, so nothing is
    // spawned when it was empty.
    if (response.succeed()) m_IntelligenceConfigs = std::move(response.data);
    else HintMessagePanel::Error(response.msg.value_or(""));
    if (!m_IntelligenceConfigs.empty() && m_IntelligenceItemSpawner) {
        m_IntelligenceItemSpawner->Spawn(static_cast<int>(m_IntelligenceConfigs.size()), &m_IntelligenceItems);
        for (std::size_t i = 0; i < m_IntelligenceItems.size(); ++i) m_IntelligenceItems[i]->SetData(m_IntelligenceConfigs[i]);
    }
    m_Initialized = true;
}

void RareIntelligenceSelectorPanel::OnShow() {
    UISubPanelLimitedBase<HirePanel>::OnShow();
    m_AttentionId = GameData::current ? GameData::current->flags.attentionIntelligenceId : 0;
    if (m_AttentionItem) m_AttentionItem->SetData(RareIntelligenceSelectorPanelFocusRecord(m_AttentionId));
    RefreshPage();
}

void RareIntelligenceSelectorPanel::OnAttentionItemClick(IntelligenceItem* item) {
    if (!item) return;
    const std::shared_ptr<ItemDataBase> record = item->data();
    if (!record) return;
    // A focus display (this one or the page's) only ever clears the focus.
    if (item->isTopItem || record->id == m_AttentionId) {
        m_AttentionId = 0;
        if (m_AttentionItem) m_AttentionItem->SetData(nullptr);
    } else {
        m_AttentionId = record->id;
        if (m_AttentionItem) m_AttentionItem->SetData(record);
    }
    // Written at once, ahead of the backend, so that page refreshes already see the new choice.
    if (GameData::current) GameData::current->flags.attentionIntelligenceId = m_AttentionId;
}

// Several clicks while the panel is open thus cost a single request, carrying the last choice. The
// id is passed by value, so a later change does not affect a request under way. It is sent even if
// nothing changed.
void RareIntelligenceSelectorPanel::OnHide() { SendAttentionAsync(m_AttentionId).Forget(); }

engine::Task<void> RareIntelligenceSelectorPanel::SendAttentionAsync(int attentionId) {
    auto call = TcbUtil::CallFunctionAsync<int>("member", ChangeAttentionIntelligenceIdParam{.attentionIntelligenceId = attentionId},
                                                true, true);
    JsonResponse<int> response = co_await call;
    // A failure is logged but the local choice is not rolled back; the refresh and the base
    // class's hide step follow in either case, after the answer.
    if (!response.succeed()) engine::Log::Error("改变重点关注对象失败：" + response.msg.value_or(""));
    RefreshPage();
    UISubPanelLimitedBase<HirePanel>::OnHide();
}

void RareIntelligenceSelectorPanel::RefreshPage() {
    if (HirePanel* hire = parentPanel())
        if (IntelligencePage* page = hire->GetPage<IntelligencePage>()) page->Refresh();
}

}  // namespace game

/*
 * Fetches the warehouse's exchange log each time the panel is shown and lists it with the newest
 * record on top. The reply is reversed, stored in the shared regiment info and handed to the list,
 * which reuses its cells and fills them with time, commander and goods. A record holds just a
 * warehouse row index, so the goods' name, count and colour come from the configuration.
 */
#include "game/regiment/supply/RegimentSupplyExchangeRecordPanel.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/supply/RegimentSupplyWarehousePage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct RegimentExchangeRecordParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "fetchExchangeRecords";
};
BOOST_DESCRIBE_STRUCT(RegimentExchangeRecordParams, (), (command, operation, action))

}  // namespace

std::string RegimentSupplyExchangeRecordCell::TimeText(const RegimentSupplyExchangeRecordData& record) {
    // The record's time point is shifted by the device's offset, so players in different zones
    // read different clock times for one exchange.
    return engine::text::DateTime::FromTimePoint(record.date, engine::Clock::LocalOffsetMinutes()).ToString(DATE_FORMAT);
}

std::string RegimentSupplyExchangeRecordCell::SupplyText(const RegimentSupplyExchangeRecordData& record) {
    // Matched on the row's `index` field, not on its position in the list, so reordering the
    // configuration keeps old records right.
    std::shared_ptr<RegimentSupplyWarehouseConfig> row = FirstRow(
        RegimentSupplyWarehousePage::warehouseConfigs(),
        [&record](const RegimentSupplyWarehouseConfig& r) { return r.index == record.supplyIndex; });
    if (!row) return Tr("物资数据错误");
    std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(row->goods.itemId);
    // The item's own rarity wins; the one written in the goods serves goods that have no item
    // configuration.
    const int rarity = item ? item->rarity : row->goods.rarity;
    const std::string name = StringExtensions::Colorful(row->goods.GetName(), RarityItem::GetRarityColor(rarity));
    // A single piece shows the bare name, while a count of 3 shows the name followed by ×3.
    if (row->goods.count <= 1) return name;
    return StringExtensions::TranslateFormat("{0}×{1}", name, row->goods.count);
}

void RegimentSupplyExchangeRecordCell::SetData(const RegimentSupplyExchangeRecordData& record) {
    if (auto* l = m_TimeLabel.Get()) l->SetText(TimeText(record));
    if (auto* l = m_CommanderLabel.Get()) l->SetText(record.commanderName);
    if (auto* l = m_SupplyLabel.Get()) l->SetText(SupplyText(record));
}

void RegimentSupplyExchangeRecordScrollRect::UpdateDatas(const std::vector<RegimentSupplyExchangeRecordData>& items) {
    // Cells are added when there are too few and never removed. After 5 records, a list of 3
    // reuses the first three cells and hides the other two.
    while (m_Cells.size() < items.size()) {
        engine::GameObject* go = engine::GameObject::CreateUI("RecordCell", GetGameObject());
        go->GetRectTransform()->SetSizeDelta({900, m_CellSize});
        // The size before the push is the new cell's row: at the default height of 80 the third
        // cell, with two present, sits at -160.
        go->GetRectTransform()->SetAnchoredPosition({0, -m_CellSize * static_cast<float>(m_Cells.size())});
        auto* cell = go->AddComponent<RegimentSupplyExchangeRecordCell>();
        cell->m_TimeLabel = MakeLabel("TimeLabel", go, "");
        cell->m_CommanderLabel = MakeLabel("CommanderLabel", go, "");
        cell->m_SupplyLabel = MakeLabel("SupplyLabel", go, "");
        m_Cells.push_back(cell);
    }
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        m_Cells[i]->GetGameObject()->SetActive(i < items.size());
        if (i < items.size()) m_Cells[i]->UpdateContent(items[i]);
    }
}

void RegimentSupplyExchangeRecordPanel::OnShow() { FetchAsync().Forget(); }

engine::Task<void> RegimentSupplyExchangeRecordPanel::FetchAsync() {
    engine::Ref<RegimentSupplyExchangeRecordPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<RegimentSupplyExchangeRecordData>>("data", RegimentExchangeRecordParams{}, true, true);
    JsonResponse<std::vector<RegimentSupplyExchangeRecordData>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    std::vector<RegimentSupplyExchangeRecordData> records = std::move(reply.data);
    // The reply has the oldest record first; the list shows the newest first.
    std::reverse(records.begin(), records.end());
    // Kept in display order, and stored even if the panel has gone in the meantime.
    if (RegimentPanel::regimentInfo) RegimentPanel::regimentInfo->supplyInfo.exchangeRecords = records;
    if (!self) co_return;
    if (auto* l = m_EmptyHintLabel.Get()) l->GetGameObject()->SetActive(records.empty());
    if (auto* list = m_ScrollRect.Get()) list->UpdateDatas(records);
}

}  // namespace game

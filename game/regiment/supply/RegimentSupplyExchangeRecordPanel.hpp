// The warehouse's exchange log, newest first: when, who, and the goods in their rarity's colour.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/regiment/supply/RegimentSupplyInfo.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class RegimentPanel;

class RegimentSupplyExchangeRecordCell : public engine::Component {
public:
    static constexpr const char* DATE_FORMAT = "yyyy.MM.dd HH:mm";

    // The time at the device's offset; the goods of the row whose index is `supplyIndex`.
    static std::string TimeText(const RegimentSupplyExchangeRecordData& record);
    static std::string SupplyText(const RegimentSupplyExchangeRecordData& record);
    void UpdateContent(const RegimentSupplyExchangeRecordData& itemData) { SetData(itemData); }
    void SetData(const RegimentSupplyExchangeRecordData& record);

    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Text> m_CommanderLabel;
    engine::Ref<engine::Text> m_SupplyLabel;
};

// The record list; one cell per record, made from the template.
class RegimentSupplyExchangeRecordScrollRect : public engine::Component {
public:
    void UpdateDatas(const std::vector<RegimentSupplyExchangeRecordData>& items);
    const std::vector<RegimentSupplyExchangeRecordCell*>& cells() const { return m_Cells; }

    float m_CellSize = 80;

private:
    std::vector<RegimentSupplyExchangeRecordCell*> m_Cells;
};

class RegimentSupplyExchangeRecordPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    engine::Task<void> FetchAsync();

    engine::Ref<engine::Text> m_EmptyHintLabel;
    engine::Ref<RegimentSupplyExchangeRecordScrollRect> m_ScrollRect;

protected:
    void OnShow() override;
};

}  // namespace game

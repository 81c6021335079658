/*
 * Runs the choice between rebirth and repair after a car's death, holding the drive for as long as
 * the dialog is up. OnShow copies the tool count from DataBridge into m_RepairToolCount, and
 * RepairAsync decides on that copy. With a tool in stock, the server call comes first, then the
 * local removal, then the car's repair and the closing of the dialog. With none, a message box
 * leads to BuyRepairToolsAsync, which raises the count and leaves the dialog open for another
 * press. OnHide undoes whichever hold OnShow took.
 */
#include "game/driving/game/CarDeadPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

struct BuyRepairToolsParam {
    std::string command = "buyRepairTools";
};
BOOST_DESCRIBE_STRUCT(BuyRepairToolsParam, (), (command))

struct RemoveWarehouseItemParam {
    std::string command = "removeItem";
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(RemoveWarehouseItemParam, (), (command, id))

namespace {

constexpr engine::Color PRICE_COLOR{1, 0, 1, 1};   // magenta
constexpr engine::Color COUNT_COLOR{1, 1, 0, 1};   // yellow

// Picks the modes that OnShow pauses rather than freezes. The switch in OnHide names the same two,
// so a mode added here needs its own case there, or its pause would never be lifted.
bool Timed() {
    return DrivingGameManager::gameMode == DrivingGameMode::FormulaSF || DrivingGameManager::gameMode == DrivingGameMode::Travel;
}

}  // namespace

void CarDeadPanel::OnInit() {
    if (m_RebirthButton) m_Listeners.push_back(m_RebirthButton->onClick.AddListener([this] { Rebirth(); }));
    if (m_RepairButton) m_Listeners.push_back(m_RepairButton->onClick.AddListener([this] { Repair(); }));
    m_Car = DrivingGameManager::car();
}

void CarDeadPanel::OnShow() {
    // The car may not have existed yet when OnInit ran, so an empty reference is looked up again.
    if (!m_Car) m_Car = DrivingGameManager::car();
    // A repeated show while the hold is in force skips this block but still refreshes the count
    // and label below.
    if (!m_Held) {
        m_Held = true;
        if (Timed()) DrivingGameManager::SetIsPaused(true);
        else if (m_Car) m_Car->SetIsMoveable(false);
    }
    m_RepairToolCount = DataBridge::GetWarehouseItemCountById(MaterialData::CAR_REPAIR_TOOL_ID);
    RefreshRepairToolLabel();
}

void CarDeadPanel::OnHide() {
    if (!m_Held) return;
    m_Held = false;
    switch (DrivingGameManager::gameMode) {
    case DrivingGameMode::Travel: DrivingGameManager::SetIsPaused(false); break;
    case DrivingGameMode::FormulaSF:
        DrivingGameManager::SetIsPaused(false);
        // Only FormulaSF gets this addition to the timer, and m_Held limits it to once per hold,
        // whether the player chose rebirth or repair.
        if (DrivingGamePanel* host = parentPanel()) host->AddTimer(3);
        break;
    default:
        if (m_Car) m_Car->SetIsMoveable(true);
        break;
    }
}

void CarDeadPanel::RefreshRepairToolLabel() {
    if (!m_RepairToolLabel) return;
    const bool enough = m_RepairToolCount >= 1;
    // Shows need against stock when there is enough: 3 tools read "1/3", while an empty stock
    // reads just "0" in SHORT_COLOR.
    m_RepairToolLabel->SetText(enough ? "1/" + std::to_string(m_RepairToolCount) : std::to_string(m_RepairToolCount));
    m_RepairToolLabel->SetColor(enough ? ENOUGH_COLOR : SHORT_COLOR);
}

void CarDeadPanel::Rebirth() {
    if (m_Car) m_Car->Rebirth();
    Hide();
}

int CarDeadPanel::RepairToolPackPrice() {
    const std::shared_ptr<ItemDataBase> tool = ConfigLoader::FindItemConfig(MaterialData::CAR_REPAIR_TOOL_ID);
    // A tool without a config row counts as price 0. With a badge price of 2 the pack costs 2 * 5
    // = 10, or 10 * 50 = 500 when isBTServer is set.
    int price = (tool ? tool->GetBadgePrice() : 0) * REPAIR_TOOL_PACK_COUNT;
    if (GlobalDefine::isBTServer) price *= BT_PRICE_FACTOR;
    return price;
}

void CarDeadPanel::Repair() {
    auto flow = RepairAsync();
    flow.Forget();
}

engine::Task<void> CarDeadPanel::RepairAsync() {
    if (m_RepairToolCount < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("修车工具不足"), HintLevel::Error);
        const int price = RepairToolPackPrice();
        const std::string content = StringExtensions::TranslateFormat(
            "修车工具补充包购买提示", StringExtensions::Colorful(std::to_string(price), PRICE_COLOR),
            StringExtensions::Colorful(std::to_string(REPAIR_TOOL_PACK_COUNT), COUNT_COLOR));
        // The box can outlive this panel, so the callback holds a Ref and tests it before use. It
        // also carries the quoted price, so the amount charged is the one the player saw.
        MessageBox::Show(StringExtensions::Translate("修车工具补充包"), content,
                         [self = engine::Ref<CarDeadPanel>(this), price] {
                             if (!self) return;
                             auto buy = self->BuyRepairToolsAsync(price);
                             buy.Forget();
                         });
        co_return;
    }
    RemoveWarehouseItemParam param;
    param.id = MaterialData::CAR_REPAIR_TOOL_ID;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("warehouse", param, true, false);
    auto response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Local stock changes only after the server has accepted the removal; a failed call returns
    // above with the count untouched and the dialog still open.
    DataBridge::RemoveItem(MaterialData::CAR_REPAIR_TOOL_ID, 1, true);
    m_RepairToolCount = DataBridge::GetWarehouseItemCountById(MaterialData::CAR_REPAIR_TOOL_ID);
    if (m_Car) m_Car->Repair();
    Hide();
}

engine::Task<void> CarDeadPanel::BuyRepairToolsAsync(int price) {
    // Without enough badges the purchase ends here, before any request is sent.
    if (!DataBridge::CheckSnowFoxBadge(price)) co_return;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("battle", BuyRepairToolsParam{}, true, true);
    auto response = co_await call;
    if (!response.succeed()) {
        const std::string msg = response.msg.value_or("");
        engine::Log::Error("修车工具补充包购买失败：" + msg);
        // Shown too: the player would otherwise see nothing happen.
        HintMessagePanel::Show(msg, HintLevel::Error);
        co_return;
    }
    DataBridge::UseSnowFoxBadge(price);
    DataBridge::AddItem(MaterialData::CAR_REPAIR_TOOL_ID, REPAIR_TOOL_PACK_COUNT, true);
    // Keeps the panel's own copy in step with the stock: from 0 it becomes 5, the label turns to
    // "1/5", and the next press of repair takes the spending path.
    m_RepairToolCount += REPAIR_TOOL_PACK_COUNT;
    RefreshRepairToolLabel();
    AnalyticsAgent::OnEvent("RepairTools", "");
}

}  // namespace game

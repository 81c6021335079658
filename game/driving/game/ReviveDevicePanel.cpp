/*
 * Showing the panel counts the devices and stops the car, and hiding it lets the car move again.
 * The use button asks the server to remove one device; only its success clears the stored member
 * hit points, lowers the local count and uploads the event data.
 */
#include "game/driving/game/ReviveDevicePanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

struct UseReviveDeviceParam {
    std::string command = "removeItem";
    int id = MaterialData::REVIVE_DEVICE_ID;
};
// Boost.Describe exposes the listed members by name to generic code; a field added to the struct
// stays invisible there until it is listed here too.
BOOST_DESCRIBE_STRUCT(UseReviveDeviceParam, (), (command, id))

void ReviveDevicePanel::OnInit() {
    if (m_UseButton)
        m_Listeners.push_back(m_UseButton->onClick.AddListener([this] {
            auto use = UseAsync();
            use.Forget();
        }));
    if (m_CloseButton) m_Listeners.push_back(m_CloseButton->onClick.AddListener([this] { Hide(); }));
}

void ReviveDevicePanel::OnShow() {
    const int count = DataBridge::GetWarehouseItemCountById(MaterialData::REVIVE_DEVICE_ID);
    if (m_CountLabel) {
        // With 3 devices this reads "3/1" in white; with none it reads "0/1" in red and the button
        // below is locked.
        m_CountLabel->SetText(std::to_string(count) + "/1");
        m_CountLabel->SetColor(count < 1 ? SHORT_COLOR : ENOUGH_COLOR);
    }
    if (m_UseButton) m_UseButton->SetInteractable(count > 0);
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(false);
}

void ReviveDevicePanel::OnHide() {
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(true);
}

engine::Task<void> ReviveDevicePanel::UseAsync() {
    // An empty dictionary means there is nobody to heal, so the method leaves before the call and
    // no device is spent; the panel stays open.
    if (!GameData::current || GameData::current->specialEventData.memberHpDict.empty()) {
        HintMessagePanel::Show(StringExtensions::Translate("您的队员都很健康"), HintLevel::Info);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("warehouse", UseReviveDeviceParam{}, true, false);
    auto response = co_await call;
    if (response.succeed()) {
        GameData::current->specialEventData.memberHpDict.clear();
        // The server has taken the device: the local count follows it.
        DataBridge::RemoveItem(MaterialData::REVIVE_DEVICE_ID, 1, true);
        DrivingGameManager::UploadSpecialEventData(true);
        HintMessagePanel::Show(StringExtensions::Translate("所有队员已复活并恢复满血"), HintLevel::Info);
    } else {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
    }
    Hide();
}

}  // namespace game

#include "game/events/core/MAFEntry.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/events/festival/MAFSharePanel.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool MAFEntry::CheckPanelRedDot() const { return MAFPanel::CheckRedDot(); }

engine::Task<void> MAFEntry::OpenPanelAsync() { co_await UIManager::ShowAsync<MAFPanel>(true); }

namespace {
// One handler for the process, held by the newest entry and ended with it, so a moon cake is stored
// once however many entries were created.
engine::Subscription s_PushReceived;
const MAFEntry* s_PushHolder = nullptr;
const engine::ResetHook s_MAFEntryReset{"MAFEntry", [] {
    s_PushReceived.Dispose();
    s_PushHolder = nullptr;
}};
}  // namespace

void MAFEntry::AfterFetch() {
    RefreshEntryRedDots();
    s_PushReceived.Dispose();
    s_PushReceived = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(OnPushMessage);
    s_PushHolder = this;
}

void MAFEntry::OnDestroy() {
    if (s_PushHolder == this) {
        s_PushReceived.Dispose();
        s_PushHolder = nullptr;
    }
    EventEntry::OnDestroy();
}

void MAFEntry::OnPushMessage(const std::shared_ptr<IMessage>& message) {
    const auto* received = dynamic_cast<const Proto::MAFReceiveData*>(message.get());
    if (!received || !GameData::current) return;
    GameData::current->MAFData.receiveDatas.push_back(*received);
    RefreshRedDot();
    MAFPanel* panel = nullptr;
    if (!UIManager::IsPanelShow(panel)) return;
    panel->RefreshRedDot();
    if (engine::GameObject* go = panel->GetGameObject())
        if (auto* share = go->GetComponentInChildren<MAFSharePanel>(true); share && share->GetGameObject()->ActiveInHierarchy())
            share->RefreshRedDot();
}

}  // namespace game

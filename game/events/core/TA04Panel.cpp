/*
 * Shows the event's tab dots, seeds one mission counter when a panel awakes, and handles support
 * pushes without needing a panel. The push listener is static and works on GameData alone; open
 * panels are looked up afterwards and refreshed only if they are shown.
 */
#include "game/events/core/TA04Panel.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/pages/EventSignInPages.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
engine::Subscription s_SupportListener;
// Drops the push listener on a reset; OnStartup has to run again before support messages are
// counted.
const engine::ResetHook s_TA04PanelReset{"TA04Panel", [] { s_SupportListener.Dispose(); }};

bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

bool TA04Panel::CheckRedDot() { return TA04SignInPage::CheckRedDot() || TA04MissionPage::CheckRedDot(); }

void TA04Panel::OnAwake() {
    EventCurrencyPanel::OnAwake();
    m_SignInRedDot = FindTabDot("SignInTab");
    m_MissionRedDot = FindTabDot("MissionTab");
    m_StoreRedDot = FindTabDot("StoreTab");
    SeedPromotionMission();
}

void TA04Panel::RefreshRedDot() {
    SetDot(m_SignInRedDot, TA04SignInPage::CheckRedDot());
    SetDot(m_MissionRedDot, TA04MissionPage::CheckRedDot());
    SetDot(m_StoreRedDot, false);
}

void TA04Panel::SeedPromotionMission() {
    if (!TA04Entry::isInProgress() || !GameData::current) return;
    const int key = TA04MissionConfig::CalculateKey(TA04MissionType::队员进阶, CHARACTER_ID, false);
    // An existing counter, even one of 0, is left alone, so later panels do not overwrite
    // progress.
    if (GameData::current->TA04Data.progressDict.contains(key)) return;
    // The list is a member, so members gathered by an earlier call have to go first.
    m_Characters.clear();
    for (const auto& member : GameData::current->characterDatas)
        if (member && member->id == CHARACTER_ID) m_Characters.push_back(member);
    std::stable_sort(m_Characters.begin(), m_Characters.end(),
                     [](const auto& a, const auto& b) { return a->rarity < b->rarity; });
    // After the ascending sort the front is the lowest: rarities 5 and 3 send 3.
    const int value = m_Characters.empty() ? 0 : m_Characters.front()->rarity;
    TA04MissionPage::ModifyMissionForcibly(TA04MissionType::队员进阶, value, {CHARACTER_ID});
}

void TA04Panel::OnStartup() {
    // Disposing first keeps a second call from leaving two listeners, which would handle each push
    // twice.
    s_SupportListener.Dispose();
    s_SupportListener = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(&OnSupportMessage);
}

void TA04Panel::OnSupportMessage(const std::shared_ptr<IMessage>& message) {
    // The cast gives null both for a null message and for another message type, so one test covers
    // the two.
    const auto* msg = dynamic_cast<const Proto::FriendMsg*>(message.get());
    if (!msg || msg->command != SUPPORT || !GameData::current) return;
    GameData& data = *GameData::current;
    const std::string& friendId = msg->data;
    // Only a listed friend who is not yet recorded gets past this test; a repeated push from the
    // same friend changes nothing.
    if (friendId.empty() || !Holds(data.friendData.friendIds, friendId) || Holds(data.TA04Data.receivedSupportIds, friendId))
        return;
    data.TA04Data.receivedSupportIds.push_back(friendId);
    // A missing counter is created as 0 and becomes 1.
    ++data.TA04Data.progressDict[TA04MissionConfig::CalculateKey(TA04MissionType::好友获力, -1, false)];
    if (auto* mainView = UIManager::FindPanel<MainViewPanel>()) mainView->RefreshRedDot();
    if (TA04TravelPlatformPanel* platform = nullptr; UIManager::IsPanelShow<TA04TravelPlatformPanel>(platform) && platform)
        platform->Refresh();
    if (TA04Panel* panel = nullptr; UIManager::IsPanelShow<TA04Panel>(panel) && panel)
        if (auto* page = dynamic_cast<TA04MissionPage*>(panel->currentPage())) page->Refresh();
}

}  // namespace game

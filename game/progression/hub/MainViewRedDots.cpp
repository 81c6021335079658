// The main view's red dots, unlocks and first-recharge item.
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentPosition.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/progression/hub/FieldMap.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewItem.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/recharge/FirstRechargeGiftPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Any slot: the warehouse holds a better item for one of the member's six.
constexpr auto ANY_SLOT = static_cast<EquipmentPosition>(-1);

// A null item is skipped, so a screen whose content lacks the element still applies its other
// locks.
void SetLocked(LockableUIItem* item, UnlockType type) {
    if (item) item->SetIsLocked(UnlockManager::CheckIsLocked(type));
}
}  // namespace

void MainViewPanel::SetDot(UIItem* item, bool show) {
    if (item) item->SetShowRedDot(show);
}

void MainViewPanel::RefreshMailRedDot() {
    if (MainViewPanel* view = instance()) SetDot(view->m_MailUIItem.Get(), MailPanel::CheckRedDot());
}

void MainViewPanel::RefreshWelfareRedDot() {
    if (MainViewPanel* view = instance()) SetDot(view->m_WelfareUIItem.Get(), WelfarePanel::CheckRedDot());
}

void MainViewPanel::RefreshFriendRedDot() {
    if (MainViewPanel* view = instance()) SetDot(view->m_FriendUIItem.Get(), FriendPanel::CheckRedDot());
}

// The store's dot sits on the base map, not on a side item, so the call is handed on to the map;
// without a view or a map nothing happens.
void MainViewPanel::RefreshStoreRedDot() {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap()) map->RefreshStoreRedDot();
}

void MainViewPanel::RefreshMemberPromotionRedDot() {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap()) map->RefreshMemberPromotionRedDot();
}

void MainViewPanel::RefreshCombatLabRedDot() {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap()) map->RefreshCombatLabRedDot();
}

void MainViewPanel::RefreshRegimentRedDot() {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap()) map->RefreshRegimentRedDot();
}

void MainViewPanel::RefreshRedDot() {
    // The static refreshers find their item through instance(), while the direct SetDot calls use
    // this object's own items.
    RefreshWelfareRedDot();
    SetDot(m_MallUIItem.Get(), MallPanel::CheckRedDot());
    SetDot(m_ManualLUIItem.Get(), CommanderManualDirectory::CheckRedDot());
    SetDot(m_BadgeAdUIItem.Get(), BadgeAdCanReceive());
    SetDot(m_ChipAdUIItem.Get(), ChipAdCanReceive());
    RefreshQuestRedDot();
    FirstRechargeGiftReceivedCheck();
    RefreshMemberRedDot();
    RefreshMailRedDot();
    RefreshWelfareRedDot();
    RefreshFriendRedDot();
    if (m_MainMap) m_MainMap->RefreshRedDot();
    // The field map works out the state, but the dot is shown on the tab item that leads to it;
    // without the map the tab keeps its last dot.
    if (m_FieldMap) SetDot(m_FieldLUIItem.Get(), m_FieldMap->CheckRedDot());
}

void MainViewPanel::RefreshQuestRedDot() {
    // A locked item shows no dot even when missions are waiting, and the lock test comes first, so
    // the mission check is skipped then. The result depends on the lock state already being
    // current.
    if (m_QuestsLUIItem) SetDot(m_QuestsLUIItem.Get(), !m_QuestsLUIItem->isLocked() && ActivityMissionPanel::CheckRedDot());
}

void MainViewPanel::RefreshMemberRedDot() {
    // Starts as false, so without game data the dot is cleared instead of keeping an old state.
    bool better = false;
    if (DataBridge::gameData())
        for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT && !better; ++slot) {
            // Walks the main battlefield's team and stops at the first member who could wear
            // something better. An empty slot yields null and counts as nothing better.
            std::shared_ptr<CharacterData> member = DataBridge::FindCharacterByTeamIndex(slot, BattleFieldType::主战场);
            better = member && member->HaveBetterEquipment(ANY_SLOT);
        }
    SetDot(m_MemberUIItem.Get(), better);
    // A member panel that is found gets its own dots recomputed too, so both places agree.
    if (MemberPanel* panel = UIManager::FindPanel<MemberPanel>()) panel->CheckRedDot();
}

// The locks are set before the dots because the quest dot reads isLocked(). In the reverse order a
// feature that has just opened would stay without its dot until the next refresh.
void MainViewPanel::CheckUnlock() {
    SetLocked(m_QuestsLUIItem.Get(), UnlockType::目标任务);
    SetLocked(m_ManualLUIItem.Get(), UnlockType::指挥官手册);
    SetLocked(m_FieldLUIItem.Get(), UnlockType::边缘地带);
    if (m_MainMap) m_MainMap->CheckUnlock();
    if (m_FieldMap) m_FieldMap->CheckUnlock();
    RefreshRedDot();
}

void MainViewPanel::FirstRechargeGiftReceivedCheck() {
    UIItem* item = m_FirstRechargeUIItem.Get();
    if (!item || !GameData::current) return;
    const FlagCollection& flags = GameData::current->flags;
    if (GlobalDefine::isBTServer) {
        // On this kind of server there are several gifts, and the item stays until all are
        // received: with three configured, two received keep it visible (2 < 3) and the third
        // hides it. An empty table hides it at once.
        item->GetGameObject()->SetActive(flags.receivedFirstRechargeGiftBT.size() < FirstRechargeGiftPanelBT::configs().size());
        SetDot(item, FirstRechargeGiftPanelBT::CheckRedDot());
        return;
    }
    item->GetGameObject()->SetActive(!flags.firstRechargeGiftReceived);
    // Before any recharge the item is visible without a dot; the recharge turns the dot on, and
    // receiving the gift removes both.
    SetDot(item, flags.firstRecharge && !flags.firstRechargeGiftReceived);
}

}  // namespace game

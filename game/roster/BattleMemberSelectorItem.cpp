/*
 * Decides whether a member may enter the chooser's slot and carries out the choice. UpdateContent
 * runs each time the cell gets a member and leaves a verdict and a reason, which the short press
 * later reads. Placing or removing a member changes both the slot and the saved team before the
 * chooser hides, because the slot checks itself against the team at that moment.
 */
#include "game/roster/BattleMemberSelectorItem.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
bool IsTrainingField(BattleFieldType field) {
    return field == BattleFieldType::战斗特训 || field == BattleFieldType::技术特训 || field == BattleFieldType::策略特训;
}
}  // namespace

BattleMemberSelectorItem* BattleMemberSelectorItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("BattleMemberSelectorItem", parent);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<LongPressedEventTrigger>();
    MakeMemberDetailItem(go);
    MakeButton("LeaveTeamButton", go, StringExtensions::Translate("下阵"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -60});
    MakeLabel("Label", engine::GameObject::CreateUI("Block", go), "");
    // Added last, when the children that Initialize looks up by name already exist.
    return go->AddComponent<BattleMemberSelectorItem>();
}

void BattleMemberSelectorItem::Initialize() {
    // A second call would register every listener again, and one press would then act twice.
    if (m_Initialized) return;
    m_Initialized = true;
    if (!m_LeaveTeamButton)
        if (engine::GameObject* leave = GetGameObject()->Find("LeaveTeamButton"))
            m_LeaveTeamButton = leave->GetComponent<engine::Button>();
    if (!m_Block) m_Block = GetGameObject()->Find("Block");
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    m_LongPressedTrigger = GetComponent<LongPressedEventTrigger>();
    if (m_LongPressedTrigger) {
        m_Listeners.push_back(m_LongPressedTrigger->onShortPressed().AddListener([this] { OnShortPressed(); }));
        m_Listeners.push_back(m_LongPressedTrigger->onLongPressed().AddListener([this] { OnLongPressed().Forget(); }));
    }
    if (m_LeaveTeamButton)
        m_Listeners.push_back(m_LeaveTeamButton->onClick.AddListener([this] { OnLevaeTeamBtnClick(); }));
    // May find nothing if the cell is not yet under a chooser, so UpdateContent and OnShortPressed
    // look again.
    m_Selector = GetComponentInParent<BattleMemberSelector>();
}

// Leaves the reason alone: Refuse writes it, and UpdateContent clears it.
void BattleMemberSelectorItem::SetCanSelect(bool canSelect) {
    m_CanSelect = canSelect;
    if (m_Block) m_Block->SetActive(!canSelect);
    if (m_CanvasGroup) m_CanvasGroup->SetInteractable(canSelect);
}

void BattleMemberSelectorItem::Refuse(const char* reason) {
    SetCanSelect(false);
    m_LockReason = reason;
}

void BattleMemberSelectorItem::UpdateContent(std::shared_ptr<CharacterData> member) {
    if (!m_Selector) m_Selector = GetComponentInParent<BattleMemberSelector>();
    BattleMemberItem* slot = m_Selector ? m_Selector->battleMemberItem() : nullptr;
    // The slot's field must be set before the base call and the team lookups, which work for that
    // field.
    if (slot) SetBattleFieldType(slot->battleFieldType);
    const BattleFieldType battleFieldType = this->battleFieldType();
    MemberCellBase::UpdateContent(std::move(member));
    // `member` was moved from in the call above, so everything from here on reads m_Data.
    m_IsInBattle = m_Data && DataBridge::TeamIndexOf(m_Data, battleFieldType) != -1;
    if (m_LeaveTeamButton) m_LeaveTeamButton->GetGameObject()->SetActive(m_IsInBattle);
    // Cells are reused for other members, so the verdict and reason of the previous one are wiped
    // before the checks.
    SetCanSelect(true);
    m_LockReason.clear();
    // A member already in the team needs no verdict: its cell stays open and offers the leave
    // button.
    if (m_IsInBattle || !m_Data) return;
    const std::shared_ptr<CharacterData> own = slot ? slot->data() : nullptr;
    for (const auto& uuid : DataBridge::GetBattleTeam(battleFieldType)) {
        if (!uuid) continue;
        const auto standing = DataBridge::FindCharacterByUUID(uuid);
        // Looks for another copy of the same character, matched by id and not by uuid. The slot's
        // own member is exempt because the choice would replace it: if this slot holds a character
        // with id 7, another with id 7 may take over, but not if the first stands in a different
        // slot. The exemption compares pointers, so both lookups must yield the same object.
        if (standing && standing != own && standing->id == m_Data->id) {
            Refuse(LOCK_REASON_MEMBER_EXIST);
            break;
        }
    }
    if (m_CanSelect && isMutexField(*m_Data, battleFieldType)) Refuse(LOCK_REASON_PROPULSION_MUTEX);
    if (!m_CanSelect) return;
    // HP comes from the detail item, not from the data. The training check below still runs after
    // this refusal, and its reason then replaces this one.
    if (m_DetailItem && m_DetailItem->hpPercent() <= 0) Refuse(LOCK_REASON_ZERO_HP);
    if (IsTrainingField(battleFieldType))
        if (auto* panel = UIManager::FindPanel<BattleTeamPanel>(); panel && panel->memberFilter &&
                                                                   !panel->memberFilter(*m_Data))
            Refuse(LOCK_REASON_CAREER_MISMATCH);
}

bool BattleMemberSelectorItem::isMutexField(const CharacterData& data, BattleFieldType field) const {
    if (std::find(m_MutexField.begin(), m_MutexField.end(), field) == m_MutexField.end()) return false;
    for (BattleFieldType other : m_MutexField) {
        // The main field is skipped, so with the two default fields the rule works one way: a
        // chooser for 主战场 refuses a member standing in the 自动推进 team, while a chooser for 自动推进
        // finds nothing to compare and gets false. Members are matched by uuid here.
        if (other == field || other == BattleFieldType::主战场) continue;
        const DataBridge::Team& team = DataBridge::GetBattleTeam(other);
        if (std::any_of(team.begin(), team.end(), [&](const auto& uuid) { return uuid && *uuid == data.uuid; }))
            return true;
    }
    return false;
}

void BattleMemberSelectorItem::OnShortPressed() {
    if (!m_Selector) m_Selector = GetComponentInParent<BattleMemberSelector>();
    BattleMemberItem* slot = m_Selector ? m_Selector->battleMemberItem() : nullptr;
    if (!m_Data) return;
    if (!m_CanSelect) {
        HintMessagePanel::Show(StringExtensions::Translate(m_LockReason), HintLevel::Info);
        return;
    }
    // A tap on a member already in the team does nothing; the leave button handles that one.
    if (!slot || m_IsInBattle) return;
    slot->SetData(m_Data);
    DataBridge::JoinTeam(m_Data, slot->index(), slot->battleFieldType);
    // Must follow JoinTeam: when the chooser starts to hide, the slot looks its member up in the
    // team and empties itself if it is absent.
    m_Selector->HideSelf();
}

engine::Task<void> BattleMemberSelectorItem::OnLongPressed() {
    if (!m_Data) co_return;
    engine::Ref<BattleMemberSelectorItem> self(this);
    auto member = m_Data;
    BattleMemberItem* slot = m_Selector ? m_Selector->battleMemberItem() : nullptr;
    const BattleFieldType field = slot ? slot->battleFieldType : battleFieldType();
    // The callback below keeps a share of the context, since the scope there takes only a raw
    // pointer.
    std::shared_ptr<const AttributeOverrideData> context = slot ? slot->attributeOverrideData : nullptr;
    CharacterInfoPanel* panel = co_await UIManager::ShowAsync<CharacterInfoPanel>(true);
    if (!panel || !self) co_return;
    panel->SetData(member, m_DetailItem ? m_DetailItem->animator() : nullptr, false, context, field);
    UIPanelExtension::OnHideStarted(panel, [self, context, field] {
        if (!self || !self->m_DetailItem) return;
        const CharacterData::AttributeOverrideScope scope(context.get(), field);
        // Draws the member the cell holds by then, which may differ from the one pressed if the
        // cell was reused.
        self->m_DetailItem->Refresh(self->m_Data, field);
    });
}

void BattleMemberSelectorItem::OnLevaeTeamBtnClick() {
    BattleMemberItem* slot = m_Selector ? m_Selector->battleMemberItem() : nullptr;
    if (!slot || !m_Data) return;
    // The team changes first, so listeners to the slot's onDataChanged already find the member
    // gone.
    DataBridge::LeaveTeam(m_Data, slot->battleFieldType);
    slot->SetData(nullptr);
    m_Selector->HideSelf();
}

}  // namespace game

// The member detail's equipment and upload operations: the six slots, the deferred uploads of the
// equipment set and of the level gained on the device with the progress reports of that level,
// automatic equipping, the step to the neighbouring member and closing.
#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/equipment/EquipmentIdentity.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/events/missions/EventMissionTypes.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct RefreshEquipmentsParams {
    std::string command = "refreshEquipments";
    std::string uuid;
    std::array<std::optional<EquipmentIdentity>, CharacterData::EQUIPMENT_SLOT_COUNT> equipments;
};
// Boost.Describe lists the members for code that walks the struct by reflection; a field missing
// from this list stays invisible to it. The macro has to stand in the struct's own namespace.
BOOST_DESCRIBE_STRUCT(RefreshEquipmentsParams, (), (command, uuid, equipments))

struct LevelUpParams {
    std::string command = "levelUp";
    std::string uuid;
    int newLevel = 0;
};
BOOST_DESCRIBE_STRUCT(LevelUpParams, (), (command, uuid, newLevel))

namespace {

constexpr int EXCLUSIVE_SLOT_RARITY = 10;  // the exclusive slot shows above it

// Counts a running upload for isUploading.
struct RunningUpload {
    // Refers to the panel's own counter. As a local of a coroutine the guard lives across
    // co_await, so the count drops on each way out, including the early returns after a failed
    // answer. Nested guards add up: CheckNeedUploadAsync and the equipment upload inside it make
    // 2. Copying is deleted because a copy would count down twice.
    int& count;
    explicit RunningUpload(int& c) : count(c) { ++count; }
    ~RunningUpload() { --count; }
    RunningUpload(const RunningUpload&) = delete;
    RunningUpload& operator=(const RunningUpload&) = delete;
};

// The levels from `from` (exclusive) to `to`, once, to every mission that counts them.
void ReportLevels(const CharacterData& member, int from, int to) {
    // Going from 10 to 13 reports 3 levels gained here, 13 as the level reached in the next two
    // calls, and 11, 12 and 13 one by one in the loop. The caller makes sure that to is above
    // from.
    MissionManager::ModifyMission(MissionType::升级几次队员, {to - from});
    MissionManager::ModifyMission(MissionType::有队员等级达到几级, {to});
    TA01MissionPage::ModifyMission(TA01MissionType::等级提升, {member.id, to});
    for (int level = from + 1; level <= to; ++level)
        WelfarePageMission::ModifyMission(CommanderMissionType::队员升级, 1, {level});
}

}  // namespace

// Collects the slots in the order of their objects in the layout. That order must match the values
// of EquipmentPosition, because OnEquipmentChanged uses a position as the index and
// SetEquipmentSlots pairs index i with the member's equipments[i].
void CharacterInfoPanel::AwakeEquipment() {
    engine::GameObject* root = GetGameObject();
    m_EquipmentItems.clear();
    if (engine::GameObject* slots = root->Find("Window/EquipmentItemRoot"))
        for (engine::GameObject* child : slots->Children())
            if (auto* item = child->GetComponent<EquipmentItem>()) {
                m_EquipmentItems.emplace_back(item);
                m_Listeners.push_back(
                    item->onEquipmentChanged().AddListener([this](EquipmentItem* slot) { OnEquipmentChanged(slot); }));
            }
    if (m_AutoEquipButton) m_Listeners.push_back(m_AutoEquipButton->onClick.AddListener([this] { AutoConfigEquipment(); }));
    if (m_AutoUnequipButton)
        m_Listeners.push_back(m_AutoUnequipButton->onClick.AddListener([this] { OnAutoUnequipBtnClick(); }));
}

void CharacterInfoPanel::SetEquipmentSlots() {
    const std::shared_ptr<CareerConfig>& career = m_Data->careerConfig();
    // Availability is settled in a pass of its own, since the second pass skips unavailable slots.
    // The secondary slot is open just for a career that has a default secondary weapon; without a
    // career it is closed.
    for (std::size_t i = 0; i < m_EquipmentItems.size(); ++i) {
        EquipmentItem* slot = m_EquipmentItems[i].Get();
        if (!slot) continue;
        if (slot->equipmentPosition == EquipmentPosition::副手武器)
            slot->SetAvailable(career && career->defaultSecondaryWeaponData() != nullptr);
    }
    // Cleared first, so a slot skipped below does not keep a piece of the member shown before.
    m_PreEquipments.fill(nullptr);
    for (std::size_t i = 0; i < m_EquipmentItems.size() && i < m_PreEquipments.size(); ++i) {
        EquipmentItem* slot = m_EquipmentItems[i].Get();
        if (!slot) continue;
        // Rarity 10 still hides the slot and 11 shows it. ConfigAllSlotsAsync relies on this
        // active state to pass over it.
        if (slot->equipmentPosition == EquipmentPosition::专属)
            slot->GetGameObject()->SetActive(m_Data->rarity > EXCLUSIVE_SLOT_RARITY);
        slot->SetIsViewMode(m_IsViewMode);
        slot->SetAttributeOverrideData(m_AttributeOverrideData, m_BattleFieldType);
        if (!slot->available()) continue;
        slot->SetCharacterData(m_Data);
        slot->SetData(m_Data->equipments[i]);
        // The known set holds the same pointers as the member, so a slot counts as changed once
        // its pointer differs.
        m_PreEquipments[i] = m_Data->equipments[i];
    }
    // Without slot items (a layout without them) the member's own set is the known one.
    if (m_EquipmentItems.empty()) m_PreEquipments = m_Data->equipments;
}

void CharacterInfoPanel::OnEquipmentChanged(EquipmentItem* equipmentItem) {
    if (!equipmentItem) return;
    equipmentItem->RefreshRedDot();
    // Gives null when the layout has fewer slots, so both weapon branches below drop out.
    const auto slotAt = [this](EquipmentPosition position) -> EquipmentItem* {
        const auto index = static_cast<std::size_t>(position);
        return index < m_EquipmentItems.size() ? m_EquipmentItems[index].Get() : nullptr;
    };
    EquipmentItem* secondary = slotAt(EquipmentPosition::副手武器);
    EquipmentItem* primary = slotAt(EquipmentPosition::主手武器);
    if (equipmentItem->equipmentPosition == EquipmentPosition::主手武器 && secondary) {
        // A two-handed career's secondary slot shows the primary weapon, disabled.
        const std::shared_ptr<CareerConfig> career = m_Data ? m_Data->careerConfig() : nullptr;
        // The mirrored piece is for display. Should this call raise the change event again, the
        // secondary branch just refreshes a red dot, so the two slots cannot trigger each other
        // endlessly.
        if (career && !career->defaultSecondaryWeaponData()) secondary->SetData(equipmentItem->data());
        secondary->RefreshRedDot();
    } else if (equipmentItem->equipmentPosition == EquipmentPosition::副手武器 && primary) {
        primary->RefreshRedDot();
    }
}

// Compares the member's six pieces with m_PreEquipments and sends the full set if one differs. On
// failure the known set stays as it was, so the next call finds the same difference and tries
// again.
engine::Task<void> CharacterInfoPanel::UploadEquipmentsAsync(bool blockEvents) {
    if (!m_Data) co_return;
    std::shared_ptr<CharacterData> member = m_Data;
    RefreshEquipmentsParams params;
    params.uuid = member->uuid;
    bool changed = false;
    for (std::size_t i = 0; i < params.equipments.size(); ++i) {
        const std::shared_ptr<EquipmentDataBase>& piece = member->equipments[i];
        // An empty slot stays nullopt and is sent as such, which is how a removed piece is told
        // apart from a worn one.
        if (piece) params.equipments[i] = EquipmentIdentity{piece->id, piece->uuid};
        // Compares pointers, not contents. The loop does not stop at the first difference, because
        // the remaining identities still have to be filled in.
        changed |= piece != m_PreEquipments[i];
    }
    if (!changed) co_return;
    // The selector's upload runs on its own: it counts as running too.
    const RunningUpload running(m_Uploads);
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, blockEvents, false);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        engine::Log::Error("装备更新失败：" + response.msg.value_or(""));
        co_return;
    }
    if (m_Data != member) co_return;  // another member is shown now: its known set stays
    for (std::size_t i = 0; i < m_PreEquipments.size(); ++i) {
        EquipmentItem* slot = i < m_EquipmentItems.size() ? m_EquipmentItems[i].Get() : nullptr;
        // An unavailable slot is recorded as empty, as in SetEquipmentSlots, because it may be
        // showing the mirrored primary weapon. Where no slot item exists, the member's own piece
        // is taken.
        m_PreEquipments[i] = slot ? (slot->available() ? slot->data() : nullptr) : member->equipments[i];
    }
}

engine::Task<void> CharacterInfoPanel::CheckNeedUploadAsync(bool blockEvents) {
    if (!m_Data) co_return;
    std::shared_ptr<CharacterData> member = m_Data;
    // Taken now: another member may be shown by the time the answers come.
    const int preLevel = m_PreLevel;
    const int reportedLevel = m_ReportedLevel;
    const RunningUpload running(m_Uploads);
    engine::Task<void> equipments = UploadEquipmentsAsync(blockEvents);
    co_await equipments;
    // The level is read after the equipment answer, so levels gained during that wait are sent
    // too.
    if (member->level <= preLevel) co_return;
    // newLevel is fixed here, so levels gained while the call runs are left for a later upload.
    // With m_PreLevel at 10 and the member at 13 this sends 13 once, not three separate steps.
    const LevelUpParams params{"levelUp", member->uuid, member->level};
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, blockEvents, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) engine::Log::Error("角色升级失败：" + response.msg.value_or(""));
    // When another member is shown by now, m_ReportedLevel and m_PreLevel describe that one. The
    // values saved at the start are used instead and the fields are left alone.
    const bool shown = m_Data == member;
    // Reported apart from uploaded: a failed upload reports its levels, and its retry does not again.
    const int reported = shown ? m_ReportedLevel : reportedLevel;
    // For 10 to 13 with a failed answer, the missions get 11 to 13 and m_ReportedLevel becomes 13
    // while m_PreLevel stays 10. The retry sends 13 again, but 13 is not above 13, so nothing is
    // reported twice.
    if (params.newLevel > reported) {
        ReportLevels(*member, reported, params.newLevel);
        if (shown) m_ReportedLevel = params.newLevel;
    }
    // Answers may arrive out of order; max keeps a late answer for 12 from lowering a known level
    // of 14.
    if (shown && response.succeed()) m_PreLevel = std::max(m_PreLevel, params.newLevel);
}

void CharacterInfoPanel::OnHide() {
    UIPanelBase::OnHide();
    m_AttributeOverrideData = nullptr;
    // Stops a repeat still running from a held button before the upload reads the level. m_Data is
    // kept, because that upload still needs the member.
    m_LevelUpAction.Dispose();
    for (const auto& slot : m_EquipmentItems)
        if (EquipmentItem* item = slot.Get()) item->SetAttributeOverrideData(nullptr, BattleFieldType::主战场);
    HideUploadAsync().Forget();
}

engine::Task<void> CharacterInfoPanel::HideUploadAsync() {
    engine::Task<void> upload = CheckNeedUploadAsync(true);
    co_await upload;
    // Comes after the upload has finished, and also when the backend refused it or there was
    // nothing to send, since the member may have changed on the device anyway.
    DataBridge::characterDataNotifier.Report();
}

engine::Task<void> CharacterInfoPanel::SwitchCharacter(bool isNext) {
    // Has to finish before the step, because opening the neighbour resets the known equipment and
    // level. A refused upload does not stop the step.
    engine::Task<void> upload = CheckNeedUploadAsync(true);
    co_await upload;
    // Checked after the wait, during which the list may have been closed.
    if (!UIManager::IsPanelShow<MemberPanel>() || !m_Data) co_return;
    MemberPanel* list = UIManager::FindPanel<MemberPanel>();
    const auto& sorted = list->GetSortedCharacterDatas();
    const auto it = std::find(sorted.begin(), sorted.end(), m_Data);
    if (sorted.size() < 2 || it == sorted.end()) co_return;
    const auto n = static_cast<std::ptrdiff_t>(sorted.size());
    // Stepping back adds n - 1 instead of subtracting 1, which keeps the remainder from going
    // negative. With five members, back from 0 gives (0 + 4) % 5 = 4, and forward from 4 gives 5 %
    // 5 = 0.
    const std::ptrdiff_t index = ((it - sorted.begin()) + (isNext ? 1 : n - 1)) % n;
    if (MemberCell* cell = list->FindMemberCellByUuid(sorted[static_cast<std::size_t>(index)]->uuid)) cell->OnClick();
}

void CharacterInfoPanel::GotoPromotion() {
    if (UnlockManager::CheckIsLocked(UnlockType::队员进阶)) {
        HintMessagePanel::Show(UnlockManager::GetUnlockDescription(UnlockType::队员进阶), HintLevel::Info);
        return;
    }
    std::shared_ptr<CharacterData> member = m_Data;
    HideSelf();
    // The member is passed as a parameter and not captured: a coroutine copies its parameters into
    // its frame, while captures belong to the temporary lambda, which is gone once this statement
    // ends.
    [](std::shared_ptr<CharacterData> m) -> engine::Task<void> {
        if (CharacterPromotionPanel* panel = co_await UIManager::ShowAsync<CharacterPromotionPanel>(true))
            panel->SelectCharacter(m);
    }(member)
        .Forget();
}

void CharacterInfoPanel::AutoConfigEquipment() { ConfigAllSlotsAsync(true).Forget(); }

void CharacterInfoPanel::OnAutoUnequipBtnClick() { ConfigAllSlotsAsync(false).Forget(); }

// Serves both automatic buttons. One selector is pointed at the slots in turn, and a single upload
// follows the loop instead of one per slot. If the selector does not open, no slot changes and
// nothing is sent.
engine::Task<void> CharacterInfoPanel::ConfigAllSlotsAsync(bool equip) {
    auto show = UIManager::ShowAsync<EquipmentSelector>(true);
    EquipmentSelector* selector = co_await show;
    if (!selector) co_return;
    for (const auto& ref : m_EquipmentItems) {
        EquipmentItem* slot = ref.Get();
        // A hidden slot (the exclusive one up to rarity 10) takes nothing the player could not see.
        if (!slot || !slot->available() || !slot->GetGameObject()->ActiveSelf()) continue;
        selector->SetEqiupmentItem(slot);
        if (equip) selector->Select(false, true);
        else selector->Unselect(false);
    }
    // Not awaited, so the buttons do not wait for the answer. If the loop changed nothing against
    // the known set, no call is made.
    UploadEquipmentsAsync(false).Forget();
}

void CharacterInfoPanel::BuildEquipmentContent(engine::GameObject* window) {
    const auto place = [](engine::GameObject* go, engine::Vector2 position) {
        go->GetRectTransform()->SetAnchoredPosition(position);
        return go;
    };
    // This name and the two button names below are the paths OnAwake and AwakeEquipment search
    // under "Window"; renaming one side alone leaves the panel without those controls.
    engine::GameObject* slots = place(engine::GameObject::CreateUI("EquipmentItemRoot", window), {0, 60});
    // Listed in the order of EquipmentPosition, since the index is cast to the position. The array
    // needs at least EQUIPMENT_SLOT_COUNT names.
    const char* names[] = {"PrimaryWeapon", "SecondaryWeapon", "Helmet", "Armor", "Ornament", "Exclusive"};
    for (int i = 0; i < CharacterData::EQUIPMENT_SLOT_COUNT; ++i) {
        EquipmentItem* slot = EquipmentItem::Make(slots, names[i], static_cast<EquipmentPosition>(i));
        slot->GetGameObject()->GetRectTransform()->SetSizeDelta({110, 110});
        // Centres the row: x runs from -300 for index 0 to 300 for index 5. A step of 120 with
        // slots 110 wide leaves a gap of 10.
        place(slot->GetGameObject(), {-300.0f + 120.0f * static_cast<float>(i), 0});
    }
    place(MakeButton("AutoEquipButton", window, Tr("一键装备"))->GetGameObject(), {-150, -70});
    place(MakeButton("AutoUnequipButton", window, Tr("一键卸下"))->GetGameObject(), {150, -70});
}

}  // namespace game

/*
 * Turns pointer input on a formation slot into changes of the saved team and the view. A tap or
 * long press opens a panel and waits for it. When the chooser starts to hide, the slot compares
 * its member with the team and redraws. A drag is shared between two slots: the dragged one
 * publishes itself in s_CurrentDraggingItem, and the one under the pointer runs Swap, either on
 * drop or when its hover timer ends. SetData changes only the slot's own member and view, so
 * whoever calls it must update the team separately.
 */
#include "game/roster/BattleMemberItem.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Shared by all slots: set in OnBeginDrag and cleared by OnEndDrag or Swap, so a hovered slot can
// find the dragged one without a pointer event.
engine::Ref<BattleMemberItem> BattleMemberItem::s_CurrentDraggingItem;

namespace {
// The unlocks of slots 3, 4 and 5; the front row is always open.
bool SlotUnlock(int index, UnlockType& type) {
    // On false, `type` keeps the caller's value, so callers must test the result before they use
    // it.
    switch (index) {
        case 3: type = UnlockType::队员位置1; return true;
        case 4: type = UnlockType::队员位置2; return true;
        case 5: type = UnlockType::队员位置3; return true;
        default: return false;
    }
}

// The attribute context of a slot, for the span of one redraw.
struct OverrideScope {
    // Begin and End act on state shared by CharacterData, not on one member, so the pair must
    // enclose the redraw and nothing else.
    OverrideScope(const AttributeOverrideData* data, BattleFieldType field) {
        CharacterData::BeginOverrideAttribute(data, field);
    }
    ~OverrideScope() { CharacterData::EndOverrideAttribute(); }
    // A copy would run EndOverrideAttribute a second time from its own destructor.
    OverrideScope(const OverrideScope&) = delete;
    OverrideScope& operator=(const OverrideScope&) = delete;
};
}  // namespace

// The vector keeps creation order. After a Swap a slot's position in it may differ from index(),
// which is the value to use for the team.
std::vector<BattleMemberItem*> BattleMemberItem::CreateSlots(engine::GameObject* parent) {
    constexpr engine::Vector2 SLOT_SIZE{240, 200};
    constexpr float COLUMN = 300, ROW = 110;
    std::vector<BattleMemberItem*> slots;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* go = engine::GameObject::CreateUI("Slot" + std::to_string(i), parent);
        engine::RectTransform* rect = go->GetRectTransform();
        rect->SetSizeDelta(SLOT_SIZE);
        // Three columns by two rows around the parent's anchor: slot 0 lands at (-300, 110), slot
        // 4 at (0, -110) and slot 5 at (300, -110).
        rect->SetAnchoredPosition({COLUMN * static_cast<float>(i % 3 - 1), i < 3 ? ROW : -ROW});
        go->AddComponent<engine::Image>();
        MemberDetailItem* detail = MakeMemberDetailItem(engine::GameObject::CreateUI("DetailItem", go));
        engine::GameObject* add = MakeLabel("AddIcon", go, "+")->GetGameObject();
        engine::GameObject* lock = engine::GameObject::CreateUI("LockObject", go);
        engine::Text* unlock = MakeLabel("UnLockLabel", lock, "");
        lock->SetActive(false);
        // The fields are set before the slot wakes, which reads the unlock label.
        go->SetActive(false);
        auto* slot = go->AddComponent<BattleMemberItem>();
        slot->m_DetailItem = detail;
        slot->m_AddIcon = add;
        slot->m_UnLockLabel = unlock;
        slot->m_LockObject = lock;
        // An explicit index keeps index() from ever falling back to the sibling position, which
        // changes once slots are dragged.
        slot->SetIndex(i);
        go->SetActive(true);
        slots.push_back(slot);
    }
    return slots;
}

// Needs the index and the label already in place, because both the unlock text and the lock depend
// on them. A canvas group or press trigger already on the object is reused.
void BattleMemberItem::Awake() {
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();
    m_LongPressedEventTrigger = GetComponent<LongPressedEventTrigger>();
    if (!m_LongPressedEventTrigger) m_LongPressedEventTrigger = GetGameObject()->AddComponent<LongPressedEventTrigger>();
    InitDrag();
    m_LongPressListener = m_LongPressedEventTrigger->onLongPressed().AddListener([this] { OnLongPressed().Forget(); });
    if (UnlockType type{}; SlotUnlock(index(), type)) {
        const std::string description = UnlockManager::GetUnlockDescription(type);
        SetLockedInfo(description);
        if (m_UnLockLabel) m_UnLockLabel->SetText(description);
    }
}

// Every activation makes the slot editable again and rechecks its unlock, so a caller that wants a
// read-only slot must clear `configable` after activating it.
void BattleMemberItem::OnEnable() {
    configable = true;
    UnlockType type{};
    SetIsLocked(SlotUnlock(index(), type) && UnlockManager::CheckIsLocked(type));
}

int BattleMemberItem::index() const {
    // The first read must come before any drag: OnBeginDrag moves the slot to the last sibling,
    // and a later first read would give that place instead.
    if (m_Index < 0) m_Index = GetGameObject()->SiblingIndex();
    return m_Index;
}

// Works out how far the slot's position may travel while it stays wholly inside its parent. This
// is the only writer of m_ClampRect, so a slot or parent resized later needs another call.
void BattleMemberItem::InitDrag() {
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    initialPosition = rect->AnchoredPosition();
    engine::GameObject* parent = GetGameObject()->Parent();
    engine::RectTransform* parentRect = parent ? parent->GetRectTransform() : nullptr;
    if (!parentRect) return;
    const engine::Rect area = parentRect->GetRect();
    const engine::Vector2 half = rect->Size() * 0.5f;
    // Half the slot's size comes off each side: a 240 by 200 slot in a 900 by 480 parent may
    // travel over 660 by 280.
    m_ClampRect = {area.x + half.x, area.y + half.y, area.width - 2 * half.x, area.height - 2 * half.y};
}

void BattleMemberItem::Init(BattleFieldType fieldType, std::shared_ptr<CharacterData> member, bool self) {
    battleFieldType = fieldType;
    isSelf = self;
    // Comes last because the redraw and the onDataChanged listeners may read the field and
    // `isSelf`.
    SetData(std::move(member));
}

void BattleMemberItem::SetData(std::shared_ptr<CharacterData> member) {
    m_Data = std::move(member);
    RefreshAddIcon();
    RefreshDetail();
    // Raised after both refreshes, so listeners meet a slot that already shows the new member.
    onDataChanged.Invoke(this);
}

void BattleMemberItem::RefreshAddIcon() {
    if (m_AddIcon) m_AddIcon->SetActive(!m_Data && !isLocked());
}

void BattleMemberItem::RefreshDetail() {
    if (!m_DetailItem) return;
    const OverrideScope scope(attributeOverrideData.get(), battleFieldType);
    m_DetailItem->Refresh(m_Data, battleFieldType);
}

void BattleMemberItem::SetIsLocked(bool locked) {
    LockableUIItem::SetIsLocked(locked);
    RefreshAddIcon();
    if (locked) SetData(nullptr);
}

// m_IsDropped and m_LongPressed outlive the gesture that set them, so the click that follows a
// swap or a long press is swallowed. The next OnPointerDown clears them.
bool BattleMemberItem::InteractionLocked() const { return m_IsDragging || m_IsDropped || m_LongPressed; }

void BattleMemberItem::OnNormalClick() {
    if (InteractionLocked()) return;
    if (configable) OpenSelectorAsync().Forget();
    else if (m_Data) OpenInfoAsync(true).Forget();
}

engine::Task<void> BattleMemberItem::OpenSelectorAsync() {
    engine::Ref<BattleMemberItem> self(this);
    BattleMemberSelector* selector = co_await UIManager::ShowAsync<BattleMemberSelector>(true);
    // The slot may have gone away while the panel was loading, hence the check of `self` before
    // `this` is used again.
    if (!selector || !self) co_return;
    selector->SetBattleMemberItem(this);
    UIPanelExtension::OnHideStarted(selector, [self] {
        if (!self) return;
        // A member no longer in the team leaves the slot too. Otherwise the same member is set
        // again, which redraws it and raises onDataChanged.
        if (DataBridge::TeamIndexOf(self->m_Data, self->battleFieldType) == -1) self->SetData(nullptr);
        else self->SetData(self->m_Data);
    });
}

engine::Task<void> BattleMemberItem::OpenInfoAsync(bool isViewMode) {
    engine::Ref<BattleMemberItem> self(this);
    // Taken before the wait, so the panel shows the member that was pressed even if the slot's
    // member changes meanwhile.
    auto member = m_Data;
    CharacterInfoPanel* panel = co_await UIManager::ShowAsync<CharacterInfoPanel>(true);
    if (!panel || !self) co_return;
    panel->SetData(member, m_DetailItem ? m_DetailItem->animator() : nullptr, isViewMode, attributeOverrideData,
                   battleFieldType);
    // Outside view mode the member may have been altered in the panel, so its figure is redrawn
    // when the panel starts to hide.
    if (!isViewMode)
        UIPanelExtension::OnHideStarted(panel, [self] {
            if (self) self->RefreshDetail();
        });
}

engine::Task<void> BattleMemberItem::OnLongPressed() {
    if (isLocked()) co_return;
    m_LongPressed = true;
    if (!m_Data) {
        OpenSelectorAsync().Forget();
        co_return;
    }
    co_await OpenInfoAsync(!configable);
}

void BattleMemberItem::OnPointerDown(engine::PointerEventData&) {
    // Cleared before the check below because read-only slots also answer long presses, and their
    // next tap must work again.
    m_LongPressed = false;
    if (IgnoresPointer()) return;
    m_IsDropped = false;
}

void BattleMemberItem::OnBeginDrag(engine::PointerEventData&) {
    if (IgnoresPointer()) return;
    if (m_LongPressedEventTrigger) m_LongPressedEventTrigger->ResetTimer();
    m_IsDragging = true;
    m_IsDropped = false;
    // Remembers the resting place: OnEndDrag returns here when nothing took the slot, and Swap
    // sends the other slot here.
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform()) initialPosition = rect->AnchoredPosition();
    // With its raycasts off, the dragged slot no longer covers the slot under the pointer, which
    // can then receive enter, exit and drop.
    m_CanvasGroup->SetBlocksRaycasts(false);
    GetGameObject()->SetAsLastSibling();
    s_CurrentDraggingItem = this;
}

void BattleMemberItem::OnDrag(engine::PointerEventData& e) {
    if (IgnoresPointer() || !m_IsDragging) return;
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    auto* canvas = GetComponentInParent<engine::Canvas>();
    const engine::Vector3 world = canvas ? canvas->RootCanvas()->ScreenToWorld(e.position)
                                         : engine::Vector3{e.position.x, e.position.y, 0};
    const engine::Vector3 local = rect->InverseTransformPoint(world);
    // The pointer's offset from the slot's own origin is added to its position, so the origin
    // follows the pointer.
    engine::Vector2 position = rect->AnchoredPosition() + engine::Vector2{local.x, local.y};
    // std::clamp requires the lower bound not to exceed the upper. The max gives a slot larger
    // than its parent a single allowed value instead of a reversed range.
    position.x = std::clamp(position.x, m_ClampRect.Min().x, std::max(m_ClampRect.Min().x, m_ClampRect.Max().x));
    position.y = std::clamp(position.y, m_ClampRect.Min().y, std::max(m_ClampRect.Min().y, m_ClampRect.Max().y));
    rect->SetAnchoredPosition(position);
}

void BattleMemberItem::OnEndDrag(engine::PointerEventData&) {
    // A swap has already cleared m_IsDragging, so a drag that ended in one stops here and its move
    // to the new place is left alone.
    if (IgnoresPointer() || !m_IsDragging) return;
    m_IsDragging = false;
    s_CurrentDraggingItem = nullptr;
    if (!m_IsDropped) DoMove(initialPosition);
}

// Runs on the slot that receives the drop; `target` is the dragged one. Its m_IsDropped is already
// true if the hover timer swapped it during this drag, and then the drop must not swap it back.
void BattleMemberItem::OnDrop(engine::PointerEventData& e) {
    if (IgnoresPointer()) return;
    auto* target = e.pointerDrag ? e.pointerDrag->GetComponent<BattleMemberItem>() : nullptr;
    if (!target || target == this || target->isLocked() || target->m_IsDropped) return;
    Swap(target);
    target->m_IsDropped = true;
    m_AutoDropTimer.Dispose();
}

void BattleMemberItem::OnPointerEnter(engine::PointerEventData&) {
    if (IgnoresPointer()) return;
    BattleMemberItem* dragged = s_CurrentDraggingItem.Get();
    if (!dragged || dragged == this) return;
    m_AutoDropTimer.Dispose();
    m_AutoDropTimer = engine::Timer::Once(engine::TimeKind::Scaled, AUTO_DROP_SECONDS, [this] {
        m_AutoDropTimer = {};
        // Looked up when the timer fires, not when it starts: if the drag is over by then, Swap
        // gets null and does nothing.
        Swap(s_CurrentDraggingItem.Get());
    });
}

void BattleMemberItem::OnPointerExit(engine::PointerEventData&) {
    if (IgnoresPointer() || !s_CurrentDraggingItem) return;
    m_AutoDropTimer.Dispose();
}

// Example: slot 1 dragged onto slot 4 gives a = 4 and b = 1. Team entries 4 and 1 change places,
// this slot takes index 1 and the dragged one index 4. Members stay with their slots; the slots
// themselves move.
void BattleMemberItem::Swap(BattleMemberItem* target) {
    if (!target) return;
    DataBridge::Team& team = DataBridge::GetBattleTeam(battleFieldType);
    const int a = index(), b = target->index();
    if (a >= 0 && b >= 0 && a < static_cast<int>(team.size()) && b < static_cast<int>(team.size()))
        std::swap(team[static_cast<std::size_t>(a)], team[static_cast<std::size_t>(b)]);
    m_Index = b;
    target->m_Index = a;
    // Resting places are used because the dragged slot's current position is wherever the pointer
    // left it. Both are read before the moves, whose completion rewrites initialPosition.
    const engine::Vector2 mine = initialPosition, theirs = target->initialPosition;
    target->DoMove(mine);
    DoMove(theirs);
    m_IsDragging = target->m_IsDragging = false;
    target->m_IsDropped = true;
    s_CurrentDraggingItem = nullptr;
}

void BattleMemberItem::DoMove(engine::Vector2 targetPos) {
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    // Raycasts stay off until the tween completes, so a slot in motion cannot be picked up or
    // dropped on.
    m_CanvasGroup->SetBlocksRaycasts(false);
    engine::Ref<BattleMemberItem> self(this);
    engine::Tweens::AnchorPos(rect, targetPos, MOVE_SECONDS).OnComplete([self, targetPos] {
        if (!self) return;
        self->initialPosition = targetPos;
        self->m_CanvasGroup->SetBlocksRaycasts(true);
    });
}

}  // namespace game

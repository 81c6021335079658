// One slot of a team formation: the member it holds (or none), its place in the field's saved team,
// and the taps, long press, drag, drop and hover swap by which the player changes the team.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class LongPressedEventTrigger;
class MemberDetailItem;
struct AttributeOverrideData;
struct CharacterData;

class BattleMemberItem : public LockableUIItem,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IDropHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler {
public:
    using ItemEvent = engine::Event<BattleMemberItem*>;
    static constexpr float AUTO_DROP_SECONDS = 0.5f;  // hovering a dragged slot this long swaps
    static constexpr float MOVE_SECONDS = 0.25f;

    // Six slots under `parent` ("Slot0" to "Slot5"), the front row above the back row.
    static std::vector<BattleMemberItem*> CreateSlots(engine::GameObject* parent);
    // Sets the field and `isSelf`, then `data`.
    void Init(BattleFieldType fieldType, std::shared_ptr<CharacterData> member, bool isSelf);
    // Shows the member (none empties the slot) under the slot's attribute context and raises onDataChanged.
    void SetData(std::shared_ptr<CharacterData> member);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    // The slot's place in the saved team: its sibling position, read once; Swap rewrites it.
    int index() const;
    void SetIndex(int index) { m_Index = index; }
    // The base lock, the add icon; locking empties the view and keeps the team entry.
    void SetIsLocked(bool locked) override;
    // Opens the chooser (configable) or the member in view mode; nothing while dragged or swapped.
    void OnNormalClick() override;
    engine::Task<void> OnLongPressed();
    // Exchanges the two slots' team entries, indexes and places; `target` is the dragged slot.
    void Swap(BattleMemberItem* target);
    // Tweens to `targetPos`, which becomes the resting place.
    void DoMove(engine::Vector2 targetPos);
    void InitDrag();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    static BattleMemberItem* currentDraggingItem() { return s_CurrentDraggingItem.Get(); }
    bool isDragging() const { return m_IsDragging; }
    bool isDropped() const { return m_IsDropped; }
    engine::Rect clampRect() const { return m_ClampRect; }

    bool isSelf = false;
    bool configable = true;  // false: read-only, taps show the member in view mode
    BattleFieldType battleFieldType = BattleFieldType::主战场;
    ItemEvent onDataChanged;
    std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    engine::Vector2 initialPosition;

    // Content.
    engine::Ref<MemberDetailItem> m_DetailItem;  // the member's figure and information
    engine::GameObject* m_AddIcon = nullptr;
    engine::Text* m_UnLockLabel = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static engine::Ref<BattleMemberItem> s_CurrentDraggingItem;
    bool IgnoresPointer() const { return isLocked() || !configable; }
    bool InteractionLocked() const;
    void RefreshAddIcon();
    void RefreshDetail();
    engine::Task<void> OpenSelectorAsync();
    engine::Task<void> OpenInfoAsync(bool isViewMode);

    std::shared_ptr<CharacterData> m_Data;
    mutable int m_Index = -1;  // read from the hierarchy once
    bool m_IsDragging = false;
    bool m_IsDropped = false;
    bool m_LongPressed = false;  // this press already opened the long-press view
    engine::Rect m_ClampRect;
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    LongPressedEventTrigger* m_LongPressedEventTrigger = nullptr;
    engine::Disposable m_AutoDropTimer;
    engine::Subscription m_LongPressListener;
};

}  // namespace game

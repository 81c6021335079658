// The member promotion panel: the members in a grid grouped by whether they can be promoted now,
// one chosen target with its material slots (self slots first), the promote and fast-promotion
// buttons, and the rollback page. Its static test CheckPromote also decides the recommendations,
// fast promotion and the promotion red dot shown elsewhere.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionItemData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
}

namespace game {

struct CharacterPromotionConfig;
class CharacterMaterialItem;
class CharacterPromotionItemGridView;
class CharacterTargetItem;
class ItemSpawner;

class CharacterPromotionPanel : public UIPanelBaseWithExtra {
public:
    using Member = std::shared_ptr<CharacterData>;
    using MemberList = std::vector<Member>;
    using MemberFilter = std::function<bool(const CharacterData&)>;
    using Status = CharacterPromotionItemData::Status;
    // Targets with their materials, in the order the promotions were found.
    using FastPromotionDict = std::vector<std::pair<Member, MemberList>>;

    // 0 cannot, 1 can, 2 can with materials of base rarity below 4 alone (recommended). `materials`
    // (may be null) receives the chosen materials; `extraFilter` (may be empty) rejects pool members.
    static int CheckPromote(const Member& targetData, const MemberList& characterDatas, MemberList* materials,
                            const MemberFilter& extraFilter = {});
    // Some member of the roster can be promoted with recommendation, the whole roster as pool.
    static bool CheckRedDot();
    // Base rarity 4 ends at rarity 15, base rarity 3 or less at 5.
    static bool CheckMaxRarity(const CharacterData& data);
    // Negative when x sorts first: higher rarity, then level, then career value.
    static int CompareFunc(const CharacterData& x, const CharacterData& y);
    // The rarity of the member's character row (1 without a row).
    static int BaseRarity(const CharacterData& data);
    // The member sits in a synchro slot.
    static bool IsInSynchro(const CharacterData& data);
    // After a promotion to `data.rarity`: the character's highest rarity and the events' missions.
    // True when it raised the highest rarity.
    static bool RecordPromoted(const CharacterData& data);

    // Selects the member as target as a click on its entry would (from the member detail).
    CharacterPromotionPanel* SelectCharacter(Member data);
    void OnBottomItemClickCallback(int index);
    void OnMaterialItemClickCallback(int index);
    void OnTargetItemClickCallback();
    void OnPromoteBtnClick();
    void OnFastPromotionBtnClick();
    // Scrolls to the first entry that fits the first empty slot it can fill.
    void LocateNextMaterial(const CharacterPromotionItemData* selfCellData);
    void RefreshTop();
    void RefreshBottom();
    void RefreshTopAndBottom();
    void ProcessDatas();
    // Fills fastPromotionDict; true when it found a promotion.
    bool CheckFastPromotion();

    CharacterTargetItem* targetItem() const { return m_TargetItem.Get(); }
    const std::vector<CharacterMaterialItem*>& materialItems() const { return m_MaterialItems; }
    // The members in the material slots, in slot order (empty slots left out).
    MemberList SlotMembers() const;
    const std::vector<std::shared_ptr<CharacterPromotionItemData>>& allDatas() const { return m_AllDatas; }
    const MemberList& recommendDatas() const { return m_RecommendDatas; }
    const MemberList& canPromoteDatas() const { return m_CanPromoteDatas; }
    const MemberList& canNotPromoteDatas() const { return m_CanNotPromoteDatas; }
    const MemberList& maxRarityDatas() const { return m_MaxRarityDatas; }
    const FastPromotionDict& fastPromotionDict() const { return m_FastPromotionDict; }
    const std::shared_ptr<CharacterPromotionConfig>& currentConfig() const { return m_CurrentConfig; }
    const Member& lastCharacterData() const { return m_LastCharacterData; }
    // The career filter's member test (all members pass while none is set); a change redraws.
    void SetCareerFilter(MemberFilter filter);

protected:
    void OnAwake() override;
    void OnRefresh() override;
    void OnHide() override;

private:
    void SetTarget(const std::shared_ptr<CharacterPromotionItemData>& entry);
    void RemoveTarget();
    bool SlotAccepts(const CharacterMaterialItem& slot, const CharacterData& member) const;
    CharacterMaterialItem* FindSlotFor(const CharacterData& member) const;
    void ShowPromotionConfirm();

    engine::Ref<ItemSpawner> m_MaterialSpawner;
    engine::Ref<CharacterPromotionItemGridView> m_CharacterPromotionItemGridView;
    engine::Ref<CharacterTargetItem> m_TargetItem;
    engine::Ref<engine::Button> m_PromoteBtn;
    engine::Ref<engine::Button> m_FastPromotionBtn;
    MemberFilter m_CareerFilter;
    std::vector<std::shared_ptr<CharacterPromotionItemData>> m_AllDatas;
    MemberList m_RecommendDatas;
    MemberList m_CanPromoteDatas;
    MemberList m_CanNotPromoteDatas;
    MemberList m_MaxRarityDatas;
    FastPromotionDict m_FastPromotionDict;
    std::shared_ptr<CharacterPromotionConfig> m_CurrentConfig;  // the target's row, null without target
    std::vector<CharacterMaterialItem*> m_MaterialItems;
    Member m_LastCharacterData;  // handed over by the member detail, which comes back on hide
    std::vector<engine::Subscription> m_Listeners;
};

// Registers the promotion panel's tree with its sub-panels and the rollback page.
void RegisterPromotionContent();

}  // namespace game

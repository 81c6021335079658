// Fast promotion: the sub-panel that lists the promotions the promotion panel found (one row each,
// with a toggle), sends the selected ones in one "promote" and applies them, and the sub-panel that
// shows the promoted members.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/PromoteData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Toggle;
}

namespace game {

class CharacterNormalItem;
class FastPromotionPrepareItem;
class ItemSpawner;

// One row: the target, its materials between plus signs, and the target as it will be.
class FastPromotionItem : public engine::Component {
public:
    void SetData(std::shared_ptr<CharacterData> targetData,
                 const std::vector<std::shared_ptr<CharacterData>>& materialDatas);
    // Consumes the shown materials and raises the target; null when the row is not selected.
    std::shared_ptr<CharacterData> Promote();
    bool isSelected() const;
    const PromoteData& promoteData() const { return m_PromoteData; }
    const std::vector<CharacterNormalItem*>& materialItems() const { return m_MaterialItems; }
    const std::vector<engine::GameObject*>& plusIcons() const { return m_PlusIcons; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_ContainerTrans;
    engine::Ref<CharacterNormalItem> m_TargetItem;
    engine::Ref<CharacterNormalItem> m_FirstMaterialItem;  // also the template of further ones
    engine::Ref<FastPromotionPrepareItem> m_PromotedItem;
    engine::Ref<engine::GameObject> m_FristPlusIcon;  // also the template of further ones
    engine::Ref<engine::Toggle> m_Toggle;
    std::vector<CharacterNormalItem*> m_MaterialItems;
    std::vector<engine::GameObject*> m_PlusIcons;
    std::shared_ptr<CharacterData> m_Target;
    PromoteData m_PromoteData;
};

class FastPromotionPanel : public UISubPanelLimitedBase<CharacterPromotionPanel> {
public:
    // One row per promotion, row i filled with the i-th.
    void SetData(const CharacterPromotionPanel::FastPromotionDict& dict);
    void OnConfirmBtnClick();
    engine::Task<void> ConfirmAsync();
    const std::vector<FastPromotionItem*>& items() const { return m_Items; }
    const std::vector<PromoteData>& promoteDatas() const { return m_PromoteDatas; }
    // New rarity: the number of members promoted to it by the last confirmation.
    const std::map<int, int>& promoteCountDict() const { return m_PromoteCountDict; }

protected:
    void OnInit() override;

private:
    engine::Ref<ItemSpawner> m_PrefabSpawner;
    std::vector<FastPromotionItem*> m_Items;
    std::vector<PromoteData> m_PromoteDatas;
    std::map<int, int> m_PromoteCountDict;
    std::vector<engine::Subscription> m_Listeners;
};

class FastPromotionResultPanel : public UISubPanelBase {
public:
    // One member item per member, in order.
    void SetData(const std::vector<std::shared_ptr<CharacterData>>& datas);
    const std::vector<CharacterNormalItem*>& items() const { return m_Items; }

protected:
    void OnInit() override;

private:
    engine::Ref<ItemSpawner> m_PrefabSpawner;
    std::vector<CharacterNormalItem*> m_Items;
    std::vector<engine::Subscription> m_Listeners;
};

// A row of the fast promotion under `parent`, and a display-only member item.
engine::GameObject* MakeFastPromotionRow(engine::GameObject* parent);
engine::GameObject* MakeNormalMemberItem(engine::GameObject* parent, const std::string& name);

}  // namespace game

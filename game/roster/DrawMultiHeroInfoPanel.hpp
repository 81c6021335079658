// The result list of several recruited members: a cell per member and the extra item won with them.
// The members join the roster once the list has hidden. The statics add recruited members: rarity-1
// members go for member points while automatic dismissal is on, and the first time one turns up the
// player is asked whether to switch it on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterNormalItem;

class DrawMultiHeroInfoPanel : public UIPanelBase {
public:
    static constexpr int MEMBER_POINT_ID = 409006;  // 人力资源点
    static constexpr int MEMBER_POINTS = 100;       // per dismissed rarity-1 member
    static constexpr int BT_MEMBER_POINTS = 10;

    UILayer Layer() const override { return UILayer::Popup; }
    // A cell per member in list order; the item's cell shows exactly when `itemData` is one.
    DrawMultiHeroInfoPanel* SetData(std::vector<std::shared_ptr<CharacterData>> characterDatas,
                                    std::shared_ptr<ItemDataBase> itemData);
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return m_CharacterDatas; }
    const std::vector<CharacterNormalItem*>& memberNormalItems() const { return m_MemberNormalItems; }

    // Adds new members, asking first whether to dismiss rarity-1 members automatically when due.
    static engine::Task<void> AddMemberAndCheckGetMemberPoint(std::vector<std::shared_ptr<CharacterData>> characterDatas);
    // Adds the members; with automatic dismissal on, rarity-1 members give points instead, dismissed
    // by the backend when `firstTimeShowAutoDecomposeMemberHintAndSetToAutoDismiss`, else locally.
    static engine::Task<void> AddMemberAndGetMemberPoint(std::vector<std::shared_ptr<CharacterData>> characterDatas,
                                                         bool firstTimeShowAutoDecomposeMemberHintAndSetToAutoDismiss);

protected:
    void OnAwake() override;

private:
    std::vector<std::shared_ptr<CharacterData>> m_CharacterDatas;
    std::shared_ptr<ItemDataBase> m_FragmentData;
    std::vector<CharacterNormalItem*> m_MemberNormalItems;  // the shown cells, in list order
    engine::Subscription m_CloseListener;
};

// The panel's tree: ten member cells (more are made as a list needs), the item cell and the close button.
void RegisterDrawMultiHeroInfoPanelContent();

}  // namespace game

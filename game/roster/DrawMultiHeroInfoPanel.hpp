// The result panel of a ten hire: the members as cells and the extra item; they join the roster once
// the panel has hidden.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class DrawMultiHeroInfoPanel : public UIPanelBase {
public:
    DrawMultiHeroInfoPanel* SetData(std::vector<std::shared_ptr<CharacterData>> characterDatas,
                                    std::shared_ptr<ItemDataBase> prop);
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return m_CharacterDatas; }

protected:
    void OnAwake() override;

private:
    std::vector<std::shared_ptr<CharacterData>> m_CharacterDatas;
    std::shared_ptr<ItemDataBase> m_Prop;
    engine::Subscription m_CloseListener;
};

// The panel's tree: ten member cells, the item label and the close button.
void RegisterDrawMultiHeroInfoPanelContent();

}  // namespace game

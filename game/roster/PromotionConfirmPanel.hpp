// The promotion confirmation, a sub-panel of the promotion panel: previews the target one rarity up
// with the slot members, and on confirming sends "promote" and applies its success.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PromotionConfirmPanel : public UISubPanelLimitedBase<CharacterPromotionPanel> {
public:
    void OnConfirmBtnClick();
    engine::Task<void> PromoteAsync();
    const std::shared_ptr<CharacterData>& target() const { return m_Target; }
    const std::vector<std::shared_ptr<CharacterData>>& materials() const { return m_Materials; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Ref<engine::Text> m_PreviewLabel;
    engine::Ref<engine::Text> m_MaterialLabel;
    std::shared_ptr<CharacterData> m_Target;
    std::vector<std::shared_ptr<CharacterData>> m_Materials;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

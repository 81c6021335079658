// The career tab of the member detail: the member's career strip and a preview of its next promotion
// (the next rarity and what it brings), with a button that goes to promotion.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CareerItemBase;
class LockableUIItem;
class RarityItem;
struct CharacterData;

class CareerPage : public UIPageBase {
public:
    // Draws the strip and the preview for the member; the promotion button is hidden in view mode.
    CareerPage* SetData(const std::shared_ptr<CharacterData>& characterData, bool isViewMode);
    // No promotion is left at rarity `rarity` for a character recruited at `baseRarity`.
    static bool IsAtHighestRarity(int rarity, int baseRarity);
    // The translated lines of what the promotion from `rarity` brings, joined by line breaks.
    static std::string AdditionDescription(int rarity);

    std::vector<engine::Ref<CareerItemBase>> m_CareerItems;
    engine::Ref<engine::Button> m_PromotionButton;
    engine::Ref<LockableUIItem> m_PromotionLockableItem;
    engine::Ref<engine::Text> m_AdditionDescLabel;
    engine::Ref<engine::GameObject> m_AdditionMainContent;
    engine::Ref<engine::GameObject> m_MaxRarityObject;
    engine::Ref<engine::GameObject> m_CanNotPromoteObject;
    engine::Ref<RarityItem> m_NextRarityItem;

protected:
    void OnInit() override;

private:
    void OnPromotionButtonClick();

    engine::Subscription m_PromotionListener;
};

}  // namespace game

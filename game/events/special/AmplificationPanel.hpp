// The choice of an amplification at a box of the special-event map: three kinds offered, one picked.
// The chosen kinds strengthen every member in every battle of the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/special/AmplificationType.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AmplificationItem;
struct UnitAttribute;

class AmplificationPanel : public UISubPanelBase {
public:
    using Action = std::function<void()>;

    // Cell i shows kinds[i]; the first is selected.
    AmplificationPanel* SetAmplifications(const std::vector<AmplificationType>& amplifications);
    // Run once, after the choice.
    AmplificationPanel* OnSelected(Action callback);
    // "本次挑战中所有队员" and a piece per described value that is not zero, less the last character.
    static void GetAmplificationAttributeDescription(const UnitAttribute& attribute, std::string& builder);
    // The description of a kind's row; empty (and logged) for a kind without a row.
    static std::string DescriptionOf(AmplificationType type);
    // Adds every chosen amplification of the run, in order; hit points compound, the rest add up.
    static void ApplySpecialEventAmplification(UnitAttribute& attribute);
    // One row's values added to `attribute`: its hp as a percentage of the hit points so far.
    static void AddAmplification(const UnitAttribute& row, UnitAttribute& attribute);
    // The same as ApplySpecialEventAmplification over a given list of kinds.
    static void ApplyAmplifications(const std::vector<AmplificationType>& amplifications, UnitAttribute& attribute);

    AmplificationType selectedAmplificationType() const { return m_SelectedAmplificationType; }
    const std::vector<AmplificationItem*>& amplificationItems() const { return m_AmplificationItems; }
    void OnSelectButtonClick();

    engine::Ref<engine::Button> m_SelectButton;
    engine::Ref<engine::Text> m_DescriptionLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnItemSelected(AmplificationItem* item);

    Action m_SelectedCallback;
    std::vector<AmplificationItem*> m_AmplificationItems;
    AmplificationType m_SelectedAmplificationType = AmplificationType::生命加成;
    std::string m_DescStringBuilder;
    std::vector<engine::Subscription> m_Listeners;
};

// The choice sub-panel's tree under the HUD's sub-panels.
void BuildAmplificationPanel(engine::GameObject* subPanels);

}  // namespace game

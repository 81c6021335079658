// The pop-up of every item that is not an equipment: what it is and, by the mode it was opened in,
// its use with a count slider, the sale of the whole stack, or a count picked for a caller; and a
// display-only form for things that are no item record (currencies, other rewards).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "game/equipment/InfoPanelBase.hpp"

namespace game {

struct CharacterData;
struct PropData;

class ItemInfoPanel : public InfoPanelBase {
public:
    using SelectCallback = std::function<void(int count)>;
    static constexpr engine::Color SLIDER_RED{1, 0, 0, 1};
    static constexpr engine::Color SLIDER_CYAN{0, 1, 1, 1};
    static constexpr int INTELLIGENCE_PER_USE = 60;
    static constexpr int ACCELERATOR_ID = 409041;

    UILayer Layer() const override { return UILayer::Popup; }
    using InfoPanelBase::SetData;
    // Select mode: the picked count goes to `selectCallback` on confirm.
    ItemInfoPanel* SetData(std::shared_ptr<ItemDataBase> itemData, SelectCallback selectCallback);
    // Show-only form from loose values (callers translate the texts): no stars, the rarity's tint.
    ItemInfoPanel* SetData(const std::string& iconPath, const std::string& name, const std::string& description,
                           int count, int rarity);
    void RefreshStatus() override;
    // The sale of the whole stack, fire-and-forget.
    void SellAll();
    void OnUseBtnClick();
    void OnConfirm();
    void OnAddBtnClick();
    void OnMinuesBtnClick();
    void OnSliderChange(float value);

    // A material is sellable once the event it belongs to has completely ended.
    static bool IsSellable(int itemId);
    // Uses the prop `count` times by its kind; true when the use went through (the caller then hides).
    static engine::Task<bool> UsePropAsync(std::shared_ptr<PropData> propData, int count);
    // The candidates of the latest member-choice box.
    static const std::vector<std::shared_ptr<CharacterData>>& tempCharacterDatas() { return s_TempCharacterDatas; }
    // The rarity the panel shows (the tint's in the show-only form).
    int rarity() const { return m_Rarity; }
    int useCount() const { return m_UseCount; }
    int countTimes() const { return m_CountTimes; }

    // Content, under "Window".
    engine::Ref<engine::GameObject> m_AttributeArea;
    engine::Ref<engine::Text> m_AttributeLabel;
    engine::Ref<engine::Text> m_ItemCountLabel;
    engine::Ref<engine::GameObject> m_SliderArea;
    engine::Ref<engine::Text> m_SliderLabel;
    engine::Ref<engine::Text> m_PropCount;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Button> m_AddBtn;
    engine::Ref<engine::Button> m_MinuesBtn;
    engine::Ref<engine::Button> m_SellAllButton;
    engine::Ref<engine::Button> m_UseBtn;
    engine::Ref<engine::Button> m_ConfirmButton;

protected:
    void OnAwake() override;

private:
    void RefreshSlider();
    void RefreshSliderTexts();
    engine::Task<void> SellAllAsync(std::shared_ptr<ItemDataBase> item);
    engine::Task<void> UseAsync(std::shared_ptr<PropData> prop, int count);
    // The member-choice box: the player picks one of `useParams`; one box goes whatever the count.
    static engine::Task<bool> UseMemberChoiceAsync(std::shared_ptr<PropData> prop);

    int m_UseCount = 0;
    int m_CountTimes = 1;  // items one use consumes
    int m_Rarity = 0;
    SelectCallback m_SelectCallback;
    std::vector<engine::Subscription> m_Listeners;
    // The member-choice box's candidates, shared by every use of such a box.
    static std::vector<std::shared_ptr<CharacterData>> s_TempCharacterDatas;
};

// Registers the item pop-ups' object trees (item, several items, equipment) under their class names.
void RegisterItemInfoPanelContent();

}  // namespace game

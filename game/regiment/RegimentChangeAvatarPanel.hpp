// The chief's emblem editor: the icon and texture choices listed from their sprite labels, the
// icon's hue slider, the texture's colour picker and the confirm.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class ColorPicker;
class HueShift;
class Image;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class RegimentPanel;

class RegimentChangeAvatarPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    static constexpr const char* ICON_LABEL = "Regiment-Icon";
    static constexpr const char* TEXTURE_LABEL = "Regiment-Texture";

    void OnToggleValueChanged(bool isOn);
    // The hue truncated to whole degrees; the previews take it as it is.
    void ChangeIconHue(float hue);
    void ChangeTextureColor(engine::Color color);
    void ShowColorPicker();
    void HideColorPicker();
    engine::Task<void> OnConfirButtonClick();

    // The sprite names of the choices, in index order.
    const std::vector<std::string>& iconNames() const { return m_IconNames; }
    const std::vector<std::string>& textureNames() const { return m_TextureNames; }
    const std::vector<engine::Toggle*>& iconItems() const { return m_IconItems; }
    const std::vector<engine::Toggle*>& textureItems() const { return m_TextureItems; }
    int iconHue() const { return m_IconHue; }
    engine::Color textureColor() const { return m_TextureColor; }
    bool isLoaded() const { return m_IsLoaded; }
    // Done once a showing has turned on the stored choices.
    bool isReady() const { return m_IsReady; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ShowAsync();
    engine::Task<void> LoadResourceAsync(engine::GameObject* spawner, std::vector<engine::Toggle*>* items,
                                         std::vector<std::string>* names, std::string label);
    void UpdatePreviews();
    static int FirstOn(const std::vector<engine::Toggle*>& items);

    engine::Slider* m_IconHueSlider = nullptr;
    engine::ColorPicker* m_ColorPicker = nullptr;
    engine::GameObject* m_ColorPickerFrame = nullptr;
    std::vector<engine::Image*> m_Textures;
    std::vector<engine::Image*> m_Icons;
    std::vector<engine::HueShift*> m_IconHSVAdjusters;
    RegimentAvatar m_Avatar;
    engine::Color m_TextureColor = RegimentAvatar::DEFAULT_TEXTURE_COLOR;
    int m_IconHue = 0;
    engine::Button* m_ConfirmButton = nullptr;
    engine::GameObject* m_IconSpawner = nullptr;
    engine::GameObject* m_TextureSpawner = nullptr;
    std::vector<engine::Toggle*> m_IconItems;
    std::vector<engine::Toggle*> m_TextureItems;
    std::vector<std::string> m_IconNames;
    std::vector<std::string> m_TextureNames;
    std::vector<engine::Subscription> m_Subscriptions;
    bool m_IsLoaded = false;
    bool m_IsLoading = false;
    bool m_IsReady = false;
};

}  // namespace game

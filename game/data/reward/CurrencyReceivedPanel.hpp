// The pop-up of one received currency: shows it and credits it with the currency's gain hint.
#pragma once

#include <array>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CurrencyReceivedPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    CurrencyReceivedPanel* SetContent(CurrencyType type, int count);

    // Content: sprites by currency type; the pictures have a fifth, the hero badge.
    std::array<std::string, 5> imgSps{"Img_金币", "Img_雪狐徽章", "Img_时空能量", "Img_时空结晶", "Img_英雄徽章"};
    std::array<std::string, 4> iconSps{"Icon_金币", "Icon_雪狐徽章", "Icon_时空能量", "Icon_时空结晶"};

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_CountText;
    engine::Ref<engine::Image> m_Picture;
    engine::Subscription m_CloseListener;
};

// Registers the panel's object tree under its class name.
void RegisterCurrencyReceivedPanelContent();

}  // namespace game

// The mark on an ad button: the ad icon, or the ticket icon with "1/count" while tickets are held.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class AdItem : public engine::Component {
public:
    static constexpr const char* ICON_AD = "Icon_Ad";
    static constexpr const char* ICON_AD_TICKET = "Icon_广告券";

    // Children "Icon" (image) and "Label" (text) under `parent`.
    static AdItem* Create(engine::GameObject* parent);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;

protected:
    void Awake() override;

private:
    void Show(int tickets);
    engine::Disposable m_TicketWatch;
};

}  // namespace game

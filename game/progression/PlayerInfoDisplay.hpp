// The commander info bar of the main view: avatar, name, level, experience bar and the row of four
// currencies, which draws on the popup layer while the bar is active. It is also where the commander
// levels up: an experience that covers the next level is confirmed by the backend, then the levels
// gained are shown with their rewards and the rewards applied. One level-up is asked at a time; an
// experience change meanwhile is weighed again once it ends, so no level pays out twice.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

class RedDot;

class PlayerInfoDisplay : public engine::Component {
public:
    // The children the bar takes as its fields (the layout's), and the fallback avatar.
    static constexpr const char* CURRENCY_INFO_ROOT = "CurrencyInfoRoot";
    static constexpr const char* GOLD_LABEL = "GoldLabel";
    static constexpr const char* SNOW_FOX_BADGE_LABEL = "SnowFoxBadgeLabel";
    static constexpr const char* SPACE_TIME_ENERGY = "SpaceTimeEnergy";
    static constexpr const char* SPACE_TIME_CRYSTAL = "SpaceTimeCrystal";
    static constexpr const char* AVATAR_IMG = "AvatarImg";
    static constexpr const char* AVATAR_BTN = "AvatarBtn";
    static constexpr const char* LV_LABEL = "LvLabel";
    static constexpr const char* NAME_LABEL = "NameLabel";
    static constexpr const char* PLAYER_INFO_RED_DOT = "PlayerInfoRedDot";
    static constexpr const char* EXP_SLIDER = "ExpSlider";
    static constexpr const char* DEFAULT_AVATAR = "Avatar01";

    // `exp` is the commander's total experience; subscribed to it.
    engine::Task<void> OnExpChanged(int exp);
    void OnUserInfoChanged(const Proto::UserInfo& userInfo);
    // The sprite an avatar name from the server stands for: a catalogue key, never a path; anything
    // else is the default avatar.
    static std::string AvatarSpriteName(const std::string& avatar);

    engine::RectTransform* currencyInfoRoot() const { return m_CurrencyInfoRoot.Get(); }
    engine::Slider* expSlider() const { return m_ExpSlider.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Weighs the experience once: the bar, and the level-up when the next level is covered.
    engine::Task<void> LevelUpAsync(int exp);
    engine::Task<void> RaiseCurrencyRowAsync();
    void SetBar(int level, int exp);

    engine::Ref<engine::RectTransform> m_CurrencyInfoRoot;
    engine::Ref<engine::Text> m_GoldLabel, m_SnowFoxBadgeLabel, m_SpaceTimeEnergy, m_SpaceTimeCrystal;
    engine::Ref<engine::Image> m_AvatarImg;
    engine::Ref<engine::Button> m_AvatarBtn;
    engine::Ref<engine::Text> m_LvLabel, m_NameLabel;
    engine::Ref<RedDot> m_PlayerInfoRedDot;  // driven by others
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::CompositeDisposable m_Subscriptions;
    engine::Subscription m_AvatarClick;
    bool m_LevelingUp = false;     // a level-up call waits for its answer
    bool m_ExpChangedAgain = false;  // the experience changed meanwhile
};

// The bar's tree under `parent`, with its component.
PlayerInfoDisplay* BuildPlayerInfoDisplay(engine::GameObject* parent);

}  // namespace game

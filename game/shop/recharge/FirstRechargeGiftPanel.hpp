// The first-recharge gift: one gift once a first recharge is recorded, or, in the "BT" edition, a
// row of daily gifts opening one calendar day after another from the day the total reached 10.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/recharge/RechargeRebateConfig.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

struct GameData;

class FirstRechargeGiftPanel : public UIPanelBase {
public:
    void OnGetBtnClick();
    engine::Task<void> OnGetBtnClickAsync();

    engine::Ref<engine::Text> goldItemCountLabel, heroItemLabel, materialItemLabel, getBtnText;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::GameObject> getRedot;

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    std::shared_ptr<GameData> m_GameData;
    engine::Subscription m_GetListener;
};

class FirstRechargeGiftItem : public OnClickBehaviour {
public:
    static constexpr float PULSE_SCALE = 1.2f, PULSE_SECONDS = 1.0f;

    const std::shared_ptr<FirstRechargeGiftConfigBT>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<FirstRechargeGiftConfigBT> config);
    void RefreshItem();
    bool CanReceive() const;
    void OnClick() override;
    engine::Task<void> OnClickAsync();
    const engine::Tween& pulse() const { return m_Tween; }

    static FirstRechargeGiftItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_CountLabel, m_ItemLabel;
    engine::Ref<engine::GameObject> m_ReceivableTips, m_ReceivedTips;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FindParts();

    std::shared_ptr<FirstRechargeGiftConfigBT> m_Config;
    engine::Tween m_Tween;
    bool m_PartsFound = false;
};

class FirstRechargeGiftPanelBT : public UIPanelBase {
public:
    using Configs = std::vector<std::shared_ptr<FirstRechargeGiftConfigBT>>;
    static constexpr int NEED_RECHARGE_AMOUNT = 10;
    // The calendar days count at the game clock's midnight, UTC+8, as the backend counts them.
    static constexpr std::chrono::hours DAY_OFFSET{8};

    static const Configs& configs();
    static void SetConfigs(Configs configs);
    // A daily gift is unlocked and not yet claimed.
    static bool CheckRedDot();
    // Days opened at `now` by a first recharge at `first`: 1 on its own day, 2 the next, ...
    static int UnlockedDays(std::chrono::system_clock::time_point first, std::chrono::system_clock::time_point now);

    const std::vector<FirstRechargeGiftItem*>& items() const { return m_Items; }

protected:
    void OnAwake() override;

private:
    std::vector<FirstRechargeGiftItem*> m_Items;
};

}  // namespace game

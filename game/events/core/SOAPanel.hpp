// The panel of the server-opening activity: hire project, server missions, pack store and rebate
// tabs, locked until the activity's feature unlocks, and the countdown to the activity's end.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class LockableUIItem;
class RedDot;

class SOAPanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* TABS = "Window/Pages/Tabs";
    static constexpr const char* TIME_LABEL = "Window/TimeRow/TimeLabel";
    static constexpr const char* HIRE_TAB = "HireTab";
    static constexpr const char* SERVER_TAB = "ServerTab";
    static constexpr const char* STORE_TAB = "StoreTab";
    static constexpr const char* REBATE_TAB = "RebateTab";

    // False once the activity has completely ended; else its hire project or server missions.
    static bool CheckRedDot();
    // The hire project's and the server missions' tab dots.
    void RefreshRedDot();
    // "{days}天{hh}时{mm}分" to the activity's end while it runs, else "活动已结束".
    void UpdateTimer();
    engine::TextBase* timeLabel() const { return m_TimeLabel.Get(); }

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::TextBase> m_TimeLabel;
    engine::Ref<LockableUIItem> m_HireToggleLock;
    engine::Ref<LockableUIItem> m_ServerToggleLock;
    engine::Ref<LockableUIItem> m_StoreToggleLock;
    engine::Ref<LockableUIItem> m_RebateToggleLock;
    engine::Ref<RedDot> m_HireProjectRedDot;
    engine::Ref<RedDot> m_ServerRewardRedDot;
    engine::Ref<RedDot> m_StoreRedDot;
    engine::Disposable m_Timer;
};

}  // namespace game

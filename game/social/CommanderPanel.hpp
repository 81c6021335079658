// The commander's profile panel, opened from the main view's info bar; its screen comes with the
// social features. Its level helpers read the commander level table; on the own profile its
// level-up information button opens the next level's rewards.
#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CommanderPanel : public UIPanelBase {
public:
    static constexpr int MAX_LEVEL = 200;

    // The experience from the level before to `level`: 0 below level 2, levels past the top read the top.
    static int GetLevelExp(int level);
    // The experience of all levels up to `level`, in table order.
    static int GetTotalExp(int level);
    // Experience beyond the total of `level`, not below 0.
    static int GetRemainExp(int exp, int level);

    // Opens the profile of another player; the panel shows `displayedUser` (none: the own profile).
    static engine::Task<void> DisplayOtherCommander(Proto::UserInfo userInfo);
    static inline std::optional<Proto::UserInfo> displayedUser;

    // Opens LevelUpInfoPanel.
    void OnLevelUpInfoButtonClick();

    static constexpr const char* LEVEL_UP_INFO_BUTTON = "Window/LevelUpInfoBtn";
    engine::Ref<engine::Button> m_LevelUpInfoBtn;  // own profile only

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Subscription m_LevelUpInfoListener;
};

// The profile's least tree: its title, the level-up information button and the close button.
void RegisterCommanderPanelContent();

}  // namespace game

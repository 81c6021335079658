// A commander's profile: the player's own (rename, avatar, commander skills, the level-up
// information, logout) or another player's, fetched from the backend (private chat, friend request
// or removal, blocking, report, and for administrators ban and silence). The static level helpers
// also drive the main view's commander level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

struct GameData;

class CommanderPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int MAX_LEVEL = 200;

    // The experience from the level before to `level`: 0 below level 2, levels past the top read the top.
    static int GetLevelExp(int level);
    // The experience of all levels up to `level`, in table order.
    static int GetTotalExp(int level);
    // Experience beyond the total of `level`, not below 0.
    static int GetRemainExp(int exp, int level);

    // Opens another player's profile from the backend's part of that player's game data; the own
    // uid opens the own profile without a call. `chatMsg` is the chat text it was opened from.
    static engine::Task<void> DisplayOtherCommander(Proto::UserInfo userInfo, std::optional<std::string> chatMsg = {});
    // Set while the panel shows another player (that player's card); none: the own profile.
    static inline std::optional<Proto::UserInfo> displayedUser;

    // The furthest point with the timeline's "+n" in yellow.
    static std::string ProgressText(const GameData& data);
    // "{0:00}天{2:00}时{4:00}分" of the play time.
    static std::string PlayTimeText(std::int64_t totalSeconds);
    // The silence's seconds for a typed number of hours (halves to even); none for a text that is no number.
    static std::optional<double> SilenceSeconds(const std::string& hours);

    void SetOtherCommanderData(std::shared_ptr<GameData> gameData, std::optional<std::string> selectChatMsg);
    bool isSelf() const { return m_IsSelf; }
    const std::string& uid() const { return m_UID; }
    const std::shared_ptr<GameData>& otherGameData() const { return m_OtherGameData; }

    void RefreshData(const GameData& gameData);
    void RefreshLevelDisplay(int level);
    void RefreshExpDisplay(int level, int exp);
    void RefreshShieldStatus();
    void RefreshFriendRequestStatus();
    engine::Task<void> RefreshRegimentName(std::string regimentId);

    // Buttons.
    void OnLevelUpInfoButtonClick();
    void OnBanButtonClick();
    void OnSlientButtonClick();
    void OnUIDLabelClick();
    void OnUsernameLabelClick();
    void OnShieldButtonClick();
    void OnChatButtonClick();
    void OnFriendButtonClick();
    void OnReportButtonClick();
    void OnLogoutButtonClick();
    void OnAvatarButtonClick();
    void OnRenameButtonClick();
    // The administrator commands once their box is confirmed.
    engine::Task<void> Ban(std::string reason);
    engine::Task<void> Silence(std::string hours);

    static constexpr const char* LEVEL_UP_INFO_BUTTON = "Window/LevelUpInfoBtn";
    static constexpr const char* OTHER_ROOT = "Window/OtherPlayerButtonRoot";
    static constexpr const char* ADMIN_ROOT = "Window/AdminButtonRoot";
    engine::Ref<engine::Button> m_LevelUpInfoBtn;  // own profile only

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnHide() override;

private:
    void OnLevelChanged(int level);
    void OnExpChanged(int exp);
    void OnUserInfoChanged(const Proto::UserInfo& info);
    void SetText(const std::string& path, const std::string& text);
    void SetActive(const std::string& path, bool on);
    std::string OtherUsername() const;

    std::vector<engine::Subscription> m_Listeners;
    std::vector<engine::Disposable> m_Disposables;
    std::shared_ptr<GameData> m_OtherGameData;
    std::optional<std::string> m_SelectChatMsg;
    std::string m_UID;
    bool m_IsSelf = true;
};

// The profile's tree: identity, statistics, the own and the other-player controls, the report.
void RegisterCommanderPanelContent();

}  // namespace game

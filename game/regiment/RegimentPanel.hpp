// The regiment hub and the shared regiment state: the player's regiment as last read (kept current
// by the regiment pushes), the player's and the chief's member records, the level table, the sign-in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

namespace game {

class IMessage;
class RedDot;
class RegimentAvatarItem;

class RegimentPanel : public UIPanelBaseWithExtra {
public:
    // Loads the player's regiment into the statics; `forceFetch` reads the document again.
    static engine::Task<void> FetchRegimentInfoAsync(bool forceFetch);
    // A new regiment name as typed: without its size tags, or none once the hint is shown (empty, or
    // holding a sensitive word).
    static engine::Task<std::optional<std::string>> CheckNewNameAsync(std::string typed);
    // The player is in a regiment and has not signed in today, or the affairs need them.
    static bool CheckRedDot();
    static int GetBuildLevel(RegimentBuild build);
    static int GetBuildAddition(RegimentBuild build);
    // 0, with an error logged, for a level or building outside the table.
    static int GetBuildAdditionByLevel(RegimentBuild build, int level);
    static const std::vector<std::shared_ptr<RegimentLevelConfig>>& regimentLevelConfigs();
    // The highest level a building reaches: the level before the first row without its addition, or
    // the last row's level; computed once per building and kept for the process.
    static int GetBuildMaxLevel(RegimentBuild build);
    // Activity points from `level` to `level` + 1: that row's activity times the building's factor;
    // 0, with an error logged, for a level outside the table.
    static int GetBuildLevelUpCost(RegimentBuild build, int level);
    // The "regiment" collection of the game environment, opened on first use.
    static engine::cloud::DbQuery regimentCollection();

    // Subscribes the regiment push handler for the whole run (again after a reset).
    static void OnStartup();
    static void OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message);

    // The player's regiment; null until loaded and while in none.
    static std::shared_ptr<RegimentInfo> regimentInfo;
    // Elements of regimentInfo->members (shared): the player's own record and the chief's (null when vacant).
    static std::shared_ptr<Proto::RegimentMemberInfo> selfMemberInfo;
    static std::shared_ptr<Proto::RegimentMemberInfo> chiefCommanderMemberInfo;
    // The very record of GameData::current (an empty stand-in before any game data).
    static RegimentData& selfRegimentData();

    static constexpr int REGIMENT_CURRENCY_ID = 409025;

    engine::Task<void> SignIn();
    void OnAffairButtonClick();
    void RefreshAffairRedDot();

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    engine::Task<void> RefreshAsync();
    void HideAllSubPanels();

    RegimentAvatarItem* m_AvatarItem = nullptr;
    engine::TextBase* m_NameLabel = nullptr;
    engine::TextBase* m_LevelLabel = nullptr;
    engine::TextBase* m_ChiefCommanderLabel = nullptr;
    engine::TextBase* m_RankLabel = nullptr;
    engine::TextBase* m_NoticeLabel = nullptr;
    engine::Button* m_SignInButton = nullptr;
    engine::Button* m_AffairButton = nullptr;
    RedDot* m_SignInRedDot = nullptr;
    RedDot* m_AffairRedDot = nullptr;
    engine::Subscription m_SignInClick;
    engine::Subscription m_AffairClick;
};

// The hub's object tree.
void RegisterRegimentPanelContent();

}  // namespace game

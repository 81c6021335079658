// The arena hub: the player's arena level and experience, one entry per arena kind, and the
// sub-panels of joint training, the team view, the leaderboard and the challenge records. Also the
// arena level curve.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/modes/arena/ArenaType.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class ArenaPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int START_LEVEL = 80;

    // The kind whose screen shows; cards, team views and challenges act only while it is 联合训练.
    static inline ArenaType currentArenaType = ArenaType::敬请期待;

    // Recomputes the joint-training view from the player state (the daily reset).
    void RefreshJointTraining();

    // The experience from level - 1 to `level`: one more every five levels past 80.
    static int GetArenaLevelNeedExp(int level);
    // From 80 up, as far as the experience pays; no upper bound.
    static int GetArenaLevel(int arenaExp);
    // Also the need of the next level and the experience left towards it.
    static int GetArenaLevel(int arenaExp, int& currentNeedExp, int& remainExp);
    // The level of DataBridge::arenaExp.
    static int GetSelfArenaLevel();

    engine::Text* m_ArenaLevelLabel = nullptr;
    engine::Text* m_ArenaExpLabel = nullptr;
    engine::Slider* m_ArenaExpSlider = nullptr;

protected:
    void OnAwake() override;

private:
    void ShowExp(int arenaExp);

    engine::Disposable m_ExpListener;
};

// One arena kind of the hub: its title, season and, for joint training, the rank and the day's count.
class ArenaItem : public engine::Component {
public:
    ArenaType arenaType = ArenaType::敬请期待;
    std::string targetPanelName;  // empty: not open

    void OnClick();
    engine::Task<void> RefreshAsync();
    const std::optional<DateTimeDuration>& arenaDuration() const { return m_ArenaDuration; }

    engine::Text* m_TitleLabel = nullptr;
    engine::Text* m_SeasonLabel = nullptr;
    engine::Text* m_RankTitleLabel = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_ChallengeCountLabel = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::optional<DateTimeDuration> m_ArenaDuration;
    bool m_HasFetchedDuration = false;
    engine::Subscription m_ClickListener;
};

// Registers the trees of the arena hub and its sub-panels.
void RegisterArenaContent();

}  // namespace game

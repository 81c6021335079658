// What the two event leaderboards share: the reward cells of a tier, the object trees of their
// boards, cells and team panels, and the labels of a board line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/data/reward/Reward.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class RedDot;
class RewardItem;

// One reward cell per reward under `root`, in order; cells made before and not needed are hidden.
void ShowLeaderboardRewards(engine::GameObject* root, std::vector<RewardItem*>& items, const std::vector<Reward>& rewards);

// The board's own line, its list with the empty hint and its receive button, under the window of
// the sub-panel `board`; `progressLabel` names the progress label ("WaveLabel" or "ProgressLabel").
engine::GameObject* BuildLeaderboardWindow(engine::GameObject* board, const char* progressLabel);
// A cell's tree: avatar button, name, level, rank, progress label, view-team button and rewards.
engine::GameObject* BuildLeaderboardCellTree(engine::GameObject* parent, const char* name, const char* progressLabel,
                                             bool withReachTime);
// The six read-only slots and the team bonus display under the team panel's window.
void BuildLeaderboardTeamTree(engine::GameObject* teamPanel);

// The caption of a button made with its "Label" child.
engine::Text* LeaderboardCaption(engine::Button* button);

constexpr float LEADERBOARD_CELL_HEIGHT = 150;

}  // namespace game

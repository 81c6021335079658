// What the hire project's and the server missions' rows share: their small object trees, the
// claim popup and the request records of their claims.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

class RedDot;

// A hidden dot named "RedDot" under `parent`.
RedDot* MakeSOAMissionDot(engine::GameObject* parent);
// A bar of `name` under `parent` that takes no touches.
engine::Slider* MakeSOAMissionBar(engine::GameObject* parent, const std::string& name);
// The three state images of a cell, inactive.
void MakeSOAMissionStateImages(engine::GameObject* cell);
// Shows `rewards` and ends once the popup is closed, hidden, released or destroyed.
engine::Task<void> ShowSOARewardsUntilClosedAsync(std::vector<Reward> rewards);
// Hides the server-opening panel before a row leads elsewhere.
void HideSOAPanel();
// Refreshes the open panel's hire page and the activity's red dots.
void RefreshSOAHirePage();

}  // namespace game

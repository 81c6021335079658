// The rewards of the settings panel; the values are given by the settings panel.
#pragma once

namespace game {

enum class SettingRewardType : int {};

}  // namespace game

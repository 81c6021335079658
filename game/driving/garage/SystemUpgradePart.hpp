// The parts of the garage's system upgrades; the values are given by the garage tables.
#pragma once

namespace game {

enum class SystemUpgradePart : int {};

}  // namespace game

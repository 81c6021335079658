// The trees of the recharge rebate panel and the two first-recharge gift panels.
#pragma once

namespace game {

void RegisterRechargeContent();

}  // namespace game

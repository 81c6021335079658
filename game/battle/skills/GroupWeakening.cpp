#include "game/battle/skills/GroupWeakening.hpp"

#include "engine/async/Waits.hpp"

namespace game {

engine::Task<void> 群体削弱::OnExecute() { co_await engine::DelayUnscaledAsync(DEFAULT_EXECUTE_TIME / 1000.0f); }

}  // namespace game

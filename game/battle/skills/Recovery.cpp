#include "game/battle/skills/Recovery.hpp"

#include "engine/async/Waits.hpp"

namespace game {

engine::Task<void> 恢复::OnExecute() { co_await engine::DelayUnscaledAsync(DEFAULT_EXECUTE_TIME / 1000.0f); }

}  // namespace game

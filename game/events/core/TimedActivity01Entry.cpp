/*
 * Forwards the entry's dot check and its opening to TimedActivity01Panel, awaiting the show call
 * to its end.
 */
#include "game/events/core/TimedActivity01Entry.hpp"

#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool TimedActivity01Entry::CheckPanelRedDot() const { return TimedActivity01Panel::CheckRedDot(); }

engine::Task<void> TimedActivity01Entry::OpenPanelAsync() { co_await UIManager::ShowAsync<TimedActivity01Panel>(true); }

}  // namespace game

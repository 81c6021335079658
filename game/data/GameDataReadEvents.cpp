// The readers of the player record's event members.
#include "game/data/GameData.hpp"

ENGINE_JSON_INSTANTIATE_READ(game::SpecialEventData);
ENGINE_JSON_INSTANTIATE_READ(game::TimedActivity01Data);
ENGINE_JSON_INSTANTIATE_READ(game::TimedActivity02Data);
ENGINE_JSON_INSTANTIATE_READ(game::MAFData);
ENGINE_JSON_INSTANTIATE_READ(game::SOAData);
ENGINE_JSON_INSTANTIATE_READ(game::CMAData);
ENGINE_JSON_INSTANTIATE_READ(game::TA03Data);
ENGINE_JSON_INSTANTIATE_READ(game::TA04Data);
ENGINE_JSON_INSTANTIATE_READ(game::ActivityCenterData);

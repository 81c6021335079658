/*
 * Defines the one instantiation that the header's `extern template` declaration promises; without
 * it, callers may fail to link.
 */
#include "game/data/GameDataReply.hpp"

namespace game {

template struct JsonResponse<std::shared_ptr<GameData>>;

}  // namespace game

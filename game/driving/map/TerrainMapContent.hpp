// The driving maps built of terrains, robots and activity pieces, added to the manager's templates:
// the two activity-centre maps (cola collecting, the breaking floe) and a special-event map with
// fog, ice, snow, holes, robots and a story trigger; and the scene's dialogue controller.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class DrivingGameManager;

// The activity maps replace the plain ones; the special map comes after the plain special map.
void AddTerrainMapTemplates(DrivingGameManager& manager, engine::GameObject* root, engine::GameObject* templates);

// Parts of the templates, for tests that build their own maps.
engine::GameObject* BuildTileLayer(const char* name, engine::GameObject* parent, bool trigger);
engine::GameObject* BuildFloeMap(engine::GameObject* parent, int size, int breakTileCount);

}  // namespace game

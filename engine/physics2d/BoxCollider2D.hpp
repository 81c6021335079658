// The 2D box collider lives with the other colliders.
#pragma once

#include "engine/physics2d/Physics2D.hpp"

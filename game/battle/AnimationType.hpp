// The animations a unit plays: one enumeration, shared with the figure animator.
#pragma once

#include "game/battle/view/AnimationType.hpp"

#include "game/app/BuildConstants.hpp"

// Fonts as content: a font is the name a text element draws with.
#pragma once

#include <string>

namespace game {

struct Font {
    std::string name;

    // Registers a font asset at `address` (content packages and tests).
    static void Register(const std::string& address);
};

}  // namespace game

// Sprites as content, the process-wide sprite cache, and fire-and-forget sprite loading into images.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/AssetCache.hpp"

namespace game {

// A sprite's content: the name an image shows and its own size in pixels.
struct Sprite {
    std::string name;
    engine::Vector2 size;
};

class SpriteCache : public AssetCache<std::string, Sprite> {
public:
    static SpriteCache& main();
    // Registers a sprite asset at `address` (content packages and tests), grouped under `labels`.
    static void Register(const std::string& address, engine::Vector2 size, std::vector<std::string> labels = {});
};

class AsyncLoadExtensions {
public:
    // Hides the image while loading, then shows the sprite (or the fallback); a failure shows no sprite,
    // and either way the image takes touches again. An address without content gets the tables' stand-ins.
    // Returns at once; when calls overlap, the last load to finish wins.
    static void LoadSprite(engine::Image* image, std::string spriteName, std::string fallback = {},
                           bool useNativeSize = false);
    // Sets the loaded sprite on the renderer; a failed load sets none, which clears it. Returns at once.
    static void LoadSprite(engine::SpriteRenderer* spriteRenderer, std::string spriteName);
};

}  // namespace game

/*
 * Registers placeholder sprites, each just a name and a size, at addresses that have no content
 * yet. Avatars are registered on request, while the table sprites are registered together on the
 * first call after a reset, guarded by one flag. Existing content is left alone in both cases.
 */
#include "game/ui/StandInSprites.hpp"

#include <cstdio>

#include "engine/content/Content.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

namespace {
constexpr engine::Vector2 ICON_SIZE{120, 120};
constexpr engine::Vector2 PORTRAIT_SIZE{512, 1024};
constexpr engine::Vector2 AVATAR_SIZE{128, 128};

bool s_TableSpritesRegistered = false;
// Clears the flag on an engine reset, so the next request reads the tables again.
const engine::ResetHook s_StandInReset{"StandInSprites", [] { s_TableSpritesRegistered = false; }};

// Skips rows without an address. Rows that share an address need only one sprite, with the size of
// the first.
void RegisterMissing(const std::string& address, engine::Vector2 size) {
    if (!address.empty() && !engine::Content::Has(address)) SpriteCache::Register(address, size);
}
}  // namespace

void StandInSprites::RegisterAvatars() {
    for (int i = 1; i <= AVATAR_COUNT; ++i) {
        char address[16];
        // Pads the number to two digits, so 1 gives "Avatar01": 8 characters and the terminator,
        // within the 16 bytes.
        std::snprintf(address, sizeof address, "%s%02d", AVATAR_PREFIX, i);
        if (!engine::Content::Has(address)) SpriteCache::Register(address, AVATAR_SIZE, {AVATAR_LABEL});
    }
}

void StandInSprites::EnsureTableSprites() {
    if (s_TableSpritesRegistered) return;
    // Set before the tables are read, so a nested call returns at once.
    s_TableSpritesRegistered = true;
    for (const auto& item : ConfigLoader::itemConfigs()) RegisterMissing(item->iconPath(), ICON_SIZE);
    for (const auto& member : CharacterFactory::characterConfigs()) RegisterMissing(member->portraitPath(), PORTRAIT_SIZE);
    for (const auto& career : CharacterFactory::careerConfigs()) {
        RegisterMissing(career->iconPath(), ICON_SIZE);
        RegisterMissing(career->classIconPath(), ICON_SIZE);
    }
    for (const auto& personality : CharacterFactory::personalityConfigs()) RegisterMissing(personality->iconPath(), ICON_SIZE);
}

}  // namespace game

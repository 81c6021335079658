// Stand-in sprites for every picture the tables and the code name by address: one per row of the item,
// member, career and personality tables, and the player avatars. The packaged content draws nothing,
// so a stand-in is a name and a size; the rows are read when the first missing sprite is asked for,
// so a table's renamed rows bring their own sprites.
#pragma once

#include <string>

namespace game {

class StandInSprites {
public:
    // The player avatars "Avatar01" to "Avatar06", under the label the avatar picker lists.
    static constexpr int AVATAR_COUNT = 6;
    static constexpr const char* AVATAR_PREFIX = "Avatar";
    static constexpr const char* AVATAR_LABEL = "Avatar";

    // Registers the avatars; call after each Engine::Reset with the rest of the content.
    static void RegisterAvatars();
    // Registers, once per reset, a stand-in for each address the tables name that has no content yet.
    // Called before a sprite at an unregistered address is loaded.
    static void EnsureTableSprites();
};

}  // namespace game

// The shell object of a battle unit as the battle scene's template holds it: the figure root, the
// hit-point bar and label, the ghost trail, the buff icons and the behaviour runner with its pips.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class BattleUnit;

// The loaded templates of the pips and icons the shell's spawners make.
struct BattleUnitShellAssets {
    engine::AssetPtr buffItem;
    engine::AssetPtr angerItem;
    engine::AssetPtr bulletItem;
};

class BattleUnitShell {
public:
    static constexpr const char* BUFF_ITEM_ADDRESS = "BuffItem";
    static constexpr const char* ANGER_ITEM_ADDRESS = "AngerItem";
    static constexpr const char* BULLET_ITEM_ADDRESS = "BulletItem";

    // Registers the templates of the buff icon and the two kinds of pip.
    static void RegisterContent();
    // A new shell named "BattleUnit" under `parent`.
    static BattleUnit* Build(engine::GameObject* parent, const BattleUnitShellAssets& assets);
    // The pools a battle spawns from when no scene brought them: "Entity" with the unit shell and the
    // reward piece, and "Effect" (empty until the effects come with their content). What exists stays.
    static engine::Task<void> EnsurePoolsAsync();
    // A stand-in sprite at the icon address of every buff type that content has not registered, until
    // the drawn icons ship; EnsurePoolsAsync calls it.
    static void RegisterStandInBuffIcons();
};

}  // namespace game

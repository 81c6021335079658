// A member of rarity 3 added to the current player's roster, for the team tests.
#pragma once

#include <memory>
#include <string>

#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"

namespace rostertest {

inline std::shared_ptr<game::CharacterData> AddMember(int id, const std::string& uuid, int level = 1) {
    auto member = std::make_shared<game::CharacterData>();
    member->id = id;
    member->uuid = uuid;
    member->level = level;
    member->rarity = 3;
    game::GameData::current->characterDatas.push_back(member);
    return member;
}

}  // namespace rostertest

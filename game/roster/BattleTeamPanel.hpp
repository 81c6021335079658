// Team formation: the automatic configuration of a row of team slots, shared by every team panel.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/battle/BattleFieldType.hpp"

namespace game {

class BattleMemberItem;
struct CharacterData;

class BattleTeamPanel {
public:
    using MemberFilter = std::function<bool(const CharacterData&)>;

    // Fire and forget: fills the slots with the strongest members, one per character id, skipping
    // locked slots; an empty roster opens the member chooser for the first slot instead.
    static void AutoConfig(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> battleMemberItems,
                           MemberFilter filter);
    // The configuration itself; false, touching nothing, when the roster is empty.
    static bool ConfigSlots(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> battleMemberItems,
                            const MemberFilter& filter);

    static std::vector<std::shared_ptr<CharacterData>> s_TempCharacterDatas;  // the candidates
    static std::unordered_set<int> s_MemberIDSet;                             // character ids placed
};

}  // namespace game

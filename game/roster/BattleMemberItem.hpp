// One slot of a team formation: the member it holds (or none), its place in the saved team, its field.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace engine {
class Text;
}

namespace game {

struct CharacterData;

class BattleMemberItem : public LockableUIItem {
public:
    // The field and the member the slot shows; `showAddition` is kept for the team addition display.
    void Init(BattleFieldType fieldType, std::shared_ptr<CharacterData> member, bool showAddition);
    // Shows the member (none empties the slot) and raises onDataChanged.
    void SetData(std::shared_ptr<CharacterData> member);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }

    int index = 0;  // the slot's place in the saved team
    BattleFieldType battleFieldType = BattleFieldType::主战场;
    engine::Event<> onDataChanged;
    engine::Text* m_NameLabel = nullptr;  // the member's name, "+" when empty

private:
    std::shared_ptr<CharacterData> m_Data;
    bool m_ShowAddition = false;
};

}  // namespace game

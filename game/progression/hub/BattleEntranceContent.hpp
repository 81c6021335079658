// The battle entrance's chapter-map part: the built-in "Chapter01", the maps "Chapter02" to
// "Chapter10", the treasure, the first-pass bubble and the elite bounty's list and entrance.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Under the panel's root and window, before the panel is added.
void BuildBattleEntranceMap(engine::GameObject* root, engine::GameObject* window);
// The addressed maps "Chapter02" to "Chapter10".
void RegisterChapterMapContent();

}  // namespace game

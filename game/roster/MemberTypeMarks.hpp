// The type marks of a member's detail screens: the base career's class icon, the damage-type and race
// icons, the sex marks, and the short info box each type icon opens.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

struct CharacterData;

class MemberTypeMarks {
public:
    // "Icon_Career_Class_{0}" of the base career, "Icon_DamageType_{0}" and "Icon_RaceType_{0}" with the
    // value names; an image left null is skipped.
    static void LoadIcons(const CharacterData& member, engine::Image* careerIcon, engine::Image* damageTypeIcon,
                          engine::Image* raceTypeIcon);
    // The male mark for sex 0, the female one for sex 1.
    static void ShowSex(const CharacterData& member, engine::GameObject* maleIcon, engine::GameObject* femaleIcon);
    // The short info box (input blocked while it loads): the icon's sprite as title icon and the
    // translations of `term`, "：" and of `name`.
    static void ShowSimpleInfo(const engine::Image* icon, const char* term, const std::string& name);
    // The box of the member's career, of its career's damage type or of its race.
    static void ShowCareerInfo(const CharacterData& member, const engine::Image* icon);
    static void ShowDamageTypeInfo(const CharacterData& member, const engine::Image* icon);
    static void ShowRaceTypeInfo(const CharacterData& member, const engine::Image* icon);
};

}  // namespace game

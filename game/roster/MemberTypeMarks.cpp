/*
 * Turns a member's enum values and configs into icons, sex marks and info boxes, keeping no state
 * of its own. The damage-type and race sprite names and the box texts are built from enumerator
 * identifiers, so renaming an enumerator changes both the sprite requested and the text
 * translated. The three type-specific info functions choose a term and a value and pass them to
 * ShowSimpleInfo, which opens the box asynchronously.
 */
#include "game/roster/MemberTypeMarks.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// The enum has to be described with Boost.Describe; a value without a described enumerator yields
// the fallback given as second argument.
template <class E>
std::string MemberTypeMarksNameOf(E value) {
    return boost::describe::enum_to_string(value, "");
}
}  // namespace

void MemberTypeMarks::LoadIcons(const CharacterData& member, engine::Image* careerIcon, engine::Image* damageTypeIcon,
                                engine::Image* raceTypeIcon) {
    // Both the class icon and the damage type come from the career config. Without it those two
    // images stay unchanged, while the race icon, which depends on the character config, is still
    // loaded.
    if (const std::shared_ptr<CareerConfig>& career = member.careerConfig()) {
        if (careerIcon) AsyncLoadExtensions::LoadSprite(careerIcon, career->classIconPath());
        if (damageTypeIcon)
            AsyncLoadExtensions::LoadSprite(damageTypeIcon,
                                            engine::text::Format("Icon_DamageType_{0}", MemberTypeMarksNameOf(career->damageType)));
    }
    if (raceTypeIcon && member.config())
        AsyncLoadExtensions::LoadSprite(raceTypeIcon,
                                        engine::text::Format("Icon_RaceType_{0}", MemberTypeMarksNameOf(member.config()->raceType)));
}

void MemberTypeMarks::ShowSex(const CharacterData& member, engine::GameObject* maleIcon, engine::GameObject* femaleIcon) {
    const std::shared_ptr<CharacterConfig>& config = member.config();
    // Both marks are written each time, so the one from an earlier member is cleared; without a
    // config both are hidden.
    if (maleIcon) maleIcon->SetActive(config && config->sex == Sex::男);
    if (femaleIcon) femaleIcon->SetActive(config && config->sex == Sex::女);
}

void MemberTypeMarks::ShowSimpleInfo(const engine::Image* icon, const char* term, const std::string& name) {
    const std::string sprite = icon ? icon->Sprite() : std::string();
    const std::string text = StringExtensions::Translate(term) + "：" + StringExtensions::Translate(name);
    // The lambda captures nothing and takes its strings by value: parameters are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda at the end of this
    // statement, while the coroutine may still be waiting for the panel.
    [](std::string s, std::string t) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<CharacterSimpleInfoPanel>(true);
        if (CharacterSimpleInfoPanel* box = co_await show) box->SetTitleIcon(s)->SetDescription(t);
    }(sprite, text)
        .Forget();
}

void MemberTypeMarks::ShowCareerInfo(const CharacterData& member, const engine::Image* icon) {
    // The career is read from the member itself, so this box needs no config; the other two open
    // nothing when theirs is missing.
    ShowSimpleInfo(icon, "职业", MemberTypeMarksNameOf(member.career));
}

void MemberTypeMarks::ShowDamageTypeInfo(const CharacterData& member, const engine::Image* icon) {
    if (member.careerConfig()) ShowSimpleInfo(icon, "伤害类型", MemberTypeMarksNameOf(member.careerConfig()->damageType));
}

void MemberTypeMarks::ShowRaceTypeInfo(const CharacterData& member, const engine::Image* icon) {
    if (member.config()) ShowSimpleInfo(icon, "种族", MemberTypeMarksNameOf(member.config()->raceType));
}

}  // namespace game

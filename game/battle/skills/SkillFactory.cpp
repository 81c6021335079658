/*
 * Owns the shared skill instances and the skill table, and finds both by skill type. The first
 * read of the list walks the known types in order and creates an instance for each type that has a
 * line in the constructor table; the configuration rows are loaded separately, when first asked
 * for. Everything lives in one state object: unique pointers hold the skills, and a list of raw
 * pointers beside them gives the order that callers see. Register may swap or add an instance
 * later and must keep both lists in step. A reset replaces the whole state, after which the next
 * read builds it again.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ResetRegistry.hpp"
#include "game/battle/skills/AdvancedGunnerSkills.hpp"
#include "game/battle/skills/AdvancedIceCrushStrike.hpp"
#include "game/battle/skills/AdvancedPurifyingShot.hpp"
#include "game/battle/skills/AdvancedWhirlwindSlash.hpp"
#include "game/battle/skills/AirRaid.hpp"
#include "game/battle/skills/BombingRuns.hpp"
#include "game/battle/skills/Charge.hpp"
#include "game/battle/skills/CommandSkills.hpp"
#include "game/battle/skills/CrossSlash.hpp"
#include "game/battle/skills/CurrentHack.hpp"
#include "game/battle/skills/DangerAhead.hpp"
#include "game/battle/skills/DeviceSkills.hpp"
#include "game/battle/skills/Dream.hpp"
#include "game/battle/skills/EfficientNursing.hpp"
#include "game/battle/skills/EmergencySurgery.hpp"
#include "game/battle/skills/EnergyBurstImpact.hpp"
#include "game/battle/skills/FarewellGift.hpp"
#include "game/battle/skills/FinishingShots.hpp"
#include "game/battle/skills/FireLance.hpp"
#include "game/battle/skills/FlashStrike.hpp"
#include "game/battle/skills/FlyingSword.hpp"
#include "game/battle/skills/GunnerSkills.hpp"
#include "game/battle/skills/HammerStrike.hpp"
#include "game/battle/skills/HealProtectionSkills.hpp"
#include "game/battle/skills/HeavyStrike.hpp"
#include "game/battle/skills/HuntingTime.hpp"
#include "game/battle/skills/IceBreakStrike.hpp"
#include "game/battle/skills/IceCrushStrike.hpp"
#include "game/battle/skills/InjectionSword.hpp"
#include "game/battle/skills/Mortars.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/skills/Nursing.hpp"
#include "game/battle/skills/PerfectNavigation.hpp"
#include "game/battle/skills/RocketsAndBlasts.hpp"
#include "game/battle/skills/Scissors.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SneakStrike.hpp"
#include "game/battle/skills/Snipe.hpp"
#include "game/battle/skills/SpreadPurgeShots.hpp"
#include "game/battle/skills/StranglingChain.hpp"
#include "game/battle/skills/SupportBlastSkills.hpp"
#include "game/battle/skills/SurgicalCut.hpp"
#include "game/battle/skills/WeakPointShot.hpp"
#include "game/battle/skills/WhirlwindSlash.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

namespace {

using SkillConstructor = std::unique_ptr<SkillBase> (*)();

// Gives each class a plain function of the same signature, so that the table can store
// constructors of different classes as one pointer type.
template <class T>
std::unique_ptr<SkillBase> Make() {
    return std::make_unique<T>();
}

struct SkillEntry {
    SkillType type;
    SkillConstructor create;
};

// Every skill type that has a class, one line per class; a type without a line gets the normal attack.
// 碎裂弹 has no type and no line.
const SkillEntry SKILL_TABLE[] = {
    {SkillType::普通攻击, &Make<普通攻击>},
    {SkillType::多重普通攻击, &Make<多重普通攻击>},
    {SkillType::临别赠礼, &Make<临别赠礼>},
    {SkillType::攻击装置, &Make<攻击装置>},
    {SkillType::治疗装置, &Make<治疗装置>},
    {SkillType::小美一号, &Make<小美一号>},
    {SkillType::梦见, &Make<梦见>},
    {SkillType::疾绞连环, &Make<疾绞连环>},
    // Precision shots, the fire lance and danger ahead.
    {SkillType::弱点射击, &Make<弱点射击>},
    {SkillType::狙击, &Make<狙击>},
    {SkillType::狩猎时刻, &Make<狩猎时刻>},
    {SkillType::汲能火矛, &Make<汲能火矛>},
    {SkillType::前方危险, &Make<前方危险>},
    // melee skills
    {SkillType::碎冰击, &Make<碎冰击>},
    {SkillType::破冰击, &Make<破冰击>},
    {SkillType::电磁锤, &Make<电磁锤>},
    {SkillType::十字斩, &Make<十字斩>},
    {SkillType::横扫, &Make<横扫>},
    {SkillType::旋风斩, &Make<旋风斩>},
    {SkillType::燕返连闪, &Make<燕返连闪>},
    {SkillType::冲锋, &Make<冲锋>},
    {SkillType::无畏三连, &Make<无畏三连>},
    {SkillType::盾击, &Make<盾击>},
    // Gunner skills.
    {SkillType::连射, &Make<连射>},
    {SkillType::掩护射击, &Make<掩护射击>},
    {SkillType::风暴射击, &Make<风暴射击>},
    {SkillType::隐蔽射击, &Make<隐蔽射击>},
    {SkillType::高级连射, &Make<高级连射>},
    {SkillType::强力射击, &Make<强力射击>},
    {SkillType::锁定射击, &Make<锁定射击>},
    {SkillType::致命射击, &Make<致命射击>},
    // Bombing runs, rockets and blasts, the parting gift, energy-burst impact and perfect navigation.
    {SkillType::火箭弹, &Make<火箭弹>},
    {SkillType::燃烧弹, &Make<燃烧弹>},
    {SkillType::爆能冲击, &Make<爆能冲击>},
    {SkillType::内部爆破, &Make<内部爆破>},
    {SkillType::完美导航, &Make<完美导航>},
    {SkillType::空中压制, &Make<空中压制>},
    {SkillType::死神轰炸, &Make<死神轰炸>},
    {SkillType::神之轰炸, &Make<神之轰炸>},
    {SkillType::导弹来了, &Make<导弹来了>},
    // medic skills
    {SkillType::针剑, &Make<针剑>},
    {SkillType::抽血, &Make<抽血>},
    {SkillType::打一针, &Make<打一针>},
    {SkillType::护理, &Make<护理>},
    {SkillType::手术切割, &Make<手术切割>},
    {SkillType::急救手术, &Make<急救手术>},
    {SkillType::高级手术切割, &Make<高级手术切割>},
    {SkillType::高效护理, &Make<高效护理>},
    // strikes, swords, spins, cuts and hammers
    {SkillType::重击, &Make<重击>},
    {SkillType::闪击, &Make<闪击>},
    {SkillType::飞剑, &Make<飞剑>},
    {SkillType::高级旋风斩, &Make<高级旋风斩>},
    {SkillType::裁剪, &Make<裁剪>},
    {SkillType::高级碎冰击, &Make<高级碎冰击>},
    {SkillType::重锤出击, &Make<重锤出击>},
    // heal and protection, spread and purge shots, covert and electronic strikes
    {SkillType::守护, &Make<守护>},
    {SkillType::散弹, &Make<散弹>},
    {SkillType::制裁, &Make<制裁>},
    {SkillType::爆能护盾, &Make<爆能护盾>},
    {SkillType::电流骇入, &Make<电流骇入>},
    {SkillType::安抚, &Make<安抚>},
    {SkillType::净化射击, &Make<净化射击>},
    {SkillType::空袭, &Make<空袭>},
    {SkillType::潜袭, &Make<潜袭>},
    {SkillType::汲能治疗, &Make<汲能治疗>},
    // mortars, finishing shots and the advanced purifying shot
    {SkillType::迫击炮, &Make<迫击炮>},
    {SkillType::高级迫击炮, &Make<高级迫击炮>},
    {SkillType::高级制裁, &Make<高级制裁>},
    {SkillType::绝杀, &Make<绝杀>},
    {SkillType::高级绝杀, &Make<高级绝杀>},
    {SkillType::高级净化射击, &Make<高级净化射击>},
    // support and blast skills
    {SkillType::近身防护, &Make<近身防护>},
    {SkillType::闪光弹, &Make<闪光弹>},
    {SkillType::自由开火, &Make<自由开火>},
    {SkillType::超级爆破, &Make<超级爆破>},
    // command skills
    {SkillType::战术压制, &Make<战术压制>},
    {SkillType::弱点标记, &Make<弱点标记>},
    {SkillType::进攻指令, &Make<进攻指令>},
    {SkillType::集火攻击, &Make<集火攻击>},
    {SkillType::防御指令, &Make<防御指令>},
    {SkillType::默契, &Make<默契>},
};

// The raw pointers in allSkills and fallbackSkill point into owned, so a skill must leave the list
// and the cache when it leaves owned. The optional tells a table that has not been loaded from one
// that loaded with no rows.
struct FactoryState {
    std::vector<std::unique_ptr<SkillBase>> owned;
    std::vector<SkillBase*> allSkills;
    bool built = false;
    SkillBase* fallbackSkill = nullptr;
    std::optional<std::vector<std::shared_ptr<SkillConfig>>> skillConfigs;
};

FactoryState& State() {
    // Created on the first call, so code that runs during static initialisation, in whatever
    // order, finds it ready.
    static FactoryState state;
    return state;
}

// Assigning a fresh state destroys the owned skills, including those added through Register. A
// SkillBase pointer or list reference taken before a reset must not be used after it.
const engine::ResetHook s_SkillFactoryReset{"SkillFactory", [] { State() = FactoryState{}; }};

// Follows the order of SKILL_TYPES and not that of the table, so lines may be grouped freely
// there. Register relies on the resulting ascending order when it inserts.
void Build(FactoryState& state) {
    if (state.built) return;
    // Set before the constructors run, so one that asks the factory for the list does not start a
    // second build.
    state.built = true;
    for (const SkillTypeEntry& value : SKILL_TYPES) {
        const auto entry = std::find_if(std::begin(SKILL_TABLE), std::end(SKILL_TABLE),
                                        [&](const SkillEntry& e) { return e.type == value.type; });
        // A type without a class gets no instance, and FindSkill answers for it with the normal
        // attack.
        if (entry == std::end(SKILL_TABLE)) continue;
        state.owned.push_back(entry->create());
        state.allSkills.push_back(state.owned.back().get());
    }
}

// Linear search; null when no skill of that type is listed, which lets FindSkill go on to the
// fallback.
SkillBase* Find(const std::vector<SkillBase*>& skills, SkillType skillType) {
    for (SkillBase* skill : skills)
        if (skill->skillType == skillType) return skill;
    return nullptr;
}

}  // namespace

const std::vector<SkillBase*>& SkillFactory::allSkills() {
    FactoryState& state = State();
    Build(state);
    return state.allSkills;
}

SkillBase* SkillFactory::FindSkill(SkillType skillType) {
    if (SkillBase* skill = Find(allSkills(), skillType)) return skill;
    return fallbackSkill();
}

SkillBase* SkillFactory::fallbackSkill() {
    FactoryState& state = State();
    // Looked up once and then cached. Register clears the cache, so the next call searches the
    // current list.
    if (!state.fallbackSkill) state.fallbackSkill = Find(allSkills(), SkillType::普通攻击);
    return state.fallbackSkill;
}

const std::vector<std::shared_ptr<SkillConfig>>& SkillFactory::skillConfigs() {
    FactoryState& state = State();
    // A failed load leaves the optional empty, so the next call tries again; a loaded table is
    // kept until the reset.
    if (!state.skillConfigs) state.skillConfigs = ConfigLoader::Load<SkillConfig>();
    if (state.skillConfigs) return *state.skillConfigs;
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<std::shared_ptr<SkillConfig>> empty;
    return empty;
}

std::shared_ptr<SkillConfig> SkillFactory::FindConfig(SkillType skillType) {
    // The caller gets a shared pointer, so a row it holds stays alive even if the state is reset
    // meanwhile.
    return FirstRow(skillConfigs(), [&](const SkillConfig& row) { return row.skillType == skillType; });
}

void SkillFactory::Register(std::unique_ptr<SkillBase> skill) {
    if (!skill) return;
    FactoryState& state = State();
    // The table's skills must be in place first; a build after this one would append a second
    // instance of the same type.
    Build(state);
    // The raw pointer is taken now because the unique pointer is empty once it has been moved into
    // owned.
    SkillBase* added = skill.get();
    auto sameType = [&](SkillBase* s) { return s->skillType == added->skillType; };
    auto listed = std::find_if(state.allSkills.begin(), state.allSkills.end(), sameType);
    if (listed != state.allSkills.end()) {
        SkillBase* replaced = *listed;
        *listed = added;
        // This destroys the replaced skill, so pointers to it that callers got from FindSkill end
        // here. The list already points to the new one at this moment.
        std::erase_if(state.owned, [&](const std::unique_ptr<SkillBase>& s) { return s.get() == replaced; });
    } else {
        // A new type goes before the first larger one: with types 3, 5 and 9 listed, 7 lands
        // before 9, and 12 goes to the end.
        auto after = std::find_if(state.allSkills.begin(), state.allSkills.end(), [&](SkillBase* s) {
            return static_cast<int>(s->skillType) > static_cast<int>(added->skillType);
        });
        state.allSkills.insert(after, added);
    }
    state.owned.push_back(std::move(skill));
    // The cached pointer may be the skill just destroyed, so the next read has to look up the
    // normal attack again.
    state.fallbackSkill = nullptr;
}

}  // namespace game

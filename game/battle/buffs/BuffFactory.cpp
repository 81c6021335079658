/*
 * Turns a BuffType into a new buff object through a table of constructor functions. Create looks
 * the type up and calls the stored Make instance, which builds the class and returns it as a
 * shared BuffBase. The table is filled during static initialisation, so Create must not be called
 * from another file's static initialisers.
 */
#include <memory>

#include "game/battle/buffs/AttributeBuffs.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Concealment.hpp"
#include "game/battle/buffs/ControlBuffs.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/DataShareAmplification.hpp"
#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/buffs/FireThief.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/HoldFormation.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/RecoveryFormation.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"

namespace game {

namespace {

// The address of a C++ constructor cannot be taken, so an instance of this template stands in as a
// plain function matching BuffFactory::Constructor. T must derive from BuffBase and accept the
// flag and the limit in that order.
template <class T>
std::shared_ptr<BuffBase> Make(bool stackable, int stackLimit) {
    return std::make_shared<T>(stackable, stackLimit);
}

}  // namespace

// 嘲讽, 易损, 燃烧, 物理防御护盾, 能量防御护盾 and 隐身 have no class and are not listed.
const std::unordered_map<BuffType, BuffFactory::Constructor> BuffFactory::s_BuffTypeMapper = {
    {BuffType::命中率上升, &Make<命中率上升>},
    {BuffType::命中率下降, &Make<命中率下降>},
    {BuffType::暴击率上升, &Make<暴击率上升>},
    {BuffType::物理伤害增幅, &Make<物理伤害增幅>},
    {BuffType::物理伤害削弱, &Make<物理伤害削弱>},
    {BuffType::物理防御增幅, &Make<物理防御增幅>},
    {BuffType::物理防御削弱, &Make<物理防御削弱>},
    {BuffType::能量伤害增幅, &Make<能量伤害增幅>},
    {BuffType::能量伤害削弱, &Make<能量伤害削弱>},
    {BuffType::能量防御增幅, &Make<能量防御增幅>},
    {BuffType::能量防御削弱, &Make<能量防御削弱>},
    {BuffType::眩晕, &Make<眩晕>},
    {BuffType::速度上升, &Make<速度上升>},
    {BuffType::速度下降, &Make<速度下降>},
    {BuffType::闪避率上升, &Make<闪避率上升>},
    {BuffType::隐蔽, &Make<隐蔽>},
    {BuffType::数据分享, &Make<数据分享>},
    {BuffType::数据分享增幅, &Make<数据分享增幅>},
    {BuffType::点燃, &Make<点燃>},
    {BuffType::护盾, &Make<护盾>},
    {BuffType::守护增幅, &Make<守护增幅>},
    {BuffType::无法行动, &Make<无法行动>},
    {BuffType::技能伤害增幅, &Make<技能伤害增幅>},
    {BuffType::噩梦, &Make<噩梦>},
    {BuffType::标记, &Make<标记>},
    {BuffType::屏息凝神, &Make<屏息凝神>},
    {BuffType::坚守阵型, &Make<坚守阵型>},
    {BuffType::恢复阵型, &Make<恢复阵型>},
    {BuffType::盗火者, &Make<盗火者>},
    {BuffType::战术隐蔽, &Make<战术隐蔽>},
    {BuffType::狩猎准备, &Make<狩猎准备>},
    {BuffType::极寒, &Make<极寒>},
    {BuffType::重伤, &Make<重伤>},
};

// BuffBase starts with a null target, so the caller still has to call Init before OnAdded has a
// unit to act on.
std::shared_ptr<BuffBase> BuffFactory::Create(BuffType buffType, bool stackable, int stackLimit) {
    const auto found = s_BuffTypeMapper.find(buffType);
    // An unlisted type yields null instead of an exception, which the caller must test for before
    // using the result.
    return found == s_BuffTypeMapper.end() ? nullptr : found->second(stackable, stackLimit);
}

}  // namespace game

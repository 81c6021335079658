/*
 * Deploys a device for the caster and then fills in its numbers. RefreshValues turns the config
 * row into percentages and rounds; OnExecute passes the round count to the spawn, awaits the
 * device, writes the remaining values into its fields and closes with a short wait. The two skills
 * with a single percentage share one template, and small overloads chosen by device type supply
 * what differs between them.
 */
#include "game/battle/skills/DeviceSkills.hpp"

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/SupportDevices.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int DEVICE_SKILLS_CLOSING_WAIT_MS = 100;

// An index past the end reads as 0, so a short row or an empty addition adds nothing instead of
// reading out of bounds.
int At(const std::vector<int>& values, std::size_t index) { return index < values.size() ? values[index] : 0; }

// The base value plus the first value of each addition up to the skill's level, for the additions the
// caller names.
int Leveled(const SkillConfig& config, std::size_t index, int level, bool fromLevel1, bool atLevel2) {
    // Additions stack: with a base of 50 and additions of 10 and 20, both flags set, level 0 gives
    // 50, level 1 gives 60 and level 2 gives 80.
    int value = At(config.values, index);
    if (fromLevel1 && level >= 1) value += At(config.addition1.values, 0);
    if (atLevel2 && level >= 2) value += At(config.addition2.values, 0);
    return value;
}

std::string Percent(int value) { return engine::text::Format("{0}%", value); }

std::string Percent(int value, engine::Color color) { return StringExtensions::Colorful(Percent(value), color); }

std::string DescriptionKey(SkillType type) { return "技能说明-" + std::string(SkillTypeName(type)); }

engine::Task<void> ClosingWait(BattleUnit* user) {
    // Without a battle there is no clock to wait on, so the task ends at once.
    if (BattleExecuter* battle = user->battleExecuter) {
        auto wait = battle->Delay(DEVICE_SKILLS_CLOSING_WAIT_MS);
        co_await wait;
    }
}
}  // namespace

// ---- 攻击装置, 治疗装置 ----

namespace {
// These overloads tie the template to its devices: HandOver picks the field that takes the
// percentage, PercentColor the colour in the description. A further device type needs one of each.
void HandOver(BE_攻击装置& device, int percent) { device.pdp = percent; }
void HandOver(BE_治疗装置& device, int percent) { device.healPercent = percent; }
// The pointer only selects the overload and is never dereferenced, which is why GetDescription can
// pass null.
engine::Color PercentColor(const BE_攻击装置*) { return ColorDefine::PHYSICAL_DAMAGE_COLOR; }
engine::Color PercentColor(const BE_治疗装置*) { return ColorDefine::HEAL_COLOR; }
}  // namespace

template <class Device>
void PercentDeviceSkill<Device>::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_Percent = Leveled(*config, 0, skillLevel, true, true);
    m_Round = At(config->values, 1);
}

template <class Device>
engine::Task<void> PercentDeviceSkill<Device>::OnExecute(BattleUnit* user) {
    // Copied before the spawn is awaited, because a refresh in the meantime could change the
    // field.
    const int percent = m_Percent;
    auto spawn = user->SpawnEntityAsync<Device>(m_Round);
    Device* device = co_await spawn;
    HandOver(*device, percent);
    auto closing = ClosingWait(user);
    co_await closing;
}

template <class Device>
std::string PercentDeviceSkill<Device>::GetDescription() const {
    return StringExtensions::TranslateFormat(DescriptionKey(skillType),
                                             Percent(m_Percent, PercentColor(static_cast<const Device*>(nullptr))));
}

// The member bodies live in this source file, so each device type used elsewhere has to be
// instantiated here or linking fails.
template class PercentDeviceSkill<BE_攻击装置>;
template class PercentDeviceSkill<BE_治疗装置>;

// ---- 小美一号 ----

void 小美一号::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    // The first addition raises only the damage and the second only the stun chance, so at level 1
    // the chance is still its base value.
    m_PDP = Leveled(*config, 0, skillLevel, true, false);
    m_Round = At(config->values, 1);
    m_Prop = Leveled(*config, 2, skillLevel, false, true);
    m_BuffRound = At(config->values, 3);
}

engine::Task<void> 小美一号::OnExecute(BattleUnit* user) {
    // This cast's own copies: the deployment waits, and another caster may refresh the fields meanwhile.
    int round = m_Round;
    int pdp = m_PDP;
    const int prop = m_Prop;
    const int buffRound = m_BuffRound;
    const float exclusive = user->characterData ? user->characterData->GetExclusiveValue() : 0.0f;
    // With 3 rounds, 80 percent and an exclusive value of 15.7, this cast's device gets 4 rounds
    // and 95 percent. The fields stay unchanged, so the bonus does not build up over casts.
    if (exclusive > 0) {
        round += 1;
        pdp += engine::SaturatingToInt(exclusive);
    }
    auto spawn = user->SpawnEntityAsync<BE_小美一号>(round);
    BE_小美一号* device = co_await spawn;
    device->pdp = pdp;
    device->prop = prop;
    device->buffRound = buffRound;
    auto closing = ClosingWait(user);
    co_await closing;
}

std::string 小美一号::GetDescription() const {
    return StringExtensions::TranslateFormat(DescriptionKey(TYPE), Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             Percent(m_Prop));
}

}  // namespace game

#include "game/battle/skills/SkillSteps.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game::skill_steps {

namespace {
constexpr float SHAKE_RANDOMNESS = 90;

int Required(const std::vector<int>& values, std::size_t index, const SkillConfig& config, const char* part) {
    if (index >= values.size())
        throw std::out_of_range("SkillConfig " + std::string(SkillTypeName(config.skillType)) + ": " + part + "[" +
                                std::to_string(index) + "] is missing");
    return values[index];
}
}  // namespace

int Leveled(const SkillConfig& config, std::size_t index, int level, Additions additions, std::size_t additionIndex) {
    int value = Required(config.values, index, config, "values");
    const bool first = additions == Additions::Both || additions == Additions::FirstOnly;
    const bool second = additions == Additions::Both || additions == Additions::SecondOnly;
    // The first addition holds from level 1 on, the second at level 2.
    if (level >= 1 && first) value += Required(config.addition1.values, additionIndex, config, "addition1.values");
    if (level >= 2 && second) value += Required(config.addition2.values, additionIndex, config, "addition2.values");
    return value;
}

int LevelOfRarity(int rarity) { return rarity > 8 ? 2 : rarity > 6 ? 1 : 0; }

std::string ColoredPercent(int value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

std::string ColoredPercent(float value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

float ExclusiveValue(const BattleUnit& user) {
    return user.characterData ? user.characterData->GetExclusiveValue() : 0.0f;
}

std::shared_ptr<BuffBase> HeldBuff(const BattleUnit& unit, BuffType type, bool stackable) {
    for (const std::shared_ptr<BuffBase>& held : unit.buffs())
        if (held->buffType == type && held->stackable == stackable) return held;
    return nullptr;
}

std::vector<BattleUnit*> Living(const BattleUnit& user, bool enemies) {
    std::vector<BattleUnit*> units;
    if (!user.battleExecuter) return units;
    for (BattleUnit* unit : user.battleExecuter->allUnits())
        if (unit && (unit->unitForce() != user.unitForce()) == enemies && !unit->isDead()) units.push_back(unit);
    return units;
}

engine::Task<void> Wait(const BattleUnit& user, int milliseconds) {
    if (!user.battleExecuter) co_return;
    auto wait = user.battleExecuter->Delay(milliseconds);
    co_await wait;
}

engine::Transform* Spawn(const BattleUnit& user, const std::string& name, engine::Vector3 position, float despawn,
                         std::optional<engine::Quaternion> rotation) {
    if (!user.battleExecuter || name.empty()) return nullptr;
    return user.battleExecuter->SpawnEffect(name, position, rotation, despawn);
}

void Shake(const BattleUnit& user, float duration, float strength, int vibrato) {
    if (user.battleExecuter) user.battleExecuter->ShakeScreen(duration, strength, vibrato, SHAKE_RANDOMNESS, false);
}

engine::Quaternion Facing(engine::Vector3 direction) {
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    return engine::Quaternion::Euler(0, 0, degrees);
}

engine::Task<bool> Fly(const BattleUnit& user, const std::string& name, engine::Vector3 from, engine::Vector3 to,
                       float speed, std::optional<engine::Quaternion> rotation) {
    engine::Ref<engine::Transform> effect(Spawn(user, name, from, 0, rotation));
    if (!effect) co_return false;
    engine::Tween flight = engine::Tweens::Move(effect.Get(), to, speed);
    flight.SetSpeedBased().SetEase(engine::Ease::Linear);
    if (user.battleExecuter) flight.SetTimeScale(user.battleExecuter->timeScale);
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    if (effect) EffectFactory::Despawn(effect.Get());
    co_return true;
}

}  // namespace game::skill_steps

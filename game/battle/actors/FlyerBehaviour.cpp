/*
 * Sets the magazine from the career level, turns the bullets fired so far into dodge, and may
 * reload early after a skill. OnInit fills bulletCount, and the end of an action compares the
 * runner's currentBulletIndex with it. Dodge changes go through SetDodgeBonus, which records its
 * share in m_TotalDodgeValue so that OnUnInit can take it back. Damage dealt takes a separate
 * path, to the 汲能火矛 skill.
 */
#include "game/battle/actors/FlyerBehaviour.hpp"

#include <array>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/ReloadCareerRules.hpp"
#include "game/battle/skills/FireLance.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> BULLET_COUNTS = {3, 4, 5, 7};
constexpr std::array<int, 4> NORMAL_BULLET_COSTS = {1, 2, 2, 3};
constexpr float QUICK_RELOAD_RISE = 80;
constexpr int QUICK_RELOAD_FONT_SIZE = 50;

// A level outside 0 to 3 falls back to the first entry: level 3 gives 7 bullets, level 4 or -1
// gives 3.
int ByLevel(const std::array<int, 4>& values, int level) {
    return level >= 0 && level < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(level)]
                                                                 : values[0];
}
}  // namespace

int BB_飞行兵::BulletCountForLevel(int level) { return ByLevel(BULLET_COUNTS, level); }

int BB_飞行兵::NormalBulletCostForLevel(int level) { return ByLevel(NORMAL_BULLET_COSTS, level); }

int BB_飞行兵::DodgePerBullet(int passiveLevel) {
    if (passiveLevel < 1) return 0;
    return passiveLevel == 5 ? 6 : passiveLevel;
}

std::string BB_飞行兵::GetDescription() const {
    const int level = careerAdditionLevel();
    return engine::text::Format(GetRawDescription(), NormalBulletCostForLevel(level), BulletCountForLevel(level));
}

void BB_飞行兵::OnInit() {
    bulletCount = BulletCountForLevel(careerAdditionLevel());
    normalBulletCost = NormalBulletCostForLevel(careerAdditionLevel());
    m_TotalDodgeValue = 0;
}

void BB_飞行兵::OnUnInit() { SetDodgeBonus(0); }

// Swaps the old share for the new one instead of storing an absolute dodge. With 6 recorded and a
// total of 8, a dodge of 26 goes to 20 and then 28.
void BB_飞行兵::SetDodgeBonus(int total) {
    if (BattleUnit* self = unit()) {
        float& dodge = self->attribute().dodge;
        dodge -= static_cast<float>(m_TotalDodgeValue);
        dodge += static_cast<float>(total);
    }
    m_TotalDodgeValue = total;
}

void BB_飞行兵::OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) {
    BattleBehaviourBase::OnInflictDamage(sender, damageInfo);
    const BattleUnit* self = unit();
    if (!self || !self->characterData || self->characterData->id != FIRE_LANCE_MEMBER_ID) return;
    // The cast gives null for a missing skill as well as for one of another type, and the hit then
    // goes on without the buff.
    auto* fireLance = dynamic_cast<汲能火矛*>(SkillFactory::FindSkill(SkillType::汲能火矛));
    if (!fireLance) return;
    // Inside another unit's damage handling: a failure is only logged.
    try {
        fireLance->ApplyBuff(unit(), damageInfo);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("BB_飞行兵 汲能火矛::ApplyBuff: ") + e.what());
    }
}

engine::Task<void> BB_飞行兵::OnActionEnded(bool isSkill) {
    BattleUnit* self = unit();
    if (!self) co_return;
    // An index that has reached bulletCount counts as nothing fired. With 5 bullets at passive
    // level 5, index 4 gives 4 x 6 = 24 dodge and index 5 gives 0.
    const int fired = runner() && runner()->currentBulletIndex < bulletCount ? runner()->currentBulletIndex : 0;
    // Comes before the skill check, so normal attacks refresh the dodge too.
    SetDodgeBonus(fired * DodgePerBullet(self->careerRarityPassiveLevel));
    if (!isSkill || !runner()) co_return;
    const std::optional<float> suit = reload_career::WornSuitValue(*self, EquipmentSuitName::快速装弹);
    if (!suit) co_return;
    RandomSource rng = DrawSource(*self);
    // The suit value is itself the percent chance, rolled against 0 to 100.
    if (!CommonUtils::HitProbability(*suit, 0.0f, 100.0f, rng)) co_return;
    runner()->Reload(true);
    ShowQuickReload();
}

void BB_飞行兵::ShowQuickReload() const {
    BattleExecuter* executer = unit() ? unit()->battleExecuter : nullptr;
    if (!executer) return;
    FloatingText* text =
        FloatingText::Create(executer->GetTransform(), ColorDefine::PHYSICAL_DAMAGE_COLOR, QUICK_RELOAD_RISE);
    text->SetFontSize(QUICK_RELOAD_FONT_SIZE);
    text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
    text->Show(StringExtensions::Translate("快速装弹"));
}

}  // namespace game

/*
 * Binds a career behaviour to its unit and supplies the defaults that careers share. Init copies
 * rarity and career row, subscribes two event hooks and then lets the derived class set up through
 * OnInit; UnInit drops the subscriptions first and calls OnUnInit last. The default hooks carry
 * the team additions 从容不迫 on normal attacks and 英勇无畏 on damage dealt, so an override that does not
 * call its base loses them.
 */
#include "game/battle/actors/BattleBehaviourBase.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int CALM_ANGER_CHANCE = 1;   // index of the anger chance of 从容不迫
constexpr int CALM_BULLET_CHANCE = 2;  // index of the special-bullet chance of 从容不迫
constexpr int HEROIC_HEAL_RATE = 1;    // index of the heal percentage of 英勇无畏
constexpr float CALM_TEXT_RISE = 80;
constexpr int CALM_TEXT_FONT_SIZE = 30;

// A value without a name gives an empty string, which leaves the translation key with its prefix
// alone.
std::string CareerName(Career career) { return boost::describe::enum_to_string(career, ""); }

// The row of the side's level of that team addition, or null.
std::shared_ptr<TeamAdditionConfig> TeamAddition(const BattleUnit* unit, TeamAdditionType type) {
    if (!unit) return nullptr;
    const auto level = unit->teamAdditionDict.find(type);
    if (level == unit->teamAdditionDict.end()) return nullptr;
    return TeamAdditionPanel::FindTeamAdditionConfig(type, level->second);
}

// A row with too few values counts as 0, which for the heal rate means no heal.
int ValueAt(const TeamAdditionConfig& config, int index) {
    return index < static_cast<int>(config.values.size()) ? config.values[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

// With a null runner there is no unit and nothing is subscribed, yet OnInit still runs, so
// overrides have to test unit() themselves.
void BattleBehaviourBase::Init(BattleBehaviourRunner* runner) {
    m_Runner = runner;
    m_Unit = runner ? runner->user() : nullptr;
    if (m_Unit) {
        // Copied once: a later change of the unit's rarity does not reach the bonus level until
        // Init runs again.
        m_Rarity = m_Unit->rarity;
        m_CareerConfig = m_Unit->careerConfig;
        // The callbacks capture `this`, so UnInit must run before the behaviour is destroyed.
        m_NormalAttackListener = m_Unit->onNormalAttack.AddListener(
            [this](BattleUnit* sender, BattleUnit* target) { OnNormalAttack(sender, target); });
        m_InflictDamageListener = m_Unit->onInflictDamage.AddListener(
            [this](BattleUnit* sender, DamageInfo& damageInfo) { OnInflictDamage(sender, damageInfo); });
    }
    OnInit();
}

void BattleBehaviourBase::UnInit() {
    m_NormalAttackListener.Dispose();
    m_InflictDamageListener.Dispose();
    OnUnInit();
}

// Rarity 5 gives 0, 6 and 7 give 1, 8 and 9 give 2, and 10 or more gives 3. Derived careers index
// tables of four entries with the result, so a further level needs a further entry in each.
int BattleBehaviourBase::careerAdditionLevel() const {
    if (m_Rarity < 6) return 0;
    if (m_Rarity < 8) return 1;
    if (m_Rarity >= 10) return 3;
    return 2;
}

// Shown counting from one: rarity 8 has level 2 and reads "Lv.3".
std::string BattleBehaviourBase::GetLevelString() const { return "Lv." + std::to_string(careerAdditionLevel() + 1); }

std::string BattleBehaviourBase::GetRawDescription() const {
    if (!m_CareerConfig) return {};
    // Keyed by the base career, so careers with the same base share this text, while the addition
    // text below is keyed by the career itself.
    return StringExtensions::Translate("职业说明-" + CareerName(m_CareerConfig->baseCareer));
}

std::string BattleBehaviourBase::GetAdditionDescription(int level) const {
    if (!m_CareerConfig) return {};
    return StringExtensions::Translate("职业加成-" + CareerName(m_CareerConfig->career) + std::to_string(level));
}

void BattleBehaviourBase::OnNormalAttack(BattleUnit* sender, BattleUnit*) {
    const std::shared_ptr<TeamAdditionConfig> config = TeamAddition(sender, TeamAdditionType::从容不迫);
    // A null sender yields no config, so this return also covers the uses of sender below.
    if (!config || !m_Runner) return;
    if (battleMode() == BattleMode::换弹) {
        RandomSource rng = DrawSource(*sender);
        if (!CommonUtils::HitProbability(ValueAt(*config, CALM_BULLET_CHANCE), 0, 100, rng)) return;
        const auto* reload = dynamic_cast<const BB_ReloadBase*>(this);
        // Marks the bullet that follows this attack's cost. With five bullets, index 3 and cost 2
        // give 5, past the end, so the first is marked; index 4 gives 6 and also goes to 0, not 1.
        int index = (reload ? reload->normalBulletCost : 1) + m_Runner->currentBulletIndex;
        if (index >= m_Runner->totalBulletCount()) index = 0;
        const auto& bullets = m_Runner->bulletItems();
        // The item list may be shorter than the total count, or empty, so the index is checked
        // against it too.
        if (index >= 0 && index < static_cast<int>(bullets.size()))
            bullets[static_cast<std::size_t>(index)]->SetIsSpecial(true);
    } else if (battleMode() == BattleMode::怒气) {
        RandomSource rng = DrawSource(*sender);
        if (!CommonUtils::HitProbability(ValueAt(*config, CALM_ANGER_CHANCE), 0, 100, rng)) return;
        m_Runner->SetAnger(m_Runner->anger() + 1);
    } else {
        return;
    }
    // Reached just after a successful roll, as a failed one returns above.
    const engine::Vector3 head = sender->GetHeadPosition();
    FloatingText* text = FloatingText::Create(sender->GetTransform(), ColorDefine::SKILL_COLOR,
                                              engine::Vector2{head.x, head.y + CALM_TEXT_RISE});
    text->SetFontSize(CALM_TEXT_FONT_SIZE);
    if (BattleExecuter* executer = sender->battleExecuter)
        text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
    text->Show(StringExtensions::Translate("从容不迫"));
}

void BattleBehaviourBase::OnInflictDamage(BattleUnit*, DamageInfo& damageInfo) {
    // The heal goes to the source named in the damage, not to the event's sender. A null source
    // gives no config and ends the method before it is used.
    BattleUnit* source = damageInfo.damageSource.Get();
    const std::shared_ptr<TeamAdditionConfig> config = TeamAddition(source, TeamAdditionType::英勇无畏);
    if (!config) return;
    const int rate = ValueAt(*config, HEROIC_HEAL_RATE);
    if (rate < 1) return;
    // Single precision, left to right: (0.01 × rate) × (physical + energy), truncated.
    const float share = 0.01f * static_cast<float>(rate);
    // The sum stops at the largest value instead of wrapping round to a small one. At rate 10, 300
    // physical and 105 energy give 40.5, so the heal is 40.
    const auto dealt =
        static_cast<float>(static_cast<double>(SaturatingAdd(damageInfo.physicalDamage, damageInfo.energyDamage)));
    const auto heal = static_cast<std::uint64_t>(share * dealt);
    source->ApplyHeal(heal, false, false).Forget();
}

// Completes at once, but the career overrides still await it, so work added here would reach them.
engine::Task<void> BattleBehaviourBase::OnActionStarted(bool) { co_return; }

engine::Task<void> BattleBehaviourBase::OnActionEnded(bool) { co_return; }

}  // namespace game

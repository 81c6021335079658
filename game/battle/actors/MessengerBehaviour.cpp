/*
 * Marks the targets of normal attacks and keeps two formation buffs in step with the suits worn on
 * the messenger's side. Both formations are checked at set-up and when a member's action starts,
 * by looking at the living allies afresh rather than keeping a list. The dead listener and
 * OnUnInit recheck 坚守阵型 as well. Marks take a separate path, from OnNormalAttack through
 * ApplyCareerPassive to the target's buffs.
 */
#include "game/battle/actors/MessengerBehaviour.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/RecoveryFormation.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> DEFENCE_REDUCE = {10, 20, 30, 40};
constexpr int MARK_ROUNDS = 1;

// Finds the first buff of the type that doesn't stack; a stackable one of the same type is passed
// over, and null means none is held.
std::shared_ptr<BuffBase> HeldBuff(const BattleUnit& unit, BuffType type) {
    for (const auto& buff : unit.buffs())
        if (buff->buffType == type && !buff->stackable) return buff;
    return nullptr;
}

// A suit without a value counts as 0.
int SuitAmount(const BattleUnit& unit, EquipmentSuitName suit) {
    return engine::SaturatingToInt(SuitValueForRank(unit, suit).value_or(0.0f));
}
}  // namespace

int BB_传令兵::defenceReduce() const { return DEFENCE_REDUCE[static_cast<std::size_t>(careerAdditionLevel())]; }

void BB_传令兵::OnInit() {
    BB_AngerBase::OnInit();
    BattleUnit* user = unit();
    if (!user) return;
    // Subscribed before the characterData check, so a monster has the listener too, though OnDead
    // then does nothing for it. It captures this and has to be disposed in OnUnInit.
    m_DeadListener = user->onDead.AddListener([this](BattleUnit* dead) { OnDead(dead); });
    if (!user->characterData) return;
    ProcessBuff(WearsSuit(*user, EquipmentSuitName::坚守阵型));
    ProcessBuff2(WearsSuit(*user, EquipmentSuitName::恢复阵型));
}

void BB_传令兵::OnUnInit() {
    BB_AngerBase::OnUnInit();
    // Passing false asks for a recheck, not a plain removal: the formation stays while a living
    // ally wears the suit.
    if (unit() && unit()->characterData) ProcessBuff(false);
    m_DeadListener.Dispose();
}

void BB_传令兵::OnNormalAttack(BattleUnit* sender, BattleUnit* target) {
    BB_AngerBase::OnNormalAttack(sender, target);
    ApplyCareerPassive(target);
}

void BB_传令兵::ApplyCareerPassive(BattleUnit* target) {
    if (!target || target->isDead()) return;
    // A mark already held is handed to AddBuff again as the same object, and Init runs just for a
    // new one.
    std::shared_ptr<BuffBase> mark = HeldBuff(*target, BuffType::标记);
    if (!mark) {
        // The cast is needed because Init with a source and a target is called on 标记, not on the
        // base type.
        auto fresh = std::dynamic_pointer_cast<标记>(BuffFactory::Create(BuffType::标记, false, -1));
        if (!fresh) return;
        fresh->Init(unit(), target);
        mark = std::move(fresh);
    }
    m_DefenceReduce = defenceReduce();
    target->AddBuff(mark, MARK_ROUNDS, m_DefenceReduce, false).Forget();
}

engine::Task<void> BB_传令兵::OnActionStarted(bool isSkill) {
    BattleUnit* user = unit();
    if (user && user->characterData) {
        co_await engine::BindTo(user);
        // The formations are given before the base starts the action, and the wait falls between
        // the two.
        ProcessBuff(WearsSuit(*user, EquipmentSuitName::坚守阵型));
        ProcessBuff2(WearsSuit(*user, EquipmentSuitName::恢复阵型));
        auto wait = BattleWait(*user, FORMATION_WAIT_MS);
        co_await wait;
    }
    auto base = BB_AngerBase::OnActionStarted(isSkill);
    co_await base;
}

void BB_传令兵::OnDead(BattleUnit*) {
    if (unit() && unit()->characterData) ProcessBuff(false);
}

void BB_传令兵::ProcessBuff(bool isAdd) {
    BattleUnit* user = unit();
    if (!user) return;
    const std::vector<BattleUnit*> allies = LivingAlliesOf(*user);
    // False turns into true as soon as one living ally wears the suit, so the removal branch below
    // runs when nobody does.
    if (!isAdd)
        isAdd = std::any_of(allies.begin(), allies.end(),
                            [](BattleUnit* ally) { return WearsSuit(*ally, EquipmentSuitName::坚守阵型); });
    for (BattleUnit* ally : allies) {
        // Comparing with what is held makes repeated calls harmless: an ally that has the
        // formation isn't given a second one.
        const bool held = ally->HasBuff(BuffType::坚守阵型, false);
        if (isAdd && !held) {
            if (auto formation = BuffFactory::Create(BuffType::坚守阵型, false, -1))
                ally->AddBuff(formation, BuffBase::ENDLESS_ROUND, SuitAmount(*user, EquipmentSuitName::坚守阵型), false)
                    .Forget();
        } else if (!isAdd && held) {
            ally->RemoveBuff(BuffType::坚守阵型, false);
        }
    }
}

void BB_传令兵::ProcessBuff2(bool isAdd) {
    BattleUnit* user = unit();
    if (!user) return;
    const std::vector<BattleUnit*> allies = LivingAlliesOf(*user);
    int amount = 0;
    if (isAdd) {
        amount = SuitAmount(*user, EquipmentSuitName::恢复阵型);
    } else {
        // When the messenger lacks the suit, the first wearer in list order sets the amount. If
        // the second and third allies wear it with 8 and 12, the formation gets 8.
        const auto wearer = std::find_if(allies.begin(), allies.end(), [](BattleUnit* ally) {
            return WearsSuit(*ally, EquipmentSuitName::恢复阵型);
        });
        if (wearer != allies.end()) {
            isAdd = true;
            amount = SuitAmount(**wearer, EquipmentSuitName::恢复阵型);
        }
    }
    for (BattleUnit* ally : allies) {
        const bool held = ally->HasBuff(BuffType::恢复阵型, false);
        if (isAdd && !held) {
            if (auto formation =
                    std::dynamic_pointer_cast<恢复阵型>(BuffFactory::Create(BuffType::恢复阵型, false, -1))) {
                // The amount travels in hpRecover, set before the buff is added, while AddBuff
                // itself gets 0. An ally already holding the formation keeps its earlier amount.
                formation->hpRecover = static_cast<float>(amount);
                ally->AddBuff(formation, BuffBase::ENDLESS_ROUND, 0, false).Forget();
            }
        } else if (!isAdd && held) {
            ally->RemoveBuff(BuffType::恢复阵型, false);
        }
    }
}

std::string BB_传令兵::GetDescription() const {
    return engine::text::Format(GetRawDescription(),
                                ColoredPercent(static_cast<float>(defenceReduce()), ColorDefine::DEBUFF_COLOR));
}

}  // namespace game

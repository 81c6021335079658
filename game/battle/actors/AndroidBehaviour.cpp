/*
 * Maintains two buff links between the unit and its lane partner, the data share and the suit's
 * fire-thief pair. Both refreshes search for the partner anew and rebuild a link just when one
 * side lacks its buff, so repeated calls leave an intact link alone. The data share is built in a
 * detached task that may outlive the behaviour, while the suit pair is put together directly and
 * its buffs are added without waiting.
 */
#include "game/battle/actors/AndroidBehaviour.hpp"

#include <array>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/ReloadCareerRules.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/FireThief.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr std::array<std::int64_t, 4> DAMAGE_BUFF_VALUES = {15, 21, 27, 33};
constexpr int LINK_SETTLE_MS = 300;
}  // namespace

// A level outside the table falls back to the first entry: 2 gives 27, while -1 or 4 gives 15.
std::int64_t BB_仿生人::DamageBuffValueForLevel(int level) {
    return level >= 0 && level < static_cast<int>(DAMAGE_BUFF_VALUES.size())
               ? DAMAGE_BUFF_VALUES[static_cast<std::size_t>(level)]
               : DAMAGE_BUFF_VALUES[0];
}

// The pointer is not owning, and since dead units are skipped the answer can change during a
// battle; callers ask again instead of storing it. Null means no battle or no living partner.
BattleUnit* BB_仿生人::FindPartner(const BattleUnit& self) {
    if (!self.battleExecuter) return nullptr;
    for (BattleUnit* other : self.battleExecuter->allUnits())
        if (other && other != &self && other->unitForce() == self.unitForce() &&
            other->location().y == self.location().y && !other->isDead())
            return other;
    return nullptr;
}

std::int64_t BB_仿生人::damageBuffValue() const {
    // Recomputed on each call, so the field just mirrors the last result and cannot go stale.
    m_DamageBuffValue = DamageBuffValueForLevel(careerAdditionLevel());
    return m_DamageBuffValue;
}

std::string BB_仿生人::GetDescription() const {
    const std::string share =
        StringExtensions::Colorful(engine::text::Format("{0}%", damageBuffValue()), ColorDefine::BUFF_COLOR);
    return engine::text::Format(GetRawDescription(), share);
}

void BB_仿生人::OnInit() {
    ProcessBuff();
    ProcessSuitBuffIfWorn();
}

engine::Task<void> BB_仿生人::OnActionStarted(bool isSkill) {
    ProcessBuff();
    ProcessSuitBuffIfWorn();
    auto base = BB_ReloadBase::OnActionStarted(isSkill);
    co_await base;
}

void BB_仿生人::ProcessSuitBuffIfWorn() {
    const BattleUnit* self = unit();
    // The test is whether a value exists, not its size: a worn suit with the value 0 still counts.
    if (self && reload_career::WornSuitValue(*self, EquipmentSuitName::盗火者)) ProcessSuitBuff(true);
}

void BB_仿生人::ProcessBuff() { ProcessBuffAsync().Forget(); }

engine::Task<void> BB_仿生人::ProcessBuffAsync() {
    // The behaviour may go while the link is added: the task holds the units, not `this`.
    engine::Ref<BattleUnit> self(unit());
    if (!self) co_return;
    BattleUnit* partner = FindPartner(*self);
    if (!partner) co_return;
    // Both halves must be present for the link to count as intact. After a change of partner the
    // new one lacks its half, so the old share is removed and another is made for it.
    if (partner->HasBuff(BuffType::数据分享增幅, false) && self->HasBuff(BuffType::数据分享, false)) co_return;
    if (self->HasBuff(BuffType::数据分享, false)) self->RemoveBuff(BuffType::数据分享, false);
    auto share = std::dynamic_pointer_cast<数据分享>(BuffFactory::Create(BuffType::数据分享, false, -1));
    if (!share) co_return;
    share->Init(self.Get());
    share->AddReceiver(partner);
    // Last use of the behaviour itself in this task, and it comes before the first suspension;
    // from here on just the held units may be touched.
    auto adding = self->AddBuff(share, BuffBase::ENDLESS_ROUND, damageBuffValue(), false);
    co_await adding;
    // The unit may have gone or left its battle during the wait, so both are tested again.
    if (!self || !self->battleExecuter) co_return;
    auto settle = self->battleExecuter->Delay(LINK_SETTLE_MS);
    co_await settle;
}

void BB_仿生人::ProcessSuitBuff(bool isAdd) {
    BattleUnit* self = unit();
    if (!self) return;
    BattleUnit* partner = FindPartner(*self);
    if (!partner) {
        self->RemoveBuff(BuffType::盗火者, false);
        return;
    }
    const bool linked = partner->HasBuff(BuffType::盗火者, false) && self->HasBuff(BuffType::盗火者, false);
    // An intact pair keeps the amounts measured when it was made, even if the partner's damage has
    // changed since.
    if (isAdd && linked) return;
    // Both halves go even if just one is left, so that no holder carries two, and the partner's
    // damage is read after that.
    self->RemoveBuff(BuffType::盗火者, false);
    partner->RemoveBuff(BuffType::盗火者, false);
    if (!isAdd) return;
    const float v = reload_career::WornSuitValue(*self, EquipmentSuitName::盗火者).value_or(0.0f);
    const UnitAttribute& stolen = partner->attribute();
    // With a suit value of 20, a partner's 500 physical damage gives 100.
    const auto physical =
        engine::SaturatingCast<std::uint64_t>(v * (0.01f * static_cast<float>(stolen.physicalDamage)));
    const auto energy = engine::SaturatingCast<std::uint64_t>(v * (0.01f * static_cast<float>(stolen.energyDamage)));
    // Each holder gets its own buff object, but both carry the same amounts and name the android
    // as the first unit.
    for (BattleUnit* holder : {self, partner}) {
        auto thief = std::dynamic_pointer_cast<盗火者>(BuffFactory::Create(BuffType::盗火者, false, -1));
        if (!thief) continue;
        thief->Init(self, holder);
        thief->SetValues(physical, energy);
        holder->AddBuff(thief, BuffBase::ENDLESS_ROUND, 0, false).Forget();
    }
}

}  // namespace game

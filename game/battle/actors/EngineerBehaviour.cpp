/*
 * Gives the engineer its attack devices and lets them fire after each of its normal attacks.
 * OnInit starts the deployment, OnNormalAttack starts a volley without waiting for it, and
 * OnActionEnded holds the action open until that volley is over. The two sides meet in
 * m_AttackCompleted, which must become true again on the ways out of a volley, or the action would
 * never end.
 */
#include "game/battle/actors/EngineerBehaviour.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/CareerHelpers.hpp"

namespace game {

// A rarity of 8 gives level 2 and so two devices; below 6 there are none.
int BB_工程兵::entityCount() const { return careerAdditionLevel(); }

void BB_工程兵::OnInit() {
    BB_AngerBase::OnInit();
    m_AttackCompleted = true;
    if (BattleUnit* user = unit()) Deploy(user).Forget();
}

engine::Task<void> BB_工程兵::Deploy(BattleUnit* user) {
    co_await engine::BindTo(user);
    const int level = PassiveLevelOf(*this);
    // The passive adds one point per level up to 3: level 0 gives devices 15 percent, level 2
    // gives 17, and level 5 still 18.
    const int extra = level >= 1 ? std::min(level, MAX_DEVICE_PASSIVE) : 0;
    // One identity for all devices, so a volley charges its target's anger once.
    const std::int64_t uid = engine::Clock::UtcNowMilliseconds();
    for (int i = 0; i < entityCount(); ++i) {
        auto spawn = user->SpawnEntityAsync<BE_简易攻击装置>(BattleEntityBase::ENDLESS_ROUND);
        BE_简易攻击装置* device = co_await spawn;
        device->mdp = static_cast<float>(extra + BASE_DEVICE_PERCENT);
        device->uuid = uid;
        // Devices join the list one by one as their spawning ends, so a volley started earlier
        // fires only those already present.
        m_Entities.emplace_back(device);
    }
}

void BB_工程兵::OnNormalAttack(BattleUnit* sender, BattleUnit* target) {
    BB_AngerBase::OnNormalAttack(sender, target);
    // Cleared before the volley starts: one that finishes without suspending sets the flag to true
    // itself, and clearing it afterwards would leave OnActionEnded waiting for good.
    m_AttackCompleted = false;
    if (BattleUnit* user = unit()) Volley(user, target).Forget();
    else m_AttackCompleted = true;
}

engine::Task<void> BB_工程兵::Volley(BattleUnit* user, BattleUnit* target) {
    co_await engine::BindTo(user);
    try {
        const std::size_t count = m_Entities.size();
        for (std::size_t i = 0; i < count; ++i) {
            BE_简易攻击装置* device = m_Entities[i].Get();
            if (!device) continue;
            // Only the shot of the last entry is awaited; earlier ones overlap. With three
            // devices, shots start about 500 ms apart and the third is waited for.
            if (i + 1 < count) {
                device->Attack(target, true).Forget();
            } else {
                auto last = device->Attack(target, false);
                co_await last;
            }
            auto wait = BattleWait(*user, VOLLEY_INTERVAL_MS);
            co_await wait;
        }
    } catch (const engine::OperationCanceledException&) {
        // A device removed in the middle of its shot: the volley is over.
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BB_工程兵: the volley failed: ") + e.what());
    }
    // Placed after the handlers, so a cancelled or failed shot also releases the waiting action.
    m_AttackCompleted = true;
}

engine::Task<void> BB_工程兵::OnActionEnded(bool isSkill) {
    if (!m_AttackCompleted && unit()) {
        co_await engine::BindTo(unit());
        auto volley = engine::WaitUntilAsync([this] { return m_AttackCompleted; });
        co_await volley;
    }
    auto base = BB_AngerBase::OnActionEnded(isSkill);
    co_await base;
}

void BB_工程兵::OnUnInit() {
    BB_AngerBase::OnUnInit();
    if (BattleUnit* user = unit())
        for (const auto& device : m_Entities)
            if (device) user->DespawnEntity(device.Get());
    m_Entities.clear();
}

std::string BB_工程兵::GetDescription() const { return engine::text::Format(GetRawDescription(), entityCount()); }

}  // namespace game

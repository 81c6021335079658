// The buffs a unit holds: adding, finding, removing, the round-down after each turn, and the icons and
// hint texts above the unit.
#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/BuffItem.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/PrefabSpawner.hpp"

namespace game {

namespace {
// Seconds after which the effect of a new buff or debuff is removed.
constexpr float BUFF_FX_DESPAWN = 1.5f;
constexpr float BUFF_HINT_HEIGHT = 80;
constexpr int BUFF_HINT_FONT_SIZE = 25;
// Several hints given at once rise one after another.
constexpr float BUFF_HINT_FIRST_DELAY = 0.15f;
// Added once per hint that is still showing, so texts given together do not cover one another.
constexpr float BUFF_HINT_INTERVAL = 0.3f;
constexpr int BUFF_ADDED_WAIT_MS = 200;
}  // namespace

engine::Task<void> BattleUnit::AddBuff(BuffType buffType, int round, std::int64_t value, bool justAddBySelf,
                                       bool stackable, int stackLimit) {
    // The dead take no buffs. The other overload checks again because it can be called directly
    // with a finished buff.
    if (isDead()) co_return;
    std::shared_ptr<BuffBase> buff;
    // Type and stackable must both match, so a stackable and a non-stackable buff of one type
    // exist side by side. When one is found it is refreshed and stackLimit is not used; the limit
    // counts at creation.
    for (const auto& held : m_Buffs)
        if (held->buffType == buffType && held->stackable == stackable) {
            buff = held;
            break;
        }
    if (!buff) buff = BuffFactory::Create(buffType, stackable, stackLimit);
    if (!buff) co_return;
    auto adding = AddBuff(std::move(buff), round, value, justAddBySelf);
    co_await adding;
}

engine::Task<void> BattleUnit::AddBuff(std::shared_ptr<BuffBase> buff, int round, std::int64_t value,
                                       bool justAddBySelf) {
    if (isDead() || !buff) co_return;
    // Must be settled before the list changes, since RefreshValues needs to know whether this is a
    // renewal or a first application.
    const bool held = std::find(m_Buffs.begin(), m_Buffs.end(), buff) != m_Buffs.end();
    buff->RefreshValues(round, value, held);
    buff->justAddBySelf = justAddBySelf;
    if (!held) {
        // The order matters: the values are already set and the buff is already listed when
        // OnAdded runs, so its reaction can rely on both.
        buff->Init(this);
        m_Buffs.push_back(buff);
        buff->OnAdded();
    }
    const bool beneficial = buff->buffCategory() == BuffCategory::Buff;
    if (battleExecuter) {
        if (beneficial) battleExecuter->SpawnEffect("BuffFX", moveableTransform()->Position(), BUFF_FX_DESPAWN);
        else battleExecuter->SpawnEffect("DebuffFX", GetHeadPosition(), BUFF_FX_DESPAWN);
    }
    // 无法行动 is applied without a text; its effect and icon still appear.
    if (buff->buffType != BuffType::无法行动) {
        FloatingText* hint = FloatingText::Create(
            moveableTransform(), beneficial ? ColorDefine::BUFF_COLOR : ColorDefine::DEBUFF_COLOR, BUFF_HINT_HEIGHT);
        hint->SetFontSize(BUFF_HINT_FONT_SIZE);
        if (battleExecuter) hint->SetParent(battleExecuter->GetTransform())->SetTimeScale(battleExecuter->timeScale);
        // The text may finish after the unit is gone, so the callback holds references it can test
        // instead of bare pointers.
        engine::Ref<BattleUnit> self(this);
        engine::Ref<FloatingText> hintRef(hint);
        hint->OnComplete([self, hintRef] {
            if (!self) return;
            std::erase(self->m_CurrentBuffHints, hintRef);
        });
        // Counted before this hint is listed: the first starts after 0.15 s, and with two still
        // showing the third starts after 0.3 × 2 + 0.15 = 0.75 s.
        const float delay = BUFF_HINT_INTERVAL * static_cast<float>(m_CurrentBuffHints.size()) + BUFF_HINT_FIRST_DELAY;
        hint->Show(buff->GetName(), delay);
        m_CurrentBuffHints.push_back(hintRef);
    }
    RefreshBuffUI();
    if (battleExecuter) {
        // The buff is already in force here. The pause is for the viewer, and callers that use
        // Forget do not wait for it.
        auto wait = battleExecuter->Delay(BUFF_ADDED_WAIT_MS);
        co_await wait;
    }
}

void BattleUnit::RemoveBuff(BuffType buffType, bool stackable) {
    auto it = std::find_if(m_Buffs.begin(), m_Buffs.end(), [&](const std::shared_ptr<BuffBase>& buff) {
        return buff->buffType == buffType && buff->stackable == stackable;
    });
    if (it != m_Buffs.end()) {
        // The copy keeps the buff alive through OnRemoved. That reaction may change m_Buffs and
        // invalidate the iterator, so the erase goes by value.
        std::shared_ptr<BuffBase> removed = *it;
        removed->OnRemoved();
        std::erase(m_Buffs, removed);
    }
    RefreshBuffUI();
}

// Runs newest first. A buff of 2 rounds added in the unit's own turn stays at 2 in the first pass,
// drops to 1 in the second, and reaches 0 and is removed in the third.
void BattleUnit::UpdateBuffs() {
    if (m_Buffs.empty()) return;
    // A snapshot: a buff removed by another's reaction is skipped, one added meanwhile waits a round.
    const std::vector<std::shared_ptr<BuffBase>> snapshot = m_Buffs;
    try {
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const std::shared_ptr<BuffBase>& buff = *it;
            if (std::find(m_Buffs.begin(), m_Buffs.end(), buff) == m_Buffs.end()) continue;
            // The pass right after the buff was added just clears the flag: it neither executes
            // nor loses a round.
            if (buff->justAddBySelf) {
                buff->justAddBySelf = false;
                continue;
            }
            if (buff->leftRound != BuffBase::ENDLESS_ROUND) --buff->leftRound;
            buff->OnExecuted();
            // OnExecuted may have removed the buff itself. Without the second search OnRemoved
            // would run twice.
            if (buff->leftRound < 1 && std::find(m_Buffs.begin(), m_Buffs.end(), buff) != m_Buffs.end()) {
                buff->OnRemoved();
                std::erase(m_Buffs, buff);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("UpdateBuffs: ") + e.what());
        return;
    }
    RefreshBuffUI();
}

void BattleUnit::ClearBuffs() {
    // Unlike RemoveBuff, this empties the list before the reactions run, so a buff that looks for
    // itself or for others in OnRemoved finds nothing. The clear gives the moved-from vector a
    // definite state.
    const std::vector<std::shared_ptr<BuffBase>> removed = std::move(m_Buffs);
    m_Buffs.clear();
    for (const auto& buff : removed) buff->OnRemoved();
    RefreshBuffUI();
}

void BattleUnit::RefreshBuffUI() {
    // Icons are respawned just when their number differs from the number of buffs; otherwise the
    // existing ones are bound again in list order.
    if (m_BuffItemSpawner && m_BuffItems.size() != m_Buffs.size())
        m_BuffItemSpawner->Spawn(static_cast<int>(m_Buffs.size()), &m_BuffItems);
    // Bounded by both lists, because without a spawner there may be fewer icons than buffs.
    for (std::size_t i = 0; i < m_Buffs.size() && i < m_BuffItems.size(); ++i)
        m_BuffItems[i]->SetBuff(m_Buffs[i].get());
}

}  // namespace game

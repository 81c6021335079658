/*
 * Keeps receivers, their lines and their death watches in three parallel lists, so one index names
 * the same receiver in each. A receiver given before the share is carried is only stored; OnAdded
 * later links each stored one, while AddReceiver links a newcomer itself once the carried flag is
 * set. Linking fills in what needs the carrier: the death watch, the line's begin point and the
 * amplification. Entries leave the three lists together, one at a time on a death or all at once
 * in OnRemoved.
 */
#include "game/battle/buffs/DataShare.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffEffects.hpp"
#include "game/battle/buffs/DataShareAmplification.hpp"
#include "game/battle/view/ParabolaLine.hpp"

namespace game {

namespace {
// The reference can be empty, because AddReceiver also stores a null line when no effect or line
// component was found.
void DespawnLine(const engine::Ref<ParabolaLine>& line) {
    if (ParabolaLine* drawn = line.Get()) EffectFactory::Despawn(drawn->GetTransform());
}
}  // namespace

void 数据分享::AddReceiver(BattleUnit* receiver) {
    if (!receiver || std::find(m_Receivers.begin(), m_Receivers.end(), receiver) != m_Receivers.end()) return;
    m_Receivers.push_back(receiver);
    ParabolaLine* line = nullptr;
    // Before the share has a carrier the effect is spawned on the receiver instead, and the begin
    // point stays null until Link sets it.
    if (engine::Transform* fx = SpawnStayingEffect(target ? target : receiver, LINE_FX, engine::Vector3::Zero())) {
        line = fx->GetGameObject()->GetComponent<ParabolaLine>();
        if (line) {
            line->beginPoint = nullptr;  // a pooled line may still hold its last use's points
            line->endPoint = receiver->moveableTransform();
        }
    }
    // Pushed even when the line is null, and the watch as an empty placeholder, so that both lists
    // keep the same length as the receivers and Link can index them.
    m_Lines.emplace_back(line);
    m_ReceiverDeaths.emplace_back();
    if (m_IsCarried) Link(m_Receivers.size() - 1);
}

void 数据分享::AddReceivers(const std::vector<BattleUnit*>& receivers) {
    for (BattleUnit* receiver : receivers) AddReceiver(receiver);
}

void 数据分享::OnAdded() {
    m_IsCarried = true;
    try {
        if (!target) return;
        if (engine::RectTransform* figure = target->moveableTransform()) {
            m_DataShareFX = SpawnStayingEffect(target, SHARE_FX, figure->Position());
            if (m_DataShareFX) m_DataShareFX->SetParent(figure);
        }
        Amplify(target);
        // Starts at the first entry because receivers given before this point were stored without
        // being linked.
        for (std::size_t i = 0; i < m_Receivers.size(); ++i) Link(i);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("数据分享 OnAdded: ") + e.what());
    }
}

void 数据分享::Link(std::size_t index) {
    BattleUnit* receiver = m_Receivers[index];
    // The listener captures this buff, so its subscription is kept in the buff's own list and goes
    // when the entry is disposed or erased.
    m_ReceiverDeaths[index] = receiver->onDead.AddListener([this](BattleUnit* sender) { OnReceiverDead(sender); });
    if (ParabolaLine* line = m_Lines[index].Get()) line->beginPoint = target ? target->moveableTransform() : nullptr;
    Amplify(receiver);
}

void 数据分享::Amplify(BattleUnit* unit) {
    std::shared_ptr<BuffBase> amplification;
    // A non-stackable amplification the unit already holds is passed to AddBuff again with this
    // share's rounds and value; it keeps its earlier source, since Init runs only on a new one.
    for (const auto& held : unit->buffs())
        if (held->buffType == BuffType::数据分享增幅 && !held->stackable) amplification = held;
    if (!amplification) {
        amplification = BuffFactory::Create(BuffType::数据分享增幅, false, -1);
        if (auto* made = dynamic_cast<数据分享增幅*>(amplification.get())) made->Init(target, unit);
    }
    unit->AddBuff(amplification, totalRound, value, false).Forget();
}

void 数据分享::OnRemoved() {
    m_IsCarried = false;
    try {
        // The false selects the non-stackable kind, the same kind Amplify looks for and creates.
        if (target) target->RemoveBuff(BuffType::数据分享增幅, false);
        for (std::size_t i = 0; i < m_Receivers.size(); ++i) {
            m_Receivers[i]->RemoveBuff(BuffType::数据分享增幅, false);
            m_ReceiverDeaths[i].Dispose();
            DespawnLine(m_Lines[i]);
        }
        m_Receivers.clear();
        m_Lines.clear();
        m_ReceiverDeaths.clear();
        DespawnEffect(m_DataShareFX);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("数据分享 OnRemoved: ") + e.what());
    }
}

void 数据分享::OnReceiverDead(BattleUnit* sender) {
    const auto found = std::find(m_Receivers.begin(), m_Receivers.end(), sender);
    if (found == m_Receivers.end()) return;
    // The position is taken before the erase, which invalidates the iterator. If the second of
    // three receivers dies, the index is 1, and the third moves from 2 to 1 in each list.
    const auto index = found - m_Receivers.begin();
    DespawnLine(m_Lines[static_cast<std::size_t>(index)]);
    m_Receivers.erase(found);
    m_Lines.erase(m_Lines.begin() + index);
    // Ends this very listener; the event keeps it alive until the call returns.
    m_ReceiverDeaths.erase(m_ReceiverDeaths.begin() + index);
}

}  // namespace game

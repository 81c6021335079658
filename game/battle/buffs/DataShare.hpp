// 数据分享: data share, carried by the sharing unit. It links the sharer with its receivers by lines,
// gives the sharer and every receiver a 数据分享增幅 of its value, and lets go of a receiver that dies.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class ParabolaLine;

class 数据分享 final : public BuffBase {
public:
    static constexpr const char* LINE_FX = "ParabolaLineFX";
    static constexpr const char* SHARE_FX = "DataShareFX";

    explicit 数据分享(bool isStackable = false, int limit = 0) : BuffBase(BuffType::数据分享, isStackable, limit) {}
    bool showIcon() const override { return false; }

    // A receiver and its line; one already listed is ignored. The adder gives the receivers before
    // adding the share; one given while the share is carried is linked at once.
    void AddReceiver(BattleUnit* receiver);
    void AddReceivers(const std::vector<BattleUnit*>& receivers);
    // The live list of receivers, in the order they were given.
    const std::vector<BattleUnit*>& GetReceivers() const { return m_Receivers; }
    // "DataShareFX" on the sharer, the amplification of the sharer and then of each receiver, the
    // lines drawn from the sharer and the receivers' deaths watched. Errors are logged.
    void OnAdded() override;
    // Every amplification, watch, line and the effect go. Errors are logged.
    void OnRemoved() override;
    // A receiver that dies leaves the list with its line.
    void OnReceiverDead(BattleUnit* sender);

    const std::vector<engine::Ref<ParabolaLine>>& lines() const { return m_Lines; }
    engine::Transform* shareFX() const { return m_DataShareFX.Get(); }

private:
    // Watches the receiver's death, draws its line from the sharer and amplifies it.
    void Link(std::size_t index);
    // The unit's own amplification, made with the sharer as its source when it has none.
    void Amplify(BattleUnit* unit);

    engine::Ref<engine::Transform> m_DataShareFX;
    std::vector<engine::Ref<ParabolaLine>> m_Lines;
    std::vector<BattleUnit*> m_Receivers;
    std::vector<engine::Subscription> m_ReceiverDeaths;  // one per receiver, in the same order
    bool m_IsCarried = false;
};

}  // namespace game

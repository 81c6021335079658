// The package grid of the exclusive collection: one cell per gathered reward, and an empty-state
// object when there is none.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class CollectPackageCell : public engine::Component {
public:
    static constexpr const char* ICON = "Icon";
    static constexpr const char* COUNT = "CountLabel";
    static constexpr const char* RARITY = "RarityLabel";

    // None or a count below 1 deactivates the cell.
    void SetReward(std::optional<Reward> reward);
    void UpdateContent(std::shared_ptr<Reward> reward) { SetReward(reward ? std::optional<Reward>(*reward) : std::nullopt); }
    const std::optional<Reward>& reward() const { return m_Reward; }
    int displayRarity() const { return m_DisplayRarity; }
    // Opens the equipment information of the reward's item; nothing for another kind.
    engine::Task<void> OnClickAsync();

protected:
    void Awake() override;

private:
    std::optional<Reward> m_Reward;
    int m_DisplayRarity = 3;
    engine::Ref<engine::Text> m_Icon;
    engine::Ref<engine::Text> m_Count;
    engine::Ref<engine::Text> m_Rarity;
    engine::Subscription m_Click;
};

class CollectPackageGridView : public RecordGridView<Reward, CollectPackageCell> {
public:
    static constexpr const char* EMPTY = "Empty";
    void UpdateContents(const std::vector<Reward>* rewards);
};

CollectPackageGridView* BuildCollectPackageGridView(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game

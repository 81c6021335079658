// The result screen of the score challenges: a result text, its rewards and back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleExecuter;
class RewardItem;

class ChallengeResultPanel : public UISubPanelBase {
public:
    // Writes the text, one cell per reward (none: every cell hidden) and plays "Show".
    ChallengeResultPanel* SetResult(const std::string& content, const std::optional<std::vector<Reward>>& rewards);
    const std::string& content() const { return m_Content; }
    const std::vector<Reward>& rewards() const { return m_Rewards; }
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

    static ChallengeResultPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Text> m_ContentLabel;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_RewardRoot;

protected:
    void OnInit() override;

private:
    std::string m_Content;
    std::vector<Reward> m_Rewards;
    std::vector<RewardItem*> m_RewardItems;
    engine::Ref<BattleExecuter> m_BattleExecuter;
    engine::Subscription m_BackClick;
};

}  // namespace game

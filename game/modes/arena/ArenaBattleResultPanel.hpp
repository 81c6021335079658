// The battle screen's arena result: the title, the rewards, and the ranking, point and arena-level
// labels with their changes since the battle started.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/modes/arena/ArenaPlayerData.hpp"
#include "game/modes/arena/ArenaType.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
// Only pointers to these types appear in the class, so forward declarations are enough here; a
// source file that calls their members needs the full headers. GameObject is not listed and comes
// in through the includes.
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BattleExecuter;
class RewardItem;

class ArenaBattleResultPanel : public UISubPanelBase {
public:
    static constexpr const char* WIN_BACKGROUND = "Arena_WinBg";
    static constexpr const char* WIN_TITLE = "Arena_WinTitle";
    static constexpr const char* LOSE_BACKGROUND = "Arena_LoseBg";
    static constexpr const char* LOSE_TITLE = "Arena_LoseTitle";

    ArenaBattleResultPanel* SetResult(bool isWin, ArenaType arenaType, const ArenaPlayerData& previousData,
                                      const ArenaPlayerData& afterData);
    // The tree under `parent`, hidden.
    static ArenaBattleResultPanel* Build(engine::GameObject* parent);

    bool isWin() const { return m_IsWin; }
    ArenaType arenaType() const { return m_ArenaType; }
    // Returns the live vector, not a copy, so anything that refills it can invalidate iterators a
    // caller still holds.
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

    // The widget pointers start null, so code that may run before they are filled has to check
    // them.
    engine::Text* m_RankingLabel = nullptr;
    engine::Text* m_PointLabel = nullptr;
    engine::Text* m_ArenaLevelLabel = nullptr;
    engine::Text* m_RankingChangeLabel = nullptr;
    engine::Text* m_TitleLabel = nullptr;
    engine::Image* m_TitleBackground = nullptr;
    engine::Image* m_TitleImage = nullptr;
    engine::GameObject* m_UpArrow = nullptr;
    engine::GameObject* m_DownArrow = nullptr;
    engine::GameObject* m_RewardRoot = nullptr;
    engine::Button* m_BackButton = nullptr;
    engine::Animator* m_Animator = nullptr;

protected:
    void OnInit() override;

private:
    // Also false before any result has been set, so isWin() alone cannot tell a loss from a panel
    // that was never filled.
    bool m_IsWin = false;
    ArenaType m_ArenaType = ArenaType::联合训练;
    std::vector<RewardItem*> m_RewardItems;
    BattleExecuter* m_BattleExecuter = nullptr;
    // Held by value, so the subscription object lives as long as the panel.
    engine::Subscription m_BackListener;
};

}  // namespace game

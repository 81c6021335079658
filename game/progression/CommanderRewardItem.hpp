// One point reward on the commander missions' page: the reward with its rarity, the player's points
// against the required ones, and the receive button once they suffice. A tap opens the reward's popup.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/spacetime/CMAData.hpp"
#include "game/progression/CommanderRewardConfig.hpp"

namespace game {

struct GameData;
class RarityItem;

class CommanderRewardItem : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class Status { Unreached = 0, Reached = 1, Received = 2 };
    static constexpr const char* RARITY_ITEM = "RarityItem";
    static constexpr const char* ICON_IMAGE = "IconImage";
    static constexpr const char* COUNT_LABEL = "CountLabel";
    static constexpr const char* RECEIVE_BUTTON = "ReceiveButton";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* GOT_OBJECT = "GotObject";
    static constexpr int UNIT_START_DIGITS = 6;

    // The rarity a currency reward's popup shows: 4 for snow-fox badges, 3 for the others.
    static int DisplayRarityOf(const Reward& reward);

    const CommanderRewardConfig* config() const { return m_Config.get(); }
    // Draws the record; null hides the item.
    void SetConfig(std::shared_ptr<CommanderRewardConfig> config);
    Status status() const { return m_Status; }
    void SetStatus(Status status);
    void RefreshItem();
    // The receive button's handler (fire and forget).
    void ReceiveReward();
    engine::Task<void> ReceiveRewardAsync();
    // Opens the item popup for the reward.
    engine::Task<void> ShowInfoAsync();
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Button> m_ReceiveButton;
    engine::Ref<engine::Text> m_ProgressLabel;
    engine::Ref<engine::GameObject> m_GotObject;
    int displayRarity = 0;

protected:
    void Awake() override;

private:
    std::shared_ptr<GameData> m_GameData;  // keeps m_CMAData alive
    CMAData* m_CMAData = nullptr;          // the current record when the item was made
    std::shared_ptr<CommanderRewardConfig> m_Config;
    Status m_Status = Status::Unreached;
    engine::Subscription m_Click;
};

// An item under `parent`, its elements named as the item reads them.
CommanderRewardItem* BuildCommanderRewardItem(engine::GameObject* parent);

}  // namespace game

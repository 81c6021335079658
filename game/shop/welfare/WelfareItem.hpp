// One day cell of the seven-day and sign-in pages: its day, its rewards with their received marks,
// the mark that its gift can be received, and a background that tells the next day's gift.
#pragma once

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class RewardItem;
struct WelfareSignConfig;

class WelfareItem : public engine::Component {
public:
    static constexpr int REWARD_SLOTS = 2;
    static constexpr const char* BG = "Bg";
    static constexpr const char* TEXT_DAY = "TextDay";
    static constexpr const char* CAN_GET = "CanGet";

    // "第x天" with index + 1, the row's rewards slot by slot, the mark hidden.
    void Init(const WelfareSignConfig& config, int index);
    // Every reward cell's received mark.
    void SetReceived(bool received);
    bool received() const;

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> textDay;
    std::array<engine::Ref<RewardItem>, REWARD_SLOTS> rewardItems;
    engine::Ref<engine::GameObject> canGet;

    // The cell's tree under `parent`.
    static WelfareItem* Create(engine::GameObject* parent, int day);
};

}  // namespace game

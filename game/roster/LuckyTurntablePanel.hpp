// The lucky turntable: a wheel of one slot per table row, each a number of gold or snow-fox badges.
// A spin costs 10 badges, or is free after a rewarded video; the slot is drawn by weight on the device,
// the wheel turns onto it while input is blocked, then the prize is credited locally and the slot
// pulses. No backend call is made.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/roster/TurntableConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class TurntableAnimation;

class LuckyTurntablePanel : public UIPanelBase {
public:
    static constexpr int SNOW_FOX_BADGE_COST_NUM = 10;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr int PULSE_LOOPS = 8;
    static constexpr const char* AD_SCENE = "幸运转盘";

    // The n = max(num, 1) slot angles -360 / n * i, in degrees.
    static std::vector<float> GenItemsStopAngles(int num);
    // The row whose weight range holds a uniform draw in [0, totalWeight); the last row without a
    // draw when the total is 0 or no range holds it; -1 for no rows.
    static int DrawResult(const std::vector<int>& weights, int totalWeight, RandomSource& rng);

    void GenItems();
    void OnFoxCoinBtnClick();
    void OnAdsBtnClick();
    void OnStartSpin();
    int GetTurntableResult();
    void OnSetUnblock();
    void OnGetReward();

    const std::vector<TurntableConfig>& turntableDatas() const { return m_TurntableDatas; }
    const std::vector<float>& stopAngles() const { return m_StopAngles; }
    const std::vector<engine::Ref<engine::Transform>>& itemTrans() const { return m_ItemTrans; }
    int totalWeight() const { return m_TotalWeight; }
    int curIndex() const { return m_CurIndex; }
    // The draws' source; the game's own unless a test sets one.
    void SetRandomSource(RandomSource* rng) { m_Random = rng ? rng : &DefaultRandom(); }

    // Content; where unset, found under the panel by these names.
    engine::Ref<TurntableAnimation> turntableAnimation;
    engine::Ref<engine::GameObject> block;
    engine::Ref<engine::Button> foxCoinBtn;
    engine::Ref<engine::Button> adsBtn;
    engine::Ref<engine::Text> foxCoinBtnText;
    engine::Ref<engine::GameObject> sampleItem;

protected:
    void OnAwake() override;

private:
    std::vector<TurntableConfig> m_TurntableDatas;
    std::vector<float> m_StopAngles;
    std::vector<engine::Ref<engine::Transform>> m_ItemTrans;
    int m_TotalWeight = 0;
    int m_CurIndex = 0;
    RandomSource* m_Random = &DefaultRandom();
    engine::Tween m_Pulse;
    std::vector<engine::Subscription> m_Listeners;  // end with the panel
};

// Registers the turntable's object tree and the sprites of its prizes.
void RegisterLuckyTurntableContent();

}  // namespace game

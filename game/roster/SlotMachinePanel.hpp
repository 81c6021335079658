// The waiting animation of a random draw decided by the backend: three columns of weighted random
// icons scroll down at their own speed until the caller has its answer; the panel then stays up for
// its minimum showing time and hides itself. A caller shows it (input blocked), calls BeginPlay,
// sends its request and awaits EndPlayAsync before it shows the result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/roster/HeroSlotData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class SlotMachinePanel : public UIPanelBase {
public:
    static constexpr int COL_NUM = 3;
    static constexpr int COL_ITEM_NUM = 4;

    // The reels move from now on; EndPlayAsync waits until they have run `minDuration` seconds.
    void BeginPlay(float minDuration);
    // Completes once the minimum showing time has passed and the panel has hidden itself.
    engine::Task<void> EndPlayAsync();
    // Counts the minimum time as run, so that a pending EndPlayAsync finishes on the next frame.
    void ForceEndPlay();
    // A weighted random icon of `iconSps` by `iconNums`; the last icon when no range holds the draw
    // (a weight sum of 0 among them), none without icons.
    std::string GetNewSprite() const;

    const std::array<std::array<HeroSlotData, COL_ITEM_NUM>, COL_NUM>& slots() const { return m_ChidsDatas; }
    const std::array<float, COL_NUM>& speeds() const { return m_Speeds; }
    float totalShowTime() const { return m_TotalShowTime; }
    bool isPlaying() const { return m_IsPlaying; }
    float beginAnchorY() const { return m_BeginAnchorY; }
    float endAnchorY() const { return m_EndAnchorY; }

    // Content.
    float maxSpeed = 40;  // layout units per frame
    float minSpeed = 20;
    float spacing = 10;  // between columns
    std::vector<std::string> iconSps;
    std::vector<std::uint32_t> iconNums;  // weight of each icon, parallel to iconSps
    engine::Ref<engine::RectTransform> maskRT;

protected:
    void OnAwake() override;
    void OnShow() override;
    void Update() override;

private:
    // Once per instance: the 3 x 4 icons in the mask, placed above its top edge.
    void InitItems();

    std::array<std::array<HeroSlotData, COL_ITEM_NUM>, COL_NUM> m_ChidsDatas{};
    std::array<float, COL_NUM> m_Speeds{20, 20, 20};
    float m_TotalShowTime = 0;  // unscaled seconds the reels have run since shown
    float m_BeginAnchorY = 0;   // where an icon re-enters at the top
    float m_EndAnchorY = 0;     // the lower limit
    bool m_IsPlaying = false;
    float m_MinDuration = 1;
};

// The panel's tree: a mask window with the icons of the members of the packaged character table.
void RegisterSlotMachinePanelContent();

}  // namespace game

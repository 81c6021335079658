// The travel's confirmation: previews what a travel gives and keeps, and performs it with the
// backend while the travel animation plays.
#pragma once

#include <utility>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/TimePortalPanel.hpp"
#include "game/ui/BigInteger.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

struct GameData;

// What a travel would give and keep, from the player's state at one moment.
struct TravelPreview {
    int crystals = 0;  // the space-time crystals the unpurified ones become
    int levelBefore = 0;
    int levelAfter = 0;
    int expAfter = 0;
    int rateBefore = 0;
    int rateAfter = 0;
    int speedEngineTime = 0;  // seconds
    BigInteger remainGold, remainExpBook, extraGold, extraExpBook;
    int startChapter = 1;
    int startLevel = 1;
};

class TimePortalConfirmPanel : public UISubPanelLimitedBase<TimePortalPanel> {
public:
    static constexpr int BASE_SPEED_ENGINE_SECONDS = 120;
    static constexpr int LEVELS_PER_CHAPTER = 20;

    // The whole preview over the player's research values at this moment; `gold` is the live gold
    // value, which the game data's own field does not follow.
    static TravelPreview Preview(const GameData& data, const BigInteger& gold, const TimePortalPanel::Configs& configs);
    // U + floor(0.01 x U x P), in single precision.
    static int PurifiedCrystals(int unpurified, float purification);
    // The level and experience left once `exp` has paid for every record above `level` it covers.
    static std::pair<int, int> RiseLevels(int level, int exp, const TimePortalPanel::Configs& configs);
    // The chapter and level of a restart at level index D (0 and 1 both give 1-1).
    static std::pair<int, int> StartPosition(int levelIndex);
    // `value` x percent / 100, truncated.
    static BigInteger Kept(const BigInteger& value, int percent);
    // The holographic recorder's extra gold and books at chapter c, level l, with the level's rate.
    static BigInteger ExtraGold(int chapter, int level, int rate, int multiplier);
    static BigInteger ExtraExpBook(int chapter, int level, int rate, int multiplier);

    // Quits the main battle, stops the advance, plays the animation and asks the backend to travel.
    void OnConfirmBtnClick();

    engine::Text* m_CrystalNormalLabel = nullptr;
    engine::Text* m_CountLabel = nullptr;
    engine::Text* m_SpeedEngineTimeLabel = nullptr;
    engine::Text* m_RemainGoldLabel = nullptr;
    engine::Text* m_RemainExpBookLabel = nullptr;
    engine::Text* m_StartLocationLabel = nullptr;
    engine::Text* m_ExtraGoldLabel = nullptr;
    engine::Text* m_ExtraExpBookLabel = nullptr;
    engine::Text* m_SpaceTimeLevelLabel = nullptr;
    engine::Text* m_SpaceTimeLevelAffterLabel = nullptr;
    engine::Text* m_GoldAddLabel = nullptr;
    engine::Text* m_GoldAddAffterLabel = nullptr;
    engine::Text* m_ExpBookAddLabel = nullptr;
    engine::Text* m_ExpBookAddAffterLabel = nullptr;
    engine::Text* m_CrystalAddLabel = nullptr;
    engine::Text* m_CrystalAddAffterLabel = nullptr;
    engine::Button* m_ReturnBtn = nullptr;
    engine::Button* m_ConfirmBtn = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> TravelAsync();
    // The local half of a successful travel, from the preview of the last showing.
    void ApplyTravel();

    TravelPreview m_Preview;  // m_CanGetSpaceTimeCrystal, m_SpeedEngineTime, m_Start*, m_Remain*, m_Extra*
    engine::Subscription m_ReturnClick;
    engine::Subscription m_ConfirmClick;
};

}  // namespace game

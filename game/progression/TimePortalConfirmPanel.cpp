/*
 * Works out what a travel yields, shows it, and carries it out once the backend agrees. OnShow
 * computes a TravelPreview and keeps it in m_Preview; confirming runs TravelAsync, and a
 * successful reply makes ApplyTravel write those stored amounts into the game data. A showing
 * therefore has to come before a travel. The static helpers hold the arithmetic and touch no panel
 * state.
 */
#include "game/progression/TimePortalConfirmPanel.hpp"

#include <cmath>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/progression/TimePortalAnimationPanel.hpp"
#include "game/progression/TimePortalConfig.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// The request carries the command alone; none of the previewed amounts are sent. The description
// below gives the field its name for reflection.
struct TravelParam {
    std::string command = "travel";
};
BOOST_DESCRIBE_STRUCT(TravelParam, (), (command))

constexpr float K = 0.01f;
constexpr int TIME_PORTAL_CONFIRM_PANEL_UNIT_START_DIGITS = 6;

// Purification is the one caller that passes a level, because it has to count the cars in; the
// other calls pass nullopt on.
int Buff(SpaceTimeIncreaseNameType type, std::optional<int> level = std::nullopt) {
    return SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(type, level);
}

// A type with no entry counts as level 0, and looking it up adds nothing to the dictionary.
int OwnLevel(const GameData& data, SpaceTimeIncreaseNameType type) {
    auto found = data.spaceTimeIncreaseLevelDict.find(type);
    return found == data.spaceTimeIncreaseLevelDict.end() ? 0 : found->second;
}

// The collected cars' purification levels add to the player's own.
int Purification(const GameData& data) {
    // The levels are summed before the lookup, not the buffs after it: an own level of 3 with 2
    // from the cars asks for the buff of level 5.
    const int cars = CarRefitPage::GetAdditionValue(CarAddition::深度净化等级);
    if (cars >= 1) return Buff(SpaceTimeIncreaseNameType::深度净化, OwnLevel(data, SpaceTimeIncreaseNameType::深度净化) + cars);
    return Buff(SpaceTimeIncreaseNameType::深度净化);
}

// 9 x base + round(k x 9 x base x rate), times the recorder's multiplier.
BigInteger Extra(int base, int rate, int multiplier) {
    // The bonus is rounded before the multiplier applies, so the multiplier scales a whole number.
    // Base 20, rate 10 and multiplier 2 give 180 + 18 = 198, then 396. A multiplier of 0 gives
    // nothing.
    const float bonus = engine::RoundHalfEven(K * 9.0f * static_cast<float>(base) * static_cast<float>(rate));
    const BigInteger perRecorder = BigInteger(9) * base + engine::SaturatingToInt64(bonus);
    return perRecorder * multiplier;
}

// Rounds (chapterFactor x chapter + levelFactor x level) ^ exponent x scale to a whole base
// amount. With the gold factors, 1-20 gives 2.7 + 2.4 = 5.1 and 2-1 gives 5.4 + 0.12 = 5.52, so
// entering a new chapter does not lower the base. Changing the factors or the chapter length can
// break that.
int RoundedPower(float chapterFactor, float levelFactor, int chapter, int level, float exponent, float scale) {
    const float x = chapterFactor * static_cast<float>(chapter) + levelFactor * static_cast<float>(level);
    return engine::SaturatingToInt(engine::RoundHalfEven(std::pow(x, exponent) * scale));
}

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// The bonus is rounded down: 150 crystals at 25 percent give 37.5, so 187 in all. Reordering the
// float product can shift a result that lies on a whole number.
int TimePortalConfirmPanel::PurifiedCrystals(int unpurified, float purification) {
    const float bonus = K * static_cast<float>(unpurified) * purification;
    return unpurified + engine::SaturatingToInt(std::floor(bonus));
}

// Each record's exp is the price of one step, not a running total. From level 3 with 250 exp and
// prices of 100, 120 and 200, the result is level 5 with 30 left. An exact match rises and leaves
// 0. The climb also stops at the first level without a record, keeping the surplus, so empty
// configs return the input unchanged.
std::pair<int, int> TimePortalConfirmPanel::RiseLevels(int level, int exp, const TimePortalPanel::Configs& configs) {
    while (auto next = TimePortalPanel::GetTimePortalConfig(configs, level + 1)) {
        if (exp < next->exp) break;
        ++level;
        exp -= next->exp;
    }
    return {level, exp};
}

// The index counts levels from 1 across chapters, hence the shift by one before dividing: 20 gives
// 1-20, 21 gives 2-1 and 45 gives 3-5.
std::pair<int, int> TimePortalConfirmPanel::StartPosition(int levelIndex) {
    if (levelIndex <= 0) return {1, 1};
    return {(levelIndex - 1) / LEVELS_PER_CHAPTER + 1, (levelIndex - 1) % LEVELS_PER_CHAPTER + 1};
}

// Multiplying first keeps the precision: 30 percent of 199 is 59, while dividing first would leave
// 30.
BigInteger TimePortalConfirmPanel::Kept(const BigInteger& value, int percent) { return value * percent / 100; }

// At 1-1 the base is 2.82 ^ 0.8 x 6, about 13.75, so 14; with rate 0 and multiplier 1 that yields
// 126 gold.
BigInteger TimePortalConfirmPanel::ExtraGold(int chapter, int level, int rate, int multiplier) {
    return Extra(RoundedPower(2.7f, 0.12f, chapter, level, 0.8f, 6.0f), rate, multiplier);
}

BigInteger TimePortalConfirmPanel::ExtraExpBook(int chapter, int level, int rate, int multiplier) {
    return Extra(RoundedPower(3.0f, 0.14f, chapter, level, 0.82f, 7.5f), rate, multiplier);
}

// Reads the state without changing it, so it can run at each showing. Crystals count one for one
// as experience when the new level is worked out.
TravelPreview TimePortalConfirmPanel::Preview(const GameData& data, const BigInteger& gold,
                                              const TimePortalPanel::Configs& configs) {
    TravelPreview p;
    p.crystals = PurifiedCrystals(data.unpurifiedSpaceTimeCrystal, static_cast<float>(Purification(data)));
    p.levelBefore = data.spaceTimeLevel;
    p.rateBefore = TimePortalPanel::RateOf(configs, p.levelBefore);
    std::tie(p.levelAfter, p.expAfter) = RiseLevels(p.levelBefore, data.spaceTimeExp + p.crystals, configs);
    p.rateAfter = TimePortalPanel::RateOf(configs, p.levelAfter);
    p.speedEngineTime = BASE_SPEED_ENGINE_SECONDS + Buff(SpaceTimeIncreaseNameType::超速引擎);
    const int kept = Buff(SpaceTimeIncreaseNameType::神奇口袋);
    p.remainGold = Kept(gold, kept);
    p.remainExpBook = Kept(data.expBook, kept);
    const int recorder = Buff(SpaceTimeIncreaseNameType::全息记录仪);
    // The extras use the rate from before the travel, so the levels gained by this travel do not
    // raise its own reward.
    p.extraGold = ExtraGold(data.currentChapter, data.currentLevel, p.rateBefore, recorder);
    p.extraExpBook = ExtraExpBook(data.currentChapter, data.currentLevel, p.rateBefore, recorder);
    // The buff here is a level index, not a percentage; StartPosition splits it into chapter and
    // level.
    std::tie(p.startChapter, p.startLevel) = StartPosition(Buff(SpaceTimeIncreaseNameType::时空定位));
    return p;
}

void TimePortalConfirmPanel::OnInit() {
    if (m_ReturnBtn) m_ReturnClick = m_ReturnBtn->onClick.AddListener([this] { Hide(); });
    if (m_ConfirmBtn) m_ConfirmClick = m_ConfirmBtn->onClick.AddListener([this] { OnConfirmBtnClick(); });
}

// Without game data or a portal it leaves m_Preview and the labels as they were.
void TimePortalConfirmPanel::OnShow() {
    TimePortalPanel* portal = parentPanel();
    if (!GameData::current || !portal) return;
    // Stored as well as shown, because ApplyTravel pays out these very numbers.
    m_Preview = Preview(*GameData::current, DataBridge::gold.Value(), portal->configs());
    const TravelPreview& p = m_Preview;
    SetLabel(m_CrystalNormalLabel, StringExtensions::TranslateFormat("您将获得X个时空结晶", p.crystals));
    SetLabel(m_CountLabel, engine::text::Format("×{0}", p.crystals));
    SetLabel(m_SpaceTimeLevelLabel, std::to_string(p.levelBefore));
    SetLabel(m_GoldAddLabel, TimePortalPanel::BonusText(p.rateBefore));
    SetLabel(m_ExpBookAddLabel, TimePortalPanel::BonusText(p.rateBefore));
    SetLabel(m_CrystalAddLabel, TimePortalPanel::CrystalBonusText(p.rateBefore));
    SetLabel(m_SpaceTimeLevelAffterLabel, std::to_string(p.levelAfter));
    SetLabel(m_GoldAddAffterLabel, TimePortalPanel::BonusText(p.rateAfter));
    SetLabel(m_ExpBookAddAffterLabel, TimePortalPanel::BonusText(p.rateAfter));
    SetLabel(m_CrystalAddAffterLabel, TimePortalPanel::CrystalBonusText(p.rateAfter));
    // Divided as a float, so 150 seconds become 2.5 minutes instead of 2.
    SetLabel(m_SpeedEngineTimeLabel, engine::text::Format("{0}：{1}{2}", Tr("超速引擎时间"),
                                                          static_cast<float>(p.speedEngineTime) / 60.0f, Tr("分钟")));
    const auto unit = [](const BigInteger& v) { return BigIntegerExtensions::ToUnitString(v, TIME_PORTAL_CONFIRM_PANEL_UNIT_START_DIGITS); };
    SetLabel(m_RemainGoldLabel, Tr("神奇口袋保留金币") + "：" + unit(p.remainGold));
    SetLabel(m_RemainExpBookLabel, Tr("神奇口袋保留训练书") + "：" + unit(p.remainExpBook));
    SetLabel(m_ExtraGoldLabel, Tr("全息记录仪额外获得金币") + "：" + unit(p.extraGold));
    SetLabel(m_ExtraExpBookLabel, Tr("全息记录仪额外获得训练书") + "：" + unit(p.extraExpBook));
    SetLabel(m_StartLocationLabel,
             engine::text::Format("{0}：{1}-{2}", Tr("穿越后起始关卡"), p.startChapter, p.startLevel));
}

void TimePortalConfirmPanel::OnConfirmBtnClick() { TravelAsync().Forget(); }

// Battle and advance are stopped before the request goes out, and the game data changes only after
// a successful reply. A failure is logged and passed to the animation panel, whose end button
// shows the message.
engine::Task<void> TimePortalConfirmPanel::TravelAsync() {
    if (BattleExecuter* battle = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场)) battle->Quit();
    AutoPropulsionPanel::StopPropulsion();
    Hide();
    TimePortalAnimationPanel* animation = nullptr;
    if (TimePortalPanel* portal = parentPanel()) {
        animation = portal->FindSubPanel<TimePortalAnimationPanel>();
        if (animation) {
            // Must come before the panel is shown: it clears the previous answer, which the end
            // button would otherwise report for this travel at once.
            animation->BeginTravel();
            portal->ShowSubPanel<TimePortalAnimationPanel>();
        }
    }
    // The call may outlast the panel, so a Ref is held across the await and tested before use.
    engine::Ref<TimePortalAnimationPanel> shown(animation);
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", TravelParam{});
    JsonResponse<std::string> reply = co_await call;
    const std::string msg = reply.msg.value_or("");
    if (!reply.succeed()) {
        engine::Log::Error(Tr("时空穿越失败：") + msg);
    } else {
        ApplyTravel();
    }
    // Comes after ApplyTravel, because it releases the waiting end button; the success message
    // then appears over data that is already updated.
    if (shown) shown->EndTravel({reply.succeed(), msg});
}

// Takes the amounts from m_Preview but raises the level from the live data. Without a portal the
// configs are empty, so the experience is added and no level is gained.
void TimePortalConfirmPanel::ApplyTravel() {
    GameData* data = GameData::current.get();
    if (!data) return;
    const TimePortalPanel* portal = parentPanel();
    const TimePortalPanel::Configs empty;
    const TimePortalPanel::Configs& configs = portal ? portal->configs() : empty;
    const TravelPreview& p = m_Preview;
    // The same crystals are credited twice, as experience here and as currency below.
    data->spaceTimeExp += p.crystals;
    DataBridge::AddSpaceTimeCrystal(p.crystals, true);
    // Repeats the climb of RiseLevels on the game data, since each level gained also has to be
    // reported to the achievements.
    while (auto next = TimePortalPanel::GetTimePortalConfig(configs, data->spaceTimeLevel + 1)) {
        if (data->spaceTimeExp < next->exp) break;
        ++data->spaceTimeLevel;
        data->spaceTimeExp -= next->exp;
        AchievementManager::UpdateReachRecordTime("spaceTimeLevel");
    }
    // With the count at 0 the portal refuses another travel until new crystals are collected.
    data->unpurifiedSpaceTimeCrystal = 0;
    data->speedEngineRemainTime = p.speedEngineTime;
    // Replaces the gold instead of adding to it: the kept share plus the extra. The field and the
    // live value do not follow each other, so both are written.
    data->gold = p.remainGold + p.extraGold;
    DataBridge::gold.SetValue(data->gold);
    data->expBook = p.remainExpBook + p.extraExpBook;
    data->currentChapter = p.startChapter;
    data->currentLevel = p.startLevel;
    data->propulsionData.usedBoostFuel.clear();
    ++data->travelCount;
    // The synchro level and the level of each member go back to 1 together; empty member slots are
    // skipped.
    data->synchroLevel = 1;
    for (const auto& member : data->characterDatas)
        if (member) member->level = 1;
    // Reported after the state is rewritten, so a handler that reads the game data finds the
    // travel complete.
    MissionManager::ModifyMission(MissionType::进行几次时空门穿越, {1});
    MissionManager::ModifyMission(MissionType::再进行几次时空门穿越, {1});
    WelfarePageMission::ModifyMission(CommanderMissionType::时空门升级, 0);
}

}  // namespace game

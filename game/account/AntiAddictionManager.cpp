/*
 * Decides whether the signed-in account may play now, and raises an event when a minor's hour
 * ends. CertificateIdentityAsync stores the verified identity in the account data, and
 * CheckPlayableAsync stops at its first test until that data holds a pi. From there the check
 * turns the card number into an age and, for a minor, sets network time and the holiday list
 * against the window and starts the closing timer. The result lives in static fields that each new
 * check overwrites and Reset clears.
 */
#include "game/account/AntiAddictionManager.hpp"

#include "engine/core/ResetRegistry.hpp"

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/account/IdCardUtil.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
const engine::ResetHook s_AntiAddictionManagerReset{"AntiAddictionManager", &AntiAddictionManager::Reset};
}  // namespace

namespace {

struct CertificationData {
    std::string realName;
    std::string idCard;
};
BOOST_DESCRIBE_STRUCT(CertificationData, (), (realName, idCard))

struct HolidayParam {
    int funcType = static_cast<int>(AAFuncType::节假日数据);
};
BOOST_DESCRIBE_STRUCT(HolidayParam, (), (funcType))

using HolidayReply = std::optional<std::vector<std::vector<std::int64_t>>>;

}  // namespace

// Zero counts as a minor, since isAdult() needs more than 17; until a check or SetAge has run,
// nobody is an adult.
int AntiAddictionManager::s_Age = 0;
bool AntiAddictionManager::s_ChildPlayable = false;
std::vector<HolidayRange> AntiAddictionManager::s_HolidayTss;
engine::Disposable AntiAddictionManager::s_Timer;
bool AntiAddictionManager::s_Registered = false;
engine::Event<const std::string&> AntiAddictionManager::OnTriggerChildTimeLimit;

// A reference into the account's own record, so writing through it changes TcbUtil::userData.
AAData& AntiAddictionManager::aaData() { return TcbUtil::userData.aaData; }

// Runs at the start of every cloud call here; the flag keeps the name from being added twice until
// Reset clears it.
void AntiAddictionManager::EnsureRegistered() {
    if (s_Registered) return;
    s_Registered = true;
    TcbUtil::AddAccountFunction(TCB_FUNC_NAME);
}

engine::Task<SimpleResponse> AntiAddictionManager::CertificateIdentityAsync(std::string realName, std::string idCard) {
    EnsureRegistered();
    const AAFuncParam<CertificationData> param{static_cast<int>(AAFuncType::实名认证), {realName, idCard}};
    auto call = TcbUtil::CallFunctionAsync<std::string>(TCB_FUNC_NAME, param, true, true);
    JsonResponse<std::string> reply = co_await call;
    // Code 2 keeps the name and number too, but pi is written only on success, and identified()
    // looks at pi alone.
    if (reply.succeed() || reply.code == 2) {
        AAData& data = aaData();
        data.realName = realName;
        data.idCard = idCard;
        if (reply.succeed()) data.pi = reply.data;
    }
    co_return static_cast<SimpleResponse>(reply);
}

engine::Task<std::optional<std::vector<HolidayRange>>> AntiAddictionManager::GetHolidaysAsync() {
    EnsureRegistered();
    auto call = TcbUtil::CallFunctionAsync<HolidayReply>(TCB_FUNC_NAME, HolidayParam{}, false, false);
    JsonResponse<HolidayReply> reply = co_await call;
    if (!reply.succeed() || !reply.data) co_return std::nullopt;
    std::vector<HolidayRange> holidays;
    for (const auto& entry : *reply.data) {
        // One short entry rejects the whole calendar: [[1,2],[3]] gives nothing, while an empty
        // list is a valid calendar without holidays. Numbers after the second are ignored.
        if (entry.size() < 2) co_return std::nullopt;
        holidays.emplace_back(entry[0], entry[1]);
    }
    co_return holidays;
}

bool AntiAddictionManager::IsHoliday(const std::vector<HolidayRange>& holidays, std::int64_t nowSeconds) {
    for (const auto& [start, end] : holidays)
        if (start < nowSeconds && nowSeconds <= end) return true;
    return false;
}

bool AntiAddictionManager::IsInChildWindow(const engine::text::DateTime& now,
                                           const std::vector<HolidayRange>& holidays) {
    // Weekday and hour must come from the shifted time: Friday 12:30 UTC is 20:30 at UTC+8 and
    // inside, 13:00 UTC is already 21:00 and outside. Holidays compare as Unix seconds, which need
    // no shift.
    const engine::text::DateTime gameClock = now.ToOffset(GAME_CLOCK_OFFSET_MINUTES);
    const int weekday = gameClock.DayOfWeek();  // 0 Sunday
    const bool playDay =
        weekday == 5 || weekday == 6 || weekday == 0 || IsHoliday(holidays, now.ToUnixMilliseconds() / 1000);
    return playDay && gameClock.Hour() == CHILD_HOUR;
}

engine::text::DateTime AntiAddictionManager::ChildWindowEnd(const engine::text::DateTime& now) {
    // Midnight of the UTC+8 date plus 21 hours, so 20:15 gives 21:00 the same day.
    return now.ToOffset(GAME_CLOCK_OFFSET_MINUTES).Date() + engine::text::TimeSpan(CHILD_HOUR + 1, 0, 0);
}

engine::Task<PlayableResult> AntiAddictionManager::CheckPlayableAsync() {
    // Cleared before any early return or wait, so no permission or timer of an earlier check
    // outlives the start of a new one.
    s_Timer.Dispose();
    s_ChildPlayable = false;
    s_Age = 0;
    if (!identified()) co_return PlayableResult{false, TEXT_VERIFICATION_REQUIRED};
    // The age on the UTC+8 date, like every other rule of the check.
    const engine::text::DateTime today =
        engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), GAME_CLOCK_OFFSET_MINUTES);
    s_Age = IdCardUtil::GetAge(aaData().idCard, today.Year(), today.Month(), today.Day());
    if (isAdult()) co_return PlayableResult{false, std::nullopt};

    auto timeTask = CommonUtils::GetNetworkDateTimeAsync();
    auto holidayTask = GetHolidaysAsync();
    const engine::text::DateTime now = co_await timeTask;
    std::optional<std::vector<HolidayRange>> holidays = co_await holidayTask;
    // Without a calendar only the weekly window applies; the login must not wait for ever.
    if (!holidays) engine::Log::Warning("节假日数据获取失败");
    s_HolidayTss = holidays ? std::move(*holidays) : std::vector<HolidayRange>{};

    s_ChildPlayable = IsInChildWindow(now, s_HolidayTss);
    if (!s_ChildPlayable) co_return PlayableResult{false, TEXT_OUTSIDE_WINDOW};

    // Inside the window this is above 0 and at most 3600; at 20:45:30 it is 870.
    const double seconds = (ChildWindowEnd(now) - now).TotalSeconds();
    s_Timer = engine::Timer::Once(engine::TimeKind::Unscaled, static_cast<float>(seconds),
                                  [] { OnTriggerChildTimeLimit.Invoke(TEXT_WINDOW_CLOSED); });
    co_return PlayableResult{true, TEXT_INSIDE_WINDOW};
}

// Listeners go as well, so whoever needs the closing event must subscribe again afterwards.
void AntiAddictionManager::Reset() {
    s_Timer.Dispose();
    s_Age = 0;
    s_ChildPlayable = false;
    s_HolidayTss.clear();
    s_Registered = false;
    OnTriggerChildTimeLimit.RemoveAllListeners();
}

}  // namespace game

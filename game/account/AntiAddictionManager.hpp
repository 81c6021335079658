// Minors' play rules: the real-name verification, the holiday calendar, whether the signed-in
// account may play now, and the event raised when a minor's play window closes. Every day and time
// rule is taken at UTC+8, whatever the device's time zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/account/AAData.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/TcbUtil.hpp"

namespace game {

// The parameter record of every call: the function type as a number, then the call's data.
template <class P>
struct AAFuncParam {
    int funcType = 0;
    P data{};
    BOOST_DESCRIBE_CLASS(AAFuncParam, (), (funcType, data), (), ())
};

enum class AAFuncType { 实名认证 = 0, 数据更新 = 1, 节假日数据 = 2 };
BOOST_DESCRIBE_ENUM(AAFuncType, 实名认证, 数据更新, 节假日数据)

// A holiday: [start, end] in seconds since 1970 UTC; start exclusive, end inclusive.
using HolidayRange = std::pair<std::int64_t, std::int64_t>;
// (playable, message); an adult gets (false, no message).
using PlayableResult = std::pair<bool, std::optional<std::string>>;

class AntiAddictionManager {
public:
    static AAData& aaData();
    static bool identified() { return !aaData().pi.empty(); }
    static int age() { return s_Age; }
    static void SetAge(int value) { s_Age = value; }
    static bool isAdult() { return s_Age > 17; }
    static bool childPlayable() { return s_ChildPlayable; }
    static void SetChildPlayable(bool value) { s_ChildPlayable = value; }
    static const std::vector<HolidayRange>& holidayTss() { return s_HolidayTss; }
    // Whether an end-of-window timer is pending.
    static bool HasPendingTimer() { return !s_Timer.IsDisposed(); }

    // The cloud call {"funcType", "data"}, without request events or repeat guard.
    template <class P>
    static engine::Task<SimpleResponse> CallAAFuncAsync(AAFuncType funcType, const P& data);
    // The caller checks the formats first (IdCardUtil).
    static engine::Task<SimpleResponse> CertificateIdentityAsync(std::string realName, std::string idCard);
    // The calendar, or nothing when the call failed or an entry is not a pair of numbers.
    static engine::Task<std::optional<std::vector<HolidayRange>>> GetHolidaysAsync();
    static engine::Task<PlayableResult> CheckPlayableAsync();

    // The rule of a check at `now` for a minor: inside the window (Friday to Sunday or a holiday, the
    // hour 20 at UTC+8), and the end of that window.
    static bool IsHoliday(const std::vector<HolidayRange>& holidays, std::int64_t nowSeconds);
    static bool IsInChildWindow(const engine::text::DateTime& now, const std::vector<HolidayRange>& holidays);
    static engine::text::DateTime ChildWindowEnd(const engine::text::DateTime& now);

    static engine::Event<const std::string&> OnTriggerChildTimeLimit;

    static void Reset();

    static constexpr const char* TCB_FUNC_NAME = "antiAddiction";
    static constexpr int GAME_CLOCK_OFFSET_MINUTES = 8 * 60;
    static constexpr int CHILD_HOUR = 20;
    static constexpr const char* TEXT_VERIFICATION_REQUIRED =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成"
        "年人"
        "沉迷网络游戏的通知》，网络游戏用户需要使用有效身份证件进行实名认证。为保证流畅游戏体验，享受健康游戏生活，请用"
        "户完"
        "成身份认证操作。";
    static constexpr const char* TEXT_OUTSIDE_WINDOW =
        "根据国家相关规定，对未成年人有如下限制：仅可在周五、周六、周日和法定节假日每日20时至21时游玩1小时，您处于禁用"
        "时间"
        "段登陆，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    static constexpr const char* TEXT_INSIDE_WINDOW =
        "根据国家相关规定，未成年人用户仅可周五、周六、周日和法定节假日每日20时至21时体验游戏，其他时间段禁用，请合理安"
        "排"
        "游戏时间，做适当身体活动。";
    static constexpr const char* TEXT_WINDOW_CLOSED =
        "您已处于禁用时间段，系统将强制下线休息，请合理安排游戏时间，注意休息。";

private:
    static void EnsureRegistered();

    static int s_Age;
    static bool s_ChildPlayable;
    static std::vector<HolidayRange> s_HolidayTss;
    static engine::Disposable s_Timer;
    static bool s_Registered;
};

template <class P>
engine::Task<SimpleResponse> AntiAddictionManager::CallAAFuncAsync(AAFuncType funcType, const P& data) {
    EnsureRegistered();
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(TCB_FUNC_NAME, AAFuncParam<P>{static_cast<int>(funcType), data},
                                                     false, false);
    co_return static_cast<SimpleResponse>(co_await call);
}

}  // namespace game

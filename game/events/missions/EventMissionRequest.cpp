/*
 * Turns a MissionReport into one backend call and its outcome into a bool. Call picks one of three
 * parameter structs by the report's form, because the three kinds of request differ in which
 * member key they carry. SendMissionReportAsync awaits that call and handles both kinds of failure
 * itself, so the event pages only branch on true or false.
 */
#include "game/events/missions/EventMissionRequest.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

namespace {
constexpr const char* MODIFY_MISSION = "modifyMission";

struct MemberIdParams {
    std::string command;
    std::string operation;
    int missionType = 0;
    int memberId = -1;
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(MemberIdParams, (), (command, operation, missionType, memberId, value))

struct MemberIndexParams {
    std::string command;
    std::string operation;
    int missionType = 0;
    int value = 0;
    int memberIndex = 0;
};
BOOST_DESCRIBE_STRUCT(MemberIndexParams, (), (command, operation, missionType, value, memberIndex))

struct PlainParams {
    std::string command;
    std::string operation;
    int missionType = 0;
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(PlainParams, (), (command, operation, missionType, value))

engine::Task<JsonResponse<std::string>> Call(const MissionReport& r) {
    switch (r.form) {
    case MissionReport::Member::Id:
        // r.command is copied into a std::string here, so the parameters do not depend on the
        // report's raw pointer.
        return TcbUtil::CallFunctionAsync<std::string>(
            "activity", MemberIdParams{r.command, MODIFY_MISSION, r.missionType, r.member, r.value}, false, false);
    case MissionReport::Member::Index:
        return TcbUtil::CallFunctionAsync<std::string>(
            "activity", MemberIndexParams{r.command, MODIFY_MISSION, r.missionType, r.value, r.member}, false, false);
    case MissionReport::Member::None: break;
    }
    return TcbUtil::CallFunctionAsync<std::string>("activity", PlainParams{r.command, MODIFY_MISSION, r.missionType, r.value},
                                                   false, false);
}
}  // namespace

// The report is taken by value because the coroutine may outlive the caller's temporary. Its
// command stays a bare pointer that is read again in the catch block, so it must outlive the call;
// string literals do.
engine::Task<bool> SendMissionReportAsync(MissionReport report) {
    try {
        // Inside the try, so an exception thrown while building the request is logged as well.
        engine::Task<JsonResponse<std::string>> call = Call(report);
        const JsonResponse<std::string> response = co_await std::move(call);
        if (response.succeed()) co_return true;
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(report.command) + " modifyMission: " + e.what());
    }
    co_return false;
}

}  // namespace game

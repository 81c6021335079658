// The one request of the mission sinks: "activity" "modifyMission" of an event, sent in the
// background (no blocker, no repeat guard). A refusal shows the backend's text as an error toast.
#pragma once

#include "engine/async/Task.hpp"

namespace game {

struct MissionReport {
    enum class Member { Id, Index, None };  // memberId (TA01, TA02), memberIndex, or no member key
    const char* command = "";
    int missionType = 0;
    int value = 0;
    Member form = Member::None;
    int member = -1;
};

// True on the backend's success; false after a refusal or a failed call (logged, never thrown).
engine::Task<bool> SendMissionReportAsync(MissionReport report);

}  // namespace game

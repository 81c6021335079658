#include "game/net/sdk/AnalyticsAgent.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
std::string s_ProfileUid;
const engine::ResetHook s_Reset{"AnalyticsAgent", &AnalyticsAgent::ProfileSignOff};
}  // namespace

void AnalyticsAgent::ProfileSignIn(std::string uid) { s_ProfileUid = std::move(uid); }
void AnalyticsAgent::ProfileSignOff() { s_ProfileUid.clear(); }
const std::string& AnalyticsAgent::profileUid() { return s_ProfileUid; }

}  // namespace game

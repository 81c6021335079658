#include "game/net/sdk/AnalyticsAgent.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
std::string s_ProfileUid;
bool s_PreInitialized = false;
bool s_Initialized = false;
bool s_LogEnabled = true;
std::vector<std::pair<std::string, std::string>> s_Events;
const engine::ResetHook s_AnalyticsAgentReset{"AnalyticsAgent", [] {
                                    AnalyticsAgent::ProfileSignOff();
                                    s_PreInitialized = s_Initialized = false;
                                    s_LogEnabled = true;
                                    s_Events.clear();
                                }};
}  // namespace

void AnalyticsAgent::PreInit(std::string, std::string) { s_PreInitialized = true; }
void AnalyticsAgent::SetLogEnabled(bool enabled) { s_LogEnabled = enabled; }
void AnalyticsAgent::Init(std::string, std::string) { s_Initialized = true; }
bool AnalyticsAgent::preInitialized() { return s_PreInitialized; }
bool AnalyticsAgent::initialized() { return s_Initialized; }
bool AnalyticsAgent::logEnabled() { return s_LogEnabled; }

void AnalyticsAgent::ProfileSignIn(std::string uid) { s_ProfileUid = std::move(uid); }
void AnalyticsAgent::ProfileSignOff() { s_ProfileUid.clear(); }
const std::string& AnalyticsAgent::profileUid() { return s_ProfileUid; }

void AnalyticsAgent::OnEvent(std::string eventId, std::string label) {
    s_Events.emplace_back(std::move(eventId), std::move(label));
}
const std::vector<std::pair<std::string, std::string>>& AnalyticsAgent::events() { return s_Events; }

}  // namespace game

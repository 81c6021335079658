/*
 * Keeps analytics state in file-level variables behind static methods and sends nothing itself.
 * Events go into two parallel vectors, one entry in each per event, so the same index means the
 * same event in both. A reset hook restores the starting values.
 */
#include "game/net/sdk/AnalyticsAgent.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
std::string s_ProfileUid;
bool s_PreInitialized = false;
bool s_Initialized = false;
bool s_LogEnabled = true;
std::vector<std::pair<std::string, std::string>> s_Events;
std::vector<std::map<std::string, std::string>> s_EventAttributes;
// Covers every variable above; a new one needs its line here too.
const engine::ResetHook s_AnalyticsAgentReset{"AnalyticsAgent", [] {
                                    AnalyticsAgent::ProfileSignOff();
                                    s_PreInitialized = s_Initialized = false;
                                    s_LogEnabled = true;
                                    s_Events.clear();
                                    s_EventAttributes.clear();
                                }};
}  // namespace

// The key and channel are ignored; only the call is remembered.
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
    // The empty map keeps both vectors equally long: a labelled event followed by one with
    // attributes puts the second at index 1 in both.
    s_EventAttributes.emplace_back();
}
void AnalyticsAgent::OnEvent(std::string eventId, const std::map<std::string, std::string>& attributes) {
    s_Events.emplace_back(std::move(eventId), std::string());
    s_EventAttributes.push_back(attributes);
}
const std::vector<std::map<std::string, std::string>>& AnalyticsAgent::eventAttributes() { return s_EventAttributes; }
// Refers to the live vector, so a later OnEvent may invalidate iterators into it.
const std::vector<std::pair<std::string, std::string>>& AnalyticsAgent::events() { return s_Events; }

}  // namespace game

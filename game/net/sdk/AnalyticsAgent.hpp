// The analytics service: its start with the build's application key and store channel, its log
// switch, and the player profile. An outside service; this layer keeps what it was told.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AnalyticsAgent {
public:
    // Before the first scene: the service may queue events from here on.
    static void PreInit(std::string appKey, std::string channel);
    static void SetLogEnabled(bool enabled);
    static void Init(std::string appKey, std::string channel);
    static bool preInitialized();
    static bool initialized();
    static bool logEnabled();

    static void ProfileSignIn(std::string uid);
    static void ProfileSignOff();
    // The signed-in profile; empty when none.
    static const std::string& profileUid();

    // A counted event with its label.
    static void OnEvent(std::string eventId, std::string label);
    // The events told so far, in order (event id, label).
    static const std::vector<std::pair<std::string, std::string>>& events();
    // A custom event with its string attributes; it is also told in events() with no label.
    static void OnEvent(std::string eventId, const std::map<std::string, std::string>& attributes);
    // The attributes of each event of events(), at the same place; none for a labelled event.
    static const std::vector<std::map<std::string, std::string>>& eventAttributes();
};

}  // namespace game

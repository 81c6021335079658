// The event durations of the entry service: "activity" "fetchDuration" for the six events with an
// entry on the main view, placed in days around the backend's today at UTC+8.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Protocol.hpp"

namespace backend {

namespace json = boost::json;

namespace {

// With both defaults the period opens three days before today and ends six days after it. If today
// is the 20th, it runs from the 17th at 00:00:00 to the 26th at 23:59:59.
constexpr int DEFAULT_START_DAY = -3;
constexpr int DEFAULT_DAYS = 10;
// Bounds the length and also how far the start may lie from today, in both directions.
constexpr int MAX_DAYS = 3650;

struct Placement {
    int startDay = DEFAULT_START_DAY;  // days from today
    int days = DEFAULT_DAYS;
};

// "2026-12-28T00:00:00+08:00" for a moment of the UTC+8 wall clock.
std::string ChinaText(std::chrono::sys_seconds chinaWall) {
    // The argument must already be shifted to UTC+8, because the offset in the text is fixed and
    // nothing is converted here.
    const auto day = std::chrono::floor<std::chrono::days>(chinaWall);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(chinaWall - day);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d+08:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

// From the day's 00:00:00 to the last second of its last day, at UTC+8.
std::pair<std::string, std::string> Place(const Placement& p) {
    using namespace std::chrono;
    // The eight hours are added before rounding down to the day, so that the day changes at
    // midnight in UTC+8. At 17:00 UTC it is 01:00 of the next day there, and that next day counts
    // as today.
    const auto chinaNow = time_point_cast<seconds>(system_clock::now()) + hours(8);
    const sys_seconds start = floor<days>(chinaNow) + days(p.startDay);
    return {ChinaText(start), ChinaText(start + days(p.days) - seconds(1))};
}

// An absent key gives the fallback, but a present one must be an integer from low to MAX_DAYS.
// Text, fractions and values out of range throw, and the range check comes before the cast to int.
int DayCount(const json::object& o, const char* key, int fallback, int low) {
    const json::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (!v->is_int64() || v->as_int64() < low || v->as_int64() > MAX_DAYS)
        throw std::runtime_error(std::string("fixture activity/durations.json: ") + key + " is no day count");
    return static_cast<int>(v->as_int64());
}

std::map<std::string, Placement> ReadPlacements(const std::string& fixtureDir) {
    std::map<std::string, Placement> placements;
    const std::filesystem::path path = std::filesystem::path(fixtureDir) / "activity" / "durations.json";
    // The fixture is optional: without the file each event gets the default period.
    if (!std::filesystem::exists(path)) return placements;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<json::object> root = ParseObject(text.str());
    if (!root) throw std::runtime_error("fixture activity/durations.json: not a JSON object");
    for (const auto& [command, value] : *root) {
        if (!value.is_object())
            throw std::runtime_error("fixture activity/durations.json: " + std::string(command) + " is no object");
        const json::object& o = value.as_object();
        // The two keys default separately. {"days":1} keeps the start of three days ago and so
        // describes a period that ended that same day. The start may be negative, but the length
        // must be at least 1.
        placements[std::string(command)] = {DayCount(o, "startDay", DEFAULT_START_DAY, -MAX_DAYS),
                                            DayCount(o, "days", DEFAULT_DAYS, 1)};
    }
    return placements;
}

std::string Reply(int code, const std::string& msg, json::value data = nullptr) {
    json::object o{{"code", code}, {"msg", msg}};
    // Null data leaves the member out of the reply altogether.
    if (!data.is_null()) o["data"] = std::move(data);
    return json::serialize(o);
}

}  // namespace

// Sets fixed texts that win over the fixture and the defaults. They are stored as given, with no
// check of the command or the time format.
void EntryService::SetActivityDuration(const std::string& command, std::string startTime, std::string endTime) {
    std::lock_guard lock(m_Mutex);
    m_Durations[command] = {std::move(startTime), std::move(endTime)};
}

// Takes no lock of its own, so m_Mutex must be held by the caller, as the activity handler does. A
// period set by text stays put, while a placed one is worked out again on each call and moves on
// with the day.
std::pair<std::string, std::string> EntryService::DurationOf(const std::string& command) const {
    auto set = m_Durations.find(command);
    if (set != m_Durations.end()) return set->second;
    auto placed = m_Placements.find(command);
    return Place(placed != m_Placements.end() ? Placement{placed->second.first, placed->second.second} : Placement{});
}

void EntryService::RegisterActivity(const std::string& fixtureDir) {
    // The fixture is read and checked before the handler is registered, so a bad file stops the
    // registration with an exception.
    const std::map<std::string, Placement> placements = ReadPlacements(fixtureDir);
    for (const auto& [command, placement] : placements) {
        bool known = false;
        for (const char* c : ACTIVITY_COMMANDS) known = known || command == c;
        // A misspelled event name fails here instead of quietly leaving the real event on its
        // defaults.
        if (!known) throw std::runtime_error("fixture activity/durations.json: unknown event \"" + command + "\"");
        m_Placements[command] = {placement.startDay, placement.days};
    }
    // The handler keeps a plain pointer to this service, so the service must outlive it.
    Serve("activity", "", [this](const CallContext& c) {
        Note(c);
        bool known = false;
        for (const char* command : ACTIVITY_COMMANDS) known = known || c.command == command;
        if (!known) return Reply(0, "activity: unknown command \"" + c.command + "\"");
        const std::optional<json::object> params = ParseObject(c.params);
        const json::value* operation = params ? params->if_contains("operation") : nullptr;
        // Parameters that don't parse, lack the operation or give it as something other than text
        // all yield an empty name, which the next test answers as an unknown operation.
        const std::string name = operation && operation->is_string() ? std::string(operation->as_string()) : "";
        if (name != "fetchDuration")
            return Reply(0, "activity " + c.command + ": unknown operation \"" + name + "\"");
        std::pair<std::string, std::string> duration;
        {
            // The lock covers only the lookup. The pair is copied out, so the reply is built
            // without holding up other callers.
            std::lock_guard lock(m_Mutex);
            duration = DurationOf(c.command);
        }
        return Reply(1, "", json::object{{"startTime", duration.first}, {"endTime", duration.second}});
    });
}

}  // namespace backend

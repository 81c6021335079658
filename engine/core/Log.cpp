/*
 * Keeps one process-wide record of callbacks and an echo flag behind a mutex, and sends each
 * message to standard error and to the callbacks. The short logging calls and LogCurrentException
 * all end in Write, which snapshots that record under the lock and delivers after releasing it.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Callback> callbacks;
    int nextId = 0;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    std::vector<Callback> cbs;
    bool echo;
    {
        // Callbacks are copied out because the mutex is not recursive: one that logs, or adds or
        // removes a callback, would otherwise deadlock. A Write already past this block can
        // therefore still call a callback after its removal.
        std::lock_guard lock(State().mutex);
        for (auto& [id, cb] : State().callbacks) cbs.push_back(cb);
        echo = State().echo;
    }
    std::string msg(message), st(stackTrace);
    if (echo) std::fprintf(stderr, "[%s] %s\n", TypeName(type), msg.c_str());
    for (auto& cb : cbs) cb(type, msg, st);
}

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m, std::string_view st) { Write(LogType::Exception, m, st); }

int Log::AddCallback(Callback cb) {
    std::lock_guard lock(State().mutex);
    // Pre-increment makes the first id 1, and ids are not reused after removal.
    int id = ++State().nextId;
    State().callbacks.emplace(id, std::move(cb));
    return id;
}

void Log::RemoveCallback(int id) {
    std::lock_guard lock(State().mutex);
    State().callbacks.erase(id);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void LogCurrentException(std::string_view context) {
    std::string what = "unknown exception";
    try {
        // Rethrowing recovers the active exception's type; with none active, this would call
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    std::string msg(context);
    if (!msg.empty()) msg += ": ";
    Log::Exception(msg + what);
}

}  // namespace engine

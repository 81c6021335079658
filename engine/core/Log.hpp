// The engine log: messages by type, printed or captured, with callbacks that may run on any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Callback = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Callbacks are invoked on the thread that logs, under no lock held by the log.
    static int AddCallback(Callback cb);
    static void RemoveCallback(int id);
    // Echo to standard error (on by default in the client, off under tests).
    static void SetEcho(bool echo);
    static const char* TypeName(LogType type);
};

// Logs the exception currently being handled (call inside a catch block).
void LogCurrentException(std::string_view context);

}  // namespace engine

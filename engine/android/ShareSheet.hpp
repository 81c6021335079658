// The phone's share sheet: files shared with target apps given by Android package id, the test
// whether an app is installed, and the report of the chosen target and the result. Headless: the
// installed apps are a list the host or a test sets; an open sheet waits for `Report`, or reports a
// dismissal itself on the next frame when auto-report is on (the client's default).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
    std::vector<std::string> targets;  // package ids offered, in order; none offers every app
    std::vector<std::string> files;
};

class ShareSheet {
public:
    // Gets the chosen target's package id (empty when none) and the result text.
    using Callback = std::function<void(const std::string& target, const std::string& result)>;

    static bool IsAppInstalled(const std::string& packageId);
    static void SetInstalledApps(std::vector<std::string> packageIds);
    // Opens the sheet; throws std::runtime_error when it cannot open (see SetOpenFailure) or one is open.
    static void Open(ShareRequest request, Callback onReport);
    static bool IsOpen();
    // The request of the open sheet, else of the last one opened; none before any.
    static const std::optional<ShareRequest>& LastRequest();
    static int OpenCount();
    // The platform's answer: closes the sheet and runs its callback once. Nothing without an open sheet.
    static void Report(const std::string& target, const std::string& result);
    static void SetAutoReport(bool on);
    // Makes the next openings fail with `message`; empty clears it.
    static void SetOpenFailure(std::string message);

    static constexpr const char* DISMISSED = "dismissed";
};

}  // namespace engine

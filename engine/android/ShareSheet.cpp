/*
 * Models a single share sheet in one static state. Open stores the request and callback, and
 * Report closes the sheet and passes the answer to that callback. With auto-report on, Open also
 * posts a dismissal for the sheet it opened.
 */
#include "engine/android/ShareSheet.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {

struct ShareSheetState {
    std::vector<std::string> installed;
    std::optional<ShareRequest> last;
    ShareSheet::Callback pending;
    bool open = false;
    bool autoReport = true;
    int openCount = 0;
    int generation = 0;  // an auto-report posted for an earlier sheet does not close a later one
    std::string openFailure;
};

ShareSheetState& ShareSheetNow() {
    static ShareSheetState state;
    return state;
}

const ResetHook s_ShareSheetReset{"ShareSheet", [] { ShareSheetNow() = ShareSheetState{}; }};

}  // namespace

bool ShareSheet::IsAppInstalled(const std::string& packageId) {
    const auto& installed = ShareSheetNow().installed;
    return std::find(installed.begin(), installed.end(), packageId) != installed.end();
}

void ShareSheet::SetInstalledApps(std::vector<std::string> packageIds) { ShareSheetNow().installed = std::move(packageIds); }

void ShareSheet::Open(ShareRequest request, Callback onReport) {
    ShareSheetState& s = ShareSheetNow();
    // Both checks come before any write, so a failed opening leaves the last request, the count
    // and the waiting callback as they were.
    if (!s.openFailure.empty()) throw std::runtime_error(s.openFailure);
    if (s.open) throw std::runtime_error("ShareSheet: a sheet is already open");
    s.last = std::move(request);
    s.pending = std::move(onReport);
    s.open = true;
    ++s.openCount;
    // If sheet 1 is answered and sheet 2 opens before the first post runs, 1 differs from 2 and
    // sheet 2 stays open.
    const int generation = ++s.generation;
    if (s.autoReport)
        Engine::Post([generation] {
            if (ShareSheetNow().open && ShareSheetNow().generation == generation) Report("", DISMISSED);
        });
}

bool ShareSheet::IsOpen() { return ShareSheetNow().open; }

const std::optional<ShareRequest>& ShareSheet::LastRequest() { return ShareSheetNow().last; }

int ShareSheet::OpenCount() { return ShareSheetNow().openCount; }

void ShareSheet::Report(const std::string& target, const std::string& result) {
    ShareSheetState& s = ShareSheetNow();
    if (!s.open) return;
    s.open = false;
    // The sheet is closed and its callback moved out before the call, so the callback can open the
    // next sheet without hitting the already-open check.
    Callback callback = std::exchange(s.pending, {});
    if (callback) callback(target, result);
}

// Only Open reads this flag; turning it off does not recall a dismissal already posted.
void ShareSheet::SetAutoReport(bool on) { ShareSheetNow().autoReport = on; }

void ShareSheet::SetOpenFailure(std::string message) { ShareSheetNow().openFailure = std::move(message); }

}  // namespace engine

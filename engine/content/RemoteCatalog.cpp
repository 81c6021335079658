/*
 * Answers remote-content requests from a script held in one shared CatalogSystem. The Script
 * functions reset that state and then fill it in. Check and update calls read the outcome when
 * they are made and complete through Engine::Post, while a download with bytes to fetch joins a
 * list that OnUpdate advances frame by frame. A script must therefore be set before the request it
 * is to shape.
 */
#include "engine/content/RemoteCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class detail::CatalogSystem final : public FrameSystem {
public:
    CatalogSystem() {
        Engine::AddSystem(this);
        ResetRegistry::Add("RemoteCatalog", [] { RemoteCatalog::Reset(); });
    }
    void OnUpdate() override;
    // FastForward skips frames without calling OnUpdate, so a running download must claim every
    // frame or its bytes would stand still.
    void BoundDue(DueBounds& bounds) const override { bounds.everyFrame |= !downloads.empty(); }

    RemoteCatalogOutcome outcome = RemoteCatalogOutcome::UpToDate;
    std::vector<RemoteBundle> bundles;
    double bytesPerSecond = 0;
    std::string error;
    std::vector<DownloadOperation::Ptr> downloads;
};

namespace {

using detail::CatalogSystem;

// Built on first use, which is also when the system joins the engine's frame loop.
CatalogSystem& Catalog() {
    static CatalogSystem s;
    return s;
}

// Completes `op` on a later frame with what the script says; a time-out never completes it.
template <class T>
typename Operation<ContentResult<T>>::Ptr Scripted(T updateValue) {
    auto op = Operation<ContentResult<T>>::Create();
    switch (Catalog().outcome) {
        case RemoteCatalogOutcome::TimeOut:
            break;
        case RemoteCatalogOutcome::Error:
            Engine::Post([op, e = Catalog().error] { op->Complete({{}, e}); });
            break;
        case RemoteCatalogOutcome::UpToDate:
            // An empty value with an empty error counts as success, so "no updates" arrives as an
            // empty list and updateValue is dropped.
            Engine::Post([op] { op->Complete({}); });
            break;
        case RemoteCatalogOutcome::Update:
            Engine::Post([op, v = std::move(updateValue)] { op->Complete({v, {}}); });
            break;
    }
    return op;
}

}  // namespace

DownloadStatus DownloadOperation::GetDownloadStatus() const {
    // The byte count as a double can round past the largest total; never convert past it.
    const std::int64_t downloaded = m_Downloaded >= static_cast<double>(m_TotalBytes)
                                        ? m_TotalBytes
                                        : static_cast<std::int64_t>(std::floor(m_Downloaded));
    // Partial bytes round down, so 10.7 of 100 reports 10. IsDone is tested first, so the result
    // is read only once there is one.
    return {m_TotalBytes, IsDone() && Result().Succeeded() ? m_TotalBytes : downloaded, IsDone()};
}

// Moves each running download forward by one frame. With 100 bytes at 50 bytes per second, a frame
// of 0.5 s adds 25, so the fourth frame completes it.
void detail::CatalogSystem::OnUpdate() {
    double step = bytesPerSecond * Time::UnscaledDeltaTime();
    // The list is taken out first: a download started by code that runs inside SetProgress or
    // Complete goes into the fresh list, leaves this loop undisturbed and gets its first bytes
    // next frame.
    auto running = std::move(downloads);
    downloads.clear();
    for (auto& d : running) {
        d->m_Downloaded = std::min(static_cast<double>(d->m_TotalBytes), d->m_Downloaded + step);
        d->SetProgress(d->GetDownloadStatus().Percent());
        if (d->m_Downloaded >= static_cast<double>(d->m_TotalBytes)) d->Complete({true, {}});
        else downloads.push_back(d);
    }
}

Operation<ContentResult<std::vector<std::string>>>::Ptr RemoteCatalog::CheckForCatalogUpdatesAsync() {
    return Scripted<std::vector<std::string>>({CATALOG_NAME});
}

Operation<ContentResult<std::vector<ResourceLocator>>>::Ptr RemoteCatalog::UpdateCatalogsAsync(
    const std::vector<std::string>& catalogs) {
    std::vector<ResourceLocator> locators;
    // Without the known name among the catalogues the locator list stays empty, which is still a
    // success.
    if (std::find(catalogs.begin(), catalogs.end(), CATALOG_NAME) != catalogs.end()) {
        ResourceLocator locator{CATALOG_NAME, {}};
        // Keys shared by bundles are listed once, in first-seen order: {a, b} and {b, c} give a,
        // b, c.
        for (auto& b : Catalog().bundles)
            for (auto& k : b.keys)
                if (std::find(locator.keys.begin(), locator.keys.end(), k) == locator.keys.end())
                    locator.keys.push_back(k);
        locators.push_back(std::move(locator));
    }
    return Scripted<std::vector<ResourceLocator>>(std::move(locators));
}

DownloadOperation::Ptr RemoteCatalog::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
    auto op = std::make_shared<DownloadOperation>();
    auto& s = Catalog();
    if (s.outcome == RemoteCatalogOutcome::TimeOut) return op;
    if (s.outcome == RemoteCatalogOutcome::Error) {
        Engine::Post([op, e = s.error] { op->Complete({false, e}); });
        return op;
    }
    std::set<std::string> wanted(keys.begin(), keys.end());
    // Under UpToDate the total stays 0 and the request succeeds below. Under Update each bundle is
    // tested once against the whole key set: with 100 bytes for {a, b} and 50 for {b}, asking for
    // a and b gives 150, asking for a alone gives 100.
    if (s.outcome == RemoteCatalogOutcome::Update)
        for (auto& b : s.bundles)
            if (b.bytes > 0 &&
                std::any_of(b.keys.begin(), b.keys.end(), [&](const std::string& k) { return wanted.count(k) > 0; }))
                // Sizes come from the remote catalogue: a huge one saturates, a negative one counts nothing.
                op->m_TotalBytes = b.bytes > std::numeric_limits<std::int64_t>::max() - op->m_TotalBytes
                                       ? std::numeric_limits<std::int64_t>::max()
                                       : op->m_TotalBytes + b.bytes;
    if (op->m_TotalBytes <= 0 || s.bytesPerSecond <= 0) {
        if (op->m_TotalBytes <= 0) Engine::Post([op] { op->Complete({true, {}}); });
        return op;  // a positive size at no speed never finishes, as a stalled download
    }
    // The list shares ownership, so the download goes on even if the caller drops its pointer.
    s.downloads.push_back(op);
    return op;
}

void RemoteCatalog::ScriptUpToDate() { Reset(); }

void RemoteCatalog::ScriptUpdate(std::vector<RemoteBundle> bundles, double bytesPerSecond) {
    // Comes first, since it would otherwise wipe the new script; it also takes earlier downloads
    // off the list, so they do not run at the new speed.
    Reset();
    Catalog().outcome = RemoteCatalogOutcome::Update;
    Catalog().bundles = std::move(bundles);
    Catalog().bytesPerSecond = bytesPerSecond;
}

void RemoteCatalog::ScriptTimeOut() {
    Reset();
    Catalog().outcome = RemoteCatalogOutcome::TimeOut;
}

void RemoteCatalog::ScriptError(std::string message) {
    Reset();
    Catalog().outcome = RemoteCatalogOutcome::Error;
    // The text must not be empty, because ContentResult treats an empty error as success.
    Catalog().error = message.empty() ? "Remote catalogue error" : std::move(message);
}

RemoteCatalogOutcome RemoteCatalog::Outcome() { return Catalog().outcome; }

void RemoteCatalog::Reset() {
    auto& s = Catalog();
    s.outcome = RemoteCatalogOutcome::UpToDate;
    s.bundles.clear();
    s.bytesPerSecond = 0;
    s.error.clear();
    // Downloads dropped here are not completed; they keep their last status.
    s.downloads.clear();
}

}  // namespace engine

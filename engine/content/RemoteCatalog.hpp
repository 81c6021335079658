// Remote content updates: catalogue check, catalogue update and dependency download, over a scripted stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/Operation.hpp"

namespace engine {

namespace detail {
class CatalogSystem;
}

// A catalogue after its update: the content keys it locates.
struct ResourceLocator {
    std::string locatorId;
    std::vector<std::string> keys;
};

struct DownloadStatus {
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool isDone = false;
    float Percent() const {
        return totalBytes > 0
                   ? static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes))
                   : (isDone ? 1.0f : 0.0f);
    }
};

// One download of the union of several keys' dependencies. Its bytes advance with unscaled frame time.
class DownloadOperation final : public Operation<ContentResult<bool>> {
public:
    using Ptr = std::shared_ptr<DownloadOperation>;
    DownloadStatus GetDownloadStatus() const;

private:
    friend class RemoteCatalog;
    friend class detail::CatalogSystem;
    std::int64_t m_TotalBytes = 0;
    double m_Downloaded = 0;
};

// A remote bundle: its size and the content keys that depend on it.
struct RemoteBundle {
    std::string name;
    std::int64_t bytes = 0;
    std::vector<std::string> keys;
};

enum class RemoteCatalogOutcome { UpToDate, Update, TimeOut, Error };

class RemoteCatalog {
public:
    // The catalogues that have updates; completes on a later frame, never under TimeOut, failed under Error.
    static Operation<ContentResult<std::vector<std::string>>>::Ptr CheckForCatalogUpdatesAsync();
    // The locators of the updated catalogues; same outcomes as the check.
    static Operation<ContentResult<std::vector<ResourceLocator>>>::Ptr UpdateCatalogsAsync(
        const std::vector<std::string>& catalogs);
    // Downloads every bundle that any of the keys depends on, each bundle once.
    static DownloadOperation::Ptr DownloadDependenciesAsync(const std::vector<std::string>& keys);

    // Scripting by tests and the run command. The default is UpToDate.
    static void ScriptUpToDate();
    // One catalogue "remote" whose locator lists the bundles' keys; downloads run at `bytesPerSecond`.
    static void ScriptUpdate(std::vector<RemoteBundle> bundles, double bytesPerSecond);
    static void ScriptTimeOut();
    static void ScriptError(std::string message);
    static RemoteCatalogOutcome Outcome();
    static void Reset();

    static constexpr const char* CATALOG_NAME = "remote";
};

}  // namespace engine

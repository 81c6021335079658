/*
 * Keeps permission requests in one process-wide list, in call order and with duplicates; a mutex
 * guards every access to it.
 */
#include "engine/android/Permission.hpp"

#include <mutex>

#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {
const ResetHook s_PermissionReset{"AndroidPermission", &Permission::Reset};

std::mutex s_Mutex;
std::vector<std::string> s_Requested;
}  // namespace

void Permission::RequestUserPermission(const std::string& permission) {
    std::lock_guard lock(s_Mutex);
    s_Requested.push_back(permission);
}

// Returns a copy made under the lock, so later requests do not change it.
std::vector<std::string> Permission::Requested() {
    std::lock_guard lock(s_Mutex);
    return s_Requested;
}

void Permission::Reset() {
    std::lock_guard lock(s_Mutex);
    s_Requested.clear();
}

}  // namespace engine

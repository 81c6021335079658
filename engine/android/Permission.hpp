// Android runtime permissions: the system's request dialog; the stand-in keeps the requests.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Permission {
public:
    // Asks the player for a dangerous permission; returns at once, the answer arrives later.
    static void RequestUserPermission(const std::string& permission);
    // Every request in order, for the host and tests.
    static std::vector<std::string> Requested();
    static void Reset();
};

}  // namespace engine

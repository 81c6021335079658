// What the platform tells of the device: its unique identifier.
#pragma once

#include <string>

namespace engine {

class SystemInfo {
public:
    // Stable for the data folder: made once at random and kept there, as a device keeps its own.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static void Reset();
};

}  // namespace engine

// What the platform tells of the device: its unique identifier, names, processor, memory and graphics.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace engine {

struct DeviceInfo {
    std::string deviceName = "localhost";
    std::string deviceModel = "Headless";
    std::string processorType = "Generic";
    int processorCount = 1;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB
    std::string graphicsDeviceName = "Null Device";
    int graphicsMemorySize = 0;  // MB
    std::string graphicsDeviceVersion = "NULL 1.0";
};
BOOST_DESCRIBE_STRUCT(DeviceInfo, (),
                      (deviceName, deviceModel, processorType, processorCount, processorFrequency, systemMemorySize,
                       graphicsDeviceName, graphicsMemorySize, graphicsDeviceVersion))

class SystemInfo {
public:
    // Main thread.
    static const DeviceInfo& Current();
    static void SetCurrent(DeviceInfo info);
    // Stable for the data folder: made once at random and kept there, as a device keeps its own.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static void Reset();
};

}  // namespace engine

#include "engine/core/SystemInfo.hpp"

#include <thread>
#include <utility>

#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {

DeviceInfo Detected() {
    DeviceInfo info;
    unsigned cores = std::thread::hardware_concurrency();
    if (cores > 0) info.processorCount = static_cast<int>(cores);
    return info;
}

DeviceInfo& S() {
    static DeviceInfo s_Info = Detected();
    return s_Info;
}

std::string& Id() {
    static std::string s_Id = "headless-device";
    return s_Id;
}

const ResetHook s_Reset{"SystemInfo", &SystemInfo::Reset};

}  // namespace

const DeviceInfo& SystemInfo::Current() { return S(); }
void SystemInfo::SetCurrent(DeviceInfo info) { S() = std::move(info); }
const std::string& SystemInfo::DeviceUniqueIdentifier() { return Id(); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { Id() = std::move(id); }
void SystemInfo::Reset() {
    S() = Detected();
    Id() = "headless-device";
}

}  // namespace engine

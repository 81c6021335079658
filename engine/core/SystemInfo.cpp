#include "engine/core/SystemInfo.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/crypto/Random.hpp"

namespace engine {

namespace {
std::optional<std::string> s_DeviceId;

DeviceInfo Detected() {
    DeviceInfo info;
    unsigned cores = std::thread::hardware_concurrency();
    if (cores > 0) info.processorCount = static_cast<int>(cores);
    return info;
}

DeviceInfo& Info() {
    static DeviceInfo s_Info = Detected();
    return s_Info;
}

const ResetHook s_Reset{"SystemInfo", &SystemInfo::Reset};
}  // namespace

const std::string& SystemInfo::DeviceUniqueIdentifier() {
    if (s_DeviceId) return *s_DeviceId;
    auto file = std::filesystem::path(Application::PersistentDataPath()) / "device_id";
    std::string id;
    if (std::ifstream in(file); in) std::getline(in, id);
    if (id.empty()) {
        id = crypto::RandomHex(16);
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream(file, std::ios::trunc) << id << '\n';
    }
    return *(s_DeviceId = std::move(id));
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { s_DeviceId = std::move(id); }

const DeviceInfo& SystemInfo::Current() { return Info(); }
void SystemInfo::SetCurrent(DeviceInfo info) { Info() = std::move(info); }

void SystemInfo::Reset() {
    s_DeviceId.reset();
    Info() = Detected();
}

}  // namespace engine

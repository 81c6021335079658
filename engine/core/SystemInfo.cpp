#include "engine/core/SystemInfo.hpp"

#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/crypto/Random.hpp"

namespace engine {

namespace {
constexpr std::size_t MAX_ID_BYTES = 256;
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

const ResetHook s_SystemInfoReset{"SystemInfo", &SystemInfo::Reset};
}  // namespace

const std::string& SystemInfo::DeviceUniqueIdentifier() {
    if (s_DeviceId) return *s_DeviceId;
    auto file = std::filesystem::path(Application::PersistentDataPath()) / "device_id";
    std::string id;
    FileText read = ReadRegularFile(file.string(), MAX_ID_BYTES);
    if (read.status == FileStatus::Refused) Log::Error("SystemInfo: " + read.error + "; a new device id is made");
    id = read.text.substr(0, read.text.find('\n'));
    if (id.empty()) {
        id = crypto::RandomHex(16);
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!WriteFileAtomically(file.string(), id + '\n', error, 0600)) Log::Error("SystemInfo: " + error);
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

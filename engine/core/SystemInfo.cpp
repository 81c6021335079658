#include "engine/core/SystemInfo.hpp"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Application.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/crypto/Random.hpp"

namespace engine {

namespace {
std::optional<std::string> s_DeviceId;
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

void SystemInfo::Reset() { s_DeviceId.reset(); }

}  // namespace engine

#include "game/net/sdk/PushManager.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

PushDeviceType PushManager::s_DeviceType = PushDeviceType::Invalid;
std::string PushManager::s_RegId;

void PushManager::SetRegistration(PushDeviceType type, std::string regId) {
    s_DeviceType = type;
    s_RegId = std::move(regId);
}

void PushManager::Reset() { SetRegistration(PushDeviceType::Invalid, {}); }

namespace {
const engine::ResetHook s_Reset{"PushManager", &PushManager::Reset};
}  // namespace

}  // namespace game

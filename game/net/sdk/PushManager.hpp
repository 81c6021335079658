// The phone brand's push service.
#pragma once

#include <string>

namespace game {

enum class PushDeviceType : int { Invalid = -1, iOS = 0, Xiaomi = 1, Huawei = 2, Oppo = 3 };

class PushManager {
public:
    // The phone's push brand; Invalid on a device without a brand push service.
    static PushDeviceType deviceType() { return s_DeviceType; }
    // The registration id of that brand's service; empty until registered.
    static const std::string& regId() { return s_RegId; }
    static void SetRegistration(PushDeviceType type, std::string regId);
    static void Reset();

private:
    static PushDeviceType s_DeviceType;
    static std::string s_RegId;
};

}  // namespace game

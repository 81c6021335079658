// The field map of the main view: the entries of the battle modes outside the main chapters, each
// locked until its feature opens, and the travel platform of event TA04 while it runs.
#pragma once

#include "engine/core/GameObject.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace game {

class FieldMap : public engine::Component {
public:
    // The entries, by object name.
    static constexpr const char* SURFACE_DETECT = "SurfaceDetectEntry";
    static constexpr const char* SNOW_FOX_ACTION = "SnowFoxActionEntry";
    static constexpr const char* ARENA = "ArenaEntry";
    static constexpr const char* EDGE_ZONE = "EdgeZoneEntry";
    static constexpr const char* SPACE_TIME_STORM = "SpaceTimeStormEntry";
    static constexpr const char* TRAVEL_PLATFORM = "TravelPlatformEntry";

    void CheckUnlock();
    // TA04 runs and its travel platform has something for the player.
    static bool CheckRedDot();
    LockableUIItem* FindEntry(const char* name) const;

protected:
    void Awake() override;

private:
    struct Entry {
        const char* name;
        UnlockType unlockType;
        engine::Ref<LockableUIItem> item;
    };
    Entry m_Entries[5] = {{SURFACE_DETECT, UnlockType::地表探测, {}},
                          {SNOW_FOX_ACTION, UnlockType::雪狐行动, {}},
                          {ARENA, UnlockType::竞技场, {}},
                          {EDGE_ZONE, UnlockType::边缘地带, {}},
                          {SPACE_TIME_STORM, UnlockType::时空风暴, {}}};
    engine::Ref<UIItem> m_TravelPlatformItem;
};

}  // namespace game

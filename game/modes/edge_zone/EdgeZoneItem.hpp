// An entry of the edge-zone map, locked on the days its zone is closed and bobbing with a glow while
// its detail window shows; and that detail window with the zone's title, description, opening days
// and the enter button.
#pragma once

#include <chrono>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace game {

class EdgeZoneItem : public engine::Component {
public:
    static constexpr float BOB_HEIGHT = 8;
    static constexpr float GLOW_LOW = 0.4f;
    static constexpr float GLOW_HIGH = 1.2f;
    static constexpr const char* GLOW_MATERIAL = "UI-Glow";  // reads the glow value
    static constexpr const char* GRAYSCALE_MATERIAL = "UI-Grayscale";

    // Open on `weekday` (Sunday 0 to Saturday 6, at UTC+8).
    static bool IsOpenOn(EdgeZoneType zone, int weekday);
    // Open today at UTC+8 by the UTC instant `utcNow` (the engine clock's by default).
    static bool IsCorrectTime(EdgeZoneType zone);
    static bool IsCorrectTime(EdgeZoneType zone, std::chrono::system_clock::time_point utcNow);

    EdgeZoneType zoneType() const { return m_ZoneType; }
    void SetZoneType(EdgeZoneType zone);
    void RefreshItem();
    bool isLocked() const { return m_IsLocked; }
    bool isSelected() const { return m_IsSelected; }
    float glow() const { return m_Glow; }
    void ShowDetail();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetSelected(bool selected);

    EdgeZoneType m_ZoneType = EdgeZoneType::极寒区域;
    bool m_IsLocked = false;
    bool m_IsSelected = false;
    float m_Glow = 0;
    engine::Tween m_GlowTween;
    engine::Tween m_BobTween;
    std::optional<engine::Vector2> m_InitialPosition;
    engine::Ref<engine::Image> m_Background;
    engine::Subscription m_Click;
};

class AreaDetailDisplay : public engine::Component {
public:
    static constexpr const char* TITLE = "TitleLabel";
    static constexpr const char* DESCRIPTION = "DescriptionLabel";
    static constexpr const char* OPEN_TIME = "OpenTimeLabel";
    static constexpr const char* ENTER_BUTTON = "EnterButton";

    EdgeZoneType zoneType() const { return m_ZoneType; }
    void SetZoneType(EdgeZoneType zone);
    UnlockType unlockType() const { return m_UnlockType; }
    void SetPanelData(EdgeZoneType zone, engine::RectTransform* root);
    void RefreshPanel();
    void EnterArea();
    LockableUIItem* enterButton() const { return m_EnterButton.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    EdgeZoneType m_ZoneType = EdgeZoneType::极寒区域;
    UnlockType m_UnlockType = UnlockType::边缘地带;
    engine::Ref<engine::RectTransform> m_Root;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Description;
    engine::Ref<engine::Text> m_OpenTime;
    engine::Ref<LockableUIItem> m_EnterButton;
    engine::Subscription m_EnterListener;
};

}  // namespace game

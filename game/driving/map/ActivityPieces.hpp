// The scoring pieces of the activity-centre maps: the ice floe that breaks from its rim towards its
// centre, the supply crate hopping between the floe's tiles, and the cola bottles that pop up at
// random; and the story trigger that starts a plot's dialogue once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/async/Task.hpp"
#include "engine/graph/Dialogue.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/driving/game/ComponentBase.hpp"

namespace game {

class ActivitySupply;

class ActivityMap02 : public engine::Component {
public:
    static constexpr float FLASH_INTERVAL = 0.2f;
    static constexpr float START_DELAY = 4;

    ActivityMap02() = default;
    ActivityMap02(const ActivityMap02& other)
        : Component(other), m_IceTile(other.m_IceTile), m_HoleTile(other.m_HoleTile),
          m_BreakTileCount(other.m_BreakTileCount), m_BreakInterval(other.m_BreakInterval) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ActivityMap02>(*this); }

    // Unset parts are found on enable among the map's children: "Ice", "Hole", "Center", the crate.
    engine::Ref<engine::Tilemap> m_IceMap, m_HoleMap;
    std::string m_IceTile = "Ice", m_HoleTile = "Hole";
    engine::Ref<ActivitySupply> m_SupplyObject;
    engine::Ref<engine::Transform> m_Center;
    int m_BreakTileCount = 2;
    float m_BreakInterval = 3;

    engine::Transform* center() const { return m_Center.Get(); }
    // The world centre of a uniformly chosen cell that still holds ice.
    engine::Vector3 GetRandomSupplyPos();
    float CalSqrDisToCenter(float x, float y) const;
    bool SortDescending(engine::Vector2Int a, engine::Vector2Int b) const;
    void StartBreak();
    const std::vector<engine::Vector2Int>& tilePosList() const { return m_TilePosList; }
    const std::vector<engine::Vector2Int>& targetTiles() const { return m_TargetTiles; }
    // Flashing now (a cycle under way).
    bool isBreaking() const { return m_Phase == Phase::Flash; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Idle, Delay, Flash };
    void FindParts();
    void Scan();
    void FlashTick();
    void FinishCycle();
    engine::Vector2Int CellOf(engine::Vector3 world) const;

    std::vector<engine::Vector2Int> m_TilePosList, m_EmptyTiles, m_TargetTiles;
    // The map's one running timer: the start delay or the flashes of a cycle.
    Phase m_Phase = Phase::Idle;
    float m_TimerLeft = 0;
    int m_FlashTicksLeft = 0;
    bool m_Scanned = false;
};

class ActivitySupply : public engine::PhysicsBehaviour2D {
public:
    ActivitySupply() = default;
    ActivitySupply(const ActivitySupply& other) : PhysicsBehaviour2D(other), m_Point(other.m_Point) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ActivitySupply>(*this); }

    // Unset: the ActivityMap02 above it.
    engine::Ref<ActivityMap02> m_Map;
    int m_Point = 100;

    void MoveToRandomPos();
    void GainPoint(engine::Transform* car);

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class ActivityCola : public engine::PhysicsBehaviour2D {
public:
    ActivityCola() = default;
    ActivityCola(const ActivityCola& other)
        : PhysicsBehaviour2D(other), m_BaseAppearProb(other.m_BaseAppearProb),
          m_UpgradeAppearProb(other.m_UpgradeAppearProb), m_ExistSeconds(other.m_ExistSeconds),
          m_DisappearBufferSeconds(other.m_DisappearBufferSeconds), m_ScoreList(other.m_ScoreList),
          m_WeightList(other.m_WeightList), m_AudioNameList(other.m_AudioNameList), m_ScaleList(other.m_ScaleList),
          m_SpriteList(other.m_SpriteList) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ActivityCola>(*this); }

    // Unset: the sprite renderer on its object. Its trigger area is the collider on its object.
    engine::Ref<engine::SpriteRenderer> m_Icon;
    int m_BaseAppearProb = 10, m_UpgradeAppearProb = 5;
    float m_ExistSeconds = 3, m_DisappearBufferSeconds = 3;
    std::vector<int> m_ScoreList{-50, 10, 50};
    std::vector<int> m_WeightList{30, 50, 20};
    std::vector<std::string> m_AudioNameList{"Debuff01", "Buff01", "Buff01"};
    std::vector<float> m_ScaleList{0.32f, 0.29f, 0.22f};
    std::vector<std::string> m_SpriteList{"Cola01", "Cola02", "Cola03"};

    // The kind whose weight band holds draw `r` (0 <= r < the sum of the positive weights).
    static int IndexOfDraw(const std::vector<int>& weights, int r);
    int RandomIndexByWeight();
    void GainPoint();
    void WaitToHide();
    engine::Task<void> WaitToShow();
    bool isShown() const { return m_IsShown; }
    int index() const { return m_Index; }
    int point() const { return m_Point; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Show();
    void Hide();
    int m_Index = 0;
    int m_Point = 0;
    bool m_IsShown = false;
    engine::Disposable m_Timer;
};

class DialogueTrigger : public ComponentBase {
public:
    DialogueTrigger() = default;
    DialogueTrigger(const DialogueTrigger& other) : ComponentBase(other), plotId(other.plotId) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DialogueTrigger>(*this); }

    int plotId = 0;
    // The first dialogue controller of the loaded scenes, found once and kept.
    static engine::DialogueTreeController* dialogueTreeController();

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    static inline engine::Ref<engine::DialogueTreeController> s_Controller;
};

}  // namespace game

// The base map of the main view: a scrollable picture whose buildings open the feature screens, each
// locked until its feature opens and carrying its red dot; members of the main team walk on it with
// the daily gift, and the invaders of timed activity 02 stand on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace game {

class InteractableCharacter;
class InteractableMonster;

// The components of type T under `root` whose objects are active up to `root`: a map can wake inside
// a panel that is not shown yet, so activity in the scene would find none.
template <class T>
std::vector<T*> ActiveComponentsUnder(engine::GameObject* root) {
    std::vector<T*> found;
    for (T* component : root->GetComponentsInChildren<T>(true)) {
        engine::GameObject* g = component->GetGameObject();
        while (g && g != root && g->ActiveSelf()) g = g->Parent();
        if (g == root) found.push_back(component);
    }
    return found;
}

class MainMap : public engine::Component {
public:
    // Names of the content's elements.
    static constexpr const char* SCROLL = "Scroll";
    static constexpr const char* BUILDING_ROOT = "Scroll/Viewport/Content/Buildings";
    static constexpr const char* MONSTER_CANVAS = "Scroll/Viewport/Content/Monsters";
    // The buildings, by the names the guide and the missions scroll to.
    static constexpr const char* MEMBER_PROMOTION = "队员进阶";
    static constexpr const char* STORE = "商店";
    static constexpr const char* WORKSHOP = "车间";
    static constexpr const char* HIRE = "指挥中心";
    static constexpr const char* TIME_PORTAL = "时空门";
    static constexpr const char* INSTITUTE = "研究所";
    static constexpr const char* COMBAT_LAB = "作战实验室";
    static constexpr const char* TRADE_CENTER = "贸易中心";
    static constexpr const char* GARAGE = "车库";
    static constexpr const char* REGIMENT = "战团";
    static constexpr const char* ACTIVITY_CENTER = "活动中心";
    // The daily gift's second offer, on the game clock; the device's own clock gates it from 15:00.
    static constexpr int GIFT_HOUR = 15;
    static constexpr int GIFT_SECOND = 5;
    static constexpr float MONSTER_RESPAWN_SECONDS = 0.5f;

    engine::ScrollRect* scrollRect();
    void CheckUnlock();
    void RefreshRedDot();
    void RefreshHireRedDot();
    void RefreshStoreRedDot();
    void RefreshMemberPromotionRedDot();
    void RefreshCombatLabRedDot();
    void RefreshTradeCenterRedDot();
    void RefreshRegimentRedDot();
    void RefreshGarageRedDot();
    void RefreshActivityCenterRedDot();
    void RefreshWorkshopRedDot();
    // Centres the building of that name (or path under the building root); an unknown one does nothing.
    void ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration);
    // Offers the gift on one figure showing a member, at random, when one is due.
    void SetGift();
    bool IsMonsterFull() const;
    void SpawnRandomMonster();
    // After the player beat `monster` (its own call has succeeded).
    engine::Task<void> KillMonster(InteractableMonster* monster);

    LockableUIItem* FindBuilding(const std::string& name) const;
    const std::vector<engine::Ref<InteractableCharacter>>& characters() const { return m_Characters; }
    const std::vector<engine::Ref<InteractableMonster>>& aliveMonsters() const { return m_AliveMonsters; }
    const std::vector<engine::Ref<InteractableMonster>>& deadMonsters() const { return m_DeadMonsters; }
    engine::CanvasGroup* monsterCanvas() const { return m_MonsterCanvas.Get(); }
    // Whether the game clock's 15:00:05 action is registered by this map.
    bool hasGiftTimeAction() const { return !m_GiftTimeAction.IsDisposed(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Building {
        const char* name;
        engine::Ref<LockableUIItem> item;
        std::optional<UnlockType> unlockType;  // none: never locked here
        bool (*redDot)();                      // null: no dot driven here
    };
    Building* Find(const char* name);
    void SetBuildingDot(const char* name, bool show);
    void RefreshBuildingDot(const char* name);
    void CheckGuideState();
    engine::Task<void> RefreshCharactersAsync();
    engine::Task<void> InitMonstersAsync();

    std::vector<Building> m_Buildings;
    engine::Ref<engine::GameObject> m_BuildingRoot;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::CanvasGroup> m_MonsterCanvas;
    std::vector<engine::Ref<InteractableCharacter>> m_Characters;
    std::vector<engine::Ref<InteractableMonster>> m_Monsters;
    std::vector<engine::Ref<InteractableMonster>> m_AliveMonsters;
    std::vector<engine::Ref<InteractableMonster>> m_DeadMonsters;
    engine::Disposable m_GiftTimeAction;  // removed with the map
};

}  // namespace game

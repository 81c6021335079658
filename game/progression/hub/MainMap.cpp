/*
 * Drives the base map: building locks and dots, member figures with their gift, and invading
 * monsters. Awake finds the objects and fills the building table, which the lock and dot methods
 * then read. Start puts all monsters in the dead list, subscribes to team changes, registers the
 * timed gift and starts the invaders once the activity is loaded. From then on monsters move
 * between the dead and alive lists, through SpawnRandomMonster and KillMonster, while the TA02
 * data keeps its own counts beside them. Awake must come first, since Start uses its lists.
 */
#include "game/progression/hub/MainMap.hpp"

#include <algorithm>
#include <random>

#include "engine/async/Waits.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/events/core/InteractableMonster.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/progression/InteractableCharacter.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

// ---- wake and start

void MainMap::Awake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* scroll = go->Find(SCROLL)) m_ScrollRect = scroll->GetComponent<engine::ScrollRect>();
    if (engine::GameObject* root = go->Find(BUILDING_ROOT)) m_BuildingRoot = root;
    if (engine::GameObject* monsters = go->Find(MONSTER_CANVAS)) m_MonsterCanvas = monsters->GetComponent<engine::CanvasGroup>();

    // The garage shares its unlock type with the field map's SURFACE_DETECT entry, so both follow
    // the same condition.
    m_Buildings = {
        {MEMBER_PROMOTION, {}, UnlockType::队员进阶, &CharacterPromotionPanel::CheckRedDot},
        {STORE, {}, UnlockType::商店, &StorePanel::CheckRedDot},
        {WORKSHOP, {}, UnlockType::车间制造, &WorkshopPanel::CheckRedDot},
        {HIRE, {}, UnlockType::招募, &HirePanel::CheckRedDot},
        {TIME_PORTAL, {}, UnlockType::时空门, nullptr},
        {INSTITUTE, {}, UnlockType::研究所, nullptr},
        {COMBAT_LAB, {}, UnlockType::作战实验室, &CombatLabPanel::CheckCombatDataReceivable},
        {TRADE_CENTER, {}, UnlockType::贸易中心, &TradeCenterPanel::CheckRedDot},
        {GARAGE, {}, UnlockType::地表探测, &GaragePanel::CheckRedDot},
        {REGIMENT, {}, UnlockType::战团, &RegimentPanel::CheckRedDot},
        {ACTIVITY_CENTER, {}, std::nullopt, &ActivityCenterPanel::CheckRedDot},
    };
    for (Building& building : m_Buildings) {
        // A building missing from the content keeps an empty item, and the lock and dot methods
        // pass over it.
        engine::GameObject* child = m_BuildingRoot ? m_BuildingRoot->FindChild(building.name) : nullptr;
        if (child) building.item = child->GetComponent<LockableUIItem>();
        if (building.item && building.unlockType)
            building.item->SetLockedInfo(UnlockManager::GetUnlockDescription(*building.unlockType));
    }
    // Taken once: a figure activated after this is not in the list.
    for (InteractableCharacter* c : ActiveComponentsUnder<InteractableCharacter>(go)) m_Characters.emplace_back(c);
    for (InteractableMonster* m : ActiveComponentsUnder<InteractableMonster>(go)) m_Monsters.emplace_back(m);
    CheckGuideState();
}

// A player past the first level whose forced guide still stands at its start has a broken guide:
// it is skipped, and the box says so once.
void MainMap::CheckGuideState() {
    GameData* data = GameData::current.get();
    if (!data || data->flags.skipNoviceGuide || data->flags.forceGuideIndex > 1 || !DataBridge::CheckLevelFinished(1, 1))
        return;
    // Set here and not in the box's callback, so the guide is skipped whatever the player answers.
    data->flags.skipNoviceGuide = true;
    MessageBox* box = MessageBox::Show(StringExtensions::Translate("新手引导状态异常"),
                                       StringExtensions::Translate("您当前的新手引导处于异常状态"),
                                       [] { SettingsPanel::JoinQQGroup(); });
    if (box) box->SetButtonText(StringExtensions::Translate("加入QQ群"), StringExtensions::Translate("跳过引导"));
}

void MainMap::Start() {
    // All start dead; InitMonstersAsync later wakes as many as the TA02 data counts.
    for (const engine::Ref<InteractableMonster>& monster : m_Monsters) {
        m_DeadMonsters.push_back(monster);
        monster->Dead();
    }
    // The handler holds a bare `this`, so the subscription must not outlive the map; AddTo ties it
    // to the map.
    DataBridge::battleTeamNotifier.Subscribe([this](const auto&) {
        RefreshCharactersAsync().Forget();
        SetGift();
    }).AddTo(this);
    RefreshRedDot();
    if (Building* hire = Find(HIRE); hire && hire->item && m_ScrollRect)
        UIExtensions::ScrollToCenter(m_ScrollRect.Get(), hire->item->GetRectTransform(), false);
    // RefreshRedDot does not cover the workshop, so its dot needs this call of its own.
    RefreshWorkshopRedDot();
    // The action fires at 15:00:05. A device clock 4 seconds behind then reads 15:00:01 and still
    // passes the hour test in SetGift.
    m_GiftTimeAction = TimeManager::AddTimeAction(
        {engine::text::TimeSpan(GIFT_HOUR, 0, GIFT_SECOND), [map = engine::Ref<MainMap>(this)] {
             if (map) map->SetGift();
         }});
    InitMonstersAsync().Forget();
}

void MainMap::OnDestroy() { m_GiftTimeAction.Dispose(); }

engine::ScrollRect* MainMap::scrollRect() {
    // Looks again, inactive objects included, when Awake found none at the fixed path or has not
    // run yet.
    if (!m_ScrollRect) m_ScrollRect = GetGameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    return m_ScrollRect.Get();
}

// ---- locks and dots

MainMap::Building* MainMap::Find(const char* name) {
    auto it = std::find_if(m_Buildings.begin(), m_Buildings.end(),
                           [name](const Building& b) { return std::string_view(b.name) == name; });
    return it == m_Buildings.end() ? nullptr : &*it;
}

LockableUIItem* MainMap::FindBuilding(const std::string& name) const {
    for (const Building& building : m_Buildings)
        if (name == building.name) return building.item.Get();
    return nullptr;
}

void MainMap::CheckUnlock() {
    for (Building& building : m_Buildings)
        if (building.item && building.unlockType)
            building.item->SetIsLocked(UnlockManager::CheckIsLocked(*building.unlockType));
}

void MainMap::SetBuildingDot(const char* name, bool show) {
    if (Building* building = Find(name); building && building->item) building->item->SetShowRedDot(show);
}

void MainMap::RefreshBuildingDot(const char* name) {
    // A building with no dot function, such as the time portal, is left untouched rather than
    // cleared.
    if (Building* building = Find(name); building && building->redDot) SetBuildingDot(name, building->redDot());
}

void MainMap::RefreshRedDot() {
    RefreshHireRedDot();
    RefreshStoreRedDot();
    RefreshMemberPromotionRedDot();
    RefreshCombatLabRedDot();
    RefreshTradeCenterRedDot();
    RefreshRegimentRedDot();
    RefreshGarageRedDot();
    RefreshActivityCenterRedDot();
}

void MainMap::RefreshHireRedDot() { RefreshBuildingDot(HIRE); }
void MainMap::RefreshStoreRedDot() {
    // While locked the store's dot is switched off, whereas the promotion dot below is left as it
    // was.
    SetBuildingDot(STORE, !UnlockManager::CheckIsLocked(UnlockType::商店) && StorePanel::CheckRedDot());
}
void MainMap::RefreshMemberPromotionRedDot() {
    // While locked the dot keeps what it showed.
    if (!UnlockManager::CheckIsLocked(UnlockType::队员进阶)) RefreshBuildingDot(MEMBER_PROMOTION);
}
void MainMap::RefreshCombatLabRedDot() { RefreshBuildingDot(COMBAT_LAB); }
void MainMap::RefreshTradeCenterRedDot() { RefreshBuildingDot(TRADE_CENTER); }
void MainMap::RefreshRegimentRedDot() { RefreshBuildingDot(REGIMENT); }
void MainMap::RefreshGarageRedDot() { RefreshBuildingDot(GARAGE); }
void MainMap::RefreshActivityCenterRedDot() { RefreshBuildingDot(ACTIVITY_CENTER); }
void MainMap::RefreshWorkshopRedDot() { RefreshBuildingDot(WORKSHOP); }

void MainMap::ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration) {
    // The name is resolved under the building root and not in m_Buildings, so objects outside the
    // table can be reached as well.
    engine::GameObject* building = m_BuildingRoot ? m_BuildingRoot->Find(buildingName) : nullptr;
    engine::ScrollRect* scroll = scrollRect();
    if (!building || !scroll) return;
    if (engine::RectTransform* rect = building->GetRectTransform())
        UIExtensions::ScrollToCenter(scroll, rect, useTween, tweenDuration);
}

// ---- figures and the gift

engine::Task<void> MainMap::RefreshCharactersAsync() {
    // Animators are reloaded only after the factory has loaded, so a team change that comes early
    // waits here.
    if (!CharacterFactory::isLoaded()) co_await engine::WaitUntilAsync([] { return CharacterFactory::isLoaded(); });
    for (const engine::Ref<InteractableCharacter>& figure : m_Characters)
        if (figure) figure->ReloadAnimator().Forget();
}

void MainMap::SetGift() {
    const GameData* data = GameData::current.get();
    if (!data) return;
    // 0 offers at any hour, 1 only from 15:00 on the local clock, 2 or more not at all: at 14:59 a
    // count of 1 returns, at 15:00 it goes on.
    const int times = data->flags.dialogGiftTimes;
    if (times > 1) return;
    if (times == 1 && CommonUtils::LocalNow().Hour() < GIFT_HOUR) return;
    std::vector<InteractableCharacter*> shown;
    for (const engine::Ref<InteractableCharacter>& figure : m_Characters)
        if (figure && figure->animator()) shown.push_back(figure.Get());
    if (InteractableCharacter* figure = CollectionExtensions::RandomElement(&shown)) figure->ShowGift();
}

// ---- invaders

engine::Task<void> MainMap::InitMonstersAsync() {
    if (!TimedActivity02Entry::isLoaded())
        co_await engine::WaitUntilAsync([] { return TimedActivity02Entry::isLoaded(); });
    if (!TimedActivity02Entry::isInProgress() || !GameData::current) co_return;
    // With 5 monsters on the map, a count of 3 wakes 3 of them and a count of 9 wakes all 5. The
    // count already includes them, so it is not raised here.
    const int alive = GameData::current->TA02Data.monsterAliveCount;
    for (int i = 0; i < alive && !m_DeadMonsters.empty(); ++i) SpawnRandomMonster();
}

// Also true on a map that has no monsters at all, since the dead list is then empty.
bool MainMap::IsMonsterFull() const { return m_DeadMonsters.empty() || m_AliveMonsters.size() == m_Monsters.size(); }

void MainMap::SpawnRandomMonster() {
    if (m_DeadMonsters.empty()) return;
    // The bounds are inclusive, and size() - 1 would wrap on an empty list, hence the return
    // above.
    std::uniform_int_distribution<std::size_t> pick(0, m_DeadMonsters.size() - 1);
    const auto it = m_DeadMonsters.begin() + static_cast<std::ptrdiff_t>(pick(DefaultRandom()));
    // Copied before the erase, which invalidates the iterator. The TA02 counts are left to the
    // caller.
    engine::Ref<InteractableMonster> monster = *it;
    m_DeadMonsters.erase(it);
    m_AliveMonsters.push_back(monster);
    if (monster) monster->Alive();
}

engine::Task<void> MainMap::KillMonster(InteractableMonster* monster) {
    if (!GameData::current) co_return;
    TimedActivity02Data& ta02 = GameData::current->TA02Data;
    if (ta02.monsterAliveCount >= 1 && ta02.monsterInvadedCount >= 1) {
        auto it = std::find(m_AliveMonsters.begin(), m_AliveMonsters.end(), engine::Ref<InteractableMonster>(monster));
        if (it != m_AliveMonsters.end()) {
            m_AliveMonsters.erase(it);
            m_DeadMonsters.emplace_back(monster);
            monster->Dead();
        }
        // Both counts drop even if the monster was not in the alive list, so the data follows the
        // beaten monster and not the figures.
        --ta02.monsterAliveCount;
        --ta02.monsterInvadedCount;
    }
    if (ta02.monsterAliveCount > 0 || ta02.monsterInvadedCount < 1) co_return;
    // The last one standing fell while more are on their way: they come back behind a fade.
    if (m_MonsterCanvas) m_MonsterCanvas->SetAlpha(0);
    // Refills up to the smaller of the map's monsters and the invaders left. With 5 monsters,
    // counts of 1 alive and 8 invaded have become 0 and 7, and 5 spawn; from 1 and 3 they are 0
    // and 2, and 2 spawn.
    for (std::size_t spawned = 0; spawned < m_Monsters.size() && !m_DeadMonsters.empty() &&
                                  ta02.monsterAliveCount < ta02.monsterInvadedCount;
         ++spawned) {
        SpawnRandomMonster();
        ++ta02.monsterAliveCount;
    }
    // The spawns are done while the canvas is invisible, so the player sees them only after the
    // wait.
    co_await engine::DelayScaledAsync(MONSTER_RESPAWN_SECONDS);
    if (m_MonsterCanvas) m_MonsterCanvas->SetAlpha(1);
}

}  // namespace game

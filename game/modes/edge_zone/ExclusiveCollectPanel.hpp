// The exclusive collection of the edge zone: up to six members sent out gather points at the sum of
// their rarities a minute, each accelerator doubling the rate for one package of 1000 points, until
// the run's capacity is full; the backend decides what the packages hold and pays it out on return.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/modes/edge_zone/ExclusiveCollectData.hpp"

namespace game {

class BattleMemberItem;
class CharacterAnimator;
class CollectPackageGridView;
class ItemGrid;
struct CharacterData;

class ExclusiveCollectPanel : public engine::Component {
public:
    static constexpr int ACCELERATOR_ID = 409041;
    static constexpr int PROCESS_UPPER_COUNT = 1000;  // points per package
    static constexpr float PROP_ADDITION_RATE = 2.0f;

    // The rewards shown for accelerators handed back; its count is set before it is shown.
    static std::vector<Reward> s_AcceleratorRewards;

    // Fetches the player's record into the game data; none (with an error toast) when it fails.
    static engine::Task<std::optional<ExclusiveCollectData>> FetchExclusiveCollectData();
    // The member is listed for the collection, whether or not a run is going.
    static bool CheckMemberCollect(const std::string& uuid);

    // Points a minute: the rarities of the listed members still owned.
    static int CollectSpeed(const ExclusiveCollectData& data);
    // The points `minutes` whole minutes into a run at `speed`, accelerators used one package each
    // from the start, within the capacity; 0 for no speed.
    static int TotalProcess(int speed, long long minutes, int acceleratorCount, int packageCapacity);

    void FetchData();
    void RefreshPanel();
    void RefreshProcess(std::int64_t tick);
    void SaveTeam();
    engine::Task<void> SetOff();
    engine::Task<void> Return();
    void AddSupply();
    engine::Task<void> AddAcceleration(int count);
    void Back();
    void ShowInfo();
    void OnSelectedCharacterChanged(BattleMemberItem* item);
    bool CheckRepeatMember() const;

    int collectSpeed() const;
    int totalProcess() const;
    int collectProcess() const { return totalProcess() % PROCESS_UPPER_COUNT; }
    int packagesDone() const { return totalProcess() / PROCESS_UPPER_COUNT; }
    int remainingAccelerators() const;
    bool isFull() const;
    std::string GetCollectTimeText() const;
    std::string GetCollectSpeedText();
    std::string GetProcessText() const;
    float GetProcessFillAmount() const;
    const ExclusiveCollectData& data() const { return m_Data; }
    const std::vector<BattleMemberItem*>& teamSlots() const { return m_TeamSlots; }

    static constexpr const char* SELECTOR = "MemberSelector";
    static constexpr const char* DISPATCH = "DispatchView";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* SPEED_LABEL = "SpeedLabel";
    static constexpr const char* PROCESS_LABEL = "ProcessLabel";
    static constexpr const char* PROCESS_FILL = "ProcessFill";
    static constexpr const char* CAPACITY_LABEL = "CapacityLabel";
    static constexpr const char* PACKAGE_GRID = "CollectPackageGridView";
    static constexpr const char* SUPPLY_CELL = "SupplyCell";
    static constexpr const char* DEPARTURE_HINT = "DepartureHint";
    static constexpr const char* ADD_SUPPLY_LABEL = "AddSupplyLabel";
    static constexpr const char* ADD_SUPPLY_BUTTON = "AddSupplyButton";
    static constexpr const char* SET_OFF_BUTTON = "SetOffButton";
    static constexpr const char* RETURN_BUTTON = "ReturnButton";
    static constexpr const char* BACK_BUTTON = "CollectBackButton";
    static constexpr const char* INFO_BUTTON = "InfoButton";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeRecord();
    void SetText(engine::Text* label, const std::string& text) const;
    std::chrono::system_clock::duration Elapsed() const;

    ExclusiveCollectData m_Data;
    std::vector<BattleMemberItem*> m_TeamSlots;
    // Figure `slot` walking as `member`, or hidden for none.
    engine::Task<void> ShowFigureAsync(std::size_t slot, std::shared_ptr<CharacterData> member);
    void ShowSupplyCount();
    std::vector<engine::Ref<engine::GameObject>> m_Figures;  // the holders of the members out collecting, by slot
    std::vector<engine::Ref<CharacterAnimator>> m_FigureAnimators;  // made on first use, by slot
    engine::Ref<engine::GameObject> m_Selector;
    engine::Ref<engine::GameObject> m_Dispatch;
    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Text> m_SpeedLabel;
    engine::Ref<engine::Text> m_ProcessLabel;
    engine::Ref<engine::Slider> m_ProcessFill;
    engine::Ref<engine::Text> m_CapacityLabel;
    engine::Ref<CollectPackageGridView> m_PackageGrid;
    engine::Ref<ItemGrid> m_SupplyCell;  // the accelerator's row, counting the accelerators left
    engine::Ref<engine::GameObject> m_DepartureHint;
    engine::Ref<engine::Text> m_AddSupplyLabel;
    engine::Ref<engine::Button> m_SetOffButton;
    engine::Ref<engine::Button> m_ReturnButton;
    std::vector<engine::Subscription> m_Listeners;
    engine::Disposable m_RefreshTimer;
    std::string m_SpeedText;  // reused for the rate text
    int m_SupplyCount = 0;
};

}  // namespace game

// The daily welfare: a reel of reward cells, spun by one press for the day's claim (six claims in
// the "BT" edition, coming back one every ten minutes while the game runs).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct DailyWelfareConfig;

// One reel cell: the reward's name and count.
class DailyWelfareItem : public engine::Component {
public:
    void UpdateContent(const DailyWelfareConfig& config);
    // The cell's look follows its place on the reel.
    void UpdatePosition(float position);
    engine::Ref<engine::Text> m_Label;
    float position() const { return m_Position; }

private:
    float m_Position = 0;
};

// The looping reel: a position in cells that grows as it turns; cells repeat the table.
class DailyWelfareScrollView : public engine::Component {
public:
    static constexpr int VISIBLE_CELLS = 5;
    void UpdateData(std::vector<std::shared_ptr<DailyWelfareConfig>> items);
    float position() const { return m_Position; }
    void SetPosition(float position);
    // The cell a position stops on: its whole part modulo the rows, kept within 0 to rows - 1.
    static int IndexAt(float position, int rows);
    int currentIndex() const { return IndexAt(m_Position, static_cast<int>(m_Items.size())); }
    int rowCount() const { return static_cast<int>(m_Items.size()); }
    std::vector<engine::Ref<DailyWelfareItem>> m_Cells;

private:
    void Redraw();
    float m_Position = 0;
    std::vector<std::shared_ptr<DailyWelfareConfig>> m_Items;
};

class WelfarePageDaily : public UIPageBase {
public:
    static constexpr int BT_DAILY_REWARD_COUNT = 6;
    static constexpr double BT_DAILY_REWARD_DURATION_MINUTES = 10.0;
    static constexpr float REEL_SPEED = 10.0f;  // cells per second
    static constexpr const char* GET_BUTTON = "GetBtn";
    static constexpr const char* RECOVER_LABEL = "RecoverTimeLabel";
    static constexpr const char* COUNT_LABEL = "CanReceiveCountLabel";

    static bool CanReceive();
    static bool CheckRedDot() { return CanReceive(); }
    static void StartRecoverBTDailyWelfareCountTimer();
    static void StopRecoverBTDailyWelfareCountTimer();
    static bool recoverTimerRunning() { return s_RecoverCountTimer.has_value(); }
    // The process-wide timers stopped and the draw put back (Engine::Reset).
    static void ResetStatics();
    // The reel's spin in cells, 20 to 39; tests may set their own draw.
    static inline std::function<int()> drawDistance;

    void OnGetBtnClick();
    engine::Task<void> OnGetBtnClickAsync();
    int lastWelfareIndex() const { return m_LastWelfareIndex; }

    engine::Ref<engine::Button> m_GetBtn;
    engine::Ref<engine::Text> m_GetBtnLabel;
    engine::Ref<engine::GameObject> m_RedDot;
    engine::Ref<DailyWelfareScrollView> m_ScrollView;
    engine::Ref<engine::Text> m_RecoverTimeLabel;
    engine::Ref<engine::Text> m_CanReceiveCountLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    static engine::Task<void> RecoverOnceAsync();

    std::vector<std::shared_ptr<DailyWelfareConfig>> m_DailyWelfareConfigs;
    std::vector<Reward> m_Rewards;
    int m_LastWelfareIndex = 0;
    engine::Subscription m_GetListener;
    static inline engine::Disposable s_UIDisplayTimer;
    static inline std::chrono::system_clock::time_point s_LastRecoverTime{};
    static inline std::optional<engine::Disposable> s_RecoverCountTimer;
};

// The page's tree under `parent`.
WelfarePageDaily* BuildWelfarePageDaily(engine::GameObject* parent);

}  // namespace game

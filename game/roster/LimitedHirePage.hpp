// The limited hire page of the recruitment screen, shown while event TA04 runs: one or ten members
// from the limited pool for limited-hire tickets or snow-fox badges (ten singles' price), with its
// own pity and wish counters; hires report to the timed events' cumulative-hire missions.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct GameData;
class HireWishlistTargetItem;
class RedDot;

class LimitedHirePage : public UIPageBase {
public:
    static constexpr int HIRE_ONCE_COST = 200;
    static constexpr int MULTI_HIRE_TIMES = 10;
    static constexpr int FALL_BACK_TIMES = 20;
    static constexpr int LIMITED_FALLBACK_TIMES = 70;

    // Ten single prices, less the ten-hire discount privilege (single precision, halves to even).
    static int CalculateTenCost();
    // Badges for a ten or 10 limited-hire tickets.
    static bool CheckRedDot();
    static bool CheckHireTickets(int tickets);
    // Removes them with notification when held.
    static bool UseHireTickets(int tickets);

    void RefreshWishlistDisplay();
    void OnSingleHireSucceed(std::shared_ptr<CharacterData> characterData);
    void OnOneBtnClick();
    void OnTenBtnClick();

    int tenBadgeCost() const { return m_TenBadgeCost; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    // What a hire decided to pay when it started; paid only after the draw panel closed.
    struct Payment {
        bool tickets = false;
        int count = 0;
    };

    engine::Task<void> FetchCurrentIdAsync();
    engine::Task<void> HireAsync(bool multi, Payment payment);
    void Pay(const Payment& payment);
    void CountMember(const CharacterData& member);
    static void ReportProgress(int hires);
    void RefreshPityLabel();

    std::shared_ptr<GameData> m_GameData;
    int m_TenBadgeCost = 0;
    int m_CurrentLimitedId = 0;  // the wish target shown now

    engine::Ref<engine::Text> m_TicketLabel;
    engine::Ref<engine::Button> m_OneButton;
    engine::Ref<engine::Image> m_OnePriceIcon;
    engine::Ref<engine::Text> m_OnePriceLabel;
    engine::Ref<engine::Button> m_TenButton;
    engine::Ref<engine::Image> m_TenPriceIcon;
    engine::Ref<engine::Text> m_TenPriceLabel;
    engine::Ref<RedDot> m_TenRedDot;
    engine::Ref<engine::Text> m_PityLabel;
    engine::Ref<HireWishlistTargetItem> m_WishlistTargetItem;
    engine::Ref<engine::Text> m_WishDescLabel;
    // index 0 beside a badge price, 1 beside a ticket count
    static constexpr const char* m_LimitedHireBtnIconSps[2] = {"Icon_SnowFoxBadge", "Icon_ColaLollipop"};

    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

// The normal hire page of the recruitment screen: common hires (first, daily free, one or ten for
// tickets or snow-fox badges) and friendship hires (one or ten for friendship points), the recruit
// treasure progress, the pity and wish counters and the auto-dismiss switch. Every hire checks its
// price first, shows the draw panel while the backend decides, and pays only once that panel closed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

struct GameData;
class HireWishlistTargetItem;
class RedDot;

// The answer of a ten hire: the members in draw order and an extra item drawn with them, if any.
struct MultiHireResult {
    std::vector<CharacterData> characterDatas;
    std::shared_ptr<ItemDataBase> prop;
};
BOOST_DESCRIBE_STRUCT(MultiHireResult, (), (characterDatas, prop))

class HirePage : public UIPageBase {
public:
    static constexpr int HIRE_TREASURE_EXP = 30;
    static constexpr int HIRE_ONCE_COST = 200;
    static constexpr int HIRE_FRIENDSHIP_COST = 10;
    static constexpr int MULTI_HIRE_TIMES = 10;
    static constexpr int FALL_BACK_TIMES = 20;
    static constexpr int WISHLIST_FALLBACK_TIMES = 60;

    // A ticket, the daily free hire, a claimable treasure or badges for a ten.
    static bool CheckCommonRedDot();
    static bool CheckFriendshipRedDot();  // points for a friendship ten
    static bool CheckRedDot();
    // Nine single prices, less the ten-hire discount privilege (single precision, halves to even).
    static int CalculateTenCost(int onceCost);
    static bool CheckHireTickets(int tickets);
    // Removes them with notification when held.
    static bool UseHireTickets(int tickets);

    void RefreshCommonRect();
    void RefreshFriendshipRect();
    void RefreshWishlistDisplay();
    // The bookkeeping of every single hire: reports, experience, counters, refresh and the result.
    void OnSingleHireSucceed(std::shared_ptr<CharacterData> characterData);
    // The switch follows the flag, sending nothing.
    void UpdateAutoDismissToggle();

    void OnOneBtnClick();
    void OnTenBtnClick();
    void OnFreeHireButtonClick();
    void OnFPOneButton();
    void OnFPTenButton();
    // Open the sub-panels of the recruitment screen: the treasure, and the probabilities with and
    // without the pity line.
    void OnBoxBtnClick();
    void OnProbDescriptionBtnClick();
    void OnFPDescriptionBtnClick();

    int tenBadgeCost() const { return m_TenBadgeCost; }

    // Shared by the hire pages: until the player has closed the draw panel, and the single result
    // panel, which adds the member to the roster when it closes.
    static engine::Task<void> WaitDrawClosedAsync();
    static engine::Task<void> ShowResultAsync(std::shared_ptr<CharacterData> characterData);

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    enum class Currency { None, Tickets, Badges, FriendshipPoints };
    // What a flow decided to pay when it started; paid only after the draw panel closed.
    struct Payment {
        Currency currency = Currency::None;
        int count = 0;
    };
    enum class Flow { CommonOne, CommonTen, Free, FriendshipOne, FriendshipTen };

    engine::Task<void> HireAsync(Flow flow, Payment payment);
    engine::Task<void> SwitchAutoDismissAsync(bool isOn);
    void Pay(const Payment& payment);
    void CountMember(const CharacterData& member);
    static void ReportProgress(int hires);
    void OnHireExpChanged(int hireExp);
    void OnAutoDismissToggleChanged(bool isOn);

    engine::ReactiveProperty<int> m_HireExp{0};
    std::shared_ptr<GameData> m_GameData;
    int m_TenBadgeCost = 0;
    int m_CurrentWishlistId = 0;  // the wish target shown now

    engine::Ref<engine::GameObject> m_CommonRect;
    engine::Ref<engine::GameObject> m_FriendshipRect;
    engine::Ref<engine::Toggle> m_CommonToggle;
    engine::Ref<engine::Toggle> m_FriendshipToggle;
    engine::Ref<RedDot> m_CommonRedDot;
    engine::Ref<RedDot> m_FriendshipRedDot;
    engine::Ref<engine::Text> m_TicketLabel;
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::Ref<engine::Text> m_ExpLabel;
    engine::Ref<RedDot> m_BoxRedDot;
    engine::Ref<engine::Button> m_OneButton;
    engine::Ref<engine::Image> m_OnePriceIcon;
    engine::Ref<engine::Text> m_OnePriceLabel;
    engine::Ref<engine::Button> m_TenButton;
    engine::Ref<engine::Image> m_TenPriceIcon;
    engine::Ref<engine::Text> m_TenPriceLabel;
    engine::Ref<RedDot> m_TenRedDot;
    engine::Ref<engine::Button> m_FreeButton;
    engine::Ref<RedDot> m_FreeRedDot;
    engine::Ref<engine::Text> m_PityLabel;
    engine::Ref<engine::Toggle> m_AutoDismissToggle;
    engine::Ref<HireWishlistTargetItem> m_WishlistTarget;
    engine::Ref<engine::Text> m_WishDescLabel;
    engine::Ref<engine::Button> m_FPOneButton;
    engine::Ref<engine::Text> m_FPOnePriceLabel;
    engine::Ref<RedDot> m_FPOneRedDot;
    engine::Ref<engine::Button> m_FPTenButton;
    engine::Ref<engine::Text> m_FPTenPriceLabel;
    engine::Ref<RedDot> m_FPTenRedDot;
    engine::Ref<engine::Text> m_FPCountLabel;
    std::vector<engine::Ref<engine::Text>> m_MemberLabels;  // "1-4 stars" of the one and ten buttons
    // index 0 beside a badge price, 1 beside a ticket count
    static constexpr const char* m_HireBtnIconSps[2] = {"Icon_SnowFoxBadge", "Icon_HireTicket"};

    engine::Disposable m_HireExpSubscription;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

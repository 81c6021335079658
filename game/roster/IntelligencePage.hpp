// The intelligence page of the recruitment screen: one or ten collections of member intelligence,
// paid with intelligence badges or else snow-fox badges (cheaper while the server-opening activity
// runs), the pity line before a guaranteed big bundle and the focus target. A collection checks the
// price, plays the slot machine while the backend draws, and pays only once the backend agreed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/text/Time.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct GameData;
class IntelligenceItem;
class RedDot;

class IntelligencePage : public UIPageBase {
public:
    static constexpr int COLLECT_ONCE_COST = 400;      // snow-fox badges of one collection
    static constexpr int COLLECT_FALL_BACK_TIMES = 40;  // pity length
    static constexpr int COLLECT_TEN_UNIT_COST = 360;   // snow-fox badges of each collection of a ten
    static constexpr int SOA_COLLECT_LIMIT = 100;       // collections at the server-opening price
    static constexpr int FIRST_BUNDLE_ID = 500001, LAST_BUNDLE_ID = 500098;
    static constexpr int BIG_BUNDLE_COUNT = 60;

    // 400, or 320 during the server-opening discount; neither the privilege nor the split applies.
    static int SingleCost(bool soaCollectAvailable);
    // Ten at 360 each, less the ten-hire privilege (`privilegePercent`, single precision, halves to
    // even); during the discount the first min(100 - soaCollectCount, 10) at 80% of that.
    static int TenCost(int privilegePercent, bool soaCollectAvailable, int soaCollectCount);
    // The collections of `count` bought at the discount: min(count, 100 - soaCollectCount), at least 0.
    static int SOADiscountedCount(int count, int soaCollectCount);
    // An item of the bundle ids with a count of 60 or more: the pity counter starts again.
    static bool IsBigBundle(const ItemDataBase& item);
    // "活动剩余时间：{days}天{hh}时{mm}分" of the time left.
    static std::string FormatSOATime(engine::text::TimeSpan left);

    // The snow-fox price of ten by the current privilege and discount.
    int CalculateTenCost() const;
    static bool CheckIntelligenceBadges(int badges);
    // Removes them with notification when held.
    static bool UseIntelligenceBadges(int badges);
    // One or ten collections (Algorithms of the collection): check, animation, backend, payment.
    engine::Task<void> Collect(int count);

    int singleCost() const { return m_SingleCost; }
    int tenCost() const { return m_TenCost; }
    bool soaCollectAvailable() const { return m_SOACollectAvailable; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Ref<engine::Text> m_IntelligenceBadgesCountLabel;
    engine::Ref<engine::Button> m_ProbDescriptionBtn;
    engine::Ref<engine::Button> m_AttentionIntelligenceBtn;
    engine::Ref<engine::Button> m_OneBtn;
    engine::Ref<engine::Image> m_OneBtnIcon;
    engine::Ref<engine::Text> m_OneBtnIconLabel;
    engine::Ref<engine::Button> m_TenBtn;
    engine::Ref<engine::Image> m_TenBtnIcon;
    engine::Ref<engine::Text> m_TenBtnIconLabel;
    engine::Ref<engine::Text> m_FallBackLabel;
    engine::Ref<RedDot> m_TenRedDot;
    engine::Ref<IntelligenceItem> m_AttentionItem;
    // [0] beside a snow-fox price, [1] beside an intelligence-badge count
    static constexpr const char* m_HireBtnIconSps[2] = {"Icon_SnowFoxBadge", "Icon_IntelligenceBadge"};
    engine::Ref<engine::GameObject> m_SOAObject;
    engine::Ref<engine::Text> m_SOATimeLabel;
    engine::Ref<engine::Text> m_SOACountLabel;
    std::shared_ptr<GameData> m_GameData;
    int m_SingleCost = COLLECT_ONCE_COST;
    int m_TenCost = 0;
    bool m_SOACollectAvailable = false;

    std::vector<engine::Subscription> m_Listeners;
};

// The page's tree under the panel's pages, the tree of its two sub-panels under the panel's
// sub-panel root, and the content of the slot machine and of the focus choices.
void BuildIntelligencePage(engine::GameObject* pages);
void BuildIntelligenceSubPanels(engine::GameObject* subPanels);
void RegisterIntelligenceContent();

}  // namespace game

// The main view's two ad-package buttons: a free package of a fixed series after each rewarded video,
// a cooldown after each package, the next package's count, the countdown and the red dot.
#include <algorithm>
#include <optional>

#include <boost/describe/class.hpp>

#include "engine/core/Time.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/AdPackageConfig.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using AdPackageList = std::vector<std::shared_ptr<AdPackageConfig>>;

struct AdPackageParam {
    std::string command = "adPackage";
    std::string operation;
};
// Boost.Describe exposes just the members listed here, so a new field has to be added to the list
// too.
BOOST_DESCRIBE_STRUCT(AdPackageParam, (), (command, operation))

// What tells the two kinds apart.
struct AdKind {
    const char* scene;
    const char* operation;
};
// Any type other than 徽章礼包 falls to the chip side, here and in the other selectors below.
AdKind KindOf(AdPackageType type) {
    return type == AdPackageType::徽章礼包 ? AdKind{"徽章广告礼包", "receiveBadge"} : AdKind{"碎片广告礼包", "receiveChip"};
}

// An optional without a value means not built yet, whereas an empty list is a finished result and
// is not built again.
std::optional<AdPackageList> s_AdPackageConfigs;
std::optional<AdPackageList> s_BadgePackageConfigs;
std::optional<AdPackageList> s_ChipPackageConfigs;
// All three are dropped together: the two lists by kind hold rows taken from the first and would
// otherwise keep old ones.
const engine::ResetHook s_AdPackagesReset{"MainViewAdPackages", [] {
                                              s_AdPackageConfigs.reset();
                                              s_BadgePackageConfigs.reset();
                                              s_ChipPackageConfigs.reset();
                                          }};

// Filters the full table into the slot on the first call and returns the stored list after that.
// Table order is kept, which TotalOf relies on.
const AdPackageList& RowsOf(std::optional<AdPackageList>& slot, AdPackageType type) {
    if (!slot) {
        slot.emplace();
        for (const auto& row : MainViewPanel::adPackageConfigs())
            if (row->type == type) slot->push_back(row);
    }
    return *slot;
}

const AdPackageList& RowsOf(AdPackageType type) {
    return type == AdPackageType::徽章礼包 ? MainViewPanel::badgePackageConfigs() : MainViewPanel::chipPackageConfigs();
}

int TotalOf(AdPackageType type) {
    const AdPackageList& rows = RowsOf(type);
    // Takes the last row's index as the size of the series, so the rows of a kind must stand in
    // rising index order. Rows 1, 2 and 3 give a total of 3.
    return rows.empty() ? 0 : rows.back()->index;
}

// Indexes count from 1: with 2 packages taken, callers ask for row 3. They must allow for null
// when the table has no such row.
std::shared_ptr<AdPackageConfig> RowAt(AdPackageType type, int index) {
    return FirstRow(RowsOf(type), [index](const AdPackageConfig& row) { return row.index == index; });
}

int& CountOf(AdData& ad, AdPackageType type) {
    return type == AdPackageType::徽章礼包 ? ad.badgeAdReceiveCount : ad.chipAdReceiveCount;
}
DateTimeOffset& NextTimeOf(AdData& ad, AdPackageType type) {
    return type == AdPackageType::徽章礼包 ? ad.badgeAdNextTime : ad.chipAdNextTime;
}

}  // namespace

// ---- tables and pure rules

const AdPackageList& MainViewPanel::adPackageConfigs() {
    // A failed load is kept as an empty table until the reset; both totals are then 0 and nothing
    // can be received.
    if (!s_AdPackageConfigs) s_AdPackageConfigs = ConfigLoader::Load<AdPackageConfig>().value_or(AdPackageList{});
    return *s_AdPackageConfigs;
}

const AdPackageList& MainViewPanel::badgePackageConfigs() { return RowsOf(s_BadgePackageConfigs, AdPackageType::徽章礼包); }

const AdPackageList& MainViewPanel::chipPackageConfigs() { return RowsOf(s_ChipPackageConfigs, AdPackageType::碎片礼包); }

bool MainViewPanel::AdCanReceive(int count, int total, DateTimeOffset nextTime, DateTimeOffset now) {
    // A package becomes free at the very moment of nextTime, matching the strict `>` tests in the
    // click and the refresh. With 2 of 5 taken and a next time of 12:00:00, 11:59:59 gives false
    // and 12:00:00 true.
    return count < total && nextTime <= now;
}

std::string MainViewPanel::AdTimerText(std::chrono::system_clock::duration remaining) {
    // Fractions of a second are cut off: 125.9 seconds read as 125 and show as 02:05.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    return engine::text::Format("{0:00}:{1:00}", seconds / 60 % 60, seconds % 60);
}

bool MainViewPanel::AdCanReceive(AdPackageType type) const {
    if (!GameData::current) return false;
    AdData& ad = GameData::current->adData;
    return AdCanReceive(CountOf(ad, type), TotalOf(type), NextTimeOf(ad, type), engine::Clock::UtcNow());
}

bool MainViewPanel::BadgeAdCanReceive() const { return AdCanReceive(AdPackageType::徽章礼包); }
bool MainViewPanel::ChipAdCanReceive() const { return AdCanReceive(AdPackageType::碎片礼包); }

// ---- the buttons

MainViewPanel::AdButtonParts MainViewPanel::AdParts(AdPackageType type) {
    if (type == AdPackageType::徽章礼包)
        return {m_BadgeAdUIItem, m_BadgeAdButton, m_BadgeCountLabel, m_BadgeTimerLabel, m_BadgeAdTimer};
    return {m_ChipAdUIItem, m_ChipAdButton, m_ChipCountLabel, m_ChipTimerLabel, m_ChipAdTimer};
}

void MainViewPanel::WireAdPackageButtons() {
    for (auto [type, path] : {std::pair{AdPackageType::徽章礼包, BADGE_AD_ITEM}, std::pair{AdPackageType::碎片礼包, CHIP_AD_ITEM}}) {
        engine::GameObject* go = GetGameObject()->Find(path);
        if (!go) continue;
        AdButtonParts parts = AdParts(type);
        parts.item = go->GetComponent<UIItem>();
        parts.button = go->GetComponent<engine::Button>();
        if (engine::GameObject* label = go->FindChild(AD_COUNT_LABEL)) parts.countLabel = label->GetComponent<engine::Text>();
        if (engine::GameObject* label = go->FindChild(AD_TIMER_LABEL)) parts.timerLabel = label->GetComponent<engine::Text>();
        if (parts.button) {
            // `type` is a structured binding, which some compilers do not let a lambda capture;
            // `kind` is a plain copy.
            const AdPackageType kind = type;
            m_Listeners.push_back(parts.button->onClick.AddListener([this, kind] { OnAdButtonClick(kind); }));
        }
    }
}

void MainViewPanel::OnBadgeAdButtonClick() { OnAdButtonClick(AdPackageType::徽章礼包); }
void MainViewPanel::OnChipAdButtonClick() { OnAdButtonClick(AdPackageType::碎片礼包); }

void MainViewPanel::OnAdButtonClick(AdPackageType type) {
    if (!GameData::current) return;
    AdData& ad = GameData::current->adData;
    // The end of the series is tested before the cooldown, so after the last package the player is
    // told it is finished and not to wait.
    if (CountOf(ad, type) >= TotalOf(type)) {
        HintMessagePanel::Info(Tr("广告礼包领取完毕提示"));
        return;
    }
    if (NextTimeOf(ad, type) > engine::Clock::UtcNow()) {
        HintMessagePanel::Info(Tr("礼包冷却中"));
        return;
    }
    // The video may end after the view is gone; the callback then finds null and asks for no
    // package.
    engine::Ref<MainViewPanel> self(this);
    AdSDK::PlayRewardVideoAd(
        [self, type](bool success, const std::string& message) {
            if (MainViewPanel* view = self.Get()) view->OnAdVideoFinishedAsync(type, success, message).Forget();
        },
        KindOf(type).scene);
}

engine::Task<void> MainViewPanel::OnAdVideoFinishedAsync(AdPackageType type, bool success, std::string message) {
    if (!success) {
        HintMessagePanel::Info(message);  // the ad service's own text
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", AdPackageParam{.operation = KindOf(type).operation});
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    // If the panel does not open, only its display is lost; the rewards are still applied below.
    if (RewardPanel* panel = co_await show) panel->SetRewards(reply.data.rewards);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    if (GameData::current) {
        AdData& ad = GameData::current->adData;
        int& count = CountOf(ad, type);
        // The package just taken sets the wait, not the next one.
        const std::shared_ptr<AdPackageConfig> taken = RowAt(type, count + 1);
        // Must run before the count goes up. With 2 taken, row 3 is the one just received; if it
        // says 30 minutes, the next time is now plus 30 and the count becomes 3. A missing row
        // means no wait.
        NextTimeOf(ad, type) = engine::Clock::UtcNow() + std::chrono::minutes(taken ? taken->cooldownMinutes : 0);
        ++count;
    }
    StartAdTimer(type);
}

void MainViewPanel::StartBadgeAdTimer() { StartAdTimer(AdPackageType::徽章礼包); }
void MainViewPanel::StartChipAdTimer() { StartAdTimer(AdPackageType::碎片礼包); }

void MainViewPanel::StartAdTimer(AdPackageType type) {
    AdButtonParts parts = AdParts(type);
    // Ends the running timer first, so that a restart does not leave two ticking.
    parts.timer.Dispose();
    const int count = GameData::current ? CountOf(GameData::current->adData, type) : 0;
    if (count < TotalOf(type))
        parts.timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this, type](std::int64_t) { RefreshAdButton(type); });
    // Comes after the timer is created: it draws the button at once, and if there is no wait it
    // also stops that timer.
    RefreshAdButton(type);
}

void MainViewPanel::RefreshBadgeAdButton() { RefreshAdButton(AdPackageType::徽章礼包); }
void MainViewPanel::RefreshChipAdButton() { RefreshAdButton(AdPackageType::碎片礼包); }

void MainViewPanel::RefreshAdButton(AdPackageType type) {
    if (!GameData::current) return;
    AdData& ad = GameData::current->adData;
    AdButtonParts parts = AdParts(type);
    const int count = CountOf(ad, type);
    // Covers the series only, not the cooldown, so the button turns grey after the last package
    // but not while waiting.
    const bool left = count < TotalOf(type);
    if (engine::Text* label = parts.countLabel.Get()) {
        label->GetGameObject()->SetActive(left);
        // The label shows the first reward's count; a missing row or one without rewards leaves
        // the old text.
        const std::shared_ptr<AdPackageConfig> next = left ? RowAt(type, count + 1) : nullptr;
        if (next && !next->rewards.empty()) label->SetText(std::to_string(next->rewards.front().count));
    }
    if (engine::Button* button = parts.button.Get())
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
            image->SetMaterialName(left ? std::string() : EffectFactory::UIGrayscale);
    const DateTimeOffset now = engine::Clock::UtcNow();
    const DateTimeOffset next = NextTimeOf(ad, type);
    engine::Text* timer = parts.timerLabel.Get();
    // Cooling down: the dot is off and the timer is left running for the next tick.
    if (next > now && left) {
        if (timer) {
            timer->GetGameObject()->SetActive(true);
            timer->SetText(AdTimerText(next - now));
        }
        SetDot(parts.item.Get(), false);
        return;
    }
    if (timer) timer->GetGameObject()->SetActive(false);
    SetDot(parts.item.Get(), left);
    // Reached when the wait is over or the series is used up, so there is nothing more to count
    // down. StartAdTimer starts it anew after the next package.
    parts.timer.Dispose();
}

// ---- content

void BuildAdPackageItems(engine::GameObject* baseOnly) {
    struct Item {
        const char* path;
        const char* caption;
        float y;
    };
    for (const Item& item : {Item{MainViewPanel::BADGE_AD_ITEM, "徽章礼包", 80}, Item{MainViewPanel::CHIP_AD_ITEM, "碎片礼包", -100}}) {
        const std::string_view path = item.path;
        // The name is what follows the first slash: "A/B" gives "B". Without a slash find returns
        // npos, npos + 1 wraps to 0 and the whole path is used.
        engine::Button* button = MakeButton(std::string(path.substr(path.find('/') + 1)), baseOnly, Tr(item.caption));
        engine::GameObject* go = button->GetGameObject();
        go->GetRectTransform()->SetAnchoredPosition({-820, item.y});
        MakeLabel(MainViewPanel::AD_COUNT_LABEL, go, "")->GetRectTransform()->SetAnchoredPosition({0, -30});
        engine::Text* timer = MakeLabel(MainViewPanel::AD_TIMER_LABEL, go, "");
        timer->GetRectTransform()->SetAnchoredPosition({0, 30});
        // Starts hidden; RefreshAdButton shows it during a cooldown.
        timer->GetGameObject()->SetActive(false);
        engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", go);
        engine::Text* dot = MakeLabel("Dot", holder, "●");
        auto* redDot = holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
        go->AddComponent<UIItem>()->SetRedDot(redDot);
    }
}

}  // namespace game

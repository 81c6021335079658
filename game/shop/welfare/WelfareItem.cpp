/*
 * Builds and fills one day cell. Create lays out the object tree and stores the references, Init
 * then writes the day and its rewards, and SetReceived and received write and read the received
 * marks. Those marks live only in the reward cells, so there is no second flag here to keep in
 * step with them.
 */
#include "game/shop/welfare/WelfareItem.hpp"

#include <string>

#include "game/data/reward/RewardItem.hpp"
#include "game/shop/welfare/WelfareSignConfig.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void WelfareItem::Init(const WelfareSignConfig& config, int index) {
    // The index counts from 0, so index 0 is shown as day 1.
    if (textDay) textDay->SetText(StringExtensions::TranslateFormat("第x天", index + 1));
    // Each slot is written, even past the end of the row: with one reward, slot 0 shows it and
    // slot 1 gets nullopt, which clears what an earlier Init left there.
    for (std::size_t i = 0; i < rewardItems.size(); ++i)
        if (RewardItem* cell = rewardItems[i].Get())
            cell->SetReward(i < config.rewards.size() ? std::optional<Reward>(config.rewards[i]) : std::nullopt);
    if (canGet) canGet->SetActive(false);
}

void WelfareItem::SetReceived(bool received) {
    for (const auto& cell : rewardItems)
        if (cell) cell->SetHasGot(received);
}

bool WelfareItem::received() const {
    // Slots without a reward are skipped, so a row with one reward depends on slot 0 alone, and a
    // cell with no rewards at all reads as received.
    for (const auto& cell : rewardItems)
        if (cell && cell->reward() && !cell->hasGot()) return false;
    return true;
}

WelfareItem* WelfareItem::Create(engine::GameObject* parent, int day) {
    engine::GameObject* go = engine::GameObject::CreateUI("WelfareItem" + std::to_string(day), parent);
    go->GetRectTransform()->SetSizeDelta({150, 300});
    engine::GameObject* bgObject = engine::GameObject::CreateUI(BG, go);
    auto* image = bgObject->AddComponent<engine::Image>();
    MakeLabel(TEXT_DAY, go, "")->GetRectTransform()->SetAnchoredPosition({0, 120});
    engine::GameObject* rewards = engine::GameObject::CreateUI("Rewards", go);
    std::array<RewardItem*, REWARD_SLOTS> cells{};
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        cells[static_cast<std::size_t>(i)] = RewardItem::Create(rewards);
        // Slot 0 sits at y = 40 and slot 1 at y = -60.
        cells[static_cast<std::size_t>(i)]->GetRectTransform()->SetAnchoredPosition({0, 40.0f - 100.0f * static_cast<float>(i)});
    }
    MakeLabel(CAN_GET, go, StringExtensions::Translate("可领取"))->GetGameObject()->SetActive(false);
    auto* item = go->AddComponent<WelfareItem>();
    item->bg = image;
    item->textDay = go->FindChild(TEXT_DAY)->GetComponent<engine::Text>();
    for (std::size_t i = 0; i < cells.size(); ++i) item->rewardItems[i] = cells[i];
    item->canGet = go->FindChild(CAN_GET);
    return item;
}

}  // namespace game

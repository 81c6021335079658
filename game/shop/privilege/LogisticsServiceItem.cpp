/*
 * Builds one service cell and fills it from a config row. Create lays out children under fixed
 * names, and Find looks the same names up once and keeps the references, so a renamed child must
 * change in both. SetConfig binds the row, draws what depends on it and ends in RefreshRemainDays,
 * which can also run alone to redraw the days from the current player's flags.
 */
#include "game/shop/privilege/LogisticsServiceItem.hpp"

#include <string>

#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

constexpr engine::Color LOGISTICS_ITEM_RED{1, 0, 0, 1};

engine::Text* LogisticsServiceItemLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

}  // namespace

LogisticsServiceItem* LogisticsServiceItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({420, 600});
    LogisticsServiceItemLabel("TitleLabel", go, {0, 250});
    LogisticsServiceItemLabel("DescriptionLabel", go, {0, 180});
    // Shares its place with RemainDaysRoot below; the config's permanence decides which of the two
    // is shown.
    LogisticsServiceItemLabel("PermanentHintLabel", go, {0, -250})->SetText(Tr("永久"));
    engine::GameObject* days = engine::GameObject::CreateUI("RemainDaysRoot", go);
    days->GetRectTransform()->SetAnchoredPosition({0, -250});
    LogisticsServiceItemLabel("RemainDaysLabel", days, {0, 0});
    engine::GameObject* rewards = engine::GameObject::CreateUI("RewardItemContainer", go);
    rewards->GetRectTransform()->SetSizeDelta({400, 130});
    for (int i = 0; i < REWARD_CELLS; ++i) RewardItem::Create(rewards);
    return go->AddComponent<LogisticsServiceItem>();
}

void LogisticsServiceItem::Find() {
    // A second pass would push the reward cells into m_RewardItems again. The flag is set before
    // the lookups, so a child missing on the first call stays null.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* go = GetGameObject();
    auto text = [](engine::GameObject* at, const char* name) -> engine::Text* {
        engine::GameObject* found = at ? at->FindChild(name) : nullptr;
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    m_TitleLabel = text(go, "TitleLabel");
    m_DescriptionLabel = text(go, "DescriptionLabel");
    m_PermanentHintLabel = text(go, "PermanentHintLabel");
    m_RemainDaysRoot = go->FindChild("RemainDaysRoot");
    // Sits under RemainDaysRoot, so it is searched there; a missing root passes null and yields
    // null.
    m_RemainDaysLabel = text(m_RemainDaysRoot.Get(), "RemainDaysLabel");
    m_RewardItemContainer = go->FindChild("RewardItemContainer");
    // The reward cells are the container's own children, found on first use.
    if (m_RewardItemContainer)
        for (engine::GameObject* child : m_RewardItemContainer->Children())
            if (auto* cell = child->GetComponent<RewardItem>()) m_RewardItems.push_back(cell);
}

void LogisticsServiceItem::SetConfig(std::shared_ptr<LogisticsServiceConfig> config) {
    Find();
    m_Config = std::move(config);
    // A null row unbinds the cell but leaves the last drawn content in place.
    if (!m_Config) return;
    const std::string name = EnumName(m_Config->type);
    if (m_TitleLabel) m_TitleLabel->SetText(Tr(name));
    if (m_PermanentHintLabel) m_PermanentHintLabel->GetGameObject()->SetActive(m_Config->isPermanent());
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(
            StringExtensions::TranslateFormat(GlobalDefine::isBTServer ? "{0}加成-BT" : "{0}加成", name));
    const std::vector<Reward>& rewards = m_Config->rewards;
    if (m_RewardItemContainer) m_RewardItemContainer->SetActive(!rewards.empty());
    // Walks the cells, not the rewards: with two rewards, cells 0 and 1 show and cell 2 is hidden,
    // and a fourth reward would have no cell.
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        m_RewardItems[i]->GetGameObject()->SetActive(i < rewards.size());
        if (i < rewards.size()) m_RewardItems[i]->SetReward(rewards[i]);
    }
    RefreshRemainDays();
}

void LogisticsServiceItem::RefreshRemainDays() {
    Find();
    if (!m_Config) return;
    if (m_RemainDaysRoot) m_RemainDaysRoot->SetActive(!m_Config->isPermanent());
    if (m_Config->isPermanent() || !m_RemainDaysLabel) return;
    // Stays 0 without a current player or an entry for the service, which reads as not bought.
    int days = 0;
    if (GameData::current) {
        const auto& held = GameData::current->flags.logisticsServiceRemainDaysDict;
        if (auto it = held.find(m_Config->type); it != held.end()) days = it->second;
    }
    if (days >= 1) {
        m_RemainDaysLabel->SetText(std::to_string(days) + Tr("天"));
        m_RemainDaysLabel->SetColor(engine::Color::White());
    } else {
        m_RemainDaysLabel->SetText(Tr("未购买"));
        m_RemainDaysLabel->SetColor(LOGISTICS_ITEM_RED);
    }
}

}  // namespace game

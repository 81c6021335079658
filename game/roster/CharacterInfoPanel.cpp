#include "game/roster/CharacterInfoPanel.hpp"

#include <optional>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/equipment/EquipmentIdentity.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int UNIT_DIGITS = 6;
constexpr int NO_PROMOTION_RARITY = 5;
constexpr int NO_PROMOTION_BASE_RARITY = 3;
const engine::Color RED{1, 0, 0, 1};

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

// Gold and books from `level` to the next.
std::pair<BigInteger, BigInteger> LevelCostOf(int level) {
    std::pair<BigInteger, BigInteger> cost{0, 0};
    if (const auto row = ConfigLoader::GetLevelUpConsumeConfig(level)) {
        cost.first = row->GetGoldCost();
        cost.second = row->GetExpBookCost();
    }
    return cost;
}

void SetCostLabel(engine::Text* label, const BigInteger& cost, const BigInteger& held) {
    if (!label) return;
    label->SetText(BigIntegerExtensions::ToUnitString(cost, UNIT_DIGITS) + "/" +
                   BigIntegerExtensions::ToUnitString(held, UNIT_DIGITS));
    label->SetColor(CharacterInfoPanel::CostExceeds(cost, held) ? RED : engine::Color::White());
}
}  // namespace

bool CharacterInfoPanel::IsFullyPromoted(const CharacterData& member) {
    return member.rarity == NO_PROMOTION_RARITY && member.config() &&
           member.config()->rarity <= NO_PROMOTION_BASE_RARITY;
}

bool CharacterInfoPanel::IsSynchronised(const CharacterData& member) {
    if (!GameData::current) return false;
    for (const auto& [slot, uuid] : GameData::current->synchroMembers)
        if (uuid == member.uuid) return true;
    return false;
}

void CharacterInfoPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_LevelLabel = TextAt(root, "Window/LevelLabel");
    m_NameLabel = TextAt(root, "Window/NameLabel");
    m_GoldLevelUpNeedLabel = TextAt(root, "Window/GoldLevelUpNeedLabel");
    m_ExpBookLevelUpNeedLabel = TextAt(root, "Window/ExpBookLevelUpNeedLabel");
    m_LevelUpButton = ButtonAt(root, "Window/LevelUpButton");
    m_LevelUpBtnLabel = TextAt(root, "Window/LevelUpButton/Label");
    m_LeftArrow = ButtonAt(root, "Window/LeftArrow");
    m_RightArrow = ButtonAt(root, "Window/RightArrow");
    if (m_LevelUpButton) {
        m_LevelUpButtonLongPressedTrigger = m_LevelUpButton->GetComponent<LongPressedEventTrigger>();
        if (m_LevelUpButtonLongPressedTrigger) {
            m_Listeners.push_back(
                m_LevelUpButtonLongPressedTrigger->onShortPressed().AddListener([this] { OnLevelUpBtnClick(); }));
            m_Listeners.push_back(
                m_LevelUpButtonLongPressedTrigger->onLongPressed().AddListener([this] { OnLevelUpButtonLongPressed(); }));
            m_Listeners.push_back(m_LevelUpButtonLongPressedTrigger->onLongPressCanceled().AddListener(
                [this] { OnLevelUpButtonLongPressCanceled(); }));
        }
    }
    if (m_LeftArrow) m_Listeners.push_back(m_LeftArrow->onClick.AddListener([this] { SwitchCharacter(false).Forget(); }));
    if (m_RightArrow) m_Listeners.push_back(m_RightArrow->onClick.AddListener([this] { SwitchCharacter(true).Forget(); }));
    AwakeEquipment();
}

CharacterInfoPanel* CharacterInfoPanel::SetData(std::shared_ptr<CharacterData> data, bool isViewMode) {
    assert(data);
    m_Data = std::move(data);
    m_IsViewMode = isViewMode;
    SetEquipmentSlots();
    const bool arrows = !isViewMode && UIManager::FindPanel<MemberPanel>() != nullptr;
    if (m_LeftArrow) m_LeftArrow->GetGameObject()->SetActive(arrows);
    if (m_RightArrow) m_RightArrow->GetGameObject()->SetActive(arrows);
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    RefreshLevelUpInfo();
    m_PreLevel = m_ReportedLevel = m_Data->level;
    if (m_LevelUpButton) {
        m_LevelUpButton->GetGameObject()->SetActive(!isViewMode);
        m_LevelUpButton->SetInteractable(!IsSynchronised(*m_Data));
    }
    return this;
}

void CharacterInfoPanel::RefreshLevelUpInfo() {
    if (!m_Data) return;
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    const auto setCaption = [this](const char* key) {
        if (m_LevelUpBtnLabel) m_LevelUpBtnLabel->SetText(StringExtensions::Translate(key));
    };
    const auto noCost = [this] {
        if (m_GoldLevelUpNeedLabel) m_GoldLevelUpNeedLabel->SetText("--");
        if (m_ExpBookLevelUpNeedLabel) m_ExpBookLevelUpNeedLabel->SetText("--");
    };
    if (IsSynchronised(*m_Data)) {
        setCaption("等级同步中");
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(false);
        noCost();
        return;
    }
    if (m_LevelUpButton) m_LevelUpButton->SetInteractable(true);
    if (m_Data->level < m_Data->topLevel()) {
        setCaption("升级");
        const auto [gold, books] = LevelCostOf(m_Data->level);
        SetCostLabel(m_GoldLevelUpNeedLabel.Get(), gold, DataBridge::gold.Value());
        SetCostLabel(m_ExpBookLevelUpNeedLabel.Get(), books,
                     GameData::current ? GameData::current->expBook : BigInteger(0));
        return;
    }
    setCaption(IsFullyPromoted(*m_Data) ? "已满级" : "需要进阶");
    noCost();
}

bool CharacterInfoPanel::LevelUp() {
    if (!m_Data || !GameData::current) return false;
    if (IsSynchronised(*m_Data)) {
        HintMessagePanel::Show(StringExtensions::Translate("等级同步中"), HintLevel::Error);
        return false;
    }
    if (m_Data->level >= m_Data->topLevel()) {
        if (!IsFullyPromoted(*m_Data)) GotoPromotion();
        return false;
    }
    const auto [gold, books] = LevelCostOf(m_Data->level);
    if (gold > DataBridge::gold.Value() || books > GameData::current->expBook) {
        HintMessagePanel::Show(StringExtensions::Translate("所需材料不足"), HintLevel::Info);
        return false;
    }
    DataBridge::UseGold(gold);
    GameData::current->expBook -= books;
    m_Data->level += 1;
    RefreshLevelUpInfo();
    return true;
}

void CharacterInfoPanel::OnLevelUpButtonLongPressed() {
    m_LevelUpAction = engine::Timer::Every(engine::TimeKind::Scaled, LEVEL_UP_REPEAT_SECONDS, [this](std::int64_t) {
        if (!LevelUp()) m_LevelUpAction.Dispose();
    });
}

void CharacterInfoPanel::OnLevelUpButtonLongPressCanceled() { m_LevelUpAction.Dispose(); }

}  // namespace game

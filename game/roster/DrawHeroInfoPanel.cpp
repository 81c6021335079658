#include "game/roster/DrawHeroInfoPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

constexpr int DRAW_HERO_INFO_PANEL_UNIT_DIGITS = 6;
constexpr const char* LABELS[] = {"NameLabel", "TitleLabel", "LevelLabel", "CELabel", "HpLabel",
                                  "PhysicalDamageLabel", "EnergyDamageLabel", "PhysicalDefLabel",
                                  "EnergyDefLabel", "SpeedLabel"};

template <class T>
engine::Ref<T> DrawHeroInfoPanelAt(GameObject* root, const std::string& name) {
    GameObject* go = root->Find("Window/" + name);
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

void Put(const engine::Ref<engine::Text>& label, const BigInteger& value) {
    if (label) label->SetText(BigIntegerExtensions::ToUnitString(value, DRAW_HERO_INFO_PANEL_UNIT_DIGITS));
}
}  // namespace

void BuildDrawHeroInfoPanelContent(GameObject* root) {
    GameObject* window = MakeWindow(root, {600, 700});
    GameObject::CreateUI("CharacterRoot", window);
    GameObject::CreateUI("RarityItem", window)->AddComponent<RarityItem>();
    float y = 260;
    for (const char* name : LABELS) {
        MakeLabel(name, window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({120, y});
        y -= 40;
    }
    MakeLabel("MaleIcon", window, "♂")->GetGameObject()->SetActive(false);
    MakeLabel("FemaleIcon", window, "♀")->GetGameObject()->SetActive(false);
    MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject()->GetRectTransform()
        ->SetAnchoredPosition({0, -300});
}

void DrawHeroInfoPanel::OnAwake() {
    GameObject* root = GetGameObject();
    if (GameObject* go = root->Find("Window/CharacterRoot")) m_CharacterRoot = go;
    m_RarityItem = DrawHeroInfoPanelAt<RarityItem>(root, "RarityItem");
    m_ConfirmBtn = DrawHeroInfoPanelAt<engine::Button>(root, "CloseButton");
    if (GameObject* go = root->Find("Window/MaleIcon")) m_MaleIcon = go;
    if (GameObject* go = root->Find("Window/FemaleIcon")) m_FemaleIcon = go;
    m_NameLabel = DrawHeroInfoPanelAt<engine::Text>(root, "NameLabel");
    m_TitleLabel = DrawHeroInfoPanelAt<engine::Text>(root, "TitleLabel");
    m_LevelLabel = DrawHeroInfoPanelAt<engine::Text>(root, "LevelLabel");
    m_CELabel = DrawHeroInfoPanelAt<engine::Text>(root, "CELabel");
    m_HpLabel = DrawHeroInfoPanelAt<engine::Text>(root, "HpLabel");
    m_PhysicalDamageLabel = DrawHeroInfoPanelAt<engine::Text>(root, "PhysicalDamageLabel");
    m_EnergyDamageLabel = DrawHeroInfoPanelAt<engine::Text>(root, "EnergyDamageLabel");
    m_PhysicalDefLabel = DrawHeroInfoPanelAt<engine::Text>(root, "PhysicalDefLabel");
    m_EnergyDefLabel = DrawHeroInfoPanelAt<engine::Text>(root, "EnergyDefLabel");
    m_SpeedLabel = DrawHeroInfoPanelAt<engine::Text>(root, "SpeedLabel");
    if (m_ConfirmBtn && !m_ConfirmBtn->GetComponent<HidePanelOnClick>())
        m_ConfirmListener = m_ConfirmBtn->onClick.AddListener([this] { HideSelf(); });
}

DrawHeroInfoPanel* DrawHeroInfoPanel::SetData(std::shared_ptr<CharacterData> data, bool needToAddCharacterData) {
    m_Data = std::move(data);
    m_NeedToAddCharacterData = needToAddCharacterData;
    if (!m_CharacterAnimator && m_CharacterRoot && CharacterFactory::isLoaded())
        m_CharacterAnimator = CharacterFactory::Spawn(m_CharacterRoot->GetTransform());
    if (m_CharacterAnimator && m_Data) m_CharacterAnimator->Init(m_Data);
    // The roster changes when the card has hidden, never when the hire succeeded.
    if (m_NeedToAddCharacterData && m_Data)
        hideEndedCallback = [member = m_Data] { DrawMultiHeroInfoPanel::AddMemberAndCheckGetMemberPoint({member}).Forget(); };
    else
        hideEndedCallback = nullptr;
    OnRefresh();
    return this;
}

void DrawHeroInfoPanel::OnRefresh() {
    if (!m_Data) return;
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    if (m_TitleLabel) m_TitleLabel->SetText(m_Data->GetTitle());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    const std::shared_ptr<CharacterConfig>& config = m_Data->config();
    if (m_MaleIcon) m_MaleIcon->SetActive(config && config->sex == Sex::男);
    if (m_FemaleIcon) m_FemaleIcon->SetActive(config && config->sex == Sex::女);
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    if (!config) return;  // no table row: no attributes to compute
    const UnitAttribute& a = m_Data->attribute();
    Put(m_HpLabel, BigInteger(a.hp));
    Put(m_PhysicalDamageLabel, BigInteger(a.physicalDamage));
    Put(m_EnergyDamageLabel, BigInteger(a.energyDamage));
    Put(m_PhysicalDefLabel, BigInteger(a.physicalDef));
    Put(m_EnergyDefLabel, BigInteger(a.energyDef));
    Put(m_SpeedLabel, BigInteger(a.speed));
    Put(m_CELabel, m_Data->CalculateCE());
}

}  // namespace game

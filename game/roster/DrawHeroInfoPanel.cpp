/*
 * Builds and fills the card that presents one recruited member. The builder creates a tree of
 * named objects, OnAwake finds them again by those names, and SetData stores the member, prepares
 * the figure and career strip, and runs OnRefresh to write the texts and icons. m_Data is the
 * shared state: the refresh and the three type buttons read it when they run, so they follow the
 * latest SetData. Joining the roster is put off to a callback that runs once the card has hidden.
 */
#include "game/roster/DrawHeroInfoPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/roster/CareerItemBase.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberTypeMarks.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// The digit setting passed to ToUnitString for the attributes and the combat power alike, so the
// card's numbers are shortened in one way.
constexpr int DRAW_HERO_INFO_PANEL_UNIT_DIGITS = 6;
constexpr engine::Vector2 TYPE_BUTTON_SIZE{56, 56};
// The order here is the order on screen: the builder places the first label at y 260 and each next
// one 40 lower, which puts "SpeedLabel" at 260 - 9 * 40 = -100. OnAwake looks up the same names.
constexpr const char* LABELS[] = {"NameLabel", "TitleLabel", "LevelLabel", "CELabel", "HpLabel",
                                  "PhysicalDamageLabel", "EnergyDamageLabel", "PhysicalDefLabel",
                                  "EnergyDefLabel", "SpeedLabel"};

// The name is taken below "Window" and may be a path, as in "BaseCareerBtn/Icon". A missing
// object, or one without the component, gives an empty reference; the users of these references
// test them, so a reduced layout still works.
template <class T>
engine::Ref<T> DrawHeroInfoPanelAt(GameObject* root, const std::string& name) {
    GameObject* go = root->Find("Window/" + name);
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

void Put(const engine::Ref<engine::Text>& label, const BigInteger& value) {
    if (label) label->SetText(BigIntegerExtensions::ToUnitString(value, DRAW_HERO_INFO_PANEL_UNIT_DIGITS));
}
}  // namespace

// The names given here are the contract with OnAwake. The "Icon" child is made separately from its
// button because the icon and the button are looked up as two different components.
void BuildDrawHeroInfoPanelContent(GameObject* root) {
    GameObject* window = MakeWindow(root, {600, 700});
    GameObject::CreateUI("CharacterRoot", window);
    GameObject::CreateUI("RarityItem", window)->AddComponent<RarityItem>();
    float y = 260;
    for (const char* name : LABELS) {
        MakeLabel(name, window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({120, y});
        y -= 40;
    }
    // Both sex marks start hidden; OnRefresh shows the one that matches the member's table row.
    MakeLabel("MaleIcon", window, "♂")->GetGameObject()->SetActive(false);
    MakeLabel("FemaleIcon", window, "♀")->GetGameObject()->SetActive(false);
    // The three buttons stand 70 apart at x -220, -150 and -80. At 56 wide they leave a gap of 14.
    float x = -220;
    for (const char* name : {"BaseCareerBtn", "DamageTypeBtn", "RaceTypeBtn"}) {
        GameObject* button = MakeButton(name, window, "")->GetGameObject();
        button->GetRectTransform()->SetSizeDelta(TYPE_BUTTON_SIZE);
        button->GetRectTransform()->SetAnchoredPosition({x, 200});
        GameObject::CreateUI("Icon", button)->AddComponent<engine::Image>();
        x += 70;
    }
    MakeCareerStrip(window)->GetRectTransform()->SetAnchoredPosition({0, -200});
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
    // A close button that already carries HidePanelOnClick hides the panel by itself. Listening
    // here as well would ask for a second hide on the same click.
    if (m_ConfirmBtn && !m_ConfirmBtn->GetComponent<HidePanelOnClick>())
        m_ConfirmListener = m_ConfirmBtn->onClick.AddListener([this] { HideSelf(); });
    m_BaseCareerBtn = DrawHeroInfoPanelAt<engine::Button>(root, "BaseCareerBtn");
    m_DamageTypeBtn = DrawHeroInfoPanelAt<engine::Button>(root, "DamageTypeBtn");
    m_RaceTypeBtn = DrawHeroInfoPanelAt<engine::Button>(root, "RaceTypeBtn");
    m_BaseCareerIcon = DrawHeroInfoPanelAt<engine::Image>(root, "BaseCareerBtn/Icon");
    m_DamageTypeIcon = DrawHeroInfoPanelAt<engine::Image>(root, "DamageTypeBtn/Icon");
    m_RaceTypeIcon = DrawHeroInfoPanelAt<engine::Image>(root, "RaceTypeBtn/Icon");
    if (GameObject* strip = root->Find("Window/CareerItems"))
        for (CareerItemBase* item : strip->GetComponentsInChildren<CareerItemBase>(true)) m_CareerItems.emplace_back(item);
    // Wires one type button to its info box. The lambda holds its own copy of the function pointer
    // and the icon reference, but reads m_Data at the click, so the box describes the member shown
    // then and a click before the first SetData does nothing.
    const auto listen = [this](const engine::Ref<engine::Button>& button, void (*show)(const CharacterData&, const engine::Image*),
                               const engine::Ref<engine::Image>& icon) {
        if (button)
            m_TypeListeners.push_back(button->onClick.AddListener([this, show, icon] {
                if (m_Data) show(*m_Data, icon.Get());
            }));
    };
    listen(m_BaseCareerBtn, &MemberTypeMarks::ShowCareerInfo, m_BaseCareerIcon);
    listen(m_DamageTypeBtn, &MemberTypeMarks::ShowDamageTypeInfo, m_DamageTypeIcon);
    listen(m_RaceTypeBtn, &MemberTypeMarks::ShowRaceTypeInfo, m_RaceTypeIcon);
}

// Replaces the shown member and decides what happens when the card has hidden. The callback holds
// its own pointer to the member, so that member is the one added even if m_Data changes later.
// Without the flag, or without data, the callback is cleared; otherwise one left from an earlier
// call would add that earlier member.
DrawHeroInfoPanel* DrawHeroInfoPanel::SetData(std::shared_ptr<CharacterData> data, bool needToAddCharacterData) {
    m_Data = std::move(data);
    m_NeedToAddCharacterData = needToAddCharacterData;
    // The figure is spawned at most once and then initialised anew for each member. While the
    // factory isn't loaded the card goes without a figure, and the next SetData tries again.
    if (!m_CharacterAnimator && m_CharacterRoot && CharacterFactory::isLoaded())
        m_CharacterAnimator = CharacterFactory::Spawn(m_CharacterRoot->GetTransform());
    if (m_CharacterAnimator && m_Data) m_CharacterAnimator->Init(m_Data);
    for (const engine::Ref<CareerItemBase>& item : m_CareerItems)
        if (item) item->Init(m_Data);
    // The roster changes when the card has hidden, never when the hire succeeded.
    if (m_NeedToAddCharacterData && m_Data)
        hideEndedCallback = [member = m_Data] { DrawMultiHeroInfoPanel::AddMemberAndCheckGetMemberPoint({member}).Forget(); };
    else
        hideEndedCallback = nullptr;
    // Refreshes at once, so a card that is already open changes to the new member.
    OnRefresh();
    return this;
}

// Without data nothing is touched. The steps up to the icons work without a table row; the
// attributes and the combat power come after the config check because they need one.
void DrawHeroInfoPanel::OnRefresh() {
    if (!m_Data) return;
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    if (m_TitleLabel) m_TitleLabel->SetText(m_Data->GetTitle());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    const std::shared_ptr<CharacterConfig>& config = m_Data->config();
    // With no config both marks are switched off, so a mark from the previous member can't remain.
    if (m_MaleIcon) m_MaleIcon->SetActive(config && config->sex == Sex::男);
    if (m_FemaleIcon) m_FemaleIcon->SetActive(config && config->sex == Sex::女);
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    // The career's own icon here, where the member screens show the base career's class.
    if (m_BaseCareerIcon && m_Data->careerConfig())
        AsyncLoadExtensions::LoadSprite(m_BaseCareerIcon.Get(), m_Data->careerConfig()->iconPath());
    // The null stands in the place of the career icon, which was loaded just above from the
    // member's own career; only the damage type and race icons are wanted here.
    MemberTypeMarks::LoadIcons(*m_Data, nullptr, m_DamageTypeIcon.Get(), m_RaceTypeIcon.Get());
    if (!config) return;  // no table row: no attributes to compute
    const UnitAttribute& a = m_Data->attribute();
    Put(m_HpLabel, BigInteger(a.hp));
    Put(m_PhysicalDamageLabel, BigInteger(a.physicalDamage));
    Put(m_EnergyDamageLabel, BigInteger(a.energyDamage));
    Put(m_PhysicalDefLabel, BigInteger(a.physicalDef));
    Put(m_EnergyDefLabel, BigInteger(a.energyDef));
    Put(m_SpeedLabel, BigInteger(a.speed));
    // CalculateCE's result goes to Put directly, while the attributes above are first turned into
    // BigInteger.
    Put(m_CELabel, m_Data->CalculateCE());
}

}  // namespace game

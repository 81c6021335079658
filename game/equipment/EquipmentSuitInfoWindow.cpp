/*
 * Shows a suit's two bonuses and its pieces, and leads from a piece to the smelt window. Init
 * keeps the suit and gives each part item the piece at the same index of the suit's equipment
 * list. A click on a part raises its event, which the window answers by sliding out and passing
 * the suit and that piece on. The labels and the part list are collected in Awake, so a window has
 * to wake before Init can fill them.
 */
#include "game/equipment/EquipmentSuitInfoWindow.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// ---- Part item

void EquipmentSmeltPartItem::Awake() {
    engine::GameObject* root = GetGameObject();
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Name");
    m_PositionLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Position");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Icon");
    // Written once, on waking; a later change of equipmentPosition would not reach the label.
    if (m_PositionLabel) m_PositionLabel->SetText(StringExtensions::Translate(EnumName(equipmentPosition)));
    if (auto* button = root->GetComponent<engine::Button>()) m_Click = button->onClick.AddListener([this] { OnClick(); });
}

void EquipmentSmeltPartItem::SetConfig(std::shared_ptr<EquipmentDataBase> config) {
    m_Config = std::move(config);
    // Without a piece the whole button disappears, so the old name and icon can stay in place
    // unseen.
    GetGameObject()->SetActive(m_Config != nullptr);
    if (!m_Config) return;
    if (m_NameLabel) m_NameLabel->SetText(m_Config->GetName());
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Config->iconPath());
}

void EquipmentSmeltPartItem::OnClick() { m_OnSelected.Invoke(this); }

EquipmentSmeltPartItem* EquipmentSmeltPartItem::Make(engine::GameObject* parent, EquipmentPosition position) {
    engine::GameObject* go = engine::GameObject::CreateUI(EnumName(position), parent);
    go->GetRectTransform()->SetSizeDelta({130, 180});
    go->AddComponent<engine::Image>();
    // The button and the children below must exist before the item component, whose Awake looks
    // them up.
    go->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    MakeLabel("Name", go, "");
    MakeLabel("Position", go, "");
    // The position is an editor setting: set it before the item wakes.
    go->SetActive(false);
    auto* item = go->AddComponent<EquipmentSmeltPartItem>();
    item->equipmentPosition = position;
    go->SetActive(true);
    return item;
}

// ---- Information window

void EquipmentSuitInfoWindow::Awake() {
    engine::GameObject* root = GetGameObject();
    m_RectTransform = root->GetRectTransform();
    // The height is read once and handed to every slide, so a slide returns the window to this y
    // whatever happened to it in between.
    m_InitAnchoredPosY = m_RectTransform->AnchoredPosition().y;
    m_TargetX = m_RectTransform->AnchoredPosition().x;
    const auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    m_Buff1TitleLabel = text("Buff1Title");
    m_Buff1DescLabel = text("Buff1Desc");
    m_Buff2TitleLabel = text("Buff2Title");
    m_Buff2DescLabel = text("Buff2Desc");
    m_SmeltPartSelectorRoot = root->Find("Parts");
    // A smelt window that has already been assigned is kept; the search under the common parent is
    // only the fallback.
    if (!m_SmeltWindow && root->Parent()) m_SmeltWindow = root->Parent()->GetComponentInChildren<EquipmentSuitSmeltWindow>(true);
    if (m_SmeltPartSelectorRoot)
        m_SmeltPartItems = m_SmeltPartSelectorRoot->GetComponentsInChildren<EquipmentSmeltPartItem>(true);
    // The order of this list matters: Init pairs item i with entry i of the suit's equipment list.
    for (EquipmentSmeltPartItem* item : m_SmeltPartItems)
        m_Listeners.push_back(item->onSelected().AddListener([this](EquipmentSmeltPartItem* i) { OnSmeltPartItemSelected(i); }));
}

// Returns the window itself so that a call to Show can follow directly. An empty suit is stored,
// but the texts and parts of the previous one are left standing.
EquipmentSuitInfoWindow* EquipmentSuitInfoWindow::Init(std::shared_ptr<EquipmentSuitConfig> suitConfig) {
    m_SuitConfig = std::move(suitConfig);
    if (!m_SuitConfig) return this;
    const EquipmentSuitConfig& suit = *m_SuitConfig;
    using Level = EquipmentSuitBuffLevel;
    if (m_Buff1TitleLabel)
        m_Buff1TitleLabel->SetText(engine::text::Format("{0}件效果", suit.GetRequiredEquipmentCount(Level::Level1)));
    if (m_Buff1DescLabel) m_Buff1DescLabel->SetText(suit.GetCompleteDescription(Level::Level1));
    if (m_Buff2TitleLabel)
        m_Buff2TitleLabel->SetText(engine::text::Format("{0}件效果", suit.GetRequiredEquipmentCount(Level::Level2)));
    if (m_Buff2DescLabel) m_Buff2DescLabel->SetText(suit.GetCompleteDescription(Level::Level2));
    for (std::size_t i = 0; i < m_SmeltPartItems.size(); ++i) {
        // A list shorter than the row of parts counts as empty places. With 101, 0, 102, the first
        // and third parts are shown and the second, fourth and fifth are hidden.
        const int id = i < suit.equipments.size() ? suit.equipments[i] : 0;
        std::shared_ptr<EquipmentDataBase> piece;
        if (id != 0)
            if (const auto row = std::dynamic_pointer_cast<EquipmentDataBase>(ConfigLoader::FindItemConfig(id))) {
                // A copy: the table's row stays as it was read.
                piece = CloneEquipment(*row);
                if (piece) piece->LoadBaseAttribute();
            }
        // Called for empty places too, which hides parts still showing a piece of the previous
        // suit.
        m_SmeltPartItems[i]->SetConfig(piece);
    }
    return this;
}

void EquipmentSuitInfoWindow::Slide(float x, bool useTween) {
    // Recorded before the movement starts, so isIn answers by where the window is heading, not by
    // where it is during a tween.
    m_TargetX = x;
    EquipmentSuitSmeltWindow::SlideTo(m_RectTransform ? m_RectTransform.Get() : GetGameObject()->GetRectTransform(), x,
                                      m_InitAnchoredPosY, useTween);
}

void EquipmentSuitInfoWindow::Show(bool useTween) { Slide(0, useTween); }
// SLIDE_X is -720, and Make gives the window a width of 720, so hiding shifts it left by exactly
// its own width.
void EquipmentSuitInfoWindow::Hide(bool useTween) { Slide(SLIDE_X, useTween); }

void EquipmentSuitInfoWindow::OnSmeltPartItemSelected(EquipmentSmeltPartItem* smeltPartItem) {
    if (!smeltPartItem) return;
    Hide(true);
    // Init comes before Show, so the smelt window already holds the suit and the piece when it
    // starts to slide in.
    if (m_SmeltWindow) m_SmeltWindow->Init(m_SuitConfig, smeltPartItem->config())->Show(true);
}

EquipmentSuitInfoWindow* EquipmentSuitInfoWindow::Make(engine::GameObject* parent) {
    const auto place = [](engine::GameObject* go, engine::Vector2 position) {
        go->GetRectTransform()->SetAnchoredPosition(position);
        return go;
    };
    engine::GameObject* go = engine::GameObject::CreateUI("InfoWindow", parent);
    go->GetRectTransform()->SetSizeDelta({720, 900});
    place(MakeLabel("Buff1Title", go, "")->GetGameObject(), {0, 380});
    place(MakeLabel("Buff1Desc", go, "")->GetGameObject(), {0, 330});
    place(MakeLabel("Buff2Title", go, "")->GetGameObject(), {0, 250});
    place(MakeLabel("Buff2Desc", go, "")->GetGameObject(), {0, 200});
    engine::GameObject* parts = place(engine::GameObject::CreateUI("Parts", go), {0, -150});
    // Five parts, 140 apart, land at -280, -140, 0, 140 and 280, centred on the parent. Their
    // order must match the places in a suit's equipment list, where index 1 is the secondary
    // weapon.
    float x = -280;
    for (EquipmentPosition position : {EquipmentPosition::主手武器, EquipmentPosition::副手武器, EquipmentPosition::头盔,
                                       EquipmentPosition::护甲, EquipmentPosition::配饰}) {
        place(EquipmentSmeltPartItem::Make(parts, position)->GetGameObject(), {x, 0});
        x += 140;
    }
    // Added after all the children, because Awake finds the labels by name and collects the part
    // items once.
    return go->AddComponent<EquipmentSuitInfoWindow>();
}

}  // namespace game

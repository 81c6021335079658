/*
 * Runs the exchange of two equipment pieces and a stock of material for a new rarity-6 piece of a
 * suit. Init takes the suit and the piece, fills the labels, works out the cost and empties both
 * material slots. Taps on the slots fill m_SelectedEquipments through ChooseAsync, and the confirm
 * button checks slots and stock, asks the player, calls the server and then updates the local
 * data. A finished smelt ends in Init again, so the window is ready for the next one. Show and
 * Hide move the window sideways, and Back returns to the suit information.
 */
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"

#include <algorithm>
#include <memory>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitInfoWindow.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr engine::Color EQUIPMENT_SUIT_SMELT_WINDOW_RED{1, 0, 0, 1};

// The request sent to the "warehouse" function: target is the id of the piece to make, materials
// the uuids of the two pieces given up.
struct SuitSmeltParams {
    std::string command = "smelt";
    int target = 0;
    std::vector<std::string> materials;
};
// Code that reads the struct through Boost.Describe sees just the members listed here, so a new
// field has to be added to this list too.
BOOST_DESCRIBE_STRUCT(SuitSmeltParams, (), (command, target, materials))

}  // namespace

// Tries the three concrete classes in turn, because the copy must keep the fields of the derived
// record. Callers have to handle a null result.
std::shared_ptr<EquipmentDataBase> CloneEquipment(const EquipmentDataBase& piece) {
    if (const auto* w = dynamic_cast<const WeaponData*>(&piece)) return w->Clone();
    if (const auto* a = dynamic_cast<const ArmorData*>(&piece)) return a->Clone();
    if (const auto* o = dynamic_cast<const OrnamentData*>(&piece)) return o->Clone();
    return nullptr;
}

// The doublings multiply: 100 normally, 200 with either condition, 400 for a weapon of such a suit
// on a BT server.
int EquipmentSuitSmeltWindow::MaterialCountFor(const EquipmentSuitConfig& suit, const EquipmentDataBase& piece) {
    int count = BASE_MATERIAL_COUNT;
    if (GlobalDefine::isBTServer) count *= 2;
    // Reads a missing entry as 0, so a list with a single weapon id counts the same as one whose
    // second id is 0.
    const auto at = [&suit](std::size_t i) { return i < suit.equipments.size() ? suit.equipments[i] : 0; };
    // Such a suit's primary weapon stands for both weapons.
    if (at(0) > 0 && at(1) == 0 && piece.type() == ItemType::武器) count *= 2;
    return count;
}

void EquipmentSuitSmeltWindow::Awake() {
    engine::GameObject* root = GetGameObject();
    m_RectTransform = root->GetRectTransform();
    // The resting height comes from the layout; Slide changes x and keeps this y.
    m_InitAnchoredPosY = m_RectTransform->AnchoredPosition().y;
    // A window laid out at x 0 therefore counts as in, while one from Make starts at SLIDE_X and
    // counts as out.
    m_TargetX = m_RectTransform->AnchoredPosition().x;
    const auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    const auto button = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Button>(root, path); };
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Target/Rarity");
    m_RankLabel = text("Target/Rank");
    m_NameLabel = text("Target/Name");
    m_DescriptionLabel = text("Description");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Target/Icon");
    m_MaterialIcon = SceneObjectExtensions::FindComponent<engine::Image>(root, "Material/Icon");
    m_MaterialCountLabel = text("Material/Count");
    m_TargetButton = button("Target");
    m_ConfirmButton = button("ConfirmButton");
    m_BackButton = button("BackButton");
    m_MaterialItem1 = SceneObjectExtensions::FindComponent<EquipmentSmeltMaterialItem>(root, "MaterialItem1");
    m_MaterialItem2 = SceneObjectExtensions::FindComponent<EquipmentSmeltMaterialItem>(root, "MaterialItem2");
    // The search starts at the parent, since the information window may sit beside this one. A
    // reference that is already set is kept.
    if (!m_InfoWindow && root->Parent()) m_InfoWindow = root->Parent()->GetComponentInChildren<EquipmentSuitInfoWindow>(true);
    // Skips a button that was not found and keeps the subscription in m_Listeners, because the
    // actions capture this window.
    const auto wire = [this](engine::Button* b, std::function<void()> action) {
        if (b) m_Listeners.push_back(b->onClick.AddListener(std::move(action)));
    };
    wire(m_TargetButton.Get(), [this] { OnTargetButtonClick(); });
    wire(m_ConfirmButton.Get(), [this] { OnConfirmButtonClick(); });
    wire(m_BackButton.Get(), [this] { Back(); });
    for (EquipmentSmeltMaterialItem* item : {m_MaterialItem1.Get(), m_MaterialItem2.Get()})
        if (item)
            m_Listeners.push_back(item->callback.AddListener([this](EquipmentSmeltMaterialItem* i) { OnMaterialItemClick(i); }));
    m_SelectedEquipments.clear();
    m_MaterialUUIDs = {};
}

EquipmentSuitSmeltWindow* EquipmentSuitSmeltWindow::Init(std::shared_ptr<EquipmentSuitConfig> suitConfig,
                                                         std::shared_ptr<EquipmentDataBase> equipmentConfig) {
    m_SuitConfig = std::move(suitConfig);
    m_EquipmentConfig = std::move(equipmentConfig);
    // With either argument null the new values are stored, but display, cost and slots stay as
    // they were.
    if (!m_SuitConfig || !m_EquipmentConfig) return this;
    const EquipmentDataBase& piece = *m_EquipmentConfig;
    // The rarity is changed on a copy, so the piece's own record keeps its value.
    m_TargetDisplayData = CloneEquipment(piece);
    if (m_TargetDisplayData) m_TargetDisplayData->rarity = RESULT_RARITY;
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    if (m_RarityItem) m_RarityItem->SetRarity(RESULT_RARITY);
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), piece.iconPath());
    if (m_NameLabel) m_NameLabel->SetText(piece.GetName());
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(piece.GetDescription());
    if (m_MaterialIcon)
        if (const auto material = ConfigLoader::FindItemConfig(m_SuitConfig->materialId))
            AsyncLoadExtensions::LoadSprite(m_MaterialIcon.Get(), material->iconPath());
    m_MaterialCount = MaterialCountFor(*m_SuitConfig, piece);
    // The stock is read here and not again on confirming; the check there compares this number.
    m_MaterialWarehouseCount = DataBridge::GetWarehouseItemCountById(m_SuitConfig->materialId);
    if (m_MaterialCountLabel) {
        m_MaterialCountLabel->SetText(engine::text::Format("×{0}", m_MaterialCount));
        // Having exactly enough stays white: with a cost of 100, a stock of 99 is red and 100 is
        // not.
        m_MaterialCountLabel->SetColor(m_MaterialWarehouseCount < m_MaterialCount ? EQUIPMENT_SUIT_SMELT_WINDOW_RED : engine::Color::White());
    }
    if (m_MaterialItem1) m_MaterialItem1->SetData(nullptr);
    if (m_MaterialItem2) m_MaterialItem2->SetData(nullptr);
    // A second copy describes the pieces wanted as material, with rarity 5 and rank 5; it is
    // handed to both slots when they choose.
    m_TemplateData = CloneEquipment(piece);
    if (m_TemplateData) {
        m_TemplateData->rarity = MATERIAL_RARITY;
        m_TemplateData->rank = MATERIAL_RANK;
    }
    // Must be emptied together with the two slots, as it lists the pieces lying in them.
    m_SelectedEquipments.clear();
    return this;
}

void EquipmentSuitSmeltWindow::SlideTo(engine::RectTransform* window, float x, float y, bool useTween) {
    if (!window) return;
    // A tween still running would go on moving the window against the new target.
    engine::Tweens::Kill(window);
    // SetTarget ties the tween to the window, which is how the Kill above finds it on the next
    // slide.
    if (useTween) engine::Tweens::AnchorPos(window, {x, y}, SLIDE_SECONDS).SetTarget(window);
    else window->SetAnchoredPosition({x, y});
}

void EquipmentSuitSmeltWindow::Slide(float x, bool useTween) {
    // Records the destination, not the current position, so isIn is already true when Show has
    // just started a tween.
    m_TargetX = x;
    // Falls back to the object's own transform when Awake has not stored it yet.
    SlideTo(m_RectTransform ? m_RectTransform.Get() : GetGameObject()->GetRectTransform(), x, m_InitAnchoredPosY, useTween);
}

void EquipmentSuitSmeltWindow::Show(bool useTween) { Slide(0, useTween); }
void EquipmentSuitSmeltWindow::Hide(bool useTween) { Slide(SLIDE_X, useTween); }
// Comparing a float exactly works here because Show stores a plain 0 and no tween writes to
// m_TargetX.
bool EquipmentSuitSmeltWindow::isIn() const { return m_TargetX == 0; }

void EquipmentSuitSmeltWindow::OnMaterialItemClick(EquipmentSmeltMaterialItem* item) {
    OnMaterialItemClickAsync(item).Forget();
}

engine::Task<void> EquipmentSuitSmeltWindow::OnMaterialItemClickAsync(EquipmentSmeltMaterialItem* item) {
    if (!item) co_return;
    auto choose = item->ChooseAsync(m_TemplateData, m_SelectedEquipments,
                                    [self = engine::Ref<EquipmentSuitSmeltWindow>(this)](const auto& before, const auto& chosen) {
                                        if (!self) return;
                                        // The old piece goes before the new one is added, so
                                        // choosing the same piece again leaves it listed once.
                                        // Replacing A by B turns [A, C] into [C, B]; a null on
                                        // either side skips that step.
                                        if (before) std::erase(self->m_SelectedEquipments, before);
                                        if (chosen) self->m_SelectedEquipments.push_back(chosen);
                                    });
    co_await choose;
}

void EquipmentSuitSmeltWindow::OnTargetButtonClick() { OnTargetButtonClickAsync().Forget(); }

engine::Task<void> EquipmentSuitSmeltWindow::OnTargetButtonClickAsync() {
    // Holds the record while the panel loads, even if Init replaces the member in the meantime.
    const std::shared_ptr<EquipmentDataBase> shown = m_TargetDisplayData;
    if (!shown) co_return;
    auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
    EquipmentInfoPanel* panel = co_await show;
    if (panel) panel->SetButtonsActive(false)->SetData(shown, ItemOperateMode::ShowOnly);
}

void EquipmentSuitSmeltWindow::OnConfirmButtonClick() { OnConfirmButtonClickAsync().Forget(); }

// Each failed check ends the coroutine before the server is called, and local data changes only
// after a successful reply.
engine::Task<void> EquipmentSuitSmeltWindow::OnConfirmButtonClickAsync() {
    const std::shared_ptr<EquipmentDataBase> first = m_MaterialItem1 ? m_MaterialItem1->data() : nullptr;
    const std::shared_ptr<EquipmentDataBase> second = m_MaterialItem2 ? m_MaterialItem2->data() : nullptr;
    if (!first || !second) {
        HintMessagePanel::Error(Tr("请选择需要熔炼的装备"));
        co_return;
    }
    if (m_MaterialWarehouseCount < m_MaterialCount) {
        HintMessagePanel::Error(Tr("所需材料不足"));
        co_return;
    }
    // Local copies keep the suit and the piece of this smelt across the waits below, whatever the
    // members hold by then.
    const std::shared_ptr<EquipmentSuitConfig> suit = m_SuitConfig;
    const std::shared_ptr<EquipmentDataBase> piece = m_EquipmentConfig;
    if (!suit || !piece) co_return;
    // The flags are shared with the message box callbacks, which keep their own references to
    // them.
    auto confirmed = std::make_shared<bool>(false);
    auto closed = std::make_shared<bool>(false);
    MessageBox* box = MessageBox::Show(Tr("熔炼确认"), Tr("熔炼确认确认"), [confirmed] { *confirmed = true; });
    if (!box) co_return;
    // Closing has its own flag because the box can also close without a confirmation; waiting for
    // the confirmation alone would then never end.
    UIPanelExtension::OnHideStarted(box, [closed] { *closed = true; });
    while (!*closed) co_await engine::NextFrameAsync();
    if (!*confirmed) co_return;

    m_MaterialUUIDs = {first->uuid, second->uuid};
    SuitSmeltParams params;
    params.target = piece->id;
    params.materials = {m_MaterialUUIDs[0], m_MaterialUUIDs[1]};
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<EquipmentDataBase>>("warehouse", params, true, true);
    JsonResponse<std::shared_ptr<EquipmentDataBase>> reply = co_await call;
    // A reply without a piece counts as a failure too, since there would be nothing to add.
    if (!reply.succeed() || !reply.data) {
        HintMessagePanel::Error(Tr(reply.msg.value_or("")));
        co_return;
    }
    const std::shared_ptr<EquipmentDataBase> made = reply.data;
    // The item notifier reports once, after all four changes.
    DataBridge::AddItem(made, false);
    DataBridge::RemoveItem(suit->materialId, m_MaterialCount, false);
    DataBridge::RemoveItem(first, 1, false);
    // Only this last call passes true, so any further item change belongs above it.
    DataBridge::RemoveItem(second, 1, true);
    {
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        EquipmentInfoPanel* panel = co_await show;
        if (panel) panel->SetData(made, ItemOperateMode::ShowOnly);
    }
    // Reads the reduced stock again and clears the slots, which still hold the two pieces just
    // used up.
    Init(suit, piece);
}

void EquipmentSuitSmeltWindow::Back() {
    Hide(true);
    if (m_InfoWindow) m_InfoWindow->Show(true);
}

// The names given here are the paths Awake searches for, such as "Target/Rank", so both have to
// change together.
EquipmentSuitSmeltWindow* EquipmentSuitSmeltWindow::Make(engine::GameObject* parent) {
    const auto place = [](engine::GameObject* go, engine::Vector2 position) {
        go->GetRectTransform()->SetAnchoredPosition(position);
        return go;
    };
    engine::GameObject* go = engine::GameObject::CreateUI("SmeltWindow", parent);
    go->GetRectTransform()->SetSizeDelta({720, 900});
    // Starts one slide width to the side, at the place Hide moves it to.
    go->GetRectTransform()->SetAnchoredPosition({SLIDE_X, 0});
    engine::GameObject* target = place(engine::GameObject::CreateUI("Target", go), {0, 300});
    target->GetRectTransform()->SetSizeDelta({200, 220});
    target->AddComponent<engine::Image>();
    target->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Rarity", target)->AddComponent<RarityItem>();
    engine::GameObject::CreateUI("Icon", target)->AddComponent<engine::Image>();
    MakeLabel("Rank", target, "");
    MakeLabel("Name", target, "");
    place(MakeLabel("Description", go, "")->GetGameObject(), {0, 100});
    place(EquipmentSmeltMaterialItem::Make(go, "MaterialItem1")->GetGameObject(), {-150, -100});
    place(EquipmentSmeltMaterialItem::Make(go, "MaterialItem2")->GetGameObject(), {150, -100});
    engine::GameObject* material = place(engine::GameObject::CreateUI("Material", go), {0, -250});
    engine::GameObject::CreateUI("Icon", material)->AddComponent<engine::Image>();
    MakeLabel("Count", material, "");
    place(MakeButton("ConfirmButton", go, Tr("熔炼"))->GetGameObject(), {120, -380});
    place(MakeButton("BackButton", go, Tr("返回"))->GetGameObject(), {-120, -380});
    // Added last, so the children exist by the time Awake looks for them.
    return go->AddComponent<EquipmentSuitSmeltWindow>();
}

}  // namespace game

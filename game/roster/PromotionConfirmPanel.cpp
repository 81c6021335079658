/*
 * Shows what a promotion would change and carries it out on confirm. On show it takes the target
 * and materials from the parent panel, clones the target one rarity higher and fills both columns,
 * the material strip and the gain area from the two records. Confirming sends the uuids and waits;
 * only a successful answer changes local data, after which the parent is refreshed, missions are
 * counted, refunds are added and the member's detail opens. The tree builder at the end must
 * create the object names that init looks up.
 */
#include "game/roster/PromotionConfirmPanel.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/FastPromotionPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Target rarities, after the step, at which the two hire project missions advance.
constexpr int PROMOTION_CONFIRM_PANEL_SOA_FIRST_RARITY = 10;
constexpr int PROMOTION_CONFIRM_PANEL_SOA_SECOND_RARITY = 15;

engine::Text* PromotionConfirmPanelTextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

template <class T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void SetNumber(const engine::Ref<engine::Text>& label, std::uint64_t value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

// Reads the animator of the member view nested under this item; null when the view or its
// component is absent, which the confirm flow passes on as it is.
CharacterAnimator* PromotionConfirmPrepareItem::GetAnimator() {
    engine::GameObject* view = GetGameObject()->FindChild("MemberItem");
    auto* simple = view ? view->GetComponent<MemberSimpleItemBase>() : nullptr;
    return simple ? simple->characterAnimator() : nullptr;
}

// Keyed by the rarity before the step: going from 4 to 5 unlocks the personality, 5 to 6 raises
// the career passive, 6 to 7 the skill. Steps from below 4 or above 9 bring no gain, and the gain
// area stays hidden.
PromotionConfirmPanel::Gain PromotionConfirmPanel::GainOf(int rarity) {
    switch (rarity) {
        case 4:
            return Gain::Personality;
        case 5:
        case 7:
        case 9:
            return Gain::CareerPassive;
        case 6:
        case 8:
            return Gain::Skill;
        default:
            return Gain::None;
    }
}

void PromotionConfirmPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_LeftItem = ComponentAt<CharacterNormalItem>(root, "Window/LeftItem");
    m_RightItem = ComponentAt<PromotionConfirmPrepareItem>(root, "Window/RightItem");
    m_MaterialPrefabSpawner = ComponentAt<ItemSpawner>(root, "Window/Materials");
    m_ConfrimBtn = ComponentAt<engine::Button>(root, "Window/ConfirmButton");
    // Pairs each label field with its column and row name. The loop below expands "Before/Hp" to
    // "Window/Before/Hp/Value", so these names have to match the rows made by MakeColumn; a
    // mismatch leaves the field null and its number is silently left out.
    const std::pair<engine::Ref<engine::Text>*, const char*> labels[] = {
        {&m_BeforeTopLevelLabel, "Before/TopLevel"},
        {&m_BeforeHpLabel, "Before/Hp"},
        {&m_BeforePhysicalDmgLabel, "Before/PhysicalDmg"},
        {&m_BeforeEnergyDmgLabel, "Before/EnergyDmg"},
        {&m_BeforePhysicalDefLabel, "Before/PhysicalDef"},
        {&m_BeforeEnergyDefLabel, "Before/EnergyDef"},
        {&m_BeforeSpeedLabel, "Before/Speed"},
        {&m_PromotionTopLevelLabel, "After/TopLevel"},
        {&m_PromotionHpLabel, "After/Hp"},
        {&m_PromotionPhysicalDmgLabel, "After/PhysicalDmg"},
        {&m_PromotionEnergyDmgLabel, "After/EnergyDmg"},
        {&m_PromotionPhysicalDefLabel, "After/PhysicalDef"},
        {&m_PromotionEnergyDefLabel, "After/EnergyDef"},
        {&m_PromotionSpeedLabel, "After/Speed"}};
    for (const auto& [field, name] : labels) *field = PromotionConfirmPanelTextAt(root, std::string("Window/") + name + "/Value");
    m_AdditionRoot = root->Find("Window/AdditionRoot");
    m_AdditionDescLabel = PromotionConfirmPanelTextAt(root, "Window/AdditionRoot/AdditionDescLabel");
    m_SkillItem = ComponentAt<SkillItem>(root, "Window/AdditionRoot/SkillItem");
    m_CareerPassiveItem = ComponentAt<CareerPassiveItem>(root, "Window/AdditionRoot/CareerPassiveItem");
    m_PersonalityItem = ComponentAt<PersonalityItem>(root, "Window/AdditionRoot/PersonalityItem");
    if (m_ConfrimBtn) m_Listeners.push_back(m_ConfrimBtn->onClick.AddListener([this] { OnConfrimBtnClick(); }));
    m_Listeners.push_back(ListenClick(root, "Window/CancelButton", [this] { Hide(); }));
}

// Rebuilds the whole view from the parent's current selection each time the panel is shown.
// Materials are cleared first so that none remain from an earlier show, and empty material slots
// are skipped. Without a target it stops there, leaving the labels as they were, and a confirm
// then does nothing.
void PromotionConfirmPanel::OnShow() {
    CharacterPromotionPanel* parent = parentPanel();
    m_Target = parent && parent->targetItem() ? parent->targetItem()->characterData() : nullptr;
    m_Materials.clear();
    if (parent)
        for (CharacterMaterialItem* item : parent->materialItems())
            if (item && item->characterData()) m_Materials.push_back(item->characterData());
    if (!m_Target) return;
    const int rarity = m_Target->rarity;
    // The preview works on a clone, so raising its rarity leaves the player's own record untouched
    // until the backend has accepted the promotion.
    const std::shared_ptr<CharacterData> promoted = m_Target->Clone();
    promoted->rarity = rarity + 1;
    if (m_LeftItem) m_LeftItem->SetCharacter(m_Target);
    if (m_RightItem) m_RightItem->SetCharacter(promoted);

    const UnitAttribute& before = m_Target->attribute();
    UnitAttribute after;
    // Computed into a separate attribute block at the clone's unchanged level, so the two columns
    // differ by the rarity step alone and not by a level gain.
    promoted->CalculateAttribute(promoted->level, rarity + 1, after);
    SetNumber(m_BeforeTopLevelLabel, static_cast<std::uint64_t>(m_Target->topLevel()));
    SetNumber(m_BeforeHpLabel, before.hp);
    SetNumber(m_BeforePhysicalDmgLabel, before.physicalDamage);
    SetNumber(m_BeforeEnergyDmgLabel, before.energyDamage);
    SetNumber(m_BeforePhysicalDefLabel, before.physicalDef);
    SetNumber(m_BeforeEnergyDefLabel, before.energyDef);
    if (m_BeforeSpeedLabel) m_BeforeSpeedLabel->SetText(std::to_string(before.speed));
    SetNumber(m_PromotionTopLevelLabel, static_cast<std::uint64_t>(promoted->topLevel()));
    SetNumber(m_PromotionHpLabel, after.hp);
    SetNumber(m_PromotionPhysicalDmgLabel, after.physicalDamage);
    SetNumber(m_PromotionEnergyDmgLabel, after.energyDamage);
    SetNumber(m_PromotionPhysicalDefLabel, after.physicalDef);
    SetNumber(m_PromotionEnergyDefLabel, after.energyDef);
    if (m_PromotionSpeedLabel) m_PromotionSpeedLabel->SetText(std::to_string(after.speed));

    if (m_MaterialPrefabSpawner) {
        // The spawner fills m_MaterialItems with one item per material, and the loop relies on
        // that: item i shows material i. It must not hold more items than there are materials,
        // since the index is used on both lists.
        m_MaterialPrefabSpawner->Spawn(static_cast<int>(m_Materials.size()), &m_MaterialItems);
        for (std::size_t i = 0; i < m_MaterialItems.size(); ++i) m_MaterialItems[i]->SetCharacter(m_Materials[i]);
    }
    ShowGain(promoted, rarity);
}

// Takes the promoted clone but the rarity before the step, because GainOf is keyed by the old
// rarity. At most one of the three gain items is active, and the description text is built from
// that same gain.
void PromotionConfirmPanel::ShowGain(const std::shared_ptr<CharacterData>& promoted, int rarity) {
    const Gain gain = GainOf(rarity);
    if (m_AdditionRoot) m_AdditionRoot->SetActive(gain != Gain::None);
    if (m_SkillItem) m_SkillItem->GetGameObject()->SetActive(gain == Gain::Skill);
    if (m_CareerPassiveItem) m_CareerPassiveItem->GetGameObject()->SetActive(gain == Gain::CareerPassive);
    if (m_PersonalityItem) m_PersonalityItem->GetGameObject()->SetActive(gain == Gain::Personality);
    std::string text;
    if (gain == Gain::Personality) {
        if (m_PersonalityItem) m_PersonalityItem->Init(promoted);
        // A character without a config, or a personality without a row, still gets the heading,
        // with name and description left empty.
        const auto personality =
            promoted->config() ? CharacterFactory::FindPersonalityConfig(promoted->config()->personality) : nullptr;
        text = StringExtensions::Translate("解锁个性") + "：" + (personality ? personality->GetName() : "") + "\n" +
               (personality ? personality->GetDescription() : "");
    } else if (gain == Gain::CareerPassive) {
        // Init has to come before the behaviour is read, since the item is where the behaviour
        // comes from. Because it is given the promoted clone, the description is for the level
        // after the step.
        if (m_CareerPassiveItem) m_CareerPassiveItem->Init(promoted);
        BattleBehaviourBase* behaviour = m_CareerPassiveItem ? m_CareerPassiveItem->battleBehaviour() : nullptr;
        text = StringExtensions::Translate("职业被动等级") + "+1\n" +
               (behaviour ? behaviour->GetAdditionDescription(behaviour->careerAdditionLevel()) : "");
    } else if (gain == Gain::Skill) {
        // Same order as for the career passive: the item is set up from the promoted clone first,
        // and its skill then supplies the level that is described.
        if (m_SkillItem) m_SkillItem->Init(promoted);
        SkillBase* skill = m_SkillItem ? m_SkillItem->skill() : nullptr;
        text = StringExtensions::Translate("技能等级") + "+1\n" +
               (skill ? skill->GetAdditionDescription(skill->skillLevel) : "");
    }
    // With no gain the text is empty, which also clears whatever an earlier show left in the
    // label.
    if (m_AdditionDescLabel) m_AdditionDescLabel->SetText(text);
}

void PromotionConfirmPanel::OnConfrimBtnClick() { PromoteAsync().Forget(); }

// Runs one promotion from request to result page. Everything before the first co_await prepares
// the request; local records change only after a successful answer, so a failed call leaves
// target, materials and missions as they were.
engine::Task<void> PromotionConfirmPanel::PromoteAsync() {
    if (!m_Target) co_return;
    // Local copies keep the records alive and fixed across the wait: OnShow may replace m_Target
    // and m_Materials before the answer arrives, and the result has to be applied to the members
    // that were sent.
    const std::shared_ptr<CharacterData> target = m_Target;
    const std::vector<std::shared_ptr<CharacterData>> materials = m_Materials;
    m_PromoteData.target = target->uuid;
    m_PromoteData.materials.clear();
    for (const auto& m : materials) m_PromoteData.materials.push_back(m->uuid);
    // Exactly one entry is sent, replacing the one from any earlier confirm; the backend parameter
    // is a list even for a single promotion.
    m_Datas.assign(1, m_PromoteData);
    PromoteParams params;
    params.datas = m_Datas;
    using Refunds = std::vector<std::shared_ptr<ItemDataBase>>;
    auto call = TcbUtil::CallFunctionAsync<Refunds>("member", params, true, true);
    JsonResponse<Refunds> response = co_await call;
    if (!response.succeed()) {
        engine::Log::Error("角色进阶失败：" + response.msg.value_or(""));
        Hide();
        co_return;
    }
    // Kept aside because the loop below tests the rarity before the step, while the target's own
    // field is raised afterwards.
    const int oldRarity = target->rarity;
    for (const auto& m : materials) {
        // Consumed members are remembered only for steps from rarity 5 up: going from 4 to 5
        // records nothing, going from 5 to 6 adds one entry per material. The entry is written
        // before the material is consumed.
        if (oldRarity >= 5) target->promoteConsumes.push_back(PromoteConsumeData{m->id, m->rarity});
        DataBridge::ConsumeCharacter(m);
    }
    target->rarity = oldRarity + 1;
    // Fetched while the right item still shows the promoted member, before the parent is refreshed
    // and this panel hides; it is handed to the detail panel further down.
    CharacterAnimator* figure = m_RightItem ? m_RightItem->GetAnimator() : nullptr;
    const engine::Ref<CharacterPromotionPanel> parent(parentPanel());
    if (parent) {
        // The parent's target click callback runs before its refresh, so the refresh draws the
        // selection as that callback leaves it.
        parent->OnTargetItemClickCallback();
        parent->Refresh();
    }
    // Mission progress depends on RecordPromoted returning true for the target, whose rarity is
    // already the new one here. The two hire missions test for equality, so a step from 9 to 10
    // advances the first and a step from 10 to 11 advances neither.
    if (CharacterPromotionPanel::RecordPromoted(*target)) {
        if (target->rarity == PROMOTION_CONFIRM_PANEL_SOA_FIRST_RARITY) SOAHireProjectPage::ModifyMission(SOAHireMissionType::初见规模, 1);
        if (target->rarity == PROMOTION_CONFIRM_PANEL_SOA_SECOND_RARITY) SOAHireProjectPage::ModifyMission(SOAHireMissionType::势如破竹, 1);
        WelfarePageMission::ModifyMission(CommanderMissionType::队员升星, 1, {target->rarity});
    }
    // The detail panel starts opening here and is awaited only after the refunds are handled and
    // this panel is hidden, so loading overlaps that work.
    auto show = UIManager::ShowAsync<CharacterInfoPanel>(true);
    // Returned items come from the backend's answer. Each is completed from its table before the
    // hint needs its name, and then added to the player's items; null entries are skipped.
    for (const std::shared_ptr<ItemDataBase>& item : response.data) {
        if (!item) continue;
        item->AutoFill();  // the record names its id; the table gives its name
        HintMessagePanel::Show(StringExtensions::TranslateFormat("返还{0}{1}", item->GetName(), item->count), HintLevel::Info);
        DataBridge::AddItem(item);
    }
    MissionManager::ModifyMission(MissionType::进行几次队员进阶, {1});
    Hide();
    CharacterInfoPanel* info = co_await show;
    if (!info) co_return;
    // Looks the member up by uuid instead of passing the local pointer, so the detail shows the
    // record the roster holds at this moment.
    info->SetData(DataBridge::FindCharacterByUUID(target->uuid), figure);
    // The promotion page shows the member's new state once its detail is closed.
    UIPanelExtension::OnHideEnded(info, [parent] {
        if (parent) parent->Refresh();
    });
}

// ---- tree ----

namespace {

// Builds one gain icon with its level label. The item type must offer m_IconImage and
// m_LevelLabel, and both are assigned while the object is inactive.
template <class Item>
Item* MakeGainItem(const char* name, engine::GameObject* parent, engine::Vector2 position) {
    engine::GameObject* go = MakeButton(name, parent, "")->GetGameObject();
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta({100, 100});
    auto* icon = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    engine::Text* level = MakeLabel("LevelLabel", go, "");
    go->SetActive(false);  // woken only once its content is set
    Item* item = go->AddComponent<Item>();
    item->m_IconImage = icon;
    item->m_LevelLabel = level;
    go->SetActive(true);
    return item;
}

// Builds one attribute column of seven rows, spaced 45 apart from y = 150 down to y = -120. Row
// and "Value" names are lookup keys for OnInit, while the captions are only displayed, so a
// caption can change freely but a row name cannot.
void MakeColumn(engine::GameObject* window, const char* name, float x) {
    engine::GameObject* column = engine::GameObject::CreateUI(name, window);
    column->GetRectTransform()->SetAnchoredPosition({x, 40});
    const std::pair<const char*, const char*> rows[] = {
        {"TopLevel", "等级上限"},  {"Hp", "生命值"},          {"PhysicalDmg", "物理伤害"}, {"EnergyDmg", "能量伤害"},
        {"PhysicalDef", "物理防御"}, {"EnergyDef", "能量防御"}, {"Speed", "速度"}};
    float y = 150;
    for (const auto& [row, caption] : rows) {
        engine::GameObject* line = engine::GameObject::CreateUI(row, column);
        line->GetRectTransform()->SetAnchoredPosition({0, y});
        MakeLabel("Caption", line, StringExtensions::Translate(caption))
            ->GetGameObject()
            ->GetRectTransform()
            ->SetAnchoredPosition({-80, 0});
        MakeLabel("Value", line, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({80, 0});
        y -= 45;
    }
}

}  // namespace

void BuildPromotionConfirmPanel(engine::GameObject* subPanels) {
    engine::GameObject* confirm = MakeSubPanelObject<PromotionConfirmPanel>(subPanels);
    confirm->AddComponent<engine::Image>();  // takes the touches meant for the panel below
    engine::GameObject* w = MakeWindow(confirm, {1400, 900});
    MakeNormalMemberItem(w, "LeftItem")->GetRectTransform()->SetAnchoredPosition({-500, 300});
    engine::GameObject* right = engine::GameObject::CreateUI("RightItem", w);
    right->GetRectTransform()->SetAnchoredPosition({500, 300});
    MakeMemberSimpleItem(right);
    MakeLabel("Label", right, "");
    MakeLabel("Rarity", right, "");
    // Added after the member view and the labels, so the item's children exist by the time it is
    // attached.
    right->AddComponent<PromotionConfirmPrepareItem>();
    MakeColumn(w, "Before", -300);
    MakeColumn(w, "After", 300);
    engine::GameObject* materials = engine::GameObject::CreateUI("Materials", w);
    materials->GetRectTransform()->SetAnchoredPosition({0, -200});
    materials->GetRectTransform()->SetSizeDelta({1200, 160});
    materials->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    materials->AddComponent<ItemSpawner>(
        [](engine::GameObject* parent) { return MakeNormalMemberItem(parent, "MaterialItem"); });
    engine::GameObject* addition = engine::GameObject::CreateUI("AdditionRoot", w);
    addition->GetRectTransform()->SetAnchoredPosition({0, -310});
    // The three gain items share one position because ShowGain activates at most one of them.
    MakeGainItem<SkillItem>("SkillItem", addition, {-400, 0});
    MakeGainItem<CareerPassiveItem>("CareerPassiveItem", addition, {-400, 0});
    MakeGainItem<PersonalityItem>("PersonalityItem", addition, {-400, 0});
    MakeLabel("AdditionDescLabel", addition, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({100, 0});
    MakeButton("ConfirmButton", w, StringExtensions::Translate("确认"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-150, -400});
    MakeButton("CancelButton", w, StringExtensions::Translate("取消"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({150, -400});
    // Attached last, once every child that OnInit looks up by name is in place.
    confirm->AddComponent<PromotionConfirmPanel>();
}

}  // namespace game

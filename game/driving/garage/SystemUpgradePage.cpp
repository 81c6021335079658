/*
 * Computes the percentage bonuses that the four system parts give, and runs the page where the
 * player raises them. ApplyAttributeAddition applies the formula to a unit from the override
 * levels if installed, otherwise from the player's own; the page works on the levels in
 * m_GameData. Selecting a part stores it and calls RefreshData, which redraws the page and caches
 * the item cost and stock that Upgrade checks. Upgrade awaits the remote call, then changes the
 * local level and item count and redraws. Both paths share PartPercent, so the figures shown
 * follow the rule that is applied.
 */
#include "game/driving/garage/SystemUpgradePage.hpp"

#include <string>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

std::optional<std::map<SystemUpgradePart, int>> SystemUpgradePage::overrideSystemUpgradeDict;

struct SystemUpgradeParams {
    std::string command = "garage";
    std::string operation = "systemUpgrade";
    SystemUpgradePart part{};
};
// Boost.Describe reflects just the members listed here, so a field added to the struct must be
// added to this list as well.
BOOST_DESCRIBE_STRUCT(SystemUpgradeParams, (), (command, operation, part))

namespace {

const engine::ResetHook s_SystemUpgradePageReset{"SystemUpgradePage", [] { SystemUpgradePage::overrideSystemUpgradeDict.reset(); }};

constexpr SystemUpgradePart PARTS[] = {SystemUpgradePart::车身, SystemUpgradePart::动力系统,
                                       SystemUpgradePart::悬架系统, SystemUpgradePart::辅助系统};
constexpr engine::Color SYSTEM_UPGRADE_PAGE_RED{1, 0, 0, 1};

engine::Text* SystemUpgradePageTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// Pairs each part with its own UnitAttribute field as a member pointer, so one loop can serve all
// four. GetAttributeName holds the matching display names, and the two switches must change
// together.
std::uint64_t UnitAttribute::*AttributeOf(SystemUpgradePart part) {
    switch (part) {
        case SystemUpgradePart::动力系统: return &UnitAttribute::energyDamage;
        case SystemUpgradePart::悬架系统: return &UnitAttribute::physicalDef;
        case SystemUpgradePart::辅助系统: return &UnitAttribute::energyDef;
        default: return &UnitAttribute::physicalDamage;
    }
}

// Percent x 0.01 of the amount, in single precision left to right, truncated.
std::uint64_t PercentOf(float percent, std::uint64_t amount) {
    // The fraction is dropped: 6.5 percent of 1010 is 65.65 and yields 65.
    return engine::SaturatingCast<std::uint64_t>(percent * static_cast<float>(amount) * 0.01f);
}

// level / 20 is an integer division, so a whole extra percent arrives at each 20th level: level 45
// gives 4.5 + 2 = 6.5, level 100 gives 10 + 5 = 15.
float PartPercent(int level) { return static_cast<float>(level) * 0.1f + static_cast<float>(level / 20); }

}  // namespace

// ---- the formula

const std::map<SystemUpgradePart, int>* SystemUpgradePage::GetCurrentSystemUpgradeDict() {
    // An installed override wins even when its map is empty, and every part then counts as level
    // 0. The pointer must not be kept past a change of override or game data.
    if (overrideSystemUpgradeDict) return &*overrideSystemUpgradeDict;
    return GameData::current ? &GameData::current->garageData.systemUpgradeDict : nullptr;
}

int SystemUpgradePage::LevelIn(const std::map<SystemUpgradePart, int>& dict, SystemUpgradePart part) {
    auto it = dict.find(part);
    // A part without an entry reads as level 0, and the lookup adds none.
    return it == dict.end() ? 0 : it->second;
}

void SystemUpgradePage::ApplyAttributeAddition(UnitAttribute& attribute) {
    const std::map<SystemUpgradePart, int>* levels = GetCurrentSystemUpgradeDict();
    if (!levels) return;
    int total = 0;
    for (SystemUpgradePart part : PARTS) {
        const int level = LevelIn(*levels, part);
        // The percentage is taken from the value before the addition, and since the four parts map
        // to four different fields, the order of the loop doesn't change the result.
        std::uint64_t& amount = attribute.*AttributeOf(part);
        amount += PercentOf(PartPercent(level), amount);
        total += level;
    }
    // Life points use the sum of levels without the 20-level extra: four parts at 45 make 180,
    // hence 18 percent.
    attribute.hp += PercentOf(static_cast<float>(total) * 0.1f, attribute.hp);
}

const char* SystemUpgradePage::GetAttributeName(SystemUpgradePart part) {
    switch (part) {
        case SystemUpgradePart::动力系统: return "能量输出";
        case SystemUpgradePart::悬架系统: return "物理防御";
        case SystemUpgradePart::辅助系统: return "能量防御";
        default: return "物理输出";
    }
}

// ---- the part items and stars

void SystemUpgradePartItem::Awake() {
    engine::GameObject* go = GetGameObject();
    m_TitleLabel = SystemUpgradePageTextAt(go, "Title");
    m_LevelLabel = SystemUpgradePageTextAt(go, "Level");
    m_Toggle = go->GetComponent<engine::Toggle>();
    if (m_TitleLabel) m_TitleLabel->SetText(Tr(EnumName(part)));
    if (m_Toggle)
        m_ToggleListener = m_Toggle->onValueChanged.AddListener([this](bool on) {
            if (on) onSelected.Invoke(this);
        });
}

void SystemUpgradePartItem::RefreshLevel() {
    // Reads the player's own levels and ignores the override, so an installed override doesn't
    // show on the toggles.
    const int level = GameData::current ? SystemUpgradePage::LevelIn(GameData::current->garageData.systemUpgradeDict, part) : 0;
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", level));
}

void UpgradeStarItem::OnPointerEnter(engine::PointerEventData&) { onEnter.Invoke(this); }
void UpgradeStarItem::OnPointerExit(engine::PointerEventData&) { onExit.Invoke(this); }

// ---- the page

std::map<SystemUpgradePart, int>* SystemUpgradePage::dict() const {
    return m_GameData ? &m_GameData->garageData.systemUpgradeDict : nullptr;
}

float SystemUpgradePage::GetAttributeValue(SystemUpgradePart part) const {
    return PartPercent(dict() ? LevelIn(*dict(), part) : 0);
}

float SystemUpgradePage::GetHpValue() const {
    int total = 0;
    if (dict())
        for (const auto& [part, level] : *dict()) total += level;
    return static_cast<float>(total) * 0.1f;
}

void SystemUpgradePage::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* slider = root->Find("LevelSlider")) {
        m_LevelSlider = slider->GetComponent<engine::Slider>();
        m_LevelSliderLabel = SystemUpgradePageTextAt(slider, "Label");
    }
    if (m_LevelSlider) {
        m_LevelSlider->SetMaxValue(static_cast<float>(MAX_LEVEL));
        m_LevelSlider->SetValue(0);
    }
    if (engine::GameObject* car = root->Find("CarRoot")) {
        m_CarRoot = car;
        engine::Transform* t = car->GetTransform();
        // One full turn ends in the orientation it began with, so restarting the loop shows no
        // jump, and linear easing keeps the speed even across the seam.
        engine::Tweens::LocalRotate(t, t->LocalEulerAngles() + engine::Vector3{0, 0, -360}, CAR_TURN_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetTarget(car);
    }
    m_NameLabel = SystemUpgradePageTextAt(root, "NameLabel");
    m_LevelLabel = SystemUpgradePageTextAt(root, "LevelLabel");
    m_ItemCountLabel = SystemUpgradePageTextAt(root, "ItemCountLabel");
    m_AttributeLabel = SystemUpgradePageTextAt(root, "AttributeLabel");
    m_HpLabel = SystemUpgradePageTextAt(root, "HpLabel");
    // A label that isn't found still takes its slot as an empty reference, because the index in
    // m_AttrLabels must equal the part's enum value.
    for (int i = 0; i < 4; ++i) m_AttrLabels.emplace_back(SystemUpgradePageTextAt(root, ("AttrLabels/Attr" + std::to_string(i)).c_str()));
    if (engine::GameObject* bg = root->Find("SelectedBG")) m_SelectedBG = bg->GetRectTransform();

    // The part toggles lie beside the pages, under the panel's root.
    engine::GameObject* panel = root;
    while (panel->Parent() && !panel->GetComponent<UIPanelBase>()) panel = panel->Parent();
    for (SystemUpgradePartItem* item : panel->GetComponentsInChildren<SystemUpgradePartItem>(true)) {
        m_PartItems.emplace_back(item);
        m_Listeners.push_back(item->onSelected.AddListener([this](SystemUpgradePartItem* i) { OnPartItemSelected(i); }));
    }
    if (engine::GameObject* button = root->Find("UpgradeButton")) {
        m_UpgradeButton = button->GetComponent<engine::Button>();
        m_UpgradeButtonLabel = SystemUpgradePageTextAt(button, "Label");
    }
    if (m_UpgradeButton) m_Listeners.push_back(m_UpgradeButton->onClick.AddListener([this] { Upgrade().Forget(); }));

    // Must precede the first selection: RefreshData returns at once while m_GameData is null and
    // would leave the labels unfilled.
    m_GameData = GameData::current;
    if (!m_PartItems.empty()) OnPartItemSelected(m_PartItems.front().Get());

    for (UpgradeStarItem* star : root->GetComponentsInChildren<UpgradeStarItem>(true)) {
        m_UpgradeStarItems.emplace_back(star);
        m_Listeners.push_back(star->onEnter.AddListener([this](UpgradeStarItem* s) { OnEnterStar(s); }));
        m_Listeners.push_back(star->onExit.AddListener([this](UpgradeStarItem* s) { OnExitStar(s); }));
    }
    if (engine::GameObject* hint = root->Find("HintDisplay")) {
        m_HintDisplay = hint;
        m_HintLabel = SystemUpgradePageTextAt(hint, "Label");
        hint->SetActive(false);
    }
}

void SystemUpgradePage::OnRefresh() {
    UIPageBase::OnRefresh();
    m_GameData = GameData::current;  // a reloaded game state replaces the one taken at wake
    RefreshData();
}

void SystemUpgradePage::OnPartItemSelected(SystemUpgradePartItem* item) {
    if (!item) return;
    m_CurrentSelectedItem = item;
    // The enum value serves as index into m_AttrLabels; a value beyond the labels gives an empty
    // reference, and the marker then stays where it is.
    const auto index = static_cast<std::size_t>(item->part);
    m_CurrentSelectedAttrLabel = index < m_AttrLabels.size() ? m_AttrLabels[index] : engine::Ref<engine::Text>();
    if (m_SelectedBG && m_CurrentSelectedAttrLabel)
        engine::Tweens::AnchorPos(m_SelectedBG.Get(),
                                  m_CurrentSelectedAttrLabel->GetGameObject()->GetRectTransform()->AnchoredPosition(),
                                  MOVE_SECONDS);
    RefreshData();
}

void SystemUpgradePage::RefreshData() {
    if (!m_CurrentSelectedItem || !dict()) return;
    const SystemUpgradePart part = m_CurrentSelectedItem->part;
    const int level = LevelIn(*dict(), part);
    if (level >= MAX_LEVEL) {
        if (m_UpgradeButtonLabel) m_UpgradeButtonLabel->SetText(Tr("已满级"));
        if (m_UpgradeButton) m_UpgradeButton->SetInteractable(false);
        if (m_ItemCountLabel) {
            m_ItemCountLabel->SetText("-/-");
            m_ItemCountLabel->SetColor(engine::Color::White());
        }
    } else {
        if (m_UpgradeButtonLabel) m_UpgradeButtonLabel->SetText(Tr("升级"));
        // One button serves all parts, so it has to be enabled again after a part at MAX_LEVEL has
        // switched it off.
        if (m_UpgradeButton) m_UpgradeButton->SetInteractable(true);
        // The price grows by 2 a level: 2 items from level 0, 92 from level 45, 200 for the last
        // step from 99.
        m_CostCount = level * 2 + 2;
        m_LeftCount = DataBridge::GetWarehouseItemCountById(ITEM_ID);
        if (m_ItemCountLabel) {
            m_ItemCountLabel->SetText(engine::text::Format("{0}/{1}", m_CostCount, m_LeftCount));
            m_ItemCountLabel->SetColor(m_LeftCount < m_CostCount ? SYSTEM_UPGRADE_PAGE_RED : engine::Color::White());
        }
    }
    if (m_NameLabel) m_NameLabel->SetText(Tr(EnumName(part)));
    if (m_LevelLabel) m_LevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}", level));
    if (m_AttributeLabel)
        m_AttributeLabel->SetText(Tr("每级增加") + " " + Tr(GetAttributeName(part)) + ":0.1%  " + Tr("生命值") + ":0.1%");
    if (m_LevelSlider) {
        // Quick selections would otherwise leave an older tween pulling the same slider towards
        // another part's level.
        engine::Tweens::Kill(m_LevelSlider.Get());
        engine::Tweens::Value(m_LevelSlider.Get(), static_cast<float>(level), MOVE_SECONDS);
    }
    if (m_LevelSliderLabel) m_LevelSliderLabel->SetText(engine::text::Format("{0}/{1}", level, MAX_LEVEL));
    for (SystemUpgradePart p : PARTS) {
        const auto i = static_cast<std::size_t>(p);
        if (i < m_AttrLabels.size() && m_AttrLabels[i])
            m_AttrLabels[i]->SetText(Tr(GetAttributeName(p)) + engine::text::Format(" +{0:N1}%", GetAttributeValue(p)));
    }
    if (m_HpLabel) m_HpLabel->SetText(Tr("生命值") + engine::text::Format("+{0:N1}%", GetHpValue()));
    for (const auto& item : m_PartItems)
        if (item) item->RefreshLevel();
}

engine::Task<void> SystemUpgradePage::Upgrade() {
    if (!m_CurrentSelectedItem || !dict()) co_return;
    // Both counts come from the last RefreshData, which therefore has to run after each change of
    // part, level or stock.
    if (m_LeftCount < m_CostCount) {
        HintMessagePanel::Show(Tr("物品数量不足"), HintLevel::Info);
        co_return;
    }
    // Part and cost are copied before the wait, because a selection made meanwhile would make
    // RefreshData overwrite m_CostCount.
    const SystemUpgradePart part = m_CurrentSelectedItem->part;
    const int cost = m_CostCount;
    SystemUpgradeParams params;
    params.part = part;
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Info);
        co_return;
    }
    // dict() is asked again since OnRefresh may have swapped m_GameData during the wait. The index
    // operator creates a missing entry at 0, so a first upgrade ends at 1.
    if (std::map<SystemUpgradePart, int>* levels = dict()) ++(*levels)[part];
    DataBridge::RemoveItem(ITEM_ID, cost, true);
    WelfarePageMission::ModifyMission(CommanderMissionType::车辆升级, 0);
    // Comes last, since it reads the stock after the removal and the price of the new level: after
    // the step from 0 to 1 the next costs 4.
    RefreshData();
}

void SystemUpgradePage::OnEnterStar(UpgradeStarItem* star) {
    if (!star || !m_HintDisplay || !m_CurrentSelectedItem) return;
    m_HintDisplay->SetActive(true);
    engine::RectTransform* at = star->GetGameObject()->GetRectTransform();
    if (engine::RectTransform* hint = m_HintDisplay->GetRectTransform(); hint && at) hint->SetAnchoredPosition(at->AnchoredPosition());
    // The star's place among its siblings stands for its level: index 2 gives 40. The fixed +1% in
    // the text matches the extra percent in PartPercent, so LEVELS_PER_STAR and the divisor 20
    // there must stay equal.
    const int index = star->GetGameObject()->SiblingIndex();
    if (m_HintLabel)
        m_HintLabel->SetText(engine::text::Format("{0} {1}\n{2}+1%", Tr("等级"), index * LEVELS_PER_STAR,
                                                  Tr(GetAttributeName(m_CurrentSelectedItem->part))));
}

void SystemUpgradePage::OnExitStar(UpgradeStarItem*) {
    if (m_HintDisplay) m_HintDisplay->SetActive(false);
}

}  // namespace game

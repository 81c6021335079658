/*
 * Shows the combat lab's level, the attribute bonus it gives and the price of the next level, and
 * carries out the level-up. One lazily loaded table drives it all: row n holds the cost of going
 * from level n to n + 1 and the bonus gained by that step. A level-up asks the server first, then
 * updates the local item count and level, starts the label tweens and redraws. The bonus
 * calculation is static, so other code can add it to a unit's attributes without a page.
 */
#include "game/roster/CombatLabLevelPage.hpp"

#include <algorithm>
#include <string>

#include "engine/core/ResetRegistry.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/CombatLabLevelUpConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Negative means no override. Zero is a real override and forces level 0, which gives no bonus.
int CombatLabLevelPage::overrideLevel = -1;
// Empty until the first levelUpConfigs() call; an engaged but empty list counts as loaded.
std::optional<std::vector<std::shared_ptr<CombatLabLevelUpConfig>>> CombatLabLevelPage::s_CombatLabelLevelUpConfigs;

struct CombatLabOperationParams {
    std::string command = "combatLab";
    std::string operation;
};
// Boost.Describe exposes just the members listed here, so a new request field must be added to
// this list as well as to the struct.
BOOST_DESCRIBE_STRUCT(CombatLabOperationParams, (), (command, operation))

namespace {

// Puts both statics back to their initial state, so neither a forced level nor a cached table
// outlives a reset.
const engine::ResetHook s_CombatLabLevelPageReset{"CombatLabLevelPage", [] {
    CombatLabLevelPage::overrideLevel = -1;
    CombatLabLevelPage::s_CombatLabelLevelUpConfigs.reset();
}};
constexpr engine::Color COMBAT_LAB_LEVEL_PAGE_RED{1, 0, 0, 1};

engine::Text* CombatLabLevelPageTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

void Show(const engine::Ref<engine::Text>& label, std::uint64_t value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

// The override affects callers of this method, such as ApplyAttributeAddition. The page itself
// reads combatLabLevel directly, so its display and level-up follow the player's stored level even
// while an override is set.
int CombatLabLevelPage::GetCurrentLevel() {
    if (overrideLevel >= 0) return overrideLevel;
    return GameData::current ? GameData::current->combatLabLevel : 0;
}

const std::vector<std::shared_ptr<CombatLabLevelUpConfig>>& CombatLabLevelPage::levelUpConfigs() {
    if (!s_CombatLabelLevelUpConfigs) {
        auto loaded = ConfigLoader::Load<CombatLabLevelUpConfig>();
        // A load without a result is cached as an empty list, so it is not tried again until the
        // reset hook clears the cache. With no rows, level 0 already counts as the top level and
        // no bonus is added.
        s_CombatLabelLevelUpConfigs = loaded ? std::move(*loaded) : ConfigList<CombatLabLevelUpConfig>{};
    }
    return *s_CombatLabelLevelUpConfigs;
}

// Adds the bonus of all steps taken on top of what `attribute` already holds, so callers wanting
// the bare bonus must reset it first. Level 3 sums rows 0, 1 and 2.
void CombatLabLevelPage::CalculateAttributeAddition(int level, UnitAttribute& attribute) {
    if (level <= 0) return;  // no step taken: the table is not needed
    const auto& rows = levelUpConfigs();
    // A level beyond the table gets the sum of all rows instead of reading past the end: level 12
    // with 10 rows stops at row 9.
    const int top = std::min(level, static_cast<int>(rows.size()));
    for (int i = 0; i < top; ++i) {
        const CombatLabLevelUpConfig& row = *rows[static_cast<std::size_t>(i)];
        attribute.hp += row.hp;
        attribute.physicalDamage += row.physicalDamage;
        attribute.energyDamage += row.energyDamage;
        attribute.physicalDef += row.physicalDef;
        attribute.energyDef += row.energyDef;
    }
}

void CombatLabLevelPage::ApplyAttributeAddition(UnitAttribute& attribute) {
    CalculateAttributeAddition(GetCurrentLevel(), attribute);
}

void CombatLabLevelPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_CombatDataCountLabel = CombatLabLevelPageTextAt(root, "CombatDataCountLabel");
    m_LabLevelLabel = CombatLabLevelPageTextAt(root, "LabLevelLabel");
    m_HpLabel = CombatLabLevelPageTextAt(root, "HpLabel");
    m_PDmgLabel = CombatLabLevelPageTextAt(root, "PDmgLabel");
    m_EDmgLabel = CombatLabLevelPageTextAt(root, "EDmgLabel");
    m_PDefLabel = CombatLabLevelPageTextAt(root, "PDefLabel");
    m_EDefLabel = CombatLabLevelPageTextAt(root, "EDefLabel");
    if (engine::GameObject* go = root->FindChild("LevelUpButton")) {
        m_LevelUpButton = go->GetComponent<engine::Button>();
        m_LevelUpButtonLabel = go->GetComponentInChildren<engine::Text>();
    }
    if (m_LevelUpButton) m_Listeners.push_back(m_LevelUpButton->onClick.AddListener([this] { LevelUp().Forget(); }));
}

void CombatLabLevelPage::OnRefresh() {
    const int level = GameData::current ? GameData::current->combatLabLevel : 0;
    const auto& rows = levelUpConfigs();
    if (m_LabLevelLabel)
        m_LabLevelLabel->SetText(StringExtensions::Translate("实验室等级") + "：" + std::to_string(level));
    // The next step needs row `level`, so the table must have at least level + 1 rows. With 10
    // rows, level 9 still shows the cost in row 9, while level 10 takes this branch and disables
    // the button.
    if (static_cast<int>(rows.size()) < level + 1) {
        if (m_CombatDataCountLabel) {
            m_CombatDataCountLabel->SetText("-/-");
            m_CombatDataCountLabel->SetColor(engine::Color::White());
        }
        if (m_LevelUpButtonLabel) m_LevelUpButtonLabel->SetText(StringExtensions::Translate("已满级"));
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(false);
    } else {
        const int cost = rows[static_cast<std::size_t>(level)]->cost;
        const int held = DataBridge::GetWarehouseItemCountById(COMBAT_DATA_ID);
        if (m_CombatDataCountLabel) {
            // The price comes first, then the amount held: a cost of 50 with 30 held reads
            // "50/30", in red and with the button disabled. Holding exactly 50 is enough.
            m_CombatDataCountLabel->SetText(std::to_string(cost) + "/" + std::to_string(held));
            m_CombatDataCountLabel->SetColor(held < cost ? COMBAT_LAB_LEVEL_PAGE_RED : engine::Color::White());
        }
        if (m_LevelUpButtonLabel) m_LevelUpButtonLabel->SetText(StringExtensions::Translate("升级"));
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(held >= cost);
    }
    // Reset first because the calculation accumulates; without it each redraw would add the bonus
    // again.
    m_AfterAttribute.Reset();
    CalculateAttributeAddition(level, m_AfterAttribute);
    Show(m_HpLabel, m_AfterAttribute.hp);
    Show(m_PDmgLabel, m_AfterAttribute.physicalDamage);
    Show(m_EDmgLabel, m_AfterAttribute.energyDamage);
    Show(m_PDefLabel, m_AfterAttribute.physicalDef);
    Show(m_EDefLabel, m_AfterAttribute.energyDef);
}

// Nothing changes locally until the server reports success; a failure only shows its message. The
// held amount is not compared here, as OnRefresh gates the button on it.
engine::Task<void> CombatLabLevelPage::LevelUp() {
    if (!GameData::current) co_return;
    const int level = GameData::current->combatLabLevel;
    const auto& rows = levelUpConfigs();
    if (level >= static_cast<int>(rows.size())) {
        HintMessagePanel::Show(StringExtensions::Translate("已满级"), HintLevel::Error);
        co_return;
    }
    // Level and cost are copied before the wait, so the item removal and both bonus sums use the
    // step that was requested.
    const int cost = rows[static_cast<std::size_t>(level)]->cost;
    CombatLabOperationParams params{"combatLab", "levelUp"};
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    DataBridge::RemoveItem(COMBAT_DATA_ID, cost, true);
    // Both sums must be ready before TweenLabels, which reads its start and end values from these
    // two members.
    m_BeforeAttribute.Reset();
    CalculateAttributeAddition(level, m_BeforeAttribute);
    GameData::current->combatLabLevel = level + 1;
    m_AfterAttribute.Reset();
    CalculateAttributeAddition(level + 1, m_AfterAttribute);
    TweenLabels();
    // Runs after the level is raised, so it shows the next step's cost and button state. It also
    // rebuilds m_AfterAttribute, which does not disturb the running tweens because they hold their
    // own copies of the end values.
    OnRefresh();
    HintMessagePanel::Show(StringExtensions::Translate("升级成功"), HintLevel::Info);
}

void CombatLabLevelPage::TweenLabels() {
    // Pairs each label with the attribute it displays through a member pointer, so one loop serves
    // all five.
    struct Field {
        engine::Text* label;
        std::uint64_t UnitAttribute::*value;
    };
    const Field fields[] = {{m_HpLabel.Get(), &UnitAttribute::hp},
                            {m_PDmgLabel.Get(), &UnitAttribute::physicalDamage},
                            {m_EDmgLabel.Get(), &UnitAttribute::energyDamage},
                            {m_PDefLabel.Get(), &UnitAttribute::physicalDef},
                            {m_EDefLabel.Get(), &UnitAttribute::energyDef}};
    for (const Field& f : fields) {
        if (!f.label) continue;
        // Ends a tween still running from an earlier level-up, found by the target set below;
        // otherwise two would write to the same label.
        engine::Tweens::Kill(f.label);
        const std::uint64_t from = m_BeforeAttribute.*f.value, to = m_AfterAttribute.*f.value;
        // Shared by the getter and setter lambdas, which are still called after this function has
        // returned.
        auto progress = std::make_shared<float>(0.f);
        engine::Text* label = f.label;
        std::uint64_t UnitAttribute::*member = f.value;
        // A 64-bit value runs over a float progress so that large amounts stay exact at the ends.
        engine::Tweens::To([progress] { return *progress; },
                           [this, progress, label, member, from, to](float t) {
                               *progress = t;
                               // Going from 100 to 150, t = 0.5 gives 125, with fractions cut off.
                               // The difference is unsigned, so the end value must not be below
                               // the start. At t = 1 the end value is used directly, without
                               // rounding.
                               const std::uint64_t v =
                                   t >= 1.f ? to
                                            : from + static_cast<std::uint64_t>(static_cast<long double>(to - from) * t);
                               // Keeps the stored start value in step with the number on screen;
                               // LevelUp recomputes it before the next tween.
                               m_BeforeAttribute.*member = v;
                               label->SetText(std::to_string(v));
                           },
                           1.f, LABEL_TWEEN_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetTarget(label);
    }
}

}  // namespace game

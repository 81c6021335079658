/*
 * Shows one career's addition level, sells the next level and applies the level's bonus to unit
 * attributes. A choice in the career filter sets the current career and refreshes the page;
 * OnRefresh then picks the price row and proof item that LevelUp later pays with. Two level
 * sources exist side by side: the page itself works on the player's own levels, while
 * GetCareerLevel and ApplyAttributeAddition prefer the static override when one is installed. The
 * level-up changes local data only after its request has succeeded.
 */
#include "game/roster/CareerAdditionPage.hpp"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/CareerAdditionLevelUpConfig.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// An installed but empty map differs from none: it puts every career at level 0 instead of falling
// back to the player's own levels.
std::optional<std::map<Career, int>> CareerAdditionPage::overrideCareerAddtionDict;

namespace {
// The override is static and outlives any page, so the reset hook is what drops it along with
// other global state.
const engine::ResetHook s_CareerAdditionPageReset{"CareerAdditionPage", [] { CareerAdditionPage::overrideCareerAddtionDict.reset(); }};

constexpr int UNIT_DIGITS = 6;
constexpr float PER_LEVEL = 0.1f;  // percent a level
constexpr int DODGE_EVERY = 3;     // levels per 0.1 % dodge
constexpr engine::Color RED{1, 0, 0, 1};

// Ignores the override on purpose of display and price: what the page shows and sells is the
// player's own level. Level 0 without game data.
int OwnLevel(Career career) {
    return GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerAdditionDict, career)
                             : 0;
}

// Sets the colour in both cases, because the same label is reused on each refresh and would
// otherwise stay red after the player can pay.
void SetCost(engine::Text* label, const std::string& text, bool short_) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(short_ ? RED : engine::Color::White());
}

void SetBonus(engine::Text* label, const char* key, float value) {
    if (label) label->SetText(Tr(key) + CareerAdditionPage::BonusText(value));
}
}  // namespace

int CareerAdditionPage::GetCareerLevel(Career career) {
    if (overrideCareerAddtionDict) return CollectionExtensions::GetValueOrDefault(*overrideCareerAddtionDict, career);
    return OwnLevel(career);
}

const std::vector<std::shared_ptr<CareerAdditionLevelUpConfig>>& CareerAdditionPage::careerAdditionLevelUpConfigs() {
    return ConfigLoader::Shared<CareerAdditionLevelUpConfig>();
}

// Another player's data may hold a level past the table, or below 0: both are read as the nearest
// level the table knows.
void CareerAdditionPage::ApplyAttributeAddition(Career career, UnitAttribute& attribute) {
    // The table has one row per level, so its size is the highest level: with 50 rows, level 60
    // counts as 50 and level -1 as 0.
    const int top = static_cast<int>(careerAdditionLevelUpConfigs().size());
    const int level = std::clamp(GetCareerLevel(career), 0, top);
    const float value = static_cast<float>(level) * PER_LEVEL;
    // Integer division makes dodge grow in steps: level 7 gives 7 / 3 = 2 steps, so 0.2, while the
    // other bonuses get 0.7.
    const float dodge = static_cast<float>(level / DODGE_EVERY) * PER_LEVEL;
    attribute.physicalDamageAddition += value;
    attribute.energyDamageAddition += value;
    attribute.physicalDamageReduce += value;
    attribute.energyDamageReduce += value;
    // The other bonuses are added as percentage points, but hit points grow by a share of their
    // present value: level 7 on 1000 adds 7. Applying the bonus twice to one attribute therefore
    // compounds.
    attribute.hp += FloatToAmount(value * AmountToFloat(attribute.hp) * FormulaValueDefine::pointZeroOne);
    attribute.dodge += dodge;
}

int CareerAdditionPage::ProofItemOf(Career career, int fallback) {
    switch (career) {
        case Career::突击兵:
        case Career::装甲兵:
        case Career::导弹兵:
            return MaterialData::CERTIFICATE_BATTLE_ID;
        case Career::枪炮手:
        case Career::医疗兵:
        case Career::工程兵:
            return MaterialData::CERTIFICATE_TECH_ID;
        case Career::传令兵:
        case Career::仿生人:
        case Career::飞行兵:
            return MaterialData::CERTIFICATE_STRATEGY_ID;
        // OnRefresh passes the current proof id as the fallback, so a career outside the table
        // keeps the item shown before.
        default:
            return fallback;
    }
}

// The value is already in percent and is not multiplied by 100: 0.7 becomes "+0.7%".
std::string CareerAdditionPage::BonusText(float value) { return engine::text::Format("+{0:N1}%", value); }

// Looks the widgets up by their names in the layout. One that is not found stays null, and the
// code using it tests for that, so a layout may leave widgets out.
void CareerAdditionPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_StarIconRoot = root->Find("StarIconRoot");
    m_StarLevelButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "StarLevelButton");
    m_ManualCostLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "ManualCostLabel");
    m_ProofCostLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "ProofCostLabel");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "LevelLabel");
    m_LevelUpButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "LevelUpButton");
    m_LevelUpButtonLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "LevelUpButton/Label");
    m_HpMaxAddtionLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "HpMaxAddtionLabel");
    m_DamageAdditionLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "DamageAdditionLabel");
    m_DamageReduceLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "DamageReduceLabel");
    m_DodgeAdditionLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "DodgeAdditionLabel");
    m_CareerIconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "CareerIconImage");
    m_ProofIconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "ProofIconImage");
    // Needs m_StarIconRoot, so it has to come after the lookup above.
    m_StarIcons = CareerRarityPanel::CollectStars(m_StarIconRoot.Get());
    if (m_StarLevelButton) m_StarListener = m_StarLevelButton->onClick.AddListener([this] { OnStarLevelButton(); });
    if (m_LevelUpButton) m_LevelUpListener = m_LevelUpButton->onClick.AddListener([this] { LevelUp(); });
    m_CareerFilter = root->GetComponentInChildren<CareerFilter>(true);
    if (m_CareerFilter)
        m_CareerListener = m_CareerFilter->onCareerSelected.AddListener(
            [this](std::shared_ptr<CareerConfig> career) { OnCareerSelected(career); });
}

// The career is stored before the refresh, which reads it for the level, the stars and the price.
void CareerAdditionPage::OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig) {
    m_CurrentCareer = careerConfig ? careerConfig->career : DEFAULT_CAREER;
    Refresh();
}

// Does nothing unless the page sits in a CombatLabPanel, as the star panel is opened as a
// sub-panel of that one.
void CareerAdditionPage::OnStarLevelButton() {
    auto* lab = dynamic_cast<CombatLabPanel*>(parentPanel());
    if (auto* stars = lab ? lab->ShowSubPanel<CareerRarityPanel>() : nullptr) stars->SetPanelCareer(m_CurrentCareer);
}

// Stars come from careerRarityDict and are independent of the addition level, which has its own
// dictionary.
void CareerAdditionPage::RefreshRarity() {
    const int stars = GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerRarityDict,
                                                                                  m_CurrentCareer)
                                        : 0;
    CareerRarityPanel::ShowStars(m_StarIcons, stars);
}

void CareerAdditionPage::OnRefresh() {
    const int level = OwnLevel(m_CurrentCareer);
    const int top = static_cast<int>(careerAdditionLevelUpConfigs().size());
    if (auto config = CharacterFactory::FindCareerConfig(m_CurrentCareer); config && m_CareerIconImage)
        AsyncLoadExtensions::LoadSprite(m_CareerIconImage.Get(), config->classIconPath());
    RefreshRarity();
    // The enumerator's name doubles as the translation key, so renaming a career in the enum
    // changes the text looked up here.
    if (m_LevelLabel)
        m_LevelLabel->SetText(engine::text::Format(
            "{0}{1}：{2}", Tr(boost::describe::enum_to_string(m_CurrentCareer, "")), Tr("增幅等级"), level));
    // An empty table gives a top of 0, so level 0 already counts as the maximum and no row is
    // read.
    if (level >= top) {
        SetCost(m_ManualCostLabel.Get(), "-/-", false);
        SetCost(m_ProofCostLabel.Get(), "-/-", false);
        if (m_LevelUpButtonLabel) m_LevelUpButtonLabel->SetText(Tr("已满级"));
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(false);
        // LevelUp takes the missing price as the sign of the highest level, so it must not keep
        // the last row.
        m_LevelUpConfig.reset();
    } else {
        // Row n is the price of going from level n to n + 1: level 0 pays row 0, and with 50 rows
        // level 49 pays row 49. The max keeps a negative level from indexing before the table.
        m_LevelUpConfig = careerAdditionLevelUpConfigs()[static_cast<std::size_t>(std::max(level, 0))];
        // Settled before the icon and the owned count below, which both look the item up by this
        // id.
        m_CurrentProofId = ProofItemOf(m_CurrentCareer, m_CurrentProofId);
        if (auto item = ConfigLoader::FindItemConfig(m_CurrentProofId); item && m_ProofIconImage)
            AsyncLoadExtensions::LoadSprite(m_ProofIconImage.Get(), item->iconPath());
        const int manuals = DataBridge::GetWarehouseItemCountById(MaterialData::CAREER_CONVERT_MANUAL_ID);
        const int proofs = DataBridge::GetWarehouseItemCountById(m_CurrentProofId);
        const CareerAdditionLevelUpConfig& price = *m_LevelUpConfig;
        SetCost(m_ManualCostLabel.Get(),
                BigIntegerExtensions::ToUnitString(price.manualCost, UNIT_DIGITS) + "/" +
                    BigIntegerExtensions::ToUnitString(manuals, UNIT_DIGITS),
                price.manualCost > manuals);
        SetCost(m_ProofCostLabel.Get(), engine::text::Format("{0}/{1}", price.proofCost, proofs),
                price.proofCost > proofs);
        if (m_LevelUpButtonLabel) m_LevelUpButtonLabel->SetText(Tr("升级"));
        // The exact opposite of the two red conditions above: the button works only when neither
        // cost is red.
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(proofs >= price.proofCost && manuals >= price.manualCost);
    }
    // Same formulas as ApplyAttributeAddition; change both together, or the page promises a bonus
    // the units do not get.
    const float value = static_cast<float>(level) * PER_LEVEL;
    SetBonus(m_HpMaxAddtionLabel.Get(), "生命值上限加成", value);
    SetBonus(m_DamageAdditionLabel.Get(), "输出加成", value);
    SetBonus(m_DamageReduceLabel.Get(), "伤害减免", value);
    SetBonus(m_DodgeAdditionLabel.Get(), "闪避率", static_cast<float>(level / DODGE_EVERY) * PER_LEVEL);
}

void CareerAdditionPage::LevelUp() {
    if (!m_LevelUpConfig) {
        HintMessagePanel::Show(Tr("已满级"), HintLevel::Info);
        return;
    }
    LevelUpAsync().Forget();
}

engine::Task<void> CareerAdditionPage::LevelUpAsync() {
    // Career, price and proof item are copied before the await: the player may pick another career
    // while the request runs, and the refresh would replace the members. The level and the payment
    // must still belong to the career that was asked for.
    const Career career = m_CurrentCareer;
    const std::shared_ptr<CareerAdditionLevelUpConfig> price = m_LevelUpConfig;
    const int proofId = m_CurrentProofId;
    auto call = CombatLabPanel::CareerLevelUpAsync("careerAdditionLevelUp", career);
    // On failure neither the level nor the items change.
    if (!co_await call) co_return;
    // A career not yet in the dictionary is created at 0 and so becomes level 1.
    ++GameData::current->careerAdditionDict[career];
    DataBridge::RemoveItem(MaterialData::CAREER_CONVERT_MANUAL_ID, price->manualCost, false);
    DataBridge::RemoveItem(proofId, price->proofCost, true);
    WelfarePageMission::ModifyMission(CommanderMissionType::职业增幅, 0, {});
    // Comes last so that the page picks the next row from the raised level and counts the items
    // left.
    Refresh();
}

}  // namespace game

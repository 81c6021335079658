/*
 * Shows one career's star level with its present and next bonuses, and buys the next star.
 * SetPanelCareer copies the stored level into m_CurrentLevel and redraws; the level-up button
 * opens a confirmation whose callback enters Levelup, and LevelupAsync changes the local data only
 * after the call to CombatLabPanel succeeds. The static functions turn star levels into passive
 * levels and attribute changes, and they put overrideCareerRarityDict before the player's data,
 * while the panel's own drawing reads the player's data alone. Throughout, the config row at index
 * i belongs to star i + 1.
 */
#include "game/roster/CareerRarityPanel.hpp"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CareerRarityConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityLevelupConfirmPanel.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// While set, this map replaces the player's stars as a whole in GetCareerLevel and
// GetPassiveLevel: a career it lacks is not looked up in GameData.
std::optional<std::map<Career, int>> CareerRarityPanel::overrideCareerRarityDict;

namespace {
// Drops the override when the reset hooks run, so that an old one does not go on deciding levels.
const engine::ResetHook s_CareerRarityPanelReset{"CareerRarityPanel", [] { CareerRarityPanel::overrideCareerRarityDict.reset(); }};

constexpr int CAREER_RARITY_PANEL_UNIT_DIGITS = 6;
constexpr engine::Color CAREER_RARITY_PANEL_RED{1, 0, 0, 1};

// A value that is no described enumerator gives an empty name.
std::string NameOf(Career career) { return boost::describe::enum_to_string(career, ""); }

int StarCount() { return static_cast<int>(CareerRarityPanel::careerRarityConfigs().size()); }

// The bonus in percent at a star level: 0 below 1, the last row's above the table.
float HpAdditionAt(int level) {
    // The empty table is tested because min(level, 0) - 1 would be -1, a huge index after the
    // cast. With 10 rows, level 3 reads row 2 and level 12 reads row 9.
    if (level < 1 || StarCount() == 0) return 0;
    return CareerRarityPanel::careerRarityConfigs()[static_cast<std::size_t>(std::min(level, StarCount()) - 1)]
        ->hpAddition;
}

void SetText(engine::Text* label, const std::string& text, engine::Color color = engine::Color::White()) {
    if (!label) return;
    label->SetText(text);
    // Written on every call, so that a red left by an earlier refresh does not stay on the label.
    label->SetColor(color);
}

}  // namespace

int CareerRarityPanel::GetCareerLevel(Career career) {
    if (overrideCareerRarityDict) return CollectionExtensions::GetValueOrDefault(*overrideCareerRarityDict, career);
    return GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerRarityDict, career) : 0;
}

int CareerRarityPanel::GetPassiveLevel(Career career) {
    const std::map<Career, int>* dict = overrideCareerRarityDict ? &*overrideCareerRarityDict
                                        : GameData::current      ? &GameData::current->careerRarityDict
                                                                 : nullptr;
    if (!dict || !dict->contains(career)) return 0;
    const int star = dict->at(career);
    // The passive gains a level at each even star: 2 and 3 give 1, 4 and 5 give 2, 6 and 7 give 3,
    // 8 and 9 give 4, and 10 or more gives 5.
    return star > 9 ? 5 : star > 7 ? 4 : star > 5 ? 3 : star > 3 ? 2 : star > 1 ? 1 : 0;
}

const std::vector<std::shared_ptr<CareerRarityConfig>>& CareerRarityPanel::careerRarityConfigs() {
    return ConfigLoader::Shared<CareerRarityConfig>();
}

// Changes the attribute in place on top of what it holds, so a second call on the same object
// would stack the bonus.
void CareerRarityPanel::CalculateAttributeAddition(Career career, UnitAttribute& attribute) {
    // Levels above the table count as its last row; with no stars or an empty table the attribute
    // is left untouched.
    const int level = std::min(GetCareerLevel(career), StarCount());
    if (level < 1) return;
    const float rate =
        careerRarityConfigs()[static_cast<std::size_t>(level - 1)]->hpAddition * FormulaValueDefine::pointZeroOne +
        FormulaValueDefine::one;
    attribute.hp = FloatToAmount(rate * AmountToFloat(attribute.hp));
    // The other careers get the health bonus alone.
    if (career != Career::突击兵) return;
    // Integer division makes the energy part step at odd stars: 1 and 2 give 2, 3 and 4 give 4, 5
    // and 6 give 6. The physical part below steps at even stars: 1 gives 0, 2 and 3 give 2, 4
    // gives 4.
    attribute.energyDamageReduce += static_cast<float>((level + 1) / 2 * 2);
    // Star 5 alone gives 2 more; 6 and 7 give what 5 gives.
    attribute.physicalDamageReduce += static_cast<float>(level / 2 * 2 + (level == 5 ? 2 : 0));
}

void CareerRarityPanel::ApplyAttributeAddition(Career career, UnitAttribute& attribute) {
    CalculateAttributeAddition(career, attribute);
}

// The bonus is written in the shortest text that reads back as the same float ("2.5", "10").
std::string CareerRarityPanel::PercentText(float hpAddition) {
    return engine::text::ToString(engine::text::FormatArg(hpAddition)) + " %";
}

// Odd levels are rounded down to the even star that last raised the passive: 3 shows star 2, and 1
// becomes 0 and reads as not unlocked. RefreshPanel also passes level + 2 for the next passive, so
// with 10 stars level 9 asks for 11 and gets star 10, while level 10 asks for 12 and gets the
// full-level text.
std::string CareerRarityPanel::PassiveText(int n, Career career) {
    if (n % 2 != 0) --n;
    if (n <= 1) return Tr("未解锁");
    if (n > StarCount()) return Tr("已满级");
    // Star and career are put into the key before it is translated, so each pair has its own
    // entry.
    return Tr(engine::text::Format("职业星级加成lv{0}-{1}", n, NameOf(career)));
}

std::string CareerRarityPanel::PassiveTip(int n) {
    // Rounds just as PassiveText does, so that the tip names the same star as the text beside it;
    // beyond the last star the tip is blank.
    if (n % 2 != 0) --n;
    if (n > StarCount()) return Tr(" ");
    return StringExtensions::TranslateFormat("解锁星级描述", n);
}

void CareerRarityPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_CareerIcon = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/CareerIcon");
    m_TitleText = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/TitleText");
    m_LevelText = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/LevelText");
    m_HPAddition = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/HPAddition");
    m_HPAdditionNext = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/HPAdditionNext");
    m_AdditionTips = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/AdditionTips");
    m_CareerPassive = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/CareerPassive");
    m_CareerPassiveNext = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/CareerPassiveNext");
    m_PassiveTips = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/PassiveTips");
    m_RequireLabLevelLabel =
        SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/PromotePanel/RequireLabLevelLabel");
    m_RequireLabLevel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/PromotePanel/RequireLabLevel");
    m_ManualCost = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/PromotePanel/ManualCost");
    m_LevelupButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/LevelupButton");
    m_LevelupButtonLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/LevelupButton/Label");
    // These three objects are looked up only if not already set, whereas the components above are
    // overwritten by their lookup.
    if (!m_StarIconRoot) m_StarIconRoot = root->Find("Window/StarIconRoot");
    if (!m_PromotePanel) m_PromotePanel = root->Find("Window/PromotePanel");
    if (!m_FullPanel) m_FullPanel = root->Find("Window/FullPanel");
    // Has to follow the lookup of m_StarIconRoot: a null root gives an empty list, and no star
    // would be painted.
    m_StarIcons = CollectStars(m_StarIconRoot.Get());
    m_CloseButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/CloseButton");
    if (m_LevelupButton) m_LevelupListener = m_LevelupButton->onClick.AddListener([this] { ShowConfirmPanel(); });
    if (m_CloseButton) m_CloseListener = m_CloseButton->onClick.AddListener([this] { Hide(); });
}

// m_CurrentLevel is a snapshot, set here and in LevelupAsync; a star count changed elsewhere
// reaches the level text only with the next SetPanelCareer.
void CareerRarityPanel::SetPanelCareer(Career career) {
    m_CurrentCareer = career;
    // A stored level below 0 reads as 0, so that no row before the table is asked for.
    m_CurrentLevel = std::max(
        0,
        GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerRarityDict, career) : 0);
    RefreshPanel();
}

void CareerRarityPanel::RefreshPanel() {
    const int level = m_CurrentLevel, stars = StarCount();
    if (auto config = CharacterFactory::FindCareerConfig(m_CurrentCareer); config && m_CareerIcon)
        AsyncLoadExtensions::LoadSprite(m_CareerIcon.Get(), config->classIconPath());
    // The name is translated here as on the addition page, so both screens name a career alike.
    SetText(m_TitleText.Get(), engine::text::Format("{0}{1}", Tr(NameOf(m_CurrentCareer)), Tr("星级")));
    SetText(m_LevelText.Get(), engine::text::Format("Lv.{0}", level));
    RefreshRarity();

    const float current = HpAdditionAt(level);
    SetText(m_HPAddition.Get(), PercentText(current));
    // Row `level` is the next star and row `level + 1` may be read too, hence the bound of stars -
    // 1. With 10 rows, level 8 can read rows 8 and 9, while levels 9 and 10 read neither and show
    // the full-level text.
    if (level < stars - 1) {
        float next = careerRarityConfigs()[static_cast<std::size_t>(level)]->hpAddition;
        // If the next star leaves the bonus unchanged, the figure of the star after it is shown
        // instead.
        if (next == current) next = careerRarityConfigs()[static_cast<std::size_t>(level + 1)]->hpAddition;
        SetText(m_HPAdditionNext.Get(), PercentText(next));
        // Names the next odd star: level 2 gives 3, level 3 gives 5.
        SetText(m_AdditionTips.Get(),
                StringExtensions::TranslateFormat("解锁星级描述", level % 2 ? level + 2 : level + 1));
    } else {
        SetText(m_HPAdditionNext.Get(), Tr("已满级"));
        SetText(m_AdditionTips.Get(), Tr(" "));
    }
    SetText(m_CareerPassive.Get(), PassiveText(level, m_CurrentCareer));
    SetText(m_CareerPassiveNext.Get(), PassiveText(level + 2, m_CurrentCareer));
    SetText(m_PassiveTips.Get(), PassiveTip(level + 2));
    RefreshLevelupPart();
}

void CareerRarityPanel::RefreshRarity() {
    const int stars = GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerRarityDict,
                                                                                  m_CurrentCareer)
                                        : 0;
    ShowStars(m_StarIcons, stars);
}

// The order of the children decides which star lights first. Children without an image are skipped
// and take no position.
std::vector<engine::Ref<engine::Image>> CareerRarityPanel::CollectStars(engine::GameObject* starRoot) {
    std::vector<engine::Ref<engine::Image>> stars;
    if (starRoot)
        for (engine::GameObject* star : starRoot->Children())
            if (auto* image = star->GetComponent<engine::Image>()) stars.emplace_back(image);
    return stars;
}

// Images below the star level get the empty material name and the rest the grayscale one: level 3
// lights images 0 to 2. The index is cast to int so that a negative level compares as signed and
// lights none.
void CareerRarityPanel::ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int starLevel) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->SetMaterialName(static_cast<int>(i) < starLevel ? std::string() : EffectFactory::UIGrayscale);
}

void CareerRarityPanel::RefreshLevelupPart() {
    const int level = m_CurrentLevel;
    const bool open = level < StarCount();
    if (open) {
        // The level reached is also the index of the next star's row: at level 3, row 3 holds the
        // price and requirement of star 4. `open` guarantees that the row exists.
        const CareerRarityConfig& next = *careerRarityConfigs()[static_cast<std::size_t>(std::max(level, 0))];
        const int addition = GameData::current ? CollectionExtensions::GetValueOrDefault(
                                                     GameData::current->careerAdditionDict, m_CurrentCareer)
                                               : 0;
        const int manuals = DataBridge::GetWarehouseItemCountById(MaterialData::CAREER_CONVERT_MANUAL_ID);
        SetText(m_RequireLabLevelLabel.Get(),
                StringExtensions::TranslateFormat("职业需求增幅等级", Tr(NameOf(m_CurrentCareer))));
        // The requirement comes before the level reached, as the cost comes before the manuals
        // held; the pair turns red when the player falls short.
        SetText(m_RequireLabLevel.Get(), engine::text::Format("{0}/{1}", next.careerAdditionLevel, addition),
                next.careerAdditionLevel > addition ? CAREER_RARITY_PANEL_RED : engine::Color::White());
        SetText(m_ManualCost.Get(),
                BigIntegerExtensions::ToUnitString(next.cost, CAREER_RARITY_PANEL_UNIT_DIGITS) + "/" +
                    BigIntegerExtensions::ToUnitString(manuals, CAREER_RARITY_PANEL_UNIT_DIGITS),
                next.cost > manuals ? CAREER_RARITY_PANEL_RED : engine::Color::White());
        SetText(m_LevelupButtonLabel.Get(), Tr("升级"));
        // Enabled exactly when neither pair is red; having just the required amount is enough.
        if (m_LevelupButton)
            m_LevelupButton->SetInteractable(manuals >= next.cost && addition >= next.careerAdditionLevel);
    } else {
        SetText(m_RequireLabLevel.Get(), "-/-");
        SetText(m_ManualCost.Get(), "-/-");
        SetText(m_LevelupButtonLabel.Get(), Tr("已满级"));
        if (m_LevelupButton) m_LevelupButton->SetInteractable(false);
    }
    // The requirements and the full-level notice exclude each other, so both are switched on every
    // refresh.
    if (m_PromotePanel) m_PromotePanel->SetActive(open);
    if (m_FullPanel) m_FullPanel->SetActive(!open);
}

void CareerRarityPanel::ShowConfirmPanel() {
    CombatLabPanel* lab = parentPanel();
    auto* confirm = lab ? lab->ShowSubPanel<CareerRarityLevelupConfirmPanel>() : nullptr;
    if (!confirm) return;
    // The confirmation may outlast this panel, so the callback holds a Ref and tests it before
    // calling Levelup.
    engine::Ref<CareerRarityPanel> self(this);
    confirm->SetPanelData(m_CurrentCareer, [self] {
        if (self) self->Levelup();
    });
}

void CareerRarityPanel::Levelup() {
    // Also keeps LevelupAsync inside the table, since it reads the row at m_CurrentLevel.
    if (m_CurrentLevel >= StarCount()) {
        HintMessagePanel::Show(Tr("已满级"), HintLevel::Info);
        return;
    }
    LevelupAsync().Forget();
}

engine::Task<void> CareerRarityPanel::LevelupAsync() {
    // Career and cost are copied before the wait, because SetPanelCareer may switch the panel to
    // another career in the meantime; the manuals and the star must still go to the one bought.
    const Career career = m_CurrentCareer;
    const int cost = careerRarityConfigs()[static_cast<std::size_t>(std::max(m_CurrentLevel, 0))]->cost;
    auto call = CombatLabPanel::CareerLevelUpAsync("careerRarityLevelUp", career);
    // On failure nothing local has changed yet, so there is nothing to undo.
    if (!co_await call) co_return;
    DataBridge::RemoveItem(MaterialData::CAREER_CONVERT_MANUAL_ID, cost, true);
    // A career with no entry is created at 0 here, so its first star makes it 1.
    int& stars = GameData::current->careerRarityDict[career];
    ++stars;
    // If the panel has moved on to another career, its snapshot must not take this career's stars.
    if (career == m_CurrentCareer) m_CurrentLevel = stars;
    RefreshPanel();
    // The addition page is refreshed as well, if the parent has one, after the new star is stored.
    if (CombatLabPanel* lab = parentPanel())
        if (auto* page = lab->GetPage<CareerAdditionPage>()) page->Refresh();
    HintMessagePanel::Show(Tr("职业星级提升"), HintLevel::Info);
}

}  // namespace game

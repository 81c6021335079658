/*
 * Shows one research and raises its level on request. SetConfig stores the table row and
 * RefreshItem redraws everything from it, taking the level, bonus and price from
 * SpaceTimeIncrementManager. A click runs LevelUpAsync, which sends the request and, on success,
 * redraws this panel and the parent institute panel. The widget pointers are tested before use, so
 * a layout may leave some of them out.
 */
#include "game/progression/spacetime/SpaceTimeIncreaseDetailPanel.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/progression/spacetime/SpaceTimePageAddition.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color YELLOW{1, 0.92f, 0.016f, 1};
constexpr int STEPS_PER_RANK = 10;
constexpr int LEVELS_PER_CHAPTER = 20;

// The two overloads let plain objects and widgets be switched alike, and both accept null.
void ShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void ShowObject(engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}
}  // namespace

void SpaceTimeIncreaseDetailPanel::OnInit() {
    // m_Button must be set before OnInit runs, or no click is ever subscribed.
    if (m_Button) m_Click = m_Button->onClick.AddListener([this] { OnBtnClick(); });
}

void SpaceTimeIncreaseDetailPanel::OnHide() {
    if (SpaceTimeInstitutePanel* institute = parentPanel()) institute->Refresh();
}

void SpaceTimeIncreaseDetailPanel::SetConfig(std::shared_ptr<SpaceTimeIncreaseConfig> config) {
    m_Config = std::move(config);
    RefreshItem();
}

std::string SpaceTimeIncreaseDetailPanel::GetDescription(SpaceTimeIncreaseNameType nameType, int buffVal) {
    const std::string key = "增幅效果说明-" + EnumName(nameType);
    // Only 时空定位 treats its bonus as a position among levels, 20 to a chapter; for the others the
    // bonus goes into the text as it is.
    if (nameType != SpaceTimeIncreaseNameType::时空定位) return StringExtensions::TranslateFormat(key, buffVal);
    // Levels count from 1, so 1 is taken off before dividing: 40 gives chapter 39 / 20 + 1 = 2 and
    // level 39 % 20 + 1 = 20. For 0 the division truncates to chapter 1, but the remainder would
    // give level 0, hence the special case.
    const int chapter = (buffVal - 1) / LEVELS_PER_CHAPTER + 1;
    const int level = buffVal == 0 ? 1 : (buffVal - 1) % LEVELS_PER_CHAPTER + 1;
    return StringExtensions::TranslateFormat(key, chapter, level);
}

void SpaceTimeIncreaseDetailPanel::RefreshItem() {
    if (!m_Config) return;
    const SpaceTimeIncreaseNameType research = m_Config->nameType;
    const int spaceTimeLevel = GameData::current ? GameData::current->spaceTimeLevel : 0;
    const int level = SpaceTimeIncrementManager::OwnLevel(research);
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(EnumName(research)));
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon, m_Config->iconPath());
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(GetDescription(research, SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(research)));
    if (m_BuffNormalLabel) m_BuffNormalLabel->SetText(StringExtensions::Translate("加成幅度"));
    if (m_BuffBeforeLabel) m_BuffBeforeLabel->SetText(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuffLabel(research));
    if (m_LevelBeforeLabel)
        m_LevelBeforeLabel->SetText(level != 0 ? SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(level)
                                               : StringExtensions::Translate("无等级"));
    // At the top level there is no next step to show, so the arrows, the after labels and the
    // button are hidden and the price is not worked out.
    const bool atMax = level == m_Config->maxUpgradeLevel;
    for (engine::GameObject* go : {m_BuffArrowGO, m_LevelArrowGO}) ShowObject(go, !atMax);
    ShowObject(m_BuffAfterLabel, !atMax);
    ShowObject(m_LevelAfterLabel, !atMax);
    ShowObject(m_Button, !atMax);
    if (!atMax) {
        if (m_BuffAfterLabel)
            m_BuffAfterLabel->SetText(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuffLabel(research, level + 1));
        if (m_LevelAfterLabel) m_LevelAfterLabel->SetText(SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(level + 1));
        // Only the space-time level decides whether the button can be pressed. While locked, the
        // cost label names the level needed instead of a price.
        const bool unlocked = spaceTimeLevel >= m_Config->unlockLevel;
        ShowObject(m_CostIcon, unlocked);
        if (m_Button) m_Button->SetInteractable(unlocked);
        if (m_CostLabel && !unlocked) {
            m_CostLabel->SetText(StringExtensions::TranslateFormat("时空等级X解锁", m_Config->unlockLevel));
            m_CostLabel->SetColor(YELLOW);
        } else if (m_CostLabel) {
            const int price = SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(research);
            m_CostLabel->SetText(std::to_string(price));
            // Too few crystals only turn the price red; the button's state is not touched here.
            m_CostLabel->SetColor(DataBridge::spaceTimeCrystal.Value() < price ? RED : engine::Color::White());
        }
    }
    if (m_Slider) {
        // A completed rank shows a full bar and not an empty one: level 20 gives 10, level 23
        // gives 3, and only level 0 gives 0.
        const int step = level % STEPS_PER_RANK;
        m_Slider->SetValueWithoutNotify(static_cast<float>(step == 0 && level >= STEPS_PER_RANK ? STEPS_PER_RANK : step));
    }
}

engine::Task<void> SpaceTimeIncreaseDetailPanel::LevelUpAsync() {
    if (!m_Config) co_return;
    // The panel may be destroyed while the request is under way, so after the await it is reached
    // only through this Ref.
    engine::Ref<SpaceTimeIncreaseDetailPanel> self = this;
    // Holding the row here keeps it alive for the request even if SetConfig puts another in
    // m_Config meanwhile.
    const std::shared_ptr<SpaceTimeIncreaseConfig> row = m_Config;
    auto request = RequestSpaceTimeLevelUpAsync(*row);
    const SpaceTimeLevelUpResult result = co_await request;
    // No call was made, so there is neither a failure to report nor a change to draw.
    if (!result.called) co_return;
    if (!result.succeed) {
        engine::Log::Error("升级失败：" + result.msg);
        // The message does not depend on the panel, so it appears even if the panel is gone by
        // now.
        HintMessagePanel::Error(result.msg);
        co_return;
    }
    if (!self) co_return;
    self->RefreshItem();
    if (SpaceTimeInstitutePanel* institute = self->parentPanel()) institute->Refresh();
}

}  // namespace game

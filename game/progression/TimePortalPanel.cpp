/*
 * Shows the player's space-time level with its bonuses and opens the confirmation of a travel.
 * OnAwake finds the controls and loads the level table, and OnRefresh fills the labels from the
 * game data and that table. The static lookups and text helpers are shared with the confirmation
 * panel, so both show a rate in the same way. Levels rise in the confirmation panel; here they are
 * just read.
 */
#include "game/progression/TimePortalPanel.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/TimePortalConfig.hpp"
#include "game/progression/TimePortalConfirmPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// The first row with the level wins. Null means there is no such level, which callers take as the
// end of the climb.
std::shared_ptr<TimePortalConfig> TimePortalPanel::GetTimePortalConfig(const Configs& configs, int level) {
    return FirstRow(configs, [level](const TimePortalConfig& c) { return c.level == level; });
}

std::shared_ptr<TimePortalConfig> TimePortalPanel::GetTimePortalConfig(int level) const {
    return GetTimePortalConfig(m_TimePortalConfigs, level);
}

// Levels below 1 and levels without a row give no bonus.
int TimePortalPanel::RateOf(const Configs& configs, int level) {
    if (level < 1) return 0;
    auto row = GetTimePortalConfig(configs, level);
    return row ? row->rate : 0;
}

std::string TimePortalPanel::BonusText(int rate) { return engine::text::Format("+{0}%", rate); }

// Divided as a float to keep the tenth: a rate of 25 reads +2.5%.
std::string TimePortalPanel::CrystalBonusText(int rate) {
    return engine::text::Format("+{0}%", static_cast<float>(rate) / 10.0f);
}

// Looks up just the controls that are not already set. The paths must match the names given when
// the content is built; a control that is not found stays null and is skipped later.
void TimePortalPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    const auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    if (!m_SpaceTimeLevelLabel) m_SpaceTimeLevelLabel = text("Window/SpaceTimeLevelLabelRow/SpaceTimeLevelLabel");
    if (!m_ExpLabel) m_ExpLabel = text("Window/ExpLabel");
    if (!m_GoldAddLabel) m_GoldAddLabel = text("Window/GoldAddLabelRow/GoldAddLabel");
    if (!m_ExpBookAddLabel) m_ExpBookAddLabel = text("Window/ExpBookAddLabelRow/ExpBookAddLabel");
    if (!m_CrystalAddLabel) m_CrystalAddLabel = text("Window/CrystalAddLabelRow/CrystalAddLabel");
    if (!m_CrystalCountLabel) m_CrystalCountLabel = text("Window/CrystalCountLabelRow/CrystalCountLabel");
    if (!m_Slider) m_Slider = SceneObjectExtensions::FindComponent<engine::Slider>(root, "Window/Slider");
    if (!m_TravelBtn) m_TravelBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/TravelBtn");
    if (m_TravelBtn) m_TravelClick = m_TravelBtn->onClick.AddListener([this] { OnTravelBtnClick(); });
    // If the table does not load, the configs stay empty: the rates read 0 and the experience
    // label reads MAX.
    if (auto rows = ConfigLoader::Load<TimePortalConfig>()) m_TimePortalConfigs = std::move(*rows);
    if (m_Slider) m_Slider->SetWholeNumbers(true);
}

void TimePortalPanel::OnRefresh() {
    if (!GameData::current) return;
    const GameData& data = *GameData::current;
    const int level = data.spaceTimeLevel;
    const int rate = RateOf(m_TimePortalConfigs, level);
    if (m_SpaceTimeLevelLabel) m_SpaceTimeLevelLabel->SetText(std::to_string(level));
    if (m_GoldAddLabel) m_GoldAddLabel->SetText(BonusText(rate));
    if (m_ExpBookAddLabel) m_ExpBookAddLabel->SetText(BonusText(rate));
    if (m_CrystalAddLabel) m_CrystalAddLabel->SetText(CrystalBonusText(rate));
    // The stored experience is what remains after the last rise, so it compares directly with the
    // next row's price: 30 towards 200 reads 30/200.
    if (auto next = GetTimePortalConfig(level + 1)) {
        if (m_ExpLabel) m_ExpLabel->SetText(engine::text::Format("{0}/{1}", data.spaceTimeExp, next->exp));
        if (m_Slider) {
            // The range goes first so that the value is set against the new maximum, and the value
            // is set without raising the slider's change event.
            m_Slider->SetMaxValue(static_cast<float>(next->exp));
            m_Slider->SetValueWithoutNotify(static_cast<float>(data.spaceTimeExp));
        }
    } else {
        if (m_ExpLabel) m_ExpLabel->SetText("MAX");
        if (m_Slider) m_Slider->SetNormalizedValue(1);
    }
    if (m_CrystalCountLabel)
        m_CrystalCountLabel->SetText(engine::text::Format("×{0}", data.unpurifiedSpaceTimeCrystal));
}

// At least one unpurified crystal is needed, since a travel with none would yield no crystals and
// no experience; otherwise a hint is shown and the confirmation stays closed.
void TimePortalPanel::OnTravelBtnClick() {
    if (!GameData::current || GameData::current->unpurifiedSpaceTimeCrystal < 1) {
        MessageBox::Show(StringExtensions::Translate("无法穿越"), StringExtensions::Translate("无法穿越提示"), {}, {},
                         MessageBoxType::Hint);
        return;
    }
    ShowSubPanel<TimePortalConfirmPanel>();
}

}  // namespace game

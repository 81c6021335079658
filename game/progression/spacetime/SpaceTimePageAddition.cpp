/*
 * Runs the research page: it creates one item per row of the research table, shows either the
 * ordinary or the retro group, and raises levels through the backend. Both level and crystals are
 * changed locally only after the backend has agreed, and the item and the panel are then refreshed
 * from that state. A row must be bound with SetConfig before an item shows or does anything.
 */
#include "game/progression/spacetime/SpaceTimePageAddition.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/STIResetPanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseDetailPanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
struct LevelUpParam {
    std::string command = "spaceTimeIncreaseLevelUp";
    int nameType = 0;
};
// Code that walks the struct by reflection sees only the members listed here, so a new field has
// to be added to this list as well.
BOOST_DESCRIBE_STRUCT(LevelUpParam, (), (command, nameType))

constexpr engine::Color SPACE_TIME_PAGE_ADDITION_RED{1, 0, 0, 1};
// Kept as an int because the type in a research row is compared as a number.
constexpr int RETRO = static_cast<int>(SpaceTimeIncreaseType::回溯强化);

void SpaceTimePageAdditionShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the component's whole object, not just the component, and accepts null like the
// overload above.
void SpaceTimePageAdditionShowObject(engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}

// Counts as 0 without game data, which locks every research whose unlock level is above 0.
int SpaceTimeLevel() { return GameData::current ? GameData::current->spaceTimeLevel : 0; }
}  // namespace

// The result has three outcomes: called is false when nothing was sent, called without succeed
// carries the backend's message, and both are true after a level-up.
engine::Task<SpaceTimeLevelUpResult> RequestSpaceTimeLevelUpAsync(const SpaceTimeIncreaseConfig& config) {
    const SpaceTimeIncreaseNameType research = config.nameType;
    const int level = SpaceTimeIncrementManager::OwnLevel(research);
    // A locked research and the highest level are refused here too, whatever the controls show.
    if (SpaceTimeLevel() < config.unlockLevel || level >= config.maxUpgradeLevel) co_return SpaceTimeLevelUpResult{};
    // Read once before the wait, so the amount checked is the amount taken afterwards. Having
    // exactly the price is enough: 100 crystals pay for 100, while 99 bring up the toast.
    const int price = SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(research);
    if (DataBridge::spaceTimeCrystal.Value() < price) {
        HintMessagePanel::Show(StringExtensions::TranslateAppend("时空水晶", {"余额不足"}), HintLevel::Info);
        co_return SpaceTimeLevelUpResult{};
    }
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", LevelUpParam{.nameType = static_cast<int>(research)});
    JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) co_return SpaceTimeLevelUpResult{true, false, reply.msg.value_or("")};
    DataBridge::UseSpaceTimeCrystal(price);
    // A research without an entry is created at 0 by the map and so becomes level 1.
    if (GameData::current) ++GameData::current->spaceTimeIncreaseLevelDict[research];
    co_return SpaceTimeLevelUpResult{true, true, {}};
}

SpaceTimeInstitutePanel* SpaceTimeInstituteItem::panel() {
    // Looked up on first use and again whenever the remembered panel is gone.
    if (!m_Panel) m_Panel = UIManager::FindPanel<SpaceTimeInstitutePanel>();
    return m_Panel.Get();
}

void SpaceTimeInstituteItem::SetConfig(std::shared_ptr<SpaceTimeIncreaseConfig> config) {
    if (!config || config == m_Config) return;
    m_Config = std::move(config);
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(EnumName(m_Config->nameType)));
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon, m_Config->iconPath());
    // An item bound to a second row keeps its listener; without this check one click would be
    // handled twice.
    if (m_Button && !m_Click.IsActive()) m_Click = m_Button->onClick.AddListener([this] { OnBtnClick(); });
    if (m_ItemButton && !m_ItemClick.IsActive()) m_ItemClick = m_ItemButton->onClick.AddListener([this] { OnItemClick(); });
    Refresh();
}

void SpaceTimeInstituteItem::Refresh() {
    if (!m_Config) return;
    const SpaceTimeIncreaseConfig& row = *m_Config;
    // Reaching the unlock level is enough: with an unlock level of 3 the row is locked at 2 and
    // open at 3.
    if (SpaceTimeLevel() < row.unlockLevel) {
        SpaceTimePageAdditionShowObject(m_BuffLabel, false);
        SpaceTimePageAdditionShowObject(m_UnlockHintLabel, true);
        if (m_UnlockHintLabel) m_UnlockHintLabel->SetText(StringExtensions::TranslateFormat("时空等级X解锁", row.unlockLevel));
        if (m_LevelLabel) m_LevelLabel->SetText(StringExtensions::Translate("未激活"));
        SpaceTimePageAdditionShowObject(m_MaxLevelHintGO, false);
        SpaceTimePageAdditionShowObject(m_CrystalCostGO, false);
        if (m_Button) m_Button->SetInteractable(false);
        return;
    }
    if (m_Button) m_Button->SetInteractable(true);
    SpaceTimePageAdditionShowObject(m_UnlockHintLabel, false);
    const int level = SpaceTimeIncrementManager::OwnLevel(row.nameType);
    // An unlocked research at level 0 hides its bonus and reads as not activated, yet still shows
    // the price of its first level.
    SpaceTimePageAdditionShowObject(m_BuffLabel, level != 0);
    if (m_BuffLabel && level != 0) m_BuffLabel->SetText(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuffLabel(row.nameType));
    if (m_LevelLabel)
        m_LevelLabel->SetText(level != 0 ? SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(level)
                                         : StringExtensions::Translate("未激活"));
    if (level == row.maxUpgradeLevel) {
        SpaceTimePageAdditionShowObject(m_MaxLevelHintGO, true);
        SpaceTimePageAdditionShowObject(m_CrystalCostGO, false);
        return;
    }
    SpaceTimePageAdditionShowObject(m_CrystalCostGO, true);
    SpaceTimePageAdditionShowObject(m_MaxLevelHintGO, false);
    const int price = SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(row.nameType);
    if (m_CostLabel) {
        m_CostLabel->SetText(std::to_string(price));
        m_CostLabel->SetColor(DataBridge::spaceTimeCrystal.Value() < price ? SPACE_TIME_PAGE_ADDITION_RED : engine::Color::White());
    }
}

void SpaceTimeInstituteItem::OnItemClick() {
    SpaceTimeInstitutePanel* institute = panel();
    if (!institute || !m_Config) return;
    if (auto* detail = institute->ShowSubPanel<SpaceTimeIncreaseDetailPanel>()) detail->SetConfig(m_Config);
}

engine::Task<void> SpaceTimeInstituteItem::LevelUpAsync() {
    if (!m_Config) co_return;
    // The item may be destroyed while the request runs, so it is reached through a reference that
    // can be tested afterwards. The copied row keeps the config alive for the request, which takes
    // it by reference.
    engine::Ref<SpaceTimeInstituteItem> self = this;
    const std::shared_ptr<SpaceTimeIncreaseConfig> row = m_Config;
    auto request = RequestSpaceTimeLevelUpAsync(*row);
    const SpaceTimeLevelUpResult result = co_await request;
    // Nothing was sent. A shortage has already shown its toast, and a locked or finished research
    // is refused silently.
    if (!result.called) co_return;
    if (!result.succeed) {
        HintMessagePanel::Error(result.msg);
        co_return;
    }
    if (self) self->Refresh();
    // The spent crystals change the header and may turn other rows' prices red, so the whole shown
    // page is refreshed too.
    if (self && self->panel()) self->panel()->Refresh();
    MissionManager::ModifyMission(MissionType::进行几次时空增幅强化, {1});
}

void SpaceTimePageAddition::OnInit() {
    SpaceTimeInstitutePageBase::OnInit();
    if (m_SpaceTimeIncreaseToggle)
        m_ToggleChange = m_SpaceTimeIncreaseToggle->onValueChanged.AddListener(
            [this](bool isOn) { OnSpaceTimeIncreaseToggleValueChanged(isOn); });
    if (m_ResetButton) m_ResetClick = m_ResetButton->onClick.AddListener([this] { OnResetButtonClick(); });
    const auto& rows = SpaceTimeIncrementManager::spaceTimeIncreaseConfigs();
    engine::GameObject* parent = m_FirstItem ? m_FirstItem->GetGameObject()->Parent() : nullptr;
    for (std::size_t i = 0; i < rows.size() && m_FirstItem; ++i) {
        // The item built with the page takes the first row, and further ones are created beside
        // it. Without that item the loop does not run and the list stays empty.
        SpaceTimeInstituteItem* item = i == 0 ? m_FirstItem : SpaceTimeInstituteItem::Create(parent);
        m_Items.push_back(item);
        item->SetConfig(rows[i]);
    }
    if (m_FirstItem && rows.empty()) m_FirstItem->GetGameObject()->SetActive(false);
    OnSpaceTimeIncreaseToggleValueChanged(true);
}

void SpaceTimePageAddition::OnSpaceTimeIncreaseToggleValueChanged(bool isOn) {
    for (SpaceTimeInstituteItem* item : m_Items) {
        const bool retro = item->config() && item->config()->type == RETRO;
        // Shows an item when exactly one of the two is true: toggle on gives the ordinary
        // researches, toggle off the retro ones.
        item->GetGameObject()->SetActive(isOn != retro);
    }
}

void SpaceTimePageAddition::OnResetButtonClick() {
    // The cast gives null when the page sits in another kind of panel, and the click then does
    // nothing.
    if (auto* institute = dynamic_cast<SpaceTimeInstitutePanel*>(parentPanel())) institute->ShowSubPanel<STIResetPanel>();
}

void SpaceTimePageAddition::OnRefresh() {
    SpaceTimeInstitutePageBase::OnRefresh();
    // Items hidden by the toggle are refreshed as well, because switching groups only changes
    // visibility.
    for (SpaceTimeInstituteItem* item : m_Items) item->Refresh();
}

}  // namespace game

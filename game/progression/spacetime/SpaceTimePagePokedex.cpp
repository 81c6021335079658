/*
 * Fills a page with one item per configured survey type and a detail area for the type in focus.
 * OnShow spawns the items, hands each its type and then draws the details; a click on an item
 * finds the open page through UIManager and calls ShowSurveyInfo, which moves the focus. Levels
 * and experience come from the static functions of SpaceTimePageSurvey and are read afresh on each
 * fill, so no progress is stored here.
 */
#include "game/progression/spacetime/SpaceTimePagePokedex.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyConfig.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// A type without a config row counts as 0, so its percentages come out as 0 and no null row is
// dereferenced.
int AdditionParam(SpaceTimeSurveyType type) {
    auto row = SpaceTimePageSurvey::FindSurveyConfig(type);
    return row ? row->additionParam : 0;
}

std::string IconOf(SpaceTimeSurveyType type) { return engine::text::Format("Icon_Research_{0}", EnumName(type)); }
}  // namespace

void SpaceTimePokedexItem::SetData(SpaceTimeSurveyType type) {
    m_Type = type;
    // SetData can run again on the same item, so the listener is added only while none is active.
    // It reads m_Type at click time and therefore follows a later change of type.
    if (m_Button && !m_Click.IsActive()) m_Click = m_Button->onClick.AddListener([this] { OnClick(); });
    const int level = SpaceTimePageSurvey::GetCurrentSurveyLevelInfo(type).level;
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage, IconOf(type));
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(EnumName(type)));
    if (m_LevelLabel) m_LevelLabel->SetText(StringExtensions::Translate("等级", {}, std::to_string(level)));
    // With additionParam 5, level 3 shows +15% and level 0 shows +0%.
    if (m_AttributeLabel) m_AttributeLabel->SetText(engine::text::Format("+{0}%", level * AdditionParam(type)));
    if (m_NewObject) m_NewObject->SetActive(false);
}

void SpaceTimePokedexItem::OnClick() {
    auto* institute = UIManager::FindPanel<SpaceTimeInstitutePanel>();
    if (!institute) return;
    if (auto* page = institute->GetPage<SpaceTimePagePokedex>()) page->ShowSurveyInfo(m_Type);
}

void SpaceTimePagePokedex::OnShow() {
    const auto& rows = SpaceTimePageSurvey::surveyConfigs();
    if (m_PrefabSpawner) m_PrefabSpawner->Spawn(static_cast<int>(rows.size()), &m_PokedexItems);
    // Both sizes bound the loop, since without a spawner the items are not matched to the rows.
    for (std::size_t i = 0; i < m_PokedexItems.size() && i < rows.size(); ++i) m_PokedexItems[i]->SetData(rows[i]->name);
    // The focus is kept between shows; before any choice it is the enumerator with value 0.
    ShowSurveyInfo(m_CurrentFocus);
}

void SpaceTimePagePokedex::ShowSurveyInfo(SpaceTimeSurveyType type) {
    m_CurrentFocus = type;
    const auto [level, exp] = SpaceTimePageSurvey::GetCurrentSurveyLevelInfo(type);
    const std::string name = EnumName(type);
    // Both bounds are totals counted from level 0, so the bar needs low + exp. If the first levels
    // need 10 and 20, a total of 15 is level 1 with 5 inside: low 10, high 30, value 15. At the
    // maximum level both bounds are equal.
    const int low = SpaceTimePageSurvey::GetSurveyNeedExpToLevel(level);
    const int high = SpaceTimePageSurvey::GetSurveyNeedExpToLevel(level + 1);
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage, IconOf(type));
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(name));
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("{0}：{1}", StringExtensions::Translate("异变等级"), level));
    if (m_ProgressBar) {
        m_ProgressBar->SetMinValue(static_cast<float>(low));
        m_ProgressBar->SetMaxValue(static_cast<float>(high));
        m_ProgressBar->SetValueWithoutNotify(static_cast<float>(low + exp));
    }
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", exp, high));
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(StringExtensions::Translate(name + "描述"));
    if (m_AttributeLabel)
        m_AttributeLabel->SetText(StringExtensions::TranslateFormat(name + "效果", level * AdditionParam(type)));
}

SpaceTimePokedexItem* SpaceTimePokedexItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    engine::Button* button = MakeButton("SpaceTimePokedexItem", parent, "");
    GameObject* row = button->GetGameObject();
    row->GetRectTransform()->SetSizeDelta({200, 120});
    auto* icon = GameObject::CreateUI("Icon", row)->AddComponent<engine::Image>();
    engine::Text* name = MakeLabel("NameLabel", row, "");
    engine::Text* level = MakeLabel("LevelLabel", row, "");
    engine::Text* attribute = MakeLabel("AttributeLabel", row, "");
    GameObject* fresh = MakeLabel("NewObject", row, StringExtensions::Translate("新"))->GetGameObject();
    float y = 45;
    for (GameObject* go : {name->GetGameObject(), level->GetGameObject(), attribute->GetGameObject()}) {
        // The three labels stack at 45, 15 and -15.
        go->GetRectTransform()->SetAnchoredPosition({0, y});
        y -= 30;
    }
    auto* item = row->AddComponent<SpaceTimePokedexItem>();
    item->m_IconImage = icon;
    item->m_NameLabel = name;
    item->m_LevelLabel = level;
    item->m_AttributeLabel = attribute;
    item->m_NewObject = fresh;
    item->m_Button = button;
    return item;
}

}  // namespace game

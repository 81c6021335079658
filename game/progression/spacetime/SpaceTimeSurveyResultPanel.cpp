/*
 * Shows what a survey found and animates the experience each type gains. The panel reduces the
 * finds to distinct types and gives each item its type, the old experience and the number of
 * finds; every item then runs by its own timers, first a wait and then a run that redraws label,
 * bar and fill. The panel keeps a separate timer only to decide what the skip button does next.
 * The items read the player's experience during the run, so the finds must not be booked while the
 * panel is open.
 */
#include "game/progression/spacetime/SpaceTimeSurveyResultPanel.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr engine::Color SPACE_TIME_SURVEY_RESULT_PANEL_YELLOW{1, 0.92f, 0.016f, 1};

std::string Gain(int value) { return StringExtensions::Colorful(engine::text::Format("+{0}", value), SPACE_TIME_SURVEY_RESULT_PANEL_YELLOW); }

// Total experience from level 0, not the need of a single level.
int Need(int level) { return SpaceTimePageSurvey::GetSurveyNeedExpToLevel(level); }

void SpaceTimeSurveyResultPanelShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetBar(engine::Slider* bar, float low, float high, float value) {
    if (!bar) return;
    bar->SetMinValue(low);
    bar->SetMaxValue(high);
    bar->SetValueWithoutNotify(value);
}
}  // namespace

void SpaceTimeSurveyResultItem::SetData(SpaceTimeSurveyType type, int currentExp, int addedExp) {
    m_Type = type;
    m_CurrentTotalExp = currentExp;
    m_AddedExp = addedExp;
    m_CurrentLevelInfo = SpaceTimePageSurvey::CalculateSurveyLevelInfo(currentExp);
    // Clearing both timers keeps a reused item from going on with an old run; at the maximum level
    // they stay empty, so nothing is animated.
    m_TimeoutTimer.reset();
    m_TweenTimer.reset();
    const std::string name = EnumName(type);
    const int level = m_CurrentLevelInfo.level;
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage, engine::text::Format("Icon_Research_{0}", name));
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(name));
    if (m_LevelLabel)
        m_LevelLabel->SetText(engine::text::Format("{0}：{1}", StringExtensions::Translate("变异等级"), level));
    SpaceTimeSurveyResultPanelShowObject(m_NewObject, currentExp < 1);
    SpaceTimeSurveyResultPanelShowObject(m_DecompObject, false);
    if (level == SpaceTimePageSurvey::maxlevel()) {
        SetBar(m_ProgressBar, 1, 1, 1);
        if (m_ProgressLabel) m_ProgressLabel->SetText(StringExtensions::Translate("已满级"));
        if (m_NewProgressImage) m_NewProgressImage->SetFillAmount(1);
        return;
    }
    // The bounds are running totals: with needs 10 and 20 first, level 1 with 5 inside gives a bar
    // from 10 to 30 at 15.
    SetBar(m_ProgressBar, static_cast<float>(Need(level)), static_cast<float>(Need(level + 1)),
           static_cast<float>(Need(level) + m_CurrentLevelInfo.exp));
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", m_CurrentLevelInfo.exp, Need(level + 1)));
    if (m_NewProgressImage) m_NewProgressImage->SetFillAmount(0);
    m_TimeoutTimer = 0.0f;
}

// Reached both from Update and from the panel's skip; the guard stops a second call from
// restarting the run.
void SpaceTimeSurveyResultItem::SkipTimeout() {
    if (!m_TimeoutTimer) return;
    m_TimeoutTimer.reset();
    StartUpdateTween();
}

void SpaceTimeSurveyResultItem::StartUpdateTween() {
    if (m_AddedExp < 1) return;
    m_TweenTimer = 0.0f;
}

void SpaceTimeSurveyResultItem::SkipTween() {
    if (!m_TweenTimer) return;
    m_TweenTimer.reset();
    UpdateProgress(1);
}

void SpaceTimeSurveyResultItem::Update() {
    if (m_TimeoutTimer) {
        *m_TimeoutTimer += engine::Time::DeltaTime();
        if (*m_TimeoutTimer >= WAIT_SECONDS) SkipTimeout();
        // Wait and run never advance in the same frame; the run starts counting on the next one.
        return;
    }
    if (!m_TweenTimer) return;
    *m_TweenTimer += engine::Time::DeltaTime();
    if (*m_TweenTimer >= RUN_SECONDS) {
        SkipTween();
        return;
    }
    // Elapsed seconds serve as the fraction because RUN_SECONDS is 1; another duration would need
    // a division here.
    UpdateProgress(*m_TweenTimer);
}

// An item disabled midway stays still when enabled again, until SetData starts a new wait.
void SpaceTimeSurveyResultItem::OnDisable() {
    m_TimeoutTimer.reset();
    m_TweenTimer.reset();
}

void SpaceTimeSurveyResultItem::UpdateProgress(float progress) {
    // Truncates to whole experience: a gain of 3 counts as 1 at half progress.
    const int gained = static_cast<int>(static_cast<float>(m_AddedExp) * progress);
    const int x = SpaceTimePageSurvey::SurveyExp(m_Type) + gained;
    const int reached = SpaceTimePageSurvey::CalculateSurveyLevelInfo(x).level;
    const int level = m_CurrentLevelInfo.level;
    const int e = m_CurrentLevelInfo.exp;
    // Marks a gain that passes the cap: with a cap of 60, 59 plus 2 shows it, 59 plus 1 does not.
    SpaceTimeSurveyResultPanelShowObject(m_DecompObject, x > SpaceTimePageSurvey::maxExp());
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}({1})/{2}", e, Gain(gained), Need(reached + 1)));
    if (reached == level) {
        if (m_ProgressBar) m_ProgressBar->SetValueWithoutNotify(static_cast<float>(x));
        const float span = static_cast<float>(Need(level + 1) - Need(level));
        // Uses the unrounded gain so the fill moves smoothly: 5 inside a level of 20, with half of
        // a gain of 4, gives 0.35.
        if (m_NewProgressImage) m_NewProgressImage->SetFillAmount((static_cast<float>(m_AddedExp) * progress + static_cast<float>(e)) / span);
        return;
    }
    if (m_LevelLabel)
        m_LevelLabel->SetText(engine::text::Format("{0}：{1}({2})", StringExtensions::Translate("变异等级"), level, Gain(reached - level)));
    // After a level-up the bar drops to its minimum and the fill image alone shows the progress in
    // the new level.
    if (m_ProgressBar) m_ProgressBar->SetValueWithoutNotify(m_ProgressBar->MinValue());
    if (!m_NewProgressImage) return;
    // No next level exists here and the span below would be 0, so the fill is set directly.
    if (reached == SpaceTimePageSurvey::maxlevel()) {
        m_NewProgressImage->SetFillAmount(1);
        return;
    }
    const float span = static_cast<float>(Need(reached + 1) - Need(reached));
    // Going from 8 to 12 with needs 10 and 20 first, level 1 is reached and the fill is 2 / 20.
    m_NewProgressImage->SetFillAmount(static_cast<float>(x - Need(reached)) / span);
}

void SpaceTimeSurveyResultPanel::OnInit() {
    if (m_SkipButton) m_SkipClick = m_SkipButton->onClick.AddListener([this] { Skip(); });
}

void SpaceTimeSurveyResultPanel::OnShow() {
    m_TimeoutCompleted = false;
    m_TweenCompleted = false;
    m_Timer = 0.0f;
}

void SpaceTimeSurveyResultPanel::OnHide() { m_Timer.reset(); }

// Ends the wait stage for the skip button after the same second the items wait, so the next click
// goes to the runs.
void SpaceTimeSurveyResultPanel::Update() {
    if (!m_Timer) return;
    *m_Timer += engine::Time::DeltaTime();
    if (*m_Timer < SKIP_TIME_OUT_SECONDS) return;
    m_Timer.reset();
    m_TimeoutCompleted = true;
}

void SpaceTimeSurveyResultPanel::SetData(const std::vector<SpaceTimeSurveyType>& datas) {
    m_NeedShowTypes.clear();
    for (SpaceTimeSurveyType type : datas)
        if (std::find(m_NeedShowTypes.begin(), m_NeedShowTypes.end(), type) == m_NeedShowTypes.end())
            m_NeedShowTypes.push_back(type);
    // Tells new from known only while the finds are not yet booked, since booking creates the
    // entry.
    auto known = [](SpaceTimeSurveyType type) {
        return GameData::current && GameData::current->spaceTimeSurveyDict.contains(type);
    };
    // Finds 3, 1, 3, 0 with only 1 known come out as 0, 3, 1.
    std::stable_sort(m_NeedShowTypes.begin(), m_NeedShowTypes.end(), [&](SpaceTimeSurveyType a, SpaceTimeSurveyType b) {
        if (known(a) != known(b)) return !known(a);
        return a < b;
    });
    if (m_PrefabSpawner) m_PrefabSpawner->Spawn(static_cast<int>(m_NeedShowTypes.size()), &m_SurveyItems);
    for (std::size_t i = 0; i < m_SurveyItems.size() && i < m_NeedShowTypes.size(); ++i) {
        const SpaceTimeSurveyType type = m_NeedShowTypes[i];
        const int added = static_cast<int>(std::count(datas.begin(), datas.end(), type));
        m_SurveyItems[i]->SetData(type, SpaceTimePageSurvey::SurveyExp(type), added);
        // Moving each item to the end in turn leaves the siblings in sorted order.
        m_SurveyItems[i]->GetGameObject()->SetAsLastSibling();
    }
    SpaceTimeSurveyResultPanelShowObject(m_EmptyObject, m_NeedShowTypes.empty());
}

// Each click finishes one stage. Only SkipTween sets m_TweenCompleted, so runs that ended by
// themselves still take one click before the one that hides.
void SpaceTimeSurveyResultPanel::Skip() {
    if (!m_TimeoutCompleted) {
        SkipTimeout();
        return;
    }
    if (!m_TweenCompleted) {
        SkipTween();
        return;
    }
    Hide();
}

void SpaceTimeSurveyResultPanel::SkipTimeout() {
    for (SpaceTimeSurveyResultItem* item : m_SurveyItems) item->SkipTimeout();
    m_Timer.reset();
    m_TimeoutCompleted = true;
}

void SpaceTimeSurveyResultPanel::SkipTween() {
    for (SpaceTimeSurveyResultItem* item : m_SurveyItems) item->SkipTween();
    m_TweenCompleted = true;
}

SpaceTimeSurveyResultItem* SpaceTimeSurveyResultItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* row = GameObject::CreateUI("SpaceTimeSurveyResultItem", parent);
    row->GetRectTransform()->SetSizeDelta({900, 90});
    auto* icon = GameObject::CreateUI("Icon", row)->AddComponent<engine::Image>();
    engine::Text* name = MakeLabel("NameLabel", row, "");
    engine::Text* level = MakeLabel("LevelLabel", row, "");
    GameObject* bar = GameObject::CreateUI("ProgressBar", row);
    bar->GetRectTransform()->SetSizeDelta({300, 20});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    auto* fill = GameObject::CreateUI("NewProgress", bar)->AddComponent<engine::Image>();
    engine::Text* progress = MakeLabel("ProgressLabel", row, "");
    GameObject* fresh = MakeLabel("NewObject", row, StringExtensions::Translate("新发现"))->GetGameObject();
    GameObject* decomp = MakeLabel("DecompObject", row, StringExtensions::Translate("分解"))->GetGameObject();
    float x = -400;
    // Seven parts in one row from -400 to 380, 130 apart; the fill is left out because it sits
    // inside the bar.
    for (GameObject* go : {icon->GetGameObject(), name->GetGameObject(), level->GetGameObject(), bar,
                           progress->GetGameObject(), fresh, decomp}) {
        go->GetRectTransform()->SetAnchoredPosition({x, 0});
        x += 130;
    }
    auto* item = row->AddComponent<SpaceTimeSurveyResultItem>();
    item->m_IconImage = icon;
    item->m_NameLabel = name;
    item->m_LevelLabel = level;
    item->m_ProgressLabel = progress;
    item->m_NewObject = fresh;
    item->m_DecompObject = decomp;
    item->m_ProgressBar = slider;
    item->m_NewProgressImage = fill;
    return item;
}

}  // namespace game

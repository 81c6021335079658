/*
 * Shows the current game's period, title, rules and remaining challenges, and starts a challenge
 * from its button. It keeps no activity state of its own: period and type come from the static
 * fields of ActivityCenterPanel and the day's count from the current GameData, so the static
 * helpers also work without a page. OnInit finds the widgets and OnRefresh fills them, which means
 * a change of that state becomes visible at the next refresh. The button leads either to the
 * driving game or to the collect sub-panel, depending on the type.
 */
#include "game/events/minigames/ActivityCenterGamePage.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/minigames/ActivityCollectGamePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

// The enumerator's name serves as a translation key. A value without a described enumerator yields
// the fallback name, so the key is never null.
std::string CenterTypeName(ActivityCenterType type) { return boost::describe::enum_to_string(type, "装备天降"); }

}  // namespace

// gameType is a plain int, so it is checked before it indexes the table. Type 1 reads 60 seconds;
// a value such as -1 or 3 falls back to the first entry, 45.
ActivityCenterGamePage::LimitedSeconds::operator float() const {
    const int type = ActivityCenterPanel::gameType;
    return type >= 0 && type < static_cast<int>(s_MapLimitedSeconds.size()) ? s_MapLimitedSeconds[static_cast<std::size_t>(type)]
                                                                            : s_MapLimitedSeconds[0];
}

int ActivityCenterGamePage::challengedCount() {
    return GameData::current ? GameData::current->activityCenterData.challengedCount : 0;
}

bool ActivityCenterGamePage::CheckRedDot() {
    return ActivityCenterPanel::isInProgress() && challengedCount() < TOTAL_CHALLENGE_COUNT;
}

// Minutes are left out. With the unit words untranslated, 3 May 8:00 to 10 June 22:00 reads
// "5月3日8时-6月10日22时".
std::string ActivityCenterGamePage::PeriodText() {
    const DateTimeDuration& d = ActivityCenterPanel::duration;
    const std::string month = StringExtensions::Translate("月");
    const std::string day = StringExtensions::Translate("日");
    const std::string hour = StringExtensions::Translate("时");
    return engine::text::Format("{0}{1}{2}{3}{4}{5}-{6}{7}{8}{9}{10}{11}", d.startTime.Month(), month, d.startTime.Day(),
                                day, d.startTime.Hour(), hour, d.endTime.Month(), month, d.endTime.Day(), day,
                                d.endTime.Hour(), hour);
}

std::string ActivityCenterGamePage::DescriptionText() {
    const auto& all = ActivityCenterPanel::rewardLevelPoints();
    const auto it = all.find(ActivityCenterPanel::type());
    // Two thresholds are needed below, so a missing type or a shorter list takes 1000 and 2000.
    // These fill the text with 999, 1000, 1999 and 2000, the same borders that GetRewardLevel
    // uses.
    const std::vector<int> levels = it != all.end() && it->second.size() >= 2 ? it->second : std::vector<int>{1000, 2000};
    return StringExtensions::TranslateFormat(CenterTypeName(ActivityCenterPanel::type()) + "说明", levels[0] - 1, levels[0],
                                             levels[1] - 1, levels[1]);
}

// A child or component that is not found leaves its reference empty, and OnRefresh skips empty
// references, so an incomplete tree still shows the rest.
void ActivityCenterGamePage::OnInit() {
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* path) -> engine::TextBase* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::TextBase>() : nullptr;
    };
    m_TimeLabel = text(TIME_LABEL);
    m_TitleLabel = text(TITLE_LABEL);
    m_DescriptionLabel = text(DESCRIPTION_LABEL);
    m_ChallengeCountLabel = text(CHALLENGE_COUNT_LABEL);
    if (engine::GameObject* dot = go->Find(CHALLENGE_RED_DOT)) m_ChallengeRedDot = dot->GetComponent<RedDot>();
    if (engine::GameObject* button = go->Find(CHALLENGE_BUTTON)) {
        m_ChallengeButton = button->GetComponent<engine::Button>();
        // The listener captures this page, so its subscription is kept in m_Click, a member of the
        // same page.
        if (m_ChallengeButton) m_Click = m_ChallengeButton->onClick.AddListener([this] { OnChallengeButton(); });
    }
}

void ActivityCenterGamePage::OnRefresh() {
    if (m_TimeLabel) m_TimeLabel->SetText(PeriodText());
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(CenterTypeName(ActivityCenterPanel::type())));
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(DescriptionText());
    const bool open = ActivityCenterPanel::isInProgress();
    // One reading serves both the label and the dot. A count of 1 shows 2/3; a count above 3 shows
    // 0/3 rather than a negative number.
    const int count = challengedCount();
    if (m_ChallengeCountLabel)
        m_ChallengeCountLabel->SetText(
            open ? engine::text::Format("{0} {1}/{2}", StringExtensions::Translate("今日剩余挑战次数"),
                                        std::max(0, TOTAL_CHALLENGE_COUNT - count), TOTAL_CHALLENGE_COUNT)
                 : StringExtensions::Translate("活动尚未开始"));
    if (RedDot* dot = m_ChallengeRedDot.Get()) dot->SetIsShow(open && count < TOTAL_CHALLENGE_COUNT);
    // The button follows the period alone. It stays usable with no challenges left, and
    // OnChallengeButton then answers with a hint.
    if (engine::Button* button = m_ChallengeButton.Get()) button->SetInteractable(open);
}

void ActivityCenterGamePage::OnChallengeButton() {
    if (challengedCount() >= TOTAL_CHALLENGE_COUNT) {
        HintMessagePanel::Show(StringExtensions::Translate("挑战次数不足"), HintLevel::Info);
        return;
    }
    const ActivityCenterType type = ActivityCenterPanel::type();
    // These two types are played in the driving game; the remaining one opens as a sub-panel of
    // the centre, and nothing happens if the page has no parent panel.
    if (type == ActivityCenterType::可乐收集 || type == ActivityCenterType::物资争夺) {
        DrivingGameManager::StartGame(DrivingGameMode::ActivityCenter);
        return;
    }
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->ShowSubPanel<ActivityCollectGamePanel>();
}

}  // namespace game

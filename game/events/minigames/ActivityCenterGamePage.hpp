// The activity centre's game page: the period, the game's title and rules, today's remaining
// challenges and the challenge button; and the time limit of the game being played.
#pragma once

#include <array>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/core/ActivityCenterData.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class RedDot;

class ActivityCenterGamePage : public UIPageBase {
public:
    static constexpr int TOTAL_CHALLENGE_COUNT = 3;
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* DESCRIPTION_LABEL = "DescriptionLabel";
    static constexpr const char* CHALLENGE_BUTTON = "ChallengeButton";
    static constexpr const char* CHALLENGE_COUNT_LABEL = "ChallengeCountLabel";
    static constexpr const char* CHALLENGE_RED_DOT = "ChallengeButton/RedDot";

    // By ActivityCenterType.
    static constexpr std::array<float, 3> s_MapLimitedSeconds{45.0f, 60.0f, 60.0f};
    // The length of the current type's game in seconds, read as a float.
    struct LimitedSeconds {
        operator float() const;
    };
    static constexpr LimitedSeconds limitedSeconds{};

    // In progress with challenges left today.
    static bool CheckRedDot();
    // "{0}{1}{2}{3}{4}{5}-{6}{7}{8}{9}{10}{11}": month, 月, day, 日, hour, 时 of the start, then the end.
    static std::string PeriodText();
    // The translated "{type}说明" filled with L[0] − 1, L[0], L[1] − 1, L[1].
    static std::string DescriptionText();
    // Today's challenges finished, from the current game data (0 without one).
    static int challengedCount();

    void OnChallengeButton();

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Ref<engine::TextBase> m_TimeLabel;
    engine::Ref<engine::TextBase> m_TitleLabel;
    engine::Ref<engine::TextBase> m_DescriptionLabel;
    engine::Ref<engine::Button> m_ChallengeButton;
    engine::Ref<RedDot> m_ChallengeRedDot;
    engine::Ref<engine::TextBase> m_ChallengeCountLabel;
    engine::Subscription m_Click;
};

}  // namespace game

/*
 * Plays the travel animation and, separately, reports how the travel ended. Showing the panel
 * starts Travelling, which runs the timeline over the panel's graphics and the spawned figures.
 * The end button starts EndAsync, which waits on m_Outcome, closes the panels and shows a message.
 * The two tasks share no step: whoever started the travel fills m_Outcome through EndTravel, and
 * until then the end button has no visible effect.
 */
#include "game/progression/TimePortalAnimationPanel.hpp"

#include "engine/async/Waits.hpp"
#include "engine/graph/GlobalBlackboard.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/TravelTimeline.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

namespace {
// Called as soon as a success is handled and again once the success box has hidden, so the flag is
// set even when no box could be shown.
void MarkTravelCompleted() {
    engine::GlobalBlackboard::Find(TimePortalAnimationPanel::GUIDE_BLACKBOARD)
        .SetVariable(TimePortalAnimationPanel::TRAVEL_COMPLETED, true);
}
}  // namespace

void TimePortalAnimationPanel::OnInit() {
    // Made once and reused by every travel; none before the figure pool is loaded.
    if (m_AnimsRoot)
        for (int i = 0; i < m_BatchCharacterCount; ++i)
            if (CharacterAnimator* figure = CharacterFactory::Spawn(m_AnimsRoot->GetTransform()))
                m_CharacterAnimators.push_back(figure);
    if (m_EndBtn) m_EndClick = m_EndBtn->onClick.AddListener([this] { EndBtnClick(); });
}

void TimePortalAnimationPanel::OnShow() { Travelling().Forget(); }

engine::Vector2 TimePortalAnimationPanel::GetRandomVec2() { return TravelTimeline::RandomPosition(); }

engine::Task<void> TimePortalAnimationPanel::Travelling() {
    TravelTimeline timeline{m_Portal, m_PortalEffect, m_AnimsRoot, m_ParticleSystem, m_Bg,
                            m_EndImg, m_CharacterAnimators, m_TravelDuration};
    std::vector<std::shared_ptr<CharacterData>> members;
    if (GameData::current) members = GameData::current->characterDatas;
    auto play = timeline.PlayAsync(this, std::move(members), &GetRandomVec2);
    co_await play;
}

void TimePortalAnimationPanel::EndBtnClick() { EndAsync().Forget(); }

engine::Task<void> TimePortalAnimationPanel::EndAsync() {
    // The animation does not wait for the answer; the end control does.
    auto answered = engine::WaitUntilAsync([this] { return m_Outcome.has_value(); });
    co_await answered;
    // Copied, so a later BeginTravel that empties m_Outcome cannot take the message away.
    const Outcome outcome = *m_Outcome;
    GetGameObject()->SetActive(false);
    if (TimePortalPanel* portal = parentPanel()) portal->HideSelf();
    if (!outcome.succeeded) {
        MessageBox::Show(StringExtensions::Translate("穿越失败"), outcome.message, {}, {}, MessageBoxType::Hint);
        co_return;
    }
    MarkTravelCompleted();
    MessageBox* box = MessageBox::Show(StringExtensions::Translate("穿越成功"),
                                       StringExtensions::Translate("穿越成功提示"), {}, {}, MessageBoxType::Confirm);
    if (!box) co_return;
    box->SetType(MessageBoxType::Hint);
    UIPanelExtension::OnHideEnded(box, [] { MarkTravelCompleted(); });
}

}  // namespace game

// A walking member figure of the main map: it shows the member of its main-team slot, patrols back
// and forth along its path with rests, shows random emoji, answers taps with the member's dialog
// lines and can carry the daily gift, which a tap opens as a small dialog and closing it claims.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/view/AnimationType.hpp"
#include "game/battle/view/FaceDirection.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

class CharacterAnimator;
struct CharacterData;

class InteractableCharacter : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* FIGURE = "Figure";
    static constexpr const char* GIFT = "Gift";
    static constexpr const char* DIALOG_BUBBLE = "DialogBubble";
    static constexpr const char* EMOJI_BUBBLE = "EmojiBubble";
    static constexpr const char* PATH_POINTS = "PathPoints";
    static constexpr int AFTERNOON_HOUR = 15;  // a gift from then on uses both of the day

    // Pure rules of the path and the dialog sequence.
    static float PathLength(const std::vector<engine::Vector3>& points);
    static std::vector<bool> Directions(const std::vector<engine::Vector3>& points);
    // The facing after reaching waypoint `index`, walking forward or back (after the reversal).
    static FaceDirection FacingAt(const std::vector<bool>& directions, int index, bool forward);
    // The attack animation the fifth tap plays: a unique member's double animations play single.
    static AnimationType FifthTapAnimation(AnimationType weaponAnimation, bool isUnique);
    // The gift count after a gift received at the device's `hour`.
    static int GiftTimesAfter(int times, int hour) { return times + (hour >= AFTERNOON_HOUR ? 2 : 1); }

    CharacterAnimator* animator() const { return m_Animator.Get(); }
    int teamIndex = -1;  // content: the slot of the main team, or none
    FaceDirection faceDirection = FaceDirection::Right;

    void ShowGift();
    void HideGift();
    bool isGiftShown() const;
    // Shows the member of the slot, or no figure for an empty slot; the gift bubble goes.
    engine::Task<void> ReloadAnimator();
    void ShutdownMovement();
    void StartMovement();
    void ShowDialog();
    void HideDialog();
    void ShowEmoji();
    void HideEmoji();
    void FadeIn(engine::CanvasGroup* group);
    void FadeOut(engine::CanvasGroup* group);
    std::vector<std::string> GetDialogs() const;
    float GetPathLength() const { return PathLength(m_Pathpoints); }
    std::vector<bool> GetDirections() const { return Directions(m_Pathpoints); }
    void UpdateFaceDirection(int index);
    void StartPatrolInterval();
    void StartPatrolDuration();
    void StartEmojiStateMachine();
    engine::Task<void> ReceiveGift();
    void OnPointerClick(engine::PointerEventData& e) override;
    engine::Task<void> OnTapAsync();

    // State a test reads.
    bool isChatting() const { return m_IsChatting; }
    bool isPatrolling() const { return m_PatrolTween.IsPlaying(); }
    float patrolSeconds() const { return m_PatrolTween.Duration(); }
    bool isForward() const { return m_IsForward; }
    int interactionTimes() const { return m_InteractionTimes; }
    const std::string& dialogText() const;
    AnimationType lastAnimation() const { return m_LastAnimation; }
    const std::vector<engine::Vector3>& pathPoints() const { return m_Pathpoints; }

    float m_Speed = 30;
    float m_DialogDuration = 3;
    float m_EmojiBubbleDuration = 2;
    std::pair<float, float> m_EmojiIntervalRange{10, 30};
    float fadeDuration = 0.1f;
    std::vector<std::string> m_UnloadedTips{"该角色对话未配置"};
    std::pair<float, float> m_RestDurationRange{5, 10};
    std::pair<float, float> m_RestIntervalRange{5, 10};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(AnimationType type);
    void SetPathPosition(float distance);
    void OnGiftClicked();
    std::shared_ptr<CharacterData> Member() const;

    engine::Ref<CharacterAnimator> m_Animator;
    engine::Ref<engine::GameObject> m_NameLabel;
    engine::Ref<engine::CanvasGroup> m_DialogBubble;
    engine::Ref<engine::CanvasGroup> m_EmojiBubble;
    engine::Ref<engine::CanvasGroup> m_GiftBubble;
    engine::Ref<engine::Text> m_DialogText;
    engine::Ref<engine::Text> m_EmojiText;
    bool m_IsForward = true;
    int m_InteractionTimes = 0;
    bool m_IsChatting = false;
    engine::Tween m_PatrolTween;
    engine::Tween m_FadingAnimation;
    std::vector<engine::Vector3> m_Pathpoints;
    std::vector<bool> m_Directions;
    std::vector<std::string> m_Dialogs;
    engine::Disposable m_EmojiTimer;
    engine::Disposable m_PatrolTimer;
    engine::Disposable m_DialogTimer;
    engine::Disposable m_EmojiHideTimer;
    std::vector<Reward> m_Rewards;
    engine::Subscription m_GiftClick;
    AnimationType m_LastAnimation = AnimationType::Idle;
    float m_Walked = 0;      // distance along the path
    int m_LastWaypoint = 0;  // the waypoint last passed
};

}  // namespace game

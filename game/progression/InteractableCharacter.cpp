/*
 * Runs a figure's patrol, speech, emoji and gift with a few timers and one looping tween, which
 * share m_IsChatting and the active state of the bubbles. Awake collects the path and prepares the
 * paused tween; ReloadAnimator then spawns or removes the figure, and StartMovement sets it going.
 * The tween drives SetPathPosition, which moves the figure and reports passed waypoints so that it
 * turns. A tap goes through OnTapAsync, either to the gift dialog and ReceiveGift or to
 * ShowDialog, which halts the patrol until m_DialogTimer calls HideDialog. While the gift bubble
 * is active, new speech and emoji are held back.
 */
#include "game/progression/InteractableCharacter.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/CharacterDialogConfig.hpp"
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The request names no gift; the server's reply tells which one it is.
struct ReceiveDialogGiftParam {
    std::string command = "receiveDialogGift";
};
BOOST_DESCRIBE_STRUCT(ReceiveDialogGiftParam, (), (command))

constexpr int EMOJI_SPRITES = 10;
constexpr int BADGE_GIFT = 20;
constexpr int BT_BADGE_GIFT = 500;

// The distribution requires its lower bound not to exceed the upper one, so a reversed range such
// as {10, 5} is narrowed to 10.
float RandomIn(std::pair<float, float> range) {
    return std::uniform_real_distribution<float>(range.first, std::max(range.first, range.second))(DefaultRandom());
}

// Null when the child is missing, which the callers accept; a child without a CanvasGroup gets
// one, since the fades need its alpha.
engine::CanvasGroup* GroupOf(engine::GameObject* root, const char* name) {
    engine::GameObject* go = root->FindChild(name);
    return go ? go->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

// Fewer than two points give 0, and Awake then creates no patrol tween.
float InteractableCharacter::PathLength(const std::vector<engine::Vector3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += engine::Vector3::Distance(points[i - 1], points[i]);
    return length;
}

// One flag per segment, so n points give n - 1 flags. A vertical segment counts as rightward.
std::vector<bool> InteractableCharacter::Directions(const std::vector<engine::Vector3>& points) {
    std::vector<bool> out;
    for (std::size_t i = 1; i < points.size(); ++i) out.push_back(points[i].x >= points[i - 1].x);
    return out;
}

// Forward travel leaves waypoint i on segment i, backward travel on segment i - 1, and going back
// mirrors the segment's direction. With x values 0, 10, 5 the flags are {true, false}: at index 1
// forward, segment 1 is leftward, so Left; at index 2 going back, segment 1 is walked in reverse,
// so Right. The clamp keeps both ends inside the list.
FaceDirection InteractableCharacter::FacingAt(const std::vector<bool>& directions, int index, bool forward) {
    if (directions.empty()) return FaceDirection::Right;
    const int segment = std::clamp(forward ? index : index - 1, 0, static_cast<int>(directions.size()) - 1);
    const bool rightward = directions[static_cast<std::size_t>(segment)];
    return forward == rightward ? FaceDirection::Right : FaceDirection::Left;
}

AnimationType InteractableCharacter::FifthTapAnimation(AnimationType weaponAnimation, bool isUnique) {
    if (!isUnique) return weaponAnimation;
    if (weaponAnimation == AnimationType::DoubleAttack) return AnimationType::Attack;
    if (weaponAnimation == AnimationType::DoubleShoot) return AnimationType::Shoot;
    return weaponAnimation;
}

void InteractableCharacter::Awake() {
    engine::GameObject* go = GetGameObject();
    m_NameLabel = go->FindChild(FIGURE);
    m_DialogBubble = GroupOf(go, DIALOG_BUBBLE);
    m_EmojiBubble = GroupOf(go, EMOJI_BUBBLE);
    m_GiftBubble = GroupOf(go, GIFT);
    if (m_DialogBubble) m_DialogText = m_DialogBubble->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    if (m_EmojiBubble) m_EmojiText = m_EmojiBubble->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    if (m_GiftBubble)
        if (auto* button = m_GiftBubble->GetGameObject()->GetComponent<engine::Button>())
            m_GiftClick = button->onClick.AddListener([this] { OnGiftClicked(); });
    // Flattens the tree of points depth first, parents before their children. The reversed pushes
    // make the stack pop siblings in their order: A with child A1, then B, gives A, A1, B.
    if (engine::GameObject* root = go->FindChild(PATH_POINTS)) {
        const std::vector<engine::GameObject*> top = root->Children();
        std::vector<engine::GameObject*> stack(top.rbegin(), top.rend());
        while (!stack.empty()) {
            engine::GameObject* p = stack.back();
            stack.pop_back();
            m_Pathpoints.push_back(p->GetTransform()->LocalPosition());
            const auto children = p->Children();
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    // Needs the finished waypoint list, since UpdateFaceDirection looks up these flags by waypoint
    // index.
    m_Directions = GetDirections();
    const float length = GetPathLength();
    // The duration gives a constant speed: a path of 300 at speed 30 takes 10 seconds one way.
    // Speed is read only here, so a later change of m_Speed doesn't alter the tween. It is paused
    // until StartMovement plays it.
    if (length > 0 && m_Speed > 0) {
        m_PatrolTween = engine::Tweens::To([this] { return m_Walked; }, [this](float v) { SetPathPosition(v); },
                                           length, length / m_Speed)
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Yoyo)
                            .SetTarget(go);
        m_PatrolTween.Pause();
    }
    if (m_NameLabel) m_NameLabel->SetActive(false);
    ShutdownMovement();
}

// The timers and the patrol tween call back through a captured this, so they have to end with the
// component.
void InteractableCharacter::OnDestroy() {
    m_EmojiTimer.Dispose();
    m_PatrolTimer.Dispose();
    m_DialogTimer.Dispose();
    m_EmojiHideTimer.Dispose();
    m_PatrolTween.Kill();
}

// Called by the patrol tween with the distance walked from the first waypoint. The previous
// distance is kept to find out which waypoints this step has passed.
void InteractableCharacter::SetPathPosition(float distance) {
    const float previous = m_Walked;
    m_Walked = distance;
    if (m_Pathpoints.empty()) return;
    // The point at `distance` along the segments, and every waypoint passed since the last step.
    std::vector<float> at{0};
    for (std::size_t i = 1; i < m_Pathpoints.size(); ++i)
        at.push_back(at.back() + engine::Vector3::Distance(m_Pathpoints[i - 1], m_Pathpoints[i]));
    // Finds the first segment whose end lies at or beyond the distance. With ends at 10 and 25,
    // distance 16 picks the second segment and t = 6 / 15 = 0.4.
    std::size_t seg = 1;
    while (seg + 1 < m_Pathpoints.size() && at[seg] < distance) ++seg;
    // A single point has no segment, and at[1] would be out of range.
    if (m_Pathpoints.size() == 1) {
        GetGameObject()->GetTransform()->SetLocalPosition(m_Pathpoints[0]);
    } else {
        const float span = at[seg] - at[seg - 1];
        // Two waypoints in the same place give a span of 0; t is then 1 to avoid the division.
        const float t = span > 0 ? std::clamp((distance - at[seg - 1]) / span, 0.0f, 1.0f) : 1.0f;
        const engine::Vector3 a = m_Pathpoints[seg - 1], b = m_Pathpoints[seg];
        GetGameObject()->GetTransform()->SetLocalPosition(a + (b - a) * t);
    }
    // The range leaves out the previous distance and includes the new one, so a waypoint landed on
    // exactly isn't reported again by the next step in the same direction. A step from 8 to 16
    // past a waypoint at 10 reports it once. Going back, the loop runs downwards to keep the order
    // of travel, which matters because UpdateFaceDirection reverses at the ends.
    if (distance > previous) {
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i] > previous && at[i] <= distance) UpdateFaceDirection(static_cast<int>(i));
    } else if (distance < previous) {
        for (std::size_t i = at.size(); i-- > 0;)
            if (at[i] < previous && at[i] >= distance) UpdateFaceDirection(static_cast<int>(i));
    }
}

// Null for a slot below 0 or before game data exists; ReloadAnimator treats a null member as an
// empty slot.
std::shared_ptr<CharacterData> InteractableCharacter::Member() const {
    if (teamIndex < 0 || !DataBridge::gameData()) return nullptr;
    return DataBridge::FindCharacterByTeamIndex(teamIndex, BattleFieldType::主战场);
}

// Returns a reference, so a missing label is answered with a static empty string rather than a
// temporary.
const std::string& InteractableCharacter::dialogText() const {
    static const std::string none;
    return m_DialogText ? m_DialogText->GetText() : none;
}

// The type is recorded even when there is no figure to play it.
void InteractableCharacter::Play(AnimationType type) {
    m_LastAnimation = type;
    if (m_Animator) m_Animator->Play(type, 1);
}

// Hides the bubbles at once, without a fade. The emoji timer isn't touched here; ReloadAnimator
// ends it for an empty slot, and its callback stops by itself once there is no figure.
void InteractableCharacter::ShutdownMovement() {
    m_PatrolTween.Pause();
    m_PatrolTimer.Dispose();
    for (engine::CanvasGroup* g : {m_DialogBubble.Get(), m_EmojiBubble.Get(), m_GiftBubble.Get()})
        if (g) g->GetGameObject()->SetActive(false);
    m_IsChatting = false;
}

// Slot -1 means no team slot, and the object stays as it is. An existing figure is reused for a
// new member; only an emptied slot despawns it.
engine::Task<void> InteractableCharacter::ReloadAnimator() {
    if (teamIndex == -1) co_return;
    std::shared_ptr<CharacterData> member = Member();
    if (!member) {
        if (m_Animator) CharacterFactory::Despawn(m_Animator.Get());
        m_Animator = nullptr;
        if (m_NameLabel) m_NameLabel->SetActive(false);
        m_EmojiTimer.Dispose();
        ShutdownMovement();
        co_return;
    }
    if (!m_Animator) {
        m_Animator = CharacterFactory::Spawn(GetGameObject()->GetTransform());
        if (m_Animator) {
            m_Animator->GetGameObject()->SetAsFirstSibling();
            m_Animator->SetFaceDirection(faceDirection);
        }
    }
    if (m_NameLabel) {
        m_NameLabel->SetActive(m_Animator != nullptr);
        if (auto* label = m_NameLabel->GetComponent<engine::Text>())
            label->SetText(member->config() ? member->config()->GetName() : std::string());
    }
    if (!m_Animator) co_return;
    engine::Ref<CharacterAnimator> figure = m_Animator;
    auto init = figure->InitAsync(member);
    co_await init;
    // Has to wait for InitAsync, because StartMovement chooses the dialog lines by the character
    // data of the animator.
    StartMovement();
    if (m_GiftBubble) m_GiftBubble->GetGameObject()->SetActive(false);
}

void InteractableCharacter::StartMovement() {
    m_Dialogs = GetDialogs();
    // Ends the old chain first, so that repeated reloads don't leave two emoji timers running.
    m_EmojiTimer.Dispose();
    StartEmojiStateMachine();
    m_Walked = 0;
    // Starts as false on purpose: UpdateFaceDirection(0) flips the flag at an end of the path,
    // which makes it true and faces the figure along the first segment. SetPathPosition doesn't
    // report waypoint 0 when leaving it, so the call is needed here.
    m_IsForward = false;
    if (!m_Pathpoints.empty()) GetGameObject()->GetTransform()->SetLocalPosition(m_Pathpoints[0]);
    UpdateFaceDirection(0);
    m_PatrolTween.Play();
    StartPatrolInterval();
    Play(AnimationType::Move);
}

// Falls back to m_UnloadedTips when there is no member or no row for its id. A row that exists but
// has no lines returns an empty list, and OnTapAsync then ignores taps.
std::vector<std::string> InteractableCharacter::GetDialogs() const {
    const std::shared_ptr<CharacterData> member = m_Animator ? m_Animator->characterData() : nullptr;
    if (member)
        for (const auto& row : ConfigLoader::Load<CharacterDialogConfig>().value_or(std::vector<std::shared_ptr<CharacterDialogConfig>>{}))
            if (row && row->id == member->id) return row->dialogs;
    return m_UnloadedTips;
}

// Reaching either end reverses the walk, and the flag must change before FacingAt so that the
// figure faces where it goes next. With three waypoints, index 2 turns forward into back, while
// index 1 leaves the flag alone.
void InteractableCharacter::UpdateFaceDirection(int index) {
    if (!m_Animator && !m_NameLabel) return;
    const int last = static_cast<int>(m_Pathpoints.size()) - 1;
    if (index == 0 || index == last) m_IsForward = !m_IsForward;
    if (m_Animator) m_Animator->SetFaceDirection(FacingAt(m_Directions, index, m_IsForward));
}

// Walks for a random time from m_RestIntervalRange, the time between two rests, then hands over to
// StartPatrolDuration, the rest itself, whose timer leads back here. The old timer is disposed
// first, so one chain runs at a time.
void InteractableCharacter::StartPatrolInterval() {
    m_PatrolTween.Play();
    Play(AnimationType::Move);
    m_PatrolTimer.Dispose();
    m_PatrolTimer = CommonUtils::DelaySecondDoAction(RandomIn(m_RestIntervalRange), [this] {
        if (m_IsChatting) StartPatrolInterval();
        else StartPatrolDuration();
    });
}

void InteractableCharacter::StartPatrolDuration() {
    m_PatrolTween.Pause();
    Play(AnimationType::Idle);
    m_PatrolTimer.Dispose();
    m_PatrolTimer = CommonUtils::DelaySecondDoAction(RandomIn(m_RestDurationRange), [this] { StartPatrolInterval(); });
}

// A one-shot timer that arms itself again with a new random delay. The chain goes on even when
// ShowEmoji declines to show anything, and ends when the figure is gone.
void InteractableCharacter::StartEmojiStateMachine() {
    m_EmojiTimer = CommonUtils::DelaySecondDoAction(RandomIn(m_EmojiIntervalRange), [this] {
        if (!m_Animator) return;
        ShowEmoji();
        StartEmojiStateMachine();
    });
}

void InteractableCharacter::ShowEmoji() {
    // Speech and gift take precedence over emoji.
    if (isGiftShown() || m_IsChatting || !m_EmojiBubble) return;
    if (m_EmojiText)
        m_EmojiText->SetText(engine::text::Format("<sprite={0}>",
                                                  std::uniform_int_distribution<int>(0, EMOJI_SPRITES - 1)(DefaultRandom())));
    FadeIn(m_EmojiBubble.Get());
    m_EmojiHideTimer = CommonUtils::DelaySecondDoAction(m_EmojiBubbleDuration, [this] { HideEmoji(); });
}

void InteractableCharacter::HideEmoji() {
    // ShowDialog and ShowGift have already faded the emoji bubble out themselves.
    if (isGiftShown() || m_IsChatting) return;
    FadeOut(m_EmojiBubble.Get());
}

void InteractableCharacter::FadeIn(engine::CanvasGroup* group) {
    if (!group) return;
    // Ends the fade in progress before the group is activated, so its later steps can't act on the
    // bubble being shown. One handle serves the bubbles and holds the fade started last.
    m_FadingAnimation.Complete();
    group->GetGameObject()->SetActive(true);
    group->SetAlpha(0);
    engine::Transform* t = group->GetGameObject()->GetTransform();
    t->SetLocalScale(engine::Vector3::Zero());
    m_FadingAnimation = engine::Tweens::Fade(group, 1, fadeDuration);
    engine::Tweens::Scale(t, engine::Vector3::One(), fadeDuration);
}

// An inactive group is skipped, so callers needn't check what is visible. The object stays active
// until the fade ends, so isGiftShown still returns true for fadeDuration after HideGift.
void InteractableCharacter::FadeOut(engine::CanvasGroup* group) {
    if (!group || !group->GetGameObject()->ActiveSelf()) return;
    group->SetAlpha(1);
    engine::Transform* t = group->GetGameObject()->GetTransform();
    t->SetLocalScale(engine::Vector3::One());
    // The callback holds its own reference instead of this, and tests it in case the bubble is
    // destroyed during the fade.
    engine::Ref<engine::GameObject> go(group->GetGameObject());
    m_FadingAnimation = engine::Tweens::Fade(group, 0, fadeDuration).OnComplete([go] {
        if (go) go->SetActive(false);
    });
    engine::Tweens::Scale(t, engine::Vector3::Zero(), fadeDuration);
}

// Picks line and animation by the count of taps in a cycle of ten: 1 to 4 draw from the first
// lines, 5 plays an attack, 6 to 9 draw from a wider range, and 10 casts and sets the count back
// to 0, so the eleventh tap counts as the first.
void InteractableCharacter::ShowDialog() {
    if (isGiftShown()) return;
    const int n = ++m_InteractionTimes;
    const std::vector<std::string>* lines = &m_Dialogs;
    std::string line;
    AnimationType animation = AnimationType::Idle;
    if (n <= 4) {
        line = CollectionExtensions::RandomElement(lines, 0, 2);
    } else if (n == 5) {
        line = CollectionExtensions::GetSavely(lines, 3);
        const std::shared_ptr<CharacterData> member = m_Animator ? m_Animator->characterData() : Member();
        const std::shared_ptr<WeaponData> weapon = member ? member->GetPrimaryWeapon() : nullptr;
        // Without a weapon the attack is Attack. A unique member whose weapon gives DoubleShoot
        // plays Shoot.
        animation = FifthTapAnimation(weapon ? weapon->attackAnimation() : AnimationType::Attack,
                                      member && member->isUnique());
    } else if (n <= 9) {
        line = CollectionExtensions::RandomElement(lines, 0, 3);
    } else {
        line = m_Dialogs.size() > 4 ? m_Dialogs[4] : std::string();
        // A missing or empty fifth line is replaced by a random earlier one.
        if (line.empty()) line = CollectionExtensions::RandomElement(lines, 0, 3);
        animation = AnimationType::Cast;
        m_InteractionTimes = 0;
    }
    if (m_DialogText) m_DialogText->SetText(StringExtensions::Translate(line));
    FadeIn(m_DialogBubble.Get());
    FadeOut(m_EmojiBubble.Get());
    // Blocks further taps and emoji until HideDialog. The patrol timer goes as well as the tween,
    // since its callback could otherwise set the figure walking while it speaks.
    m_IsChatting = true;
    m_PatrolTimer.Dispose();
    m_PatrolTween.Pause();
    Play(animation);
}

// The tween goes on from where ShowDialog paused it, with a fresh walking time before the next
// rest.
void InteractableCharacter::HideDialog() {
    if (isGiftShown()) return;
    FadeOut(m_DialogBubble.Get());
    m_IsChatting = false;
    m_PatrolTween.Play();
    StartPatrolInterval();
    Play(AnimationType::Move);
}

void InteractableCharacter::ShowGift() {
    FadeOut(m_DialogBubble.Get());
    FadeOut(m_EmojiBubble.Get());
    FadeIn(m_GiftBubble.Get());
}

void InteractableCharacter::HideGift() { FadeOut(m_GiftBubble.Get()); }

bool InteractableCharacter::isGiftShown() const { return m_GiftBubble && m_GiftBubble->GetGameObject()->ActiveSelf(); }

void InteractableCharacter::OnPointerClick(engine::PointerEventData&) { OnTapAsync().Forget(); }

// The bubble has a button of its own; both ways of tapping share one handler.
void InteractableCharacter::OnGiftClicked() { OnTapAsync().Forget(); }

engine::Task<void> InteractableCharacter::OnTapAsync() {
    if (ApplicationManager::isNoviceGuiding() || !m_Animator) co_return;
    if (isGiftShown()) {
        auto show = UIManager::ShowAsync<CharacterDialogGiftPanel>(true);
        CharacterDialogGiftPanel* panel = co_await show;
        // The panel may outlive the figure, so the callback holds a reference and tests it before
        // claiming.
        if (panel) panel->Init([figure = engine::Ref<InteractableCharacter>(this)] {
            if (figure) figure->ReceiveGift().Forget();
        });
        co_return;
    }
    // Ignoring taps during a dialog keeps a single m_DialogTimer running and the tap count in step
    // with the lines shown.
    if (m_IsChatting || m_Dialogs.empty()) co_return;
    ShowDialog();
    m_DialogTimer = CommonUtils::DelaySecondDoAction(m_DialogDuration, [this] { HideDialog(); });
}

// On failure the gift bubble stays, so the player can try again.
engine::Task<void> InteractableCharacter::ReceiveGift() {
    auto call = TcbUtil::CallFunctionAsync<int>("data", ReceiveDialogGiftParam{}, false, true);
    JsonResponse<int> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The count goes up for any successful reply, before the gift is looked at: from 0 it becomes
    // 1 at 9 o'clock and 2 at 16.
    if (GameData* data = GameData::current.get())
        data->flags.dialogGiftTimes = GiftTimesAfter(data->flags.dialogGiftTimes, CommonUtils::LocalNow().Hour());
    m_Rewards.assign(1, Reward{});
    // Refers into m_Rewards, so it must not be used once the default case has cleared the list.
    Reward& reward = m_Rewards.front();
    // Adds the item to the player's data and describes the same gift for the panel, so that both
    // show the same id and count.
    const auto item = [&reward](int id, int count) {
        DataBridge::AddItem(id, count, true);
        reward.rewardType = RewardType::物品;
        reward.itemId = id;
        reward.count = count;
    };
    switch (reply.data) {
        case 0: item(501001, 1); break;
        case 1: item(502001, 1); break;
        case 2: {
            const int badges = GlobalDefine::isBTServer ? BT_BADGE_GIFT : BADGE_GIFT;
            DataBridge::AddSnowFoxBadge(badges);
            reward.rewardType = RewardType::雪狐徽章;
            reward.count = badges;
            break;
        }
        case 3: item(505001, 5); break;
        // An unknown kind adds nothing, and the panel gets an empty list.
        default: m_Rewards.clear(); break;
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(m_Rewards);
    HideGift();
}

}  // namespace game

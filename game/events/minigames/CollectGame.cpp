/*
 * Runs a timed tapping game: things fall through a play area, right ones add points and build a
 * combo, wrong ones cost points and end it. OnShow starts a countdown, then FrameStep counts the
 * clock down and spawns drops until TimeUp reports the result and quits. Drops and score labels
 * move themselves and hand themselves back to the panel, which keeps the live ones in two lists
 * and reuses their objects through pools. m_Game numbers the games: starting, quitting and hiding
 * raise it, and a countdown that wakes under an older number stops. Pausing and time-up share
 * StopGameTimer, which may also freeze the global time scale.
 */
#include "game/events/minigames/CollectGame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/SelectableModifier.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Shared by the drop area, the label area, the mask and the countdown overlay. Since the drop and
// label areas have the same size and place, a drop's position can be used unchanged for its score
// label.
constexpr engine::Vector2 COLLECT_PLAY_AREA{800, 700};

void CollectPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Appends `value` as at least `width` decimal digits.
void CollectAppendDigits(std::string& out, long long value, int width) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    // Width 3 turns 7 into 007, while 1234 with width 2 stays 1234. A minus sign counts as a
    // character, and padding would go in front of it.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (int pad = width - static_cast<int>(end - digits); pad > 0; --pad) out += '0';
    out.append(digits, end);
}

}  // namespace

// ---- rules

int CollectGameRules::ComboRate(int combo) { return std::clamp(combo, 1, MAX_COMBO_RATE); }

float CollectGameRules::LevelEntry(const std::vector<float>& list, int level, float fallback) {
    // The empty list has to be handled first, since the clamp below needs an upper bound of at
    // least 0. With three entries, level 5 reads the last one and level -1 the first.
    if (list.empty()) return fallback;
    return list[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}

// The size for the milliseconds, 70% of the clock's own: a font size of 14 gives "9.8".
std::string CollectGameRules::SmallSizeText(float fontSize) {
    return engine::text::ToString(engine::text::FormatArg(fontSize * 0.7f), "G7");
}

// Writes into the caller's string so that a clock redrawn every frame can reuse its buffer. 83456
// ms with small size 9.8 becomes 01:23<size=9.8>.456</size>. Minutes wrap at 60, so a full hour
// would read 00:00.
void CollectGameRules::WriteClockText(std::string& out, std::int64_t milliseconds, const std::string& small) {
    out.clear();
    // Zero is shown as dashes instead of 00:00, which is what the clock reads once the time has
    // run out.
    if (milliseconds == 0) {
        out += "--:--<size=";
        out += small;
        out += ">.---</size>";
        return;
    }
    const std::int64_t totalSeconds = milliseconds / 1000;
    CollectAppendDigits(out, (totalSeconds / 60) % 60, 2);
    out += ':';
    CollectAppendDigits(out, totalSeconds % 60, 2);
    out += "<size=";
    out += small;
    out += ">.";
    CollectAppendDigits(out, milliseconds % 1000, 3);
    out += "</size>";
}

// ---- drop item

void CollectDropItem::Bind(CollectGamePanel* panel, RandomSource* random) {
    // Runs once when the pool makes the object, not at each rent, so the click listener is added a
    // single time; InitItem resets what changes between uses.
    m_CollectPanel = panel;
    m_Random = random;
    m_Image = GetGameObject()->GetComponent<engine::Image>();
    m_Button = GetGameObject()->GetComponent<engine::Button>();
    m_Modifier = GetGameObject()->GetComponent<SelectableModifier>();
    if (engine::Button* button = m_Button.Get()) m_Click = button->onClick.AddListener([this] { OnButton(); });
}

// Prepares a rented drop, new or reused: it picks right or wrong, chooses a picture, works out the
// path and restarts the fall. All the motion state is set again here, because a reused object
// still holds that of its last fall.
void CollectDropItem::InitItem(int correctRate, float existDuration) {
    RandomSource& rng = m_Random ? *m_Random : DefaultRandom();
    m_Correct = CommonUtils::HitProbability(correctRate, 0, 100, rng);
    const std::vector<CollectSprite>& sprites = m_Correct ? m_CorrectSprites : m_WrongSprites;
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    // Without pictures the drop keeps the picture and size it had.
    if (!sprites.empty()) {
        const CollectSprite& sprite =
            sprites[static_cast<std::size_t>(CollectionExtensions::UniformInclusive(0, static_cast<int>(sprites.size()) - 1, rng))];
        if (engine::Image* image = m_Image.Get()) image->SetSprite(sprite.name, sprite.size);
        // The size must be set before the path is worked out, as the height of the drop is part of
        // it.
        rect->SetSizeDelta(sprite.size);
    }
    if (SelectableModifier* modifier = m_Modifier.Get()) modifier->click = m_Correct ? "SnowFoxBadge" : "Error01";
    const GameObject* parent = GetGameObject()->Parent();
    const float areaHeight = parent && parent->GetRectTransform() ? parent->GetRectTransform()->Size().y : 0.0f;
    // Measured from the centre of the area, so that the drop starts just above the upper edge and
    // ends just below the lower one. An area 700 high and a drop 100 high give 400, a fall from
    // 400 to -400.
    const float half = (areaHeight + rect->SizeDelta().y) / 2;
    m_Top = half;
    m_Bottom = -half;
    m_Duration = existDuration;
    m_Elapsed = 0;
    m_Paused = false;
    m_Falling = true;
    // Only the height is set here; SpawnDropItem chooses the x position afterwards.
    engine::Vector2 at = rect->AnchoredPosition();
    at.y = m_Top;
    rect->SetAnchoredPosition(at);
}

engine::Vector2 CollectDropItem::position() const { return GetGameObject()->GetRectTransform()->AnchoredPosition(); }

void CollectDropItem::Update() {
    if (!m_Falling || m_Paused) return;
    m_Elapsed += engine::Time::DeltaTime();
    // The share of the fall completed, held at 1 so that a long frame does not overshoot. A
    // duration of 0 or less counts as finished at once, which also avoids the division.
    const float t = m_Duration > 0 ? std::min(1.0f, m_Elapsed / m_Duration) : 1.0f;
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    engine::Vector2 at = rect->AnchoredPosition();
    // A straight line from top to bottom: between 400 and -400, a quarter of the time gives 200.
    at.y = m_Top + (m_Bottom - m_Top) * t;
    rect->SetAnchoredPosition(at);
    // Fallen out untouched: no points, the combo as it was.
    if (t >= 1.0f && m_CollectPanel) m_CollectPanel->DespawnDropItem(this);
}

void CollectDropItem::OnButton() {
    if (!m_CollectPanel || !m_Falling) return;
    // The mask is up: the frozen drops take no taps.
    if (m_CollectPanel->maskShown() || !m_CollectPanel->isTimerRunning()) return;
    // The points come first because the score label reads the combo they change. The drop goes
    // back last, after its position has been used for the label.
    if (m_Correct) m_CollectPanel->GainPoint();
    else m_CollectPanel->LosePoint();
    m_CollectPanel->SpawnComboItem(position());
    m_CollectPanel->DespawnDropItem(this);
}

// ---- combo item

void CollectComboItem::Bind(CollectGamePanel* panel) {
    m_CollectPanel = panel;
    m_Text = GetGameObject()->GetComponent<engine::TextBase>();
    // The buffer belongs to the item and is reused at each InitItem, so a typical label is built
    // without a new allocation.
    m_Sb.reserve(96);
}

const std::string& CollectComboItem::text() const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    return m_Text ? m_Text->GetText() : none;
}

// Combo 0 marks a wrong tap and colours the whole text red. Combo 3 with 30 points gives the combo
// line, a line break, the score word and +30; combo 1 leaves out the combo line. A wrong tap gets
// no plus, and a negative value brings its own minus.
void CollectComboItem::InitItem(int point, int combo) {
    m_Sb.clear();
    const bool wrong = combo == 0;
    if (wrong) m_Sb += "<color=#FF0000>";
    if (combo > 1 && m_CollectPanel) {
        // "X连击" holds {0} for the combo count.
        const std::string& format = m_CollectPanel->comboLineFormat();
        const std::size_t at = format.find("{0}");
        if (at == std::string::npos) {
            m_Sb += format;
        } else {
            m_Sb.append(format, 0, at);
            CollectAppendDigits(m_Sb, combo, 1);
            // Continues after the three characters of "{0}". A translation without the placeholder
            // is used whole, without the number.
            m_Sb.append(format, at + 3);
        }
        m_Sb += '\n';
    }
    if (m_CollectPanel) m_Sb += m_CollectPanel->scoreWordText();
    if (!wrong) m_Sb += '+';
    CollectAppendDigits(m_Sb, point, 1);
    if (wrong) m_Sb += "</color>";
    if (engine::TextBase* label = m_Text.Get()) label->SetText(std::string_view(m_Sb));
    // The rise starts from the current height, so the caller must place the label before calling
    // InitItem.
    m_StartY = GetGameObject()->GetRectTransform()->AnchoredPosition().y;
    m_Elapsed = 0;
    m_Rising = true;
}

void CollectComboItem::Update() {
    if (!m_Rising) return;
    m_Elapsed += engine::Time::DeltaTime();
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    engine::Vector2 at = rect->AnchoredPosition();
    // Held at the full rise, so a long last frame does not carry the label further.
    at.y = m_StartY + RISE * std::min(1.0f, m_Elapsed / EXIST_SECOND);
    rect->SetAnchoredPosition(at);
    if (m_Elapsed >= EXIST_SECOND) {
        // Cleared before the label is handed back, so an object waiting in the pool does not go on
        // rising or return itself again.
        m_Rising = false;
        if (m_CollectPanel) m_CollectPanel->DespawnComboItem(this);
    }
}

// ---- panel

CollectGamePanel::CollectGamePanel(CollectGameTraits traits) : m_Traits(traits) {}

// The best combo follows upwards only: after 5 hits and a miss the combo is 0 and the best stays
// 5. StartGame clears both fields directly.
void CollectGamePanel::SetCombo(int value) {
    m_Combo = value;
    m_MaxCombo = std::max(m_MaxCombo, value);
}

bool CollectGamePanel::maskShown() const {
    const GameObject* mask = m_Mask.Get();
    return mask && mask->ActiveSelf();
}

// The same overlay carries the time-up message, so this is true during that message as well as
// during the countdown.
bool CollectGamePanel::countdownShown() const {
    const GameObject* overlay = m_Overlay.Get();
    return overlay && overlay->ActiveSelf();
}

void CollectGamePanel::BuildLayoutIfMissing() {
    GameObject* root = GetGameObject();
    // The drop area stands for the whole layout: a tree that has it is taken as complete, and one
    // that lacks it gets all the parts below.
    if (root->Find(DROP_ROOT)) return;
    GameObject* window = root->FindChild("Window");
    // A window supplied by the panel's content, perhaps with a title already in it, is kept and
    // filled.
    if (!window) window = MakeWindow(root, {1000, 1000});
    CollectPlace(MakeLabel("TimeLabel", window, "")->GetGameObject(), {-300, 420});
    CollectPlace(MakeLabel("PointLabel", window, "0")->GetGameObject(), {300, 420});
    CollectPlace(MakeButton("CloseButton", window, StringExtensions::Translate("暂停"))->GetGameObject(), {450, 420});
    GameObject* area = GameObject::CreateUI("PlayArea", window);
    area->GetRectTransform()->SetSizeDelta(COLLECT_PLAY_AREA);
    GameObject* combos = GameObject::CreateUI("ComboArea", window);
    combos->GetRectTransform()->SetSizeDelta(COLLECT_PLAY_AREA);
    GameObject* mask = GameObject::CreateUI("Mask", window);
    mask->GetRectTransform()->SetSizeDelta(COLLECT_PLAY_AREA);
    mask->AddComponent<engine::Image>();
    // The mask and the overlay start hidden. Their active state is what maskShown and
    // countdownShown report, so a visible one would block taps or the pause button.
    mask->SetActive(false);
    GameObject* overlay = GameObject::CreateUI("Countdown", window);
    overlay->GetRectTransform()->SetSizeDelta(COLLECT_PLAY_AREA);
    MakeLabel("CountdownLabel", overlay, "");
    overlay->SetActive(false);
}

void CollectGamePanel::OnInit() {
    // Must run before the lookups below, which find nothing in a bare tree.
    BuildLayoutIfMissing();
    GameObject* root = GetGameObject();
    auto text = [root](const char* path) -> engine::TextBase* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<engine::TextBase>() : nullptr;
    };
    m_TimeLabel = text(TIME_LABEL);
    m_PointLabel = text(POINT_LABEL);
    m_CountdownLabel = text(COUNTDOWN_LABEL);
    // The overlay is found through its label, so the label has to remain a direct child of it.
    if (m_CountdownLabel) m_Overlay = m_CountdownLabel->GetGameObject()->Parent();
    if (GameObject* area = root->Find(DROP_ROOT)) m_DropItemRoot = area->GetRectTransform();
    if (GameObject* area = root->Find(COMBO_ROOT)) m_ComboItemRoot = area->GetRectTransform();
    if (GameObject* mask = root->Find(MASK)) m_Mask = mask;
    if (GameObject* close = root->Find(CLOSE_BUTTON))
        if (auto* button = close->GetComponent<engine::Button>())
            m_CloseClick = button->onClick.AddListener([this] { OnCloseButton(); });
    m_ClockSmall = CollectGameRules::SmallSizeText(m_TimeLabel ? m_TimeLabel->FontSize() : 14.0f);
    m_ClockText.reserve(64);

    // The item templates: a picture that is a button, and a label.
    GameObject* pools = GameObject::CreateUI("Pools", root);
    // The parent of both pools is inactive, so the objects kept under it are neither drawn nor
    // active in the hierarchy.
    pools->SetActive(false);
    m_DropPool = std::make_unique<CollectItemPool<CollectDropItem>>(
        GameObject::CreateUI("DropItemPool", pools), [this](GameObject* container) {
            GameObject* go = GameObject::CreateUI("DropItem", container);
            go->AddComponent<engine::Image>();
            go->AddComponent<engine::Button>();
            go->AddComponent<SelectableModifier>();
            CollectDropItem* item = AddDropItem(go);
            // Pictures and random source are handed over when the object is made, not at each
            // rent, so they have to be set on the panel before its first drop.
            item->m_CorrectSprites = m_CorrectSprites;
            item->m_WrongSprites = m_WrongSprites;
            item->Bind(this, m_Random);
            return item;
        });
    m_ComboPool = std::make_unique<CollectItemPool<CollectComboItem>>(
        GameObject::CreateUI("ComboItemPool", pools), [this](GameObject* container) {
            GameObject* go = GameObject::CreateUI("ComboItem", container);
            go->AddComponent<engine::Text>();
            CollectComboItem* item = AddComboItem(go);
            item->Bind(this);
            return item;
        });
}

void CollectGamePanel::OnShow() {
    // Both words are translated once per showing and kept, since each score label reads them.
    m_ScoreWord = StringExtensions::Translate(m_Traits.scoreWord);
    m_ComboFormat = StringExtensions::Translate("X连击");
    // Showing the panel again replaces the listener instead of adding a second one.
    m_PointListener.Dispose();
    m_PointListener = m_Point.Subscribe([this](const int& value) {
        if (m_PointLabel) m_PointLabel->SetText(std::to_string(value));
    });
    StartGame().Forget();
}

void CollectGamePanel::OnHide() {
    m_PointListener.Dispose();
    // Hidden in any way (the host closing included): the game stops and never leaves time frozen.
    m_IsTimerRunning = false;
    // A countdown still waiting compares this number when it wakes and ends without starting the
    // clock.
    ++m_Game;
    SetTimeScale(1);
}

void CollectGamePanel::OnDestroy() {
    // Covers a panel destroyed while the game is stopped. A scale other than 0 is left alone, as
    // it may have been set elsewhere.
    if (m_Traits.holdsTimeScale && engine::Time::TimeScale() == 0) SetTimeScale(1);
}

void CollectGamePanel::SetTimeScale(float scale) const {
    // Panels whose traits do not hold the time scale pass through here without touching it, so
    // callers need not check.
    if (m_Traits.holdsTimeScale) engine::Time::SetTimeScale(scale);
}

void CollectGamePanel::ShowClock(float seconds) {
    if (!m_TimeLabel) return;
    // Fractions of a millisecond are cut off: 59.5 seconds becomes 59500, and anything below one
    // millisecond becomes 0, which shows as dashes.
    const auto milliseconds = static_cast<std::int64_t>(std::max(0.0f, seconds) * 1000.0f);
    CollectGameRules::WriteClockText(m_ClockText, milliseconds, m_ClockSmall);
    // The label is set only when the text differs, so an unchanged clock causes no new layout
    // work.
    if (m_TimeLabel->GetText() != m_ClockText) m_TimeLabel->SetText(std::string_view(m_ClockText));
}

// Resets the whole game, shows the full time and runs the countdown; the clock starts after it.
// The number taken at the start tells this game from a later one across the await.
engine::Task<void> CollectGamePanel::StartGame() {
    const int game = ++m_Game;
    SetPoint(0);
    m_Combo = 0;
    m_MaxCombo = 0;
    m_Level = 0;
    m_HitCount = 0;
    m_IsTimerRunning = false;
    m_DropInervalTimer = 0;
    // A game its host hid midway left its items behind.
    ClearPlayArea();
    if (m_Mask) m_Mask->SetActive(false);
    ShowClock(GameSeconds());
    engine::Task<void> countdown = StartCountDownAsync(COUNTDOWN);
    co_await countdown;
    // The panel may have been hidden, quit or restarted during the countdown; without this check
    // the old game would start its clock in the new one.
    if (game != m_Game) co_return;
    StartGameTimer(GameSeconds());
}

// With 3 it shows 3, 2 and 1 for a second each, then the start word. The last step has no wait, so
// the task ends and play begins while the start word is still on screen.
engine::Task<void> CollectGamePanel::StartCountDownAsync(int countdown) {
    const int game = m_Game;
    if (m_Overlay) m_Overlay->SetActive(true);
    m_CountdownTween.Kill();
    for (int i = 0; i <= countdown; ++i) {
        if (engine::TextBase* label = m_CountdownLabel.Get()) {
            // Each number appears at one and a half times its size and shrinks to normal in a
            // quarter of a second, well before the next one.
            label->GetTransform()->SetLocalScale(engine::Vector3::One() * 1.5f);
            m_CountdownTween = engine::Tweens::Scale(label->GetTransform(), 1.0f, 0.25f);
            label->SetText(i < countdown ? std::to_string(countdown - i) : StringExtensions::Translate("开始"));
        }
        if (i < countdown) {
            // Measured in scaled time, so the countdown stands still while the time scale is 0.
            co_await engine::DelayScaledAsync(1.0f);
            if (game != m_Game) co_return;
        }
    }
    HideOverlayLaterAsync(game).Forget();
}

engine::Task<void> CollectGamePanel::HideOverlayLaterAsync(int game) {
    co_await engine::DelayScaledAsync(1.0f);
    // A newer game may be showing its own countdown on the same overlay, so an older call must not
    // hide it. Until the overlay is gone, OnCloseButton ignores presses.
    if (game == m_Game && m_Overlay) m_Overlay->SetActive(false);
}

void CollectGamePanel::StartGameTimer(float countDownTime) {
    m_IsTimerRunning = true;
    m_GameTimer = countDownTime;
}

// Stops the clock, the spawning and the taps. The drops are also paused one by one, because
// SetTimeScale does nothing for panels that do not hold the scale. ContinueGameTimer undoes these
// same three steps.
void CollectGamePanel::StopGameTimer() {
    SetTimeScale(0);
    m_IsTimerRunning = false;
    for (const auto& item : m_DropItems)
        if (CollectDropItem* drop = item.Get()) drop->PauseTween();
}

void CollectGamePanel::ContinueGameTimer() {
    SetTimeScale(1);
    // The remaining time and the spawn timer were not touched by the stop, so the game goes on
    // from where it was.
    m_IsTimerRunning = true;
    for (const auto& item : m_DropItems)
        if (CollectDropItem* drop = item.Get()) drop->ContinueTween();
}

void CollectGamePanel::OnCloseButton() {
    // No pause while the overlay is up or the clock is stopped. The second test also keeps another
    // press from opening a second message box during a pause.
    if (countdownShown() || !m_IsTimerRunning) return;
    // Stopped before the box opens, so no time is lost while the player decides; one answer quits,
    // the other continues.
    StopGameTimer();
    MessageBox::Show(
        StringExtensions::Translate(m_Traits.pauseTitle), StringExtensions::Translate(m_Traits.pauseContent),
        [this] { QuitGame(); }, [this] { ContinueGameTimer(); }, MessageBoxType::Confirm);
}

// Ends the game from the pause box and after the time-up message alike. The time scale is restored
// here because both arrive with it stopped.
void CollectGamePanel::QuitGame() {
    ++m_Game;
    m_IsTimerRunning = false;
    ClearPlayArea();
    if (m_Mask) m_Mask->SetActive(false);
    if (m_Overlay) m_Overlay->SetActive(false);
    SetTimeScale(1);
    // The host may already have hidden the panel, for example during the time-up message.
    if (isShow()) Hide();
}

// Despawning removes the entry from the list, so taking the last one each time shrinks it until it
// is empty. An entry whose object is gone cannot be despawned and is dropped directly; otherwise
// the loop would not end.
void CollectGamePanel::ClearPlayArea() {
    while (!m_DropItems.empty()) {
        CollectDropItem* drop = m_DropItems.back().Get();
        if (drop) DespawnDropItem(drop);
        else m_DropItems.pop_back();
    }
    while (!m_ComboItems.empty()) {
        CollectComboItem* label = m_ComboItems.back().Get();
        if (label) DespawnComboItem(label);
        else m_ComboItems.pop_back();
    }
}

engine::Task<void> CollectGamePanel::TimeUp() {
    // Stopping first ends taps and spawning, so the score is final when ReportResult reads it.
    StopGameTimer();
    ReportResult();
    engine::Task<void> message = ShowTimeUpLabelAsync(TIME_UP_SECONDS);
    co_await message;
    QuitGame();
}

engine::Task<void> CollectGamePanel::ShowTimeUpLabelAsync(float duration) {
    if (m_Mask) m_Mask->SetActive(true);
    if (m_Overlay) m_Overlay->SetActive(true);
    if (engine::TextBase* label = m_CountdownLabel.Get()) {
        m_CountdownTween.Kill();
        // A countdown tween could still be changing the scale, so it is killed above before the
        // label is set to normal size.
        label->GetTransform()->SetLocalScale(engine::Vector3::One());
        label->SetText(StringExtensions::Translate("时间到"));
    }
    // The clock comes from the traits because the time scale may be 0 here, and a wait in scaled
    // time would then not end.
    co_await engine::DelayAsync(duration, m_Traits.timeUpClock);
    if (m_Overlay) m_Overlay->SetActive(false);
    if (m_Mask) m_Mask->SetActive(false);
}

void CollectGamePanel::FrameStep(float deltaTime) {
    if (!m_IsTimerRunning) return;
    m_GameTimer -= deltaTime;
    // Strictly below zero: a timer at exactly 0 ends the game on the next step that takes time off
    // it.
    if (m_GameTimer < 0) TimeUp().Forget();
    // Raised back to 0 so that the last clock text is the dashes and not a negative time.
    m_GameTimer = std::max(0.0f, m_GameTimer);
    ShowClock(m_GameTimer);
    // The time-up stopped the clock: no drop after it.
    if (!m_IsTimerRunning) return;
    m_DropInervalTimer += deltaTime;
    const float interval = dropInterval();
    if (m_DropInervalTimer > interval) {
        // The interval is subtracted instead of clearing the timer, so the excess counts towards
        // the next drop: 0.85 against 0.8 leaves 0.05. One step spawns at most one drop, and a
        // longer delay is caught up over the next steps.
        m_DropInervalTimer -= interval;
        SpawnDropItem();
    }
}

void CollectGamePanel::SpawnDropItem() {
    if (!m_DropPool || !m_DropItemRoot) return;
    CollectDropItem* drop = m_DropPool->Rent(m_DropItemRoot->GetGameObject());
    if (!drop) return;
    m_DropItems.emplace_back(drop);
    // Must come before the width is read below, as InitItem chooses the picture and with it the
    // size.
    drop->InitItem(m_CorrectRate, existDuration());
    const engine::Vector2 area = m_DropItemRoot->Size();
    const engine::Vector2 size = drop->GetGameObject()->GetRectTransform()->SizeDelta();
    // The farthest x that keeps the whole drop inside the area. A width of 800 and a drop 100 wide
    // give 350, so x lies between -350 and 350; a drop wider than the area gets 0 and falls in the
    // middle.
    const double half = std::max(0.0f, (area.x - size.x) / 2);
    RandomSource& rng = *m_Random;
    // Maps the generator's full range onto 0 to 1, both ends included. With a half range of 350,
    // 0.25 gives x = -175.
    const double unit = static_cast<double>(rng() - RandomSource::min()) /
                        static_cast<double>(RandomSource::max() - RandomSource::min());
    const auto x = static_cast<float>(-half + 2 * half * unit);
    // The height repeats the starting height from InitItem, so setting x does not move the drop
    // off its path.
    drop->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, (area.y + size.y) / 2});
}

void CollectGamePanel::DespawnDropItem(CollectDropItem* item) {
    auto it = std::find_if(m_DropItems.begin(), m_DropItems.end(), [item](const auto& r) { return r.Get() == item; });
    // A drop that is not in the list has already been taken back; returning it again would put one
    // object into the pool twice.
    if (it == m_DropItems.end()) return;
    m_DropItems.erase(it);
    item->OnReturn();
    if (m_DropPool) m_DropPool->Return(item);
}

void CollectGamePanel::SpawnComboItem(engine::Vector2 pos) {
    if (!m_ComboPool || !m_ComboItemRoot) return;
    CollectComboItem* label = m_ComboPool->Rent(m_ComboItemRoot->GetGameObject());
    if (!label) return;
    m_ComboItems.emplace_back(label);
    // The position has to be set before InitItem, which takes the start of the rise from it.
    label->GetGameObject()->GetRectTransform()->SetAnchoredPosition(pos);
    // Uses the combo as the tap left it: 0 after a wrong one, which InitItem shows in red.
    label->InitItem(CollectGameRules::ShownPoints(m_Combo), m_Combo);
}

void CollectGamePanel::DespawnComboItem(CollectComboItem* item) {
    auto it = std::find_if(m_ComboItems.begin(), m_ComboItems.end(), [item](const auto& r) { return r.Get() == item; });
    // Already taken back by a quit: not returned twice.
    if (it == m_ComboItems.end()) return;
    // Taken off the list before going back to the pool, so a later ClearPlayArea does not return
    // it again.
    m_ComboItems.erase(it);
    if (m_ComboPool) m_ComboPool->Return(item);
}

void CollectGamePanel::GainPoint() {
    // Raised before comboRate() is read, so the hit that extends the combo is already paid at the
    // new rate.
    SetCombo(m_Combo + 1);
    ++m_HitCount;
    // Whole-number division: with 10 hits needed per level, 25 hits give level 2. A need of 0 or
    // less keeps the level at 0 and avoids dividing by zero.
    m_Level = m_LevelupNeedCount > 0 ? m_HitCount / m_LevelupNeedCount : 0;
    SetPoint(std::max(0, point() + CORRECT_POINT * comboRate()));
}

// Only the combo and the score suffer; the hit count and the level reached stay, so a miss does
// not make the game easier. The penalty is added with its own sign, and the total stops at 0.
void CollectGamePanel::LosePoint() {
    SetCombo(0);
    SetPoint(std::max(0, point() + WRONG_POINT));
}

}  // namespace game

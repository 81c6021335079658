// The collect mini-game both copies share: pictures fall through a play area, a tap on a correct one
// scores by the combo, a wrong one costs points; a countdown starts the game and a clock ends it.
// Each copy (TA04's, the activity centre's) is a panel, a drop item and a combo item deriving from
// the classes here; the copy says how long a game lasts, what it reports and whether it holds the
// global time scale. Items are pooled: once the pools have grown a frame step and a tap make no object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/TimeKind.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/TransformExtensions.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
}

namespace game {

class CollectGamePanel;
class SelectableModifier;

// A picture of the layout with its own pixel size.
struct CollectSprite {
    std::string name;
    engine::Vector2 size{120, 120};
};

// The pure rules of the game, callable without a scene.
struct CollectGameRules {
    static constexpr int CORRECT_POINT = 10;
    static constexpr int WRONG_POINT = -10;
    static constexpr int MAX_COMBO_RATE = 5;

    // `combo` clamped to 1 .. MAX_COMBO_RATE.
    static int ComboRate(int combo);
    // The entry of a per-level list for `level`, the last one serving every higher level; `fallback`
    // for an empty list.
    static float LevelEntry(const std::vector<float>& list, int level, float fallback);
    // What a combo label shows for a tap: WRONG_POINT after a wrong tap (combo 0), else the points
    // the combo's rate gives.
    static int ShownPoints(int combo) { return combo == 0 ? WRONG_POINT : CORRECT_POINT * ComboRate(combo); }
    // The game clock's text as CommonUtils::GetTimeString gives it, written into `out` (its capacity
    // reused); `small` is the size of the milliseconds' tag.
    static void WriteClockText(std::string& out, std::int64_t milliseconds, const std::string& small);
    // The size text of the milliseconds' tag for a label of `fontSize`.
    static std::string SmallSizeText(float fontSize);
};

// One falling picture; a tap on it scores through its panel.
class CollectDropItem : public engine::Component {
public:
    // Draws correct or wrong (`correctRate` in 100), takes a picture and its size and starts the
    // fall from just above the play area to just below it over `existDuration` seconds of game time.
    void InitItem(int correctRate, float existDuration);
    void OnButton();
    void PauseTween() { m_Paused = true; }
    void ContinueTween() { m_Paused = false; }
    // Stops the fall before the item goes back to its pool.
    void OnReturn() { m_Falling = false; }

    bool correct() const { return m_Correct; }
    bool falling() const { return m_Falling; }
    engine::Vector2 position() const;
    engine::Image* image() const { return m_Image.Get(); }
    engine::Button* button() const { return m_Button.Get(); }
    // Set by the pool that makes the item.
    void Bind(CollectGamePanel* panel, RandomSource* random);

    std::vector<CollectSprite> m_CorrectSprites;
    std::vector<CollectSprite> m_WrongSprites;

protected:
    void Update() override;

private:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<SelectableModifier> m_Modifier;
    engine::Subscription m_Click;
    CollectGamePanel* m_CollectPanel = nullptr;  // the panel owns the pool that owns the item
    RandomSource* m_Random = nullptr;
    bool m_Correct = false;
    bool m_Falling = false;
    bool m_Paused = false;
    float m_Elapsed = 0;
    float m_Duration = 1;
    float m_Top = 0;
    float m_Bottom = 0;
};

// A short-lived label that rises 100 units over a second and shows what a tap scored.
class CollectComboItem : public engine::Component {
public:
    static constexpr float EXIST_SECOND = 1.0f;
    static constexpr float RISE = 100.0f;

    // The text from the panel's translated score word and "X连击" line; red after a wrong tap.
    void InitItem(int point, int combo);
    void Bind(CollectGamePanel* panel);
    const std::string& text() const;

protected:
    void Update() override;

private:
    engine::Ref<engine::TextBase> m_Text;
    std::string m_Sb;  // reused for every show
    CollectGamePanel* m_CollectPanel = nullptr;
    float m_Elapsed = 0;
    float m_StartY = 0;
    bool m_Rising = false;
};

// The pool of one item kind: made by `make` under the pool's container, rented under an area with
// the local transform reset.
template <class T>
class CollectItemPool final : public engine::ObjectPool<T> {
public:
    using Make = std::function<T*(engine::GameObject* container)>;
    CollectItemPool(engine::GameObject* container, Make make) : m_Container(container), m_Make(std::move(make)) {}
    T* Rent(engine::GameObject* parent);
    engine::GameObject* container() const { return m_Container.Get(); }

protected:
    T* CreateInstance() override { return m_Container ? m_Make(m_Container.Get()) : nullptr; }
    void OnBeforeReturn(T* instance) override;

private:
    engine::Ref<engine::GameObject> m_Container;
    Make m_Make;
};

// How a copy differs from the other.
struct CollectGameTraits {
    const char* scoreWord;     // on the combo labels
    const char* pauseTitle;    // of the pause box
    const char* pauseContent;
    bool holdsTimeScale;       // sets the global time scale to 0 while paused and at the time-up
    engine::TimeKind timeUpClock;  // of the time-up message's wait
};

class CollectGamePanel : public UISubPanelBase {
public:
    static constexpr int CORRECT_POINT = CollectGameRules::CORRECT_POINT;
    static constexpr int WRONG_POINT = CollectGameRules::WRONG_POINT;
    static constexpr int MAX_COMBO_RATE = CollectGameRules::MAX_COMBO_RATE;
    static constexpr float DEFAULT_DROP_INTERVAL = 0.3f;
    static constexpr float DEFAULT_EXIST_DURATION = 5.0f;
    static constexpr float TIME_UP_SECONDS = 3.0f;
    static constexpr int COUNTDOWN = 3;

    // Layout names under the sub-panel's object.
    static constexpr const char* TIME_LABEL = "Window/TimeLabel";
    static constexpr const char* POINT_LABEL = "Window/PointLabel";
    static constexpr const char* CLOSE_BUTTON = "Window/CloseButton";
    static constexpr const char* DROP_ROOT = "Window/PlayArea";
    static constexpr const char* COMBO_ROOT = "Window/ComboArea";
    static constexpr const char* MASK = "Window/Mask";
    static constexpr const char* COUNTDOWN_LABEL = "Window/Countdown/CountdownLabel";

    int point() const { return m_Point.Value(); }
    void SetPoint(int value) { m_Point.SetValue(value); }
    int combo() const { return m_Combo; }
    void SetCombo(int value);
    int maxCombo() const { return m_MaxCombo; }
    int level() const { return m_Level; }
    int comboRate() const { return CollectGameRules::ComboRate(m_Combo); }
    float dropInterval() const { return CollectGameRules::LevelEntry(m_DropIntervals, m_Level, DEFAULT_DROP_INTERVAL); }
    float existDuration() const {
        return CollectGameRules::LevelEntry(m_ExistDurations, m_Level, DEFAULT_EXIST_DURATION);
    }
    bool isTimerRunning() const { return m_IsTimerRunning; }
    float gameTimer() const { return m_GameTimer; }
    // The countdown overlay (and with it the close button's refusal) is up.
    bool countdownShown() const;
    // The input blocker over the play area is up (the time-up message).
    bool maskShown() const;
    const std::vector<engine::Ref<CollectDropItem>>& dropItems() const { return m_DropItems; }
    const std::vector<engine::Ref<CollectComboItem>>& comboItems() const { return m_ComboItems; }
    int idleDropItems() const { return m_DropPool ? m_DropPool->Count() : 0; }
    int idleComboItems() const { return m_ComboPool ? m_ComboPool->Count() : 0; }
    engine::RectTransform* dropItemRoot() const { return m_DropItemRoot.Get(); }
    const std::string& scoreWordText() const { return m_ScoreWord; }
    const std::string& comboLineFormat() const { return m_ComboFormat; }
    // The random source of the drops (the game's own by default); tests seed their own.
    void SetRandom(RandomSource* random) { m_Random = random ? random : &DefaultRandom(); }

    engine::Task<void> StartGame();
    engine::Task<void> StartCountDownAsync(int countdown);
    void StartGameTimer(float countDownTime);
    void StopGameTimer();
    void ContinueGameTimer();
    void OnCloseButton();
    void QuitGame();
    engine::Task<void> TimeUp();
    engine::Task<void> ShowTimeUpLabelAsync(float duration);
    void SpawnDropItem();
    void DespawnDropItem(CollectDropItem* item);
    void SpawnComboItem(engine::Vector2 pos);
    void DespawnComboItem(CollectComboItem* item);
    void GainPoint();
    void LosePoint();
    // One frame of the running game; the frame loop calls it with the frame's scaled delta time.
    void FrameStep(float deltaTime);

    // Tuning, open to the layout.
    std::vector<float> m_DropIntervals{DEFAULT_DROP_INTERVAL};
    std::vector<float> m_ExistDurations{DEFAULT_EXIST_DURATION};
    int m_LevelupNeedCount = 5;
    int m_CorrectRate = 30;
    std::vector<CollectSprite> m_CorrectSprites{{"DropRight1", {120, 120}}, {"DropRight2", {100, 140}}};
    std::vector<CollectSprite> m_WrongSprites{{"DropWrong1", {120, 120}}, {"DropWrong2", {140, 100}}};

protected:
    explicit CollectGamePanel(CollectGameTraits traits);

    // The game's length in seconds.
    virtual float GameSeconds() const = 0;
    // What the copy reports at the time-up, after the clock stopped.
    virtual void ReportResult() = 0;
    // The copy's item components on a new object.
    virtual CollectDropItem* AddDropItem(engine::GameObject* go) = 0;
    virtual CollectComboItem* AddComboItem(engine::GameObject* go) = 0;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override { FrameStep(engine::Time::DeltaTime()); }
    void OnDestroy() override;

private:
    void BuildLayoutIfMissing();
    // Every live drop back to its pool, last first, then every live label.
    void ClearPlayArea();
    void ShowClock(float seconds);
    void SetTimeScale(float scale) const;
    engine::Task<void> HideOverlayLaterAsync(int game);

    CollectGameTraits m_Traits;
    engine::ReactiveProperty<int> m_Point{0};
    int m_Combo = 0;
    int m_MaxCombo = 0;
    int m_HitCount = 0;
    int m_Level = 0;
    bool m_IsTimerRunning = false;
    float m_GameTimer = 0;
    float m_DropInervalTimer = 0;
    int m_Game = 0;  // counts the games, so a late task of an earlier one does nothing
    std::vector<engine::Ref<CollectDropItem>> m_DropItems;
    std::vector<engine::Ref<CollectComboItem>> m_ComboItems;
    std::unique_ptr<CollectItemPool<CollectDropItem>> m_DropPool;
    std::unique_ptr<CollectItemPool<CollectComboItem>> m_ComboPool;
    engine::Ref<engine::TextBase> m_TimeLabel;
    engine::Ref<engine::TextBase> m_PointLabel;
    engine::Ref<engine::TextBase> m_CountdownLabel;
    engine::Ref<engine::GameObject> m_Overlay;
    engine::Ref<engine::RectTransform> m_DropItemRoot;
    engine::Ref<engine::RectTransform> m_ComboItemRoot;
    engine::Ref<engine::GameObject> m_Mask;
    engine::Subscription m_CloseClick;
    engine::Disposable m_PointListener;
    engine::Tween m_CountdownTween;
    std::string m_ClockText;
    std::string m_ClockSmall;
    std::string m_ScoreWord;
    std::string m_ComboFormat;
    RandomSource* m_Random = &DefaultRandom();
};

// ---- templates ----

template <class T>
T* CollectItemPool<T>::Rent(engine::GameObject* parent) {
    T* instance = engine::ObjectPool<T>::Rent();
    if (!instance) return nullptr;
    instance->GetGameObject()->SetParent(parent, false);
    TransformExtensions::Reset(instance->GetTransform());
    return instance;
}

template <class T>
void CollectItemPool<T>::OnBeforeReturn(T* instance) {
    engine::ObjectPool<T>::OnBeforeReturn(instance);
    if (m_Container) instance->GetGameObject()->SetParent(m_Container.Get(), false);
}

}  // namespace game

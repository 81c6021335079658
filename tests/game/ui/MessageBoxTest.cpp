/*
 * Opens the shared message box through its static calls, then taps, types and hides it to check
 * which callbacks run and when. Each test starts with the box already preloaded by the fixture,
 * acts on it, lets frames pass with RunFor or Step, and reads the outcome from the panel state,
 * the textual screen picture and the recorded callback names. Because one box instance is reused
 * for successive questions, many cases check what a second opening replaces, what it keeps and
 * what closing cleans up.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using engine::Display;
using game::MessageBox;
using game::MessageBoxType;
using game::UIManager;
using State = game::UIPanelBase::State;

namespace {

// Prefix of the box's nodes as the screen picture prints them. Tests append a node name such as
// "Title", and the same full path addresses the input field when typing.
constexpr const char* BOX = "UIRoot/PanelRoot/Popup/MessageBox/Window/";

// The box's own texts, in the current language.
std::string T(const char* key) { return game::StringExtensions::Translate(key); }
// The picture prints texts inside double quotes, so the quotes are part of the match and a longer
// caption that merely contains the word does not pass.
std::string Quoted(const char* key) { return std::string("\"").append(T(key)).append("\""); }

// Accepts digits only.
class DigitsOnly : public game::InputValidatorBase {
public:
    // Returning 0 drops the character, so typing "a1b2" leaves "12" in the field.
    char32_t OnValidateInput(const std::string&, int, char32_t c) override { return c >= '0' && c <= '9' ? c : 0; }
};

// Adds a preloaded box to the panel world. Without the preload Show returns null, and the tests
// that use its result or Box() directly would dereference null.
class MessageBoxTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a box that failed to load.
        ASSERT_TRUE(Await(UIManager::PreloadPanelAsync<MessageBox>()));
    }
    MessageBox* Box() { return UIManager::FindPanel<MessageBox>(); }
    static bool Shows(const std::string& line) { return Display::Picture().find(line) != std::string::npos; }
    std::vector<std::string> calls;
    // Builds a callback that appends its label to calls. The label is copied into the closure, but
    // the fixture is captured by pointer, so the callback must not run after the test has ended.
    MessageBox::Action Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(MessageBoxTest, NothingShowsBeforeTheBoxIsLoaded) {
    // Undoes the preload from SetUp, so the three calls below find no box to open.
    UIManager::ReleasePanel(Box());
    Step();
    EXPECT_EQ(MessageBox::Show("t", "c", {}), nullptr);
    EXPECT_EQ(MessageBox::ShowInput("t", "c", {}), nullptr);
    MessageBox::QuitGame();
    EXPECT_TRUE(UIManager::ShowingPanels().empty());
}

TEST_F(MessageBoxTest, OnTheScreenTheBoxShowsItsTextsInThePopupLayerAndConfirmRunsItsCallback) {
    // With game time stopped, the box can reach Show and later go inactive only if its animation
    // runs on unscaled time.
    SetTimeScale(0);
    MessageBox::Show("标题", "确定要离开吗", Note("confirm"), Note("cancel"));
    RunFor(0.5);
    EXPECT_EQ(Box()->GetState(), State::Show);
    std::string picture = Display::Picture();
    EXPECT_NE(picture.find(std::string("text ") + BOX + "Title \"标题\""), std::string::npos) << picture;
    EXPECT_NE(picture.find(std::string("text ") + BOX + "Content \"确定要离开吗\""), std::string::npos);
    EXPECT_NE(picture.find(std::string("button ") + BOX + "ConfirmButton " + Quoted("确认")), std::string::npos);
    EXPECT_NE(picture.find(std::string("button ") + BOX + "CancelButton " + Quoted("取消")), std::string::npos);
    EXPECT_EQ(picture.find(std::string(BOX) + "InputField"), std::string::npos);  // a Confirm box has no field

    auto tap = Display::Tap(T("确认"));
    EXPECT_TRUE(tap.ok) << tap.message;
    // Checked with no frame after the tap: the callback runs inside the tap, while the box is
    // still fading out in state Hiding.
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_EQ(Box()->GetState(), State::Hiding);
    RunFor(0.5);
    EXPECT_FALSE(Box()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shows("标题"));
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});  // the hide step found nothing left
}

TEST_F(MessageBoxTest, ShowWhileOpenReplacesTextsTypeAndCallbacksWithoutAShowStep) {
    MessageBox::Show("first", "one", Note("first confirm"), Note("first cancel"))->SetButtonText("好", "不");
    RunFor(0.5);
    // No time passes between this call and the checks, so the new title, type and button layout
    // must be in place as soon as Show returns.
    MessageBox* again =
        MessageBox::Show("second", "two", Note("second confirm"), Note("second cancel"), MessageBoxType::Hint);
    EXPECT_EQ(again, Box());
    EXPECT_EQ(again->GetType(), MessageBoxType::Hint);
    EXPECT_FALSE(again->GetCancelButton()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shows("\"second\""));
    EXPECT_TRUE(Shows("ConfirmButton \"好\""));  // captions were not reset
    ASSERT_TRUE(Display::Tap("好").ok);
    // Only the second pair is left: opening over an open box replaces the earlier callbacks
    // instead of queueing them.
    EXPECT_EQ(calls, std::vector<std::string>{"second confirm"});
}

TEST_F(MessageBoxTest, ShowInputOverAnOpenBoxKeepsItsPlainConfirmAndBothRun) {
    MessageBox::Show("t", "c", Note("plain"));
    RunFor(0.5);
    std::string typed;
    // The text callback is stored beside the plain one set by Show, not in its place, so a single
    // tap on confirm fills typed and also records "plain".
    MessageBox::ShowInput("name", "enter", [&](const std::string& s) { typed = s; });
    ASSERT_TRUE(Shows("InputField " + Quoted("请输入")));
    auto r = Display::Type(std::string(BOX) + "InputField", "Alice", false);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_EQ(typed, "Alice");
    EXPECT_EQ(calls, std::vector<std::string>{"plain"});
}

TEST_F(MessageBoxTest, ClosedThroughTheManagerANoticeIsAcknowledgedAndAQuestionCancelled) {
    struct Case {
        MessageBoxType type;
        std::string expected;
    };
    // A Hint counts as acknowledged when closed from outside, while the other two types count as
    // cancelled. Each round clears calls and waits for the hide to finish, so the next round
    // starts from a closed box.
    for (const Case& c : {Case{MessageBoxType::Hint, "confirm"}, Case{MessageBoxType::Confirm, "cancel"},
                          Case{MessageBoxType::SingleInput, "cancel"}}) {
        calls.clear();
        MessageBox::Show("t", "c", Note("confirm"), Note("cancel"), c.type);
        RunFor(0.5);
        UIManager::Hide<MessageBox>();
        RunFor(0.5);
        EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << static_cast<int>(c.type);
    }
}

TEST_F(MessageBoxTest, TappingCancelRunsTheCancelCallbackOnce) {
    MessageBox::Show("t", "c", Note("confirm"), Note("cancel"));
    RunFor(0.5);
    ASSERT_TRUE(Display::Tap(T("取消")).ok);
    // Lets the hide run to its end, so a second cancel issued by the hide step would appear in
    // calls.
    RunFor(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(MessageBoxTest, ATypedValidatorIsRemovedWithTheBox) {
    std::string typed = "none";
    // The validator is attached to the box returned by ShowInput, so it applies to this opening
    // only.
    MessageBox::ShowInput("code", "digits", [&](const std::string& s) { typed = s; })->SetInputValidator<DigitsOnly>();
    Step();
    // The pointer stays usable after the box closes, because closing deactivates the box and does
    // not destroy it.
    engine::InputField* field = Box()->GetInputField();
    ASSERT_TRUE(Display::Type(std::string(BOX) + "InputField", "a1b2", false).ok);
    EXPECT_EQ(field->GetText(), "12");
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_EQ(typed, "12");
    // Confirming empties the field and detaches the validator at once, but the component itself is
    // looked for only after the next Step, once its destruction has gone through.
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->HasValidators());
    Step();
    EXPECT_EQ(field->GetGameObject()->GetComponent<DigitsOnly>(), nullptr);
    EXPECT_EQ(Box()->GetInputValidator(), nullptr);

    RunFor(0.5);
    MessageBox::ShowInput("name", "any", [&](const std::string& s) { typed = s; });
    Step();
    ASSERT_TRUE(Display::Type(std::string(BOX) + "InputField", "a1", false).ok);
    // The letter survives this time, which shows that the digit filter did not carry over to the
    // next opening.
    EXPECT_EQ(field->GetText(), "a1");
}

TEST_F(MessageBoxTest, QuitGameAsksOnceAndDoesNothingOverAnOpenBox) {
    MessageBox::QuitGame();
    RunFor(0.5);
    EXPECT_TRUE(Shows("Title " + Quoted("退出游戏")));
    EXPECT_TRUE(Shows("CancelButton " + Quoted("取消")));
    ASSERT_TRUE(Display::Tap(T("取消")).ok);
    // Checked before the confirming case, so the true result at the end can come only from the
    // last tap.
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunFor(0.5);

    MessageBox::Show("other", "c", Note("confirm"));
    RunFor(0.5);
    // Another question is open, so this call must leave it alone: the title stays "other", and the
    // confirm tap below answers that question without requesting a quit.
    MessageBox::QuitGame();
    EXPECT_TRUE(Shows("Title \"other\""));
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunFor(0.5);

    // The other box has closed by now, so the quit question opens again and confirming it sets the
    // request.
    MessageBox::QuitGame();
    RunFor(0.5);
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(MessageBoxTest, ABoxOpenedFromAButtonCallbackIsShown) {
    SetTimeScale(0);
    // The callback runs while its own box is being closed by the tap. The Show inside it must win
    // over that pending close.
    MessageBox::Show("重试", "网络错误", [this] {
        calls.push_back("retry");
        MessageBox::Show("错误", "重试失败", Note("acknowledged"), {}, MessageBoxType::Hint);
    });
    RunFor(0.5);
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    // Twice the wait used elsewhere for a fade, so a hide left over from the first box would have
    // finished and shown up as a wrong state.
    RunFor(1);
    EXPECT_EQ(Box()->GetState(), State::Show);
    EXPECT_TRUE(Shows("Title \"错误\""));
    EXPECT_FALSE(Shows("CancelButton"));
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_EQ(calls, (std::vector<std::string>{"retry", "acknowledged"}));
    RunFor(0.5);
    EXPECT_FALSE(Box()->GetGameObject()->ActiveSelf());
}

TEST_F(MessageBoxTest, ABoxOpenedByTheHideStepOfAClosedNoticeStaysListedAsShowing) {
    MessageBox::Show(
        "notice", "c", [this] { MessageBox::Show("next", "question", Note("confirm"), Note("cancel")); }, {},
        MessageBoxType::Hint);
    RunFor(0.5);
    UIManager::Hide<MessageBox>();  // acknowledges the notice, which opens the question
    RunFor(0.5);
    EXPECT_TRUE(Shows("Title \"next\""));
    // A null result would mean the manager had dropped the reopened box from its showing list when
    // the earlier hide finished. The cancel is then expected at once, without another frame.
    ASSERT_NE(UIManager::Hide<MessageBox>(), nullptr);  // closing the question by its class cancels it
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(MessageBoxTest, AThrowingCallbackIsLoggedAndTheBoxStillCloses) {
    // The exception must stay inside the box's click handling: the tap still reports ok, the
    // message reaches the log and the hide completes.
    MessageBox::Show("t", "c", [] { throw std::runtime_error("boom"); });
    RunFor(0.5);
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    EXPECT_TRUE(log.Contains("boom"));
    RunFor(0.5);
    EXPECT_FALSE(Box()->GetGameObject()->ActiveSelf());
}

TEST_F(MessageBoxTest, AutoPreloadWaitsUntilTheSplashSceneIsOver) {
    // Removes the box that SetUp preloaded. Otherwise the instance count would not start at 0 and
    // could not show that AutoPreload is waiting.
    UIManager::ReleasePanel(Box());
    Step();
    game::SceneLoader::Reset();
    engine::SceneManager::RegisterScene(game::SceneLoader::SPLASH, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(game::SceneLoader::HOME, [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene(game::SceneLoader::SPLASH));
    Step();
    ASSERT_TRUE(game::SceneLoader::isSplash());
    engine::Task<void> preload = MessageBox::AutoPreload();
    // A full second in the splash scene leaves the task pending, so it waits for the scene to
    // change and not for a delay to pass.
    RunFor(1);
    EXPECT_FALSE(preload.IsDone());
    EXPECT_EQ(Instances(game::PanelName<MessageBox>()), 0);
    game::SceneLoader::LoadScene(game::SceneLoader::HOME, {}, false);
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }, 5));
    EXPECT_EQ(Instances(game::PanelName<MessageBox>()), 1);
    EXPECT_NE(MessageBox::Show("t", "c", {}), nullptr);
}

}  // namespace

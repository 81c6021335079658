/*
 * Drives the game as a player at the screen would, by tapping, typing, holding and waiting, and
 * checks the text that comes back. The tests build small canvases and address elements by path,
 * label or name, first through the display calls and then through console lines that lead to the
 * same actions. Holding and waiting advance the game clock themselves, so a test sees the finished
 * result when the call returns. Refused input must leave no trace: no pointer held down and no
 * time passed.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/console/Console.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class DisplayTest : public testsupport::WorldTest {};

// The popup is created first but has the higher order, so it must be listed last. Main/Ok counts
// as covered because the 50 by 50 Close button lies over its centre. The canvas group with alpha 0
// hides its child as well, so Ghost is missing.
TEST_F(DisplayTest, PictureListsShownCanvasesBackToFrontWithTheirElements) {
    GameObject* popup = MakeCanvas("Popup", 10);
    GameObject* main = MakeCanvas("Main", 0);
    testsupport::AddLabel(MakeRect("Title", main, {0, 400}, {400, 60}), "<color=#FF0000>Hello</color>");
    MakeButton("Ok", main, "OK", {0, 0});
    MakeButton("Ok", main, "Later", {0, -100})->SetInteractable(false);
    testsupport::MakeToggle("Sound", main, {300, 0})->SetIsOn(true);
    GameObject* hidden = MakeRect("Hidden", main, {0, 0}, {10, 10});
    hidden->AddComponent<CanvasGroup>()->SetAlpha(0);
    MakeButton("Ghost", hidden, "Ghost", {0, 0});
    MakeButton("Close", popup, "Close", {0, 0}, {50, 50});
    Display::AddStatusProvider("audio", [] { return std::string("music Main"); });

    std::string picture = Display::Picture();
    // Providers are registered statically, so this one is taken out again before it can add its
    // line to another test's picture.
    Display::RemoveStatusProvider("audio");
    EXPECT_EQ(picture,
              "screen 1920x1080 landscape-left, safe area 0,0 1920x1080\n"
              "canvas Main (overlay, order 0)\n"
              "  text Main/Title/Label \"Hello\"\n"
              "  button Main/Ok \"OK\" [covered]\n"
              "  button Main/Ok#2 \"Later\" [disabled]\n"
              "  toggle Main/Sound on\n"
              "canvas Popup (overlay, order 10)\n"
              "  button Popup/Close \"Close\"\n"
              "audio: music Main\n");
    // The number counts siblings of the same name from 1, not child positions: Title is child 0,
    // the first Ok child 1 and the second Ok child 2.
    EXPECT_EQ(Display::Resolve("Main/Ok#2"), Display::Resolve("Main")->GetChild(2));
}

TEST_F(DisplayTest, TapByLabelTakesTheFrontMostPressableAndCoveredTapsReachTheTop) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 1);
    Button* backGo = MakeButton("Go", back, "Go", {-500, 0});
    Button* frontGo = MakeButton("Go", front, "Go", {500, 0});
    Button* disabled = MakeButton("Stop", front, "Stop", {0, 300});
    disabled->SetInteractable(false);
    // Covers x from -700 to -300 around the same centre as Back/Go, on a canvas in front of it.
    Button* cover = MakeButton("Cover", front, "Cover", {-500, 0}, {400, 400});
    std::vector<std::string> clicks;
    // Holds the listeners' subscriptions for the length of the test.
    std::vector<Subscription> listeners;
    for (Button* b : {backGo, frontGo, cover, disabled})
        listeners.push_back(
            b->onClick.AddListener([&clicks, b] { clicks.push_back(Display::PathOf(b->GetGameObject())); }));

    // Both buttons are labelled "Go". The one on the canvas with the higher order wins.
    EXPECT_TRUE(Display::Tap("Go").ok);
    DisplayResult covered = Display::Tap("Back/Go");
    EXPECT_TRUE(covered.ok);
    // A tap goes to whatever is on top at that point, as a finger would. It still succeeds, and
    // the message tells which element took it.
    EXPECT_EQ(covered.message, "the tap on Back/Go reached Front/Cover on top of it");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front/Go", "Front/Cover"}));

    EXPECT_EQ(Display::Tap("Stop").message, "tapped Front/Stop (disabled)");
    EXPECT_FALSE(Display::Tap("Nowhere").ok);
    // Still two: the tap on the disabled button was carried out but raised no click, and the
    // unknown name pressed nothing.
    EXPECT_EQ(clicks.size(), 2u);

    // A caption with a badge after it is found by the caption alone.
    MakeButton("Mail", front, "Mail ●", {500, 300});
    EXPECT_EQ(Display::Tap("Mail ●").message, "tapped Front/Mail");
    EXPECT_EQ(Display::Tap("Mail").message, "tapped Front/Mail");
    // Leaving off the badge is allowed, but a mere beginning of the caption is not a match.
    EXPECT_FALSE(Display::Tap("Mai").ok);
}

TEST_F(DisplayTest, TypeHoldAndWaitActLikeAPlayer) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* fieldObject = MakeRect("Name", canvas, {0, 0}, {300, 60});
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    // The limit cuts "hello" to "hell". The answer and the submitted text must both show what the
    // field kept, not what was typed.
    field->SetCharacterLimit(4);
    std::string submitted;
    auto submitListener = field->onSubmit.AddListener([&](const std::string& t) { submitted = t; });

    DisplayResult typed = Display::Type("UI/Name", "hello");
    EXPECT_EQ(typed.message, "UI/Name = \"hell\"");
    EXPECT_EQ(submitted, "hell");

    double before = Time::UnscaledTime();
    EXPECT_TRUE(Display::Hold("UI/Name", 0.5).ok);
    EXPECT_TRUE(Display::Wait(1).ok);
    // The hold of 0.5 s and the wait of 1 s add up on the unscaled clock, with a little room
    // because time passes in whole frames.
    EXPECT_NEAR(Time::UnscaledTime() - before, 1.5, 0.02);
    EXPECT_FALSE(Display::Busy());
}

TEST_F(DisplayTest, ConsoleParsesQuotedArgumentsAndReportsUnknownCommands) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Runs of spaces separate words once and trailing ones add none. Quotes keep a space inside a
    // word, an escaped quote is an ordinary character, and an empty pair of quotes still yields a
    // word.
    const Case cases[] = {
        {"tap  Main/Ok ", {"tap", "Main/Ok"}},
        {"type Name \"two words\"", {"type", "Name", "two words"}},
        {"say a\\\"b \"\"", {"say", "a\"b", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(Console::Tokenize(c.line, words, error));
        EXPECT_EQ(words, c.words) << c.line;
    }

    Console console;
    std::vector<std::string> seen;
    console.Register("echo", "<words...>", "repeats its arguments", [&](const std::vector<std::string>& a) {
        seen = a;
        // Answers with the number of arguments, so "2" shows that the quoted pair came as one and
        // that the command's own name isn't among them.
        return CommandResult{true, std::to_string(a.size())};
    });
    console.Register("boom", "", "fails",
                     [](const std::vector<std::string>&) -> CommandResult { throw std::runtime_error("no"); });
    EXPECT_EQ(console.Execute("echo \"a b\" c").output, "2");
    EXPECT_EQ(seen, (std::vector<std::string>{"a b", "c"}));

    CommandResult unknown = console.Execute("jump high");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.output, "unknown command: jump (type help)");
    EXPECT_FALSE(console.Execute("echo \"open").ok);
    // An exception from a handler becomes a failed result with its text; it must not leave
    // Execute.
    EXPECT_EQ(console.Execute("boom").output, "boom failed: no");
    EXPECT_NE(console.Execute("help").output.find("echo <words...> - repeats its arguments"), std::string::npos);

    RegisterScreenCommands(console);
    MakeButton("Ok", MakeCanvas("UI"), "OK", {0, 0});
    EXPECT_EQ(console.Execute("tap OK").output, "tapped UI/Ok");
    EXPECT_FALSE(console.Execute("wait soon").ok);
}

// NaN needs a case of its own, because any ordering comparison with it is false, so a plain
// "greater than the limit" check would let it through.
TEST_F(DisplayTest, WaitAndHoldRefuseTimesThatNeverEnd) {
    MakeButton("Ok", MakeCanvas("UI"), "OK", {0, 0});
    const double never[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double seconds : never) {
        SCOPED_TRACE(seconds);
        EXPECT_FALSE(Display::Wait(seconds).ok);
        EXPECT_FALSE(Display::Hold("OK", seconds).ok);
        // The refusal has to come before the press, or the pointer would stay down with nothing to
        // release it.
        EXPECT_FALSE(EventSystem::IsPointerDown());
        EXPECT_FALSE(Display::Busy());
    }
}

TEST_F(DisplayTest, HugeWaitsFastForwardWithinABoundAndLongerOnesAreRefused) {
    Console console;
    RegisterScreenCommands(console);
    MakeButton("Ok", MakeCanvas("UI"), "OK", {0, 0});
    int fired = 0;
    // Intervals skip missed ticks, so ten ticks over 1e7 s also show that the long frames of the
    // wait didn't leap over whole intervals of 1e6 s.
    Disposable timer = Timer::Every(TimeKind::Scaled, 1e6f, [&](std::int64_t) { ++fired; });

    CommandResult r = console.Execute("wait 1e7");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_NEAR(Time::UnscaledTime(), 1e7, 1e3);
    EXPECT_LE(Time::FrameCount(), Display::MAX_FRAMES_PER_WAIT + 1);  // bounded, whatever runs each frame
    EXPECT_EQ(fired, 10);

    struct Case {
        const char* line;
        const char* answer;
    };
    // The values go from one second above the limit up to the edge of a double. 1e39 also lies
    // beyond the range of a float, so it must be checked before any narrowing.
    const Case refused[] = {
        {"wait 1e9", "wait: at most 10000000 seconds at a time"},
        {"wait 1e308", "wait: at most 10000000 seconds at a time"},
        {"wait 10000001", "wait: at most 10000000 seconds at a time"},
        {"hold OK 1e39", "hold: at most 10000000 seconds at a time"},
    };
    const double before = Time::UnscaledTime();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        r = console.Execute(c.line);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.output, c.answer);
        EXPECT_FALSE(EventSystem::IsPointerDown());
    }
    // Compared exactly: a refused command may not advance the clock by even one frame.
    EXPECT_EQ(Time::UnscaledTime(), before);
}

TEST_F(DisplayTest, ConsoleCommandMayUnregisterOrReplaceItself) {
    Console console;
    console.Register("once", "", "runs once",
                     [&console, reply = std::string(40, 'x')](const std::vector<std::string>&) {
                         // Removes the handler while it is running, yet the next line still reads
                         // its captured string. The callable must therefore outlive the call.
                         // Forty characters are too long for the usual small-string buffers, so
                         // the text sits on the heap, where use after destruction is more likely
                         // to show.
                         console.Unregister("once");
                         return CommandResult{true, reply};
                     });
    EXPECT_EQ(console.Execute("once").output, std::string(40, 'x'));
    EXPECT_FALSE(console.Has("once"));
}

}  // namespace

namespace {
// Registers no status provider itself, so the playlist and track names must come into the picture
// from the engine's own side.
TEST_F(DisplayTest, PictureSaysWhatMusicPlays) {
    engine::Audio::AddPlaylist({"Home", {{"theme", 0}}});
    ASSERT_TRUE(engine::Audio::PlayPlaylist("Home", 0, 0));
    Step();
    std::string picture = engine::Display::Picture();
    EXPECT_NE(picture.find("Home"), std::string::npos) << picture;
    EXPECT_NE(picture.find("theme"), std::string::npos) << picture;
}
}  // namespace

namespace {

using namespace engine;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class DisplayConsoleTest : public testsupport::WorldTest {};

// Both commands read seconds by the same rule, so each kind of input appears with the wording of
// its answer. 1e-400 is too small for a double and becomes 0, which is allowed; 1e400 is too large
// and gets an answer of its own, unlike a number that is merely over the limit.
TEST_F(DisplayConsoleTest, SecondsFollowOneRuleForWaitAndHold) {
    Console console;
    RegisterScreenCommands(console);
    MakeButton("Ok", MakeCanvas("UI"), "OK", {0, 0});
    struct Case {
        const char* line;
        bool ok;
        const char* output;  // empty: only ok is checked
    };
    const Case cases[] = {
        {"wait 0.5", true, "waited 0.5 s"},
        {"wait 1e-400", true, "waited 0 s"},
        {"wait -1", false, "wait: seconds cannot be negative: -1"},
        {"wait 0x10", false, "wait: \"0x10\" is not a number of seconds (write it like 2, 0.5 or 1e3)"},
        {"wait inf", false, ""},
        {"wait 1e400", false, "wait: 1e400 seconds is beyond any clock"},
        {"wait", false, "usage: wait <seconds>"},
        {"hold OK 0.25", true, "held UI/Ok for 0.25 s"},
        {"hold UI/Ok -5", false, "hold: seconds cannot be negative: -5"},
        {"hold UI/Ok 1s", false, "hold: \"1s\" is not a number of seconds (write it like 2, 0.5 or 1e3)"},
        {"hold UI Ok 2", false, "usage: hold <path|label> [seconds] (quote a label with spaces)"},
    };
    for (const Case& c : cases) {
        CommandResult r = console.Execute(c.line);
        EXPECT_EQ(r.ok, c.ok) << c.line << ": " << r.output;
        // Skips the text where the table leaves it empty, as for "wait inf", whose wording is left
        // open.
        if (*c.output) {
            EXPECT_EQ(r.output, c.output) << c.line;
        }
    }
    EXPECT_FALSE(EventSystem::IsPointerDown());
}

// Signs, decimals and exponents are accepted, so "+2.5" and "1e1" pass.
TEST_F(DisplayConsoleTest, DragDistancesArePlainSignedDecimalsWithinAFloat) {
    Console console;
    RegisterScreenCommands(console);
    MakeButton("Ok", MakeCanvas("UI"), "OK", {0, 0});
    EXPECT_TRUE(console.Execute("drag OK 10 -5").ok);
    EXPECT_TRUE(console.Execute("drag OK +2.5 1e1").ok);
    // The quotes around " 5" carry its leading space through the splitting into words, so the
    // number check sees it. 1e39 is a fine double but more than a float can hold, about 3.4e38.
    for (const char* word : {"inf", "nan", "0x10", "\" 5\"", "12abc", "1e39", "--1"}) {
        SCOPED_TRACE(word);
        const CommandResult r = console.Execute(std::string("drag OK 0 ") + word);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.output.find("is not a distance in pixels"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(EventSystem::IsPointerDown());
}

TEST_F(DisplayConsoleTest, LinesMustBePrintableUtf8AndHelpExplainsItself) {
    Console console;
    RegisterScreenCommands(console);
    // The length 9 is needed: built from the literal alone, the string would end at the zero byte
    // and hold just "wait 1".
    CommandResult nul = console.Execute(std::string("wait 1\0 9", 9));
    EXPECT_FALSE(nul.ok);
    EXPECT_EQ(nul.output, "the line holds a control character (0x00)");
    // The byte 0xC3 opens a two-byte character and needs a byte from 0x80 to 0xBF after it, which
    // "(" is not. Positions count from 1, so after "tap " it is byte 5.
    CommandResult bad = console.Execute("tap \xC3(");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.output, "the line is not valid UTF-8 (at byte 5)");
    // A carriage return at the end is accepted, as left by lines that end in CR LF, though it is a
    // control character too.
    EXPECT_TRUE(console.Execute("wait 0\r").ok);

    CommandResult help = console.Execute("help help");
    EXPECT_TRUE(help.ok);
    EXPECT_EQ(help.output, "help [command] - lists the commands or explains one");
    EXPECT_FALSE(console.Execute("help jump").ok);
}

TEST_F(DisplayConsoleTest, TapNamesTheElementTheSameWayByPathLabelOrName) {
    GameObject* canvas = MakeCanvas("Splash");
    // A picture with no touch handler of its own inside a canvas-wide button, as on a splash screen.
    Button* skip = MakeButton("Skip", canvas, "", {0, 0}, {1920, 1080});
    GameObject* logo = MakeRect("Logo", skip->GetGameObject(), {0, 0}, {200, 200});
    auto* caption = logo->AddComponent<Text>();
    caption->SetText("Logo");
    // With this off the text can't take the tap itself, so it goes to the button around it.
    caption->SetRaycastTarget(false);
    Button* off = MakeButton("Off", canvas, "Off", {0, 300});
    off->SetInteractable(false);
    int skips = 0;
    auto skipListener = skip->onClick.AddListener([&] { ++skips; });

    DisplayResult byPath = Display::Tap("Splash/Skip/Logo");
    EXPECT_TRUE(byPath.ok);
    // A path names exactly the element asked for, so the answer adds who took the tap. The label
    // search below goes straight to the pressable button, so its answer needs no such addition.
    EXPECT_EQ(byPath.message, "tapped Splash/Skip/Logo (taken by Splash/Skip)");
    DisplayResult byLabel = Display::Tap("Logo");
    EXPECT_TRUE(byLabel.ok);
    EXPECT_EQ(byLabel.message, "tapped Splash/Skip");
    // Both ways of naming the picture pressed the same button, once each.
    EXPECT_EQ(skips, 2);
    for (const char* name : {"Splash/Off", "Off"}) {
        DisplayResult r = Display::Tap(name);
        EXPECT_TRUE(r.ok) << name;
        EXPECT_EQ(r.message, "tapped Splash/Off (disabled)") << name;
    }
    // The number is too large for a 32-bit integer. It has to end as "not found", not wrap round
    // to some existing sibling.
    DisplayResult huge = Display::Tap("Splash/Skip#99999999999999");
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.message, "no element with path, label or name \"Splash/Skip#99999999999999\"");
}

}  // namespace

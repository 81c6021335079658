/*
 * Lets text stand in for a player: Elements and Picture turn the active interface into a list of
 * labelled items, and Tap, Type, Drag, Hold and Back turn a path or label into pointer and key
 * input. The console commands at the end parse their words and pass them to these methods. Names
 * go through FindTarget, which tries a path first and then searches the same list that Picture
 * prints. Waits and holds either step frames on the spot or, when time cannot be stepped, leave
 * deadlines in DisplaySystem, which its OnUpdate and Busy read.
 */
#include "engine/screen/Display.hpp"

#include "engine/media/MediaStatus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/console/Console.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/detail/Raycast.hpp"

namespace engine {

namespace {

// Finishes holds and waits that run in real time.
class DisplaySystem final : public FrameSystem {
public:
    // Registers the system with the engine and the reset registry on first use only; before a hold
    // or wait needs it, nothing runs per frame.
    static DisplaySystem& Get() {
        static DisplaySystem s;
        static bool registered = false;
        if (!registered) {
            registered = true;
            Engine::AddSystem(&s);
            ResetRegistry::Add("Display", [] { s.Reset(); });
        }
        return s;
    }
    void OnUpdate() override {
        if (m_ReleaseAt >= 0 && Time::UnscaledTime() >= m_ReleaseAt) {
            // Cleared before the release, so a hold started by a handler of PointerUp keeps its
            // own deadline.
            m_ReleaseAt = -1;
            EventSystem::PointerUp(m_ReleasePoint);
        }
    }
    // Only the release is reported, since something has to happen at that time. The end of a wait
    // is merely compared with the clock by Busy.
    void BoundDue(DueBounds& bounds) const override {
        if (m_ReleaseAt >= 0) bounds.unscaled = std::min(bounds.unscaled, m_ReleaseAt);
    }
    void Reset() {
        m_ReleaseAt = -1;
        m_BusyUntil = -1;
    }
    // Unscaled time at which the held pointer is lifted; negative when no release is pending.
    double m_ReleaseAt = -1;
    Vector2 m_ReleasePoint;
    // Unscaled time until which Busy answers true; a time in the past means idle.
    double m_BusyUntil = -1;
};

// A list and not a map, so Picture prints the statuses in the order in which their names were
// first added.
std::vector<std::pair<std::string, std::function<std::string()>>>& Providers() {
    static std::vector<std::pair<std::string, std::function<std::string()>>> s;
    return s;
}

// Time passes by stepping frames only under the hand-driven clock and outside a frame.
bool CanStepTime() { return Clock::IsManual() && !Engine::InFrame(); }

// Empty when `seconds` is a time a wait or hold may take, else why not.
std::string CheckWaitTime(const char* command, double seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(seconds >= 0) || std::isinf(seconds)) return std::string(command) + " needs a number of seconds";
    if (seconds > Display::MAX_WAIT_SECONDS) return std::string(command) + ": at most 10000000 seconds at a time";
    return {};
}

// Steps at 60 frames a second until that would take more than MAX_FRAMES_PER_WAIT frames, then
// lengthens the frame instead. With a limit of N, waits up to N/60 s keep the short frame, and one
// of 2N/60 s uses frames twice as long.
void PassTime(double seconds) {
    constexpr float FRAME = 1.0f / 60.0f;
    float frame = std::max(FRAME, static_cast<float>(seconds / Display::MAX_FRAMES_PER_WAIT));
    Engine::FastForward(seconds, frame);
}

std::string Number(float v) {
    char buf[32];
    // Six significant digits without trailing zeros: 2 gives "2", 0.5 gives "0.5" and 1234567
    // gives "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

const char* OrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "portrait-upside-down";
        case ScreenOrientation::LandscapeLeft:
            return "landscape-left";
        case ScreenOrientation::LandscapeRight:
            return "landscape-right";
    }
    return "unknown";
}

const char* ModeName(RenderMode m) {
    switch (m) {
        case RenderMode::ScreenSpaceOverlay:
            return "overlay";
        case RenderMode::ScreenSpaceCamera:
            return "camera";
        case RenderMode::WorldSpace:
            return "world";
    }
    return "?";
}

// The kind of control on an object; empty for none.
std::string ControlKind(const GameObject* g) {
    // The first match names the object, so the order matters: Selectable comes after the specific
    // controls and stands for one that none of them matched. An object with only an enabled click
    // handler is "clickable".
    if (g->GetComponent<InputField>()) return "field";
    if (g->GetComponent<Dropdown>()) return "dropdown";
    if (g->GetComponent<Slider>()) return "slider";
    if (g->GetComponent<Toggle>()) return "toggle";
    if (g->GetComponent<Button>()) return "button";
    if (g->GetComponent<ScrollRect>()) return "scroll";
    if (g->GetComponent<Selectable>()) return "selectable";
    for (auto& c : g->Components())
        if (dynamic_cast<const IPointerClickHandler*>(c.get()) && c->Enabled()) return "clickable";
    return {};
}

// Starts at the object itself and walks up to the root. A scroll area does not count, so texts in
// a list are shown as elements of their own, while a button's caption is left to the button's
// label.
bool InsideControl(const GameObject* g) {
    for (const GameObject* p = g; p; p = p->Parent()) {
        std::string kind = ControlKind(p);
        if (!kind.empty() && kind != "scroll") return true;
    }
    return false;
}

// Text counts as shown only if it is enabled, not empty, and transparent neither by its own colour
// nor through its canvas groups.
bool ShownText(const TextBase* t) {
    return t->Enabled() && t->GetColor().a > 0 && !t->VisibleText().empty() &&
           CanvasGroup::EffectiveAlpha(t->GetGameObject()) > 0;
}

// Joins the shown texts with single spaces: a button holding "Buy" and "100" is labelled "Buy
// 100", and that is what a label search compares with.
std::string Label(const GameObject* g) {
    std::string out;
    for (auto* t : g->GetComponentsInChildren<TextBase>()) {
        if (!ShownText(t)) continue;
        if (!out.empty()) out += " ";
        out += t->VisibleText();
    }
    return out;
}

bool OnScreen(const Rect& r) {
    // A rectangle without area cannot be judged by overlap, so it is kept and not dropped as
    // off-screen.
    if (r.width <= 0 || r.height <= 0) return true;
    Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return screen.Overlaps(r);
}

// An element with its sort keys, which Elements needs for ordering but does not hand out.
struct Keyed {
    ScreenElement element;
    bool overlay;
    int order;
    int depth;
};

// Fills in label, value and whether the element can be pressed. `kind` must come from ControlKind
// for this same object, because the matching component is used without a null check.
void Describe(ScreenElement& e, const std::string& kind) {
    GameObject* g = e.object;
    e.kind = kind;
    if (kind == "field") {
        auto* f = g->GetComponent<InputField>();
        // The placeholder names the field; what was typed goes into the value, so the label does
        // not change while editing.
        e.label = f->Placeholder() ? Label(f->Placeholder()->GetGameObject()) : std::string();
        e.value = Quote(f->GetText()) + (f->IsFocused() ? " editing" : "");
        e.pressable = f->IsInteractable();
        return;
    }
    e.label = Label(g);
    if (kind == "toggle") {
        auto* t = g->GetComponent<Toggle>();
        e.value = t->IsOn() ? "on" : "off";
        e.pressable = t->IsInteractable();
    } else if (kind == "slider") {
        auto* s = g->GetComponent<Slider>();
        e.value = Number(s->Value()) + " (" + Number(s->MinValue()) + ".." + Number(s->MaxValue()) + ")";
        e.pressable = s->IsInteractable();
    } else if (kind == "dropdown") {
        auto* d = g->GetComponent<Dropdown>();
        // Counted from 1 for the reader: value 0 with three options prints "(1 of 3)".
        e.value = "(" + std::to_string(d->Value() + 1) + " of " + std::to_string(d->Options().size()) + ")";
        e.pressable = d->IsInteractable();
    } else if (kind == "scroll") {
        auto* s = g->GetComponent<ScrollRect>();
        Vector2 n = s->NormalizedPosition();
        // The texts inside a scroll area are listed separately, so repeating them as its label
        // would duplicate them.
        e.label.clear();
        e.value = "at " + Number(n.x) + "," + Number(n.y);
        e.pressable = CanvasGroup::AllowsInteraction(g);
    } else if (kind == "text") {
        e.pressable = false;
        return;
    } else if (auto* sel = g->GetComponent<Selectable>()) {
        e.pressable = sel->IsInteractable();
    } else {
        // Reached by an object with a click handler but no Selectable, which has no disabled state
        // to ask about.
        e.pressable = true;
    }
}

// Casts a ray at the element's centre, the same point a tap uses. It is covered when the
// front-most hit is neither the element nor one of its descendants, or when nothing is hit.
// Elements that cannot be pressed are not tested.
void MarkCovered(ScreenElement& e) {
    e.pressable = e.pressable && CanvasGroup::AllowsRaycasts(e.object);
    if (!e.pressable) return;
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(e.screenRect.Center(), hits);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    e.covered = !top || !(top == e.object || top->IsChildOf(e.object));
}

// The result of a search: either `object` is set, or it is null and `error` says why.
struct Target {
    GameObject* object = nullptr;
    std::string path;
    std::string error;
};

Target FindTarget(std::string_view pathOrLabel) {
    Target t;
    // An existing path settles the search: if its object is hidden or has no RectTransform, that
    // is the error, and labels are not tried.
    if (GameObject* g = Display::Resolve(pathOrLabel)) {
        t.path = Display::PathOf(g);
        if (!g->ActiveInHierarchy()) t.error = t.path + " is not shown";
        else if (!g->GetRectTransform()) t.error = t.path + " is not a user-interface element";
        else t.object = g;
        return t;
    }
    // Not a path: the front-most element with that label, else with that name, else whose label
    // starts with it (a caption with a badge after it, "福利 ●"); a pressable one is preferred, and
    // either is tapped at its centre like a path.
    auto elements = Display::Elements();
    // The trailing space makes the match end at a word: "Shop" finds "Shop 3" but not "Shopping".
    const std::string leading = std::string(pathOrLabel) + " ";
    // Each pass goes through the whole list before the next begins, so an exact label anywhere
    // wins over a matching name, and a name over a leading word.
    for (int pass : {0, 1, 2}) {
        const ScreenElement* chosen = nullptr;
        // Elements are sorted back to front, so walking backwards meets the front-most first.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const bool match = pass == 0   ? it->label == pathOrLabel
                               : pass == 1 ? it->object->Name() == pathOrLabel
                                           : it->label.rfind(leading, 0) == 0;
            if (!match) continue;
            if (it->pressable) {
                chosen = &*it;
                break;
            }
            // Remembers the front-most match that cannot be pressed, used only if no pressable one
            // turns up in this pass.
            if (!chosen) chosen = &*it;
        }
        if (chosen) {
            t.object = chosen->object;
            t.path = chosen->path;
            return t;
        }
    }
    t.error = "no element with path, label or name \"" + std::string(pathOrLabel) + "\"";
    return t;
}

// Needs an object with a RectTransform; FindTarget hands out no other.
Vector2 CentreOf(GameObject* g) { return ScreenRectOf(g->GetRectTransform()).Center(); }

// Puts into words where a tap ended up. A hit on a descendant counts as the target, a hit on an
// ancestor is reported as taken by it, and any other hit as lying on top. The target's path comes
// as text because it was read before the tap.
std::string Reached(GameObject* hit, GameObject* target, const std::string& targetPath) {
    if (!hit) return "the tap on " + targetPath + " hit nothing";
    if (hit == target || hit->IsChildOf(target)) return "tapped " + targetPath;
    // The element itself takes no touches and the object that holds it does.
    if (target && target->IsChildOf(hit)) return "tapped " + targetPath + " (taken by " + Display::PathOf(hit) + ")";
    return "the tap on " + targetPath + " reached " + Display::PathOf(hit) + " on top of it";
}

// The first of several equal names stays plain and later ones get a number from 2: three children
// called "Item" become "Item", "Item#2" and "Item#3". MatchSegment reads this form back, so the
// two must change together.
std::string OrdinalName(const GameObject* g, const std::vector<GameObject*>& siblings) {
    int same = 0, index = 0;
    for (GameObject* s : siblings) {
        if (s->Name() != g->Name()) continue;
        ++same;
        if (s == g) index = same;
    }
    return index > 1 ? g->Name() + "#" + std::to_string(index) : g->Name();
}

// Joins the roots of all loaded scenes, so equal root names in different scenes are numbered in
// one sequence.
std::vector<GameObject*> AllRoots() {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* g : s->GetRootGameObjects()) out.push_back(g);
    return out;
}

GameObject* MatchSegment(const std::vector<GameObject*>& candidates, std::string_view segment) {
    // A literal name comes first, so an object really called "Item#2" wins over the second "Item".
    for (GameObject* c : candidates)
        if (c->Name() == segment && !c->IsPendingDestroy()) return c;
    auto hash = segment.rfind('#');
    if (hash == std::string_view::npos || hash + 1 >= segment.size()) return nullptr;
    std::string_view base = segment.substr(0, hash);
    // Siblings are counted in ints: a longer ordinal cannot name one.
    std::string_view digits = segment.substr(hash + 1);
    // Nine digits give at most 999999999, so the sum below cannot overflow an int.
    if (digits.size() > 9) return nullptr;
    int wanted = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return nullptr;
        wanted = wanted * 10 + (ch - '0');
    }
    // Counting starts at 1, so "Item#0" matches nothing. Objects pending destruction are counted
    // here as in OrdinalName, which keeps the numbers of the two in step.
    int seen = 0;
    for (GameObject* c : candidates)
        if (c->Name() == base && ++seen == wanted) return c;
    return nullptr;
}

}  // namespace

// Builds the path from the object up to its root, numbering equal names among siblings, for
// example "Canvas/List/Item#2". A number depends on the siblings present now, so a stored path can
// come to mean another object when siblings are added, removed or renamed.
std::string Display::PathOf(const GameObject* go) {
    if (!go) return {};
    std::string path;
    for (const GameObject* g = go; g; g = g->Parent()) {
        auto siblings = g->Parent() ? g->Parent()->Children() : AllRoots();
        std::string name = OrdinalName(g, siblings);
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

GameObject* Display::Resolve(std::string_view path) {
    if (path.empty()) return nullptr;
    GameObject* current = nullptr;
    std::size_t start = 0;
    // The bound includes the end of the string, so a trailing slash leaves an empty last segment
    // to be matched and is not ignored.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        current = MatchSegment(current ? current->Children() : AllRoots(), segment);
        if (!current) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

std::vector<ScreenElement> Display::Elements() {
    // Rectangles are read below, so pending layout changes have to be applied first.
    UISystem::RefreshLayout();
    std::vector<Keyed> found;
    int depth = 0;
    detail::ForEachActiveObject([&](GameObject* g) {
        // Counted for every object visited, including those skipped below, so it records traversal
        // order and breaks ties in the sort.
        int d = depth++;
        auto* rt = g->GetRectTransform();
        Canvas* canvas = rt ? g->GetComponentInParent<Canvas>() : nullptr;
        if (!canvas || !canvas->Enabled()) return;
        std::string kind = ControlKind(g);
        if (kind.empty()) {
            auto* text = g->GetComponent<TextBase>();
            // Text within a control is already part of that control's label and is not listed
            // twice.
            if (!text || !ShownText(text) || InsideControl(g)) return;
            kind = "text";
        }
        if (CanvasGroup::EffectiveAlpha(g) <= 0 || !RectMask2D::VisibleThroughMasks(g)) return;
        ScreenElement e;
        e.object = g;
        e.screenRect = ScreenRectOf(rt);
        if (!OnScreen(e.screenRect)) return;
        e.path = PathOf(g);
        const Canvas* sorting = canvas->SortingCanvas();
        e.canvas = PathOf(sorting->GetGameObject());
        Describe(e, kind);
        // Replaces the joined label from Describe with this object's own text, as shown texts
        // below it are elements themselves.
        if (kind == "text") e.label = g->GetComponent<TextBase>()->VisibleText();
        // A canvas without an effective camera is treated as an overlay.
        found.push_back({std::move(e), canvas->EffectiveCamera() == nullptr, sorting->SortingOrder(), d});
    });
    // Orders from back to front: canvases with a camera before overlays, then by sorting order,
    // then by traversal. FindTarget relies on the last element being the front-most.
    std::stable_sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.depth < b.depth;
    });
    std::vector<ScreenElement> out;
    for (auto& k : found) {
        if (k.element.kind != "text") MarkCovered(k.element);
        out.push_back(std::move(k.element));
    }
    return out;
}

// Writes one line for the screen, a header per canvas with its elements indented below, then the
// keyboard, media and provider lines that have something to say.
std::string Display::Picture() {
    Rect safe = Screen::SafeArea();
    std::string out = "screen " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) + " " +
                      OrientationName(Screen::Orientation()) + ", safe area " + Number(safe.x) + "," + Number(safe.y) +
                      " " + Number(safe.width) + "x" + Number(safe.height) + "\n";
    auto elements = Elements();
    if (elements.empty()) out += "nothing shown\n";
    std::string canvas;
    bool first = true;
    for (auto& e : elements) {
        // A header is printed whenever the canvas differs from that of the previous element.
        // Canvases with equal sorting order can interleave, and then a header appears again.
        if (first || e.canvas != canvas) {
            canvas = e.canvas;
            first = false;
            auto* c = Resolve(canvas) ? Resolve(canvas)->GetComponent<Canvas>() : nullptr;
            out += "canvas " + canvas;
            if (c)
                out += std::string(" (") + ModeName(c->RootCanvas()->GetRenderMode()) + ", order " +
                       std::to_string(c->SortingOrder()) + ")";
            out += "\n";
        }
        out += "  " + e.kind + " " + e.path;
        if (!e.label.empty()) out += " " + Quote(e.label);
        if (!e.value.empty()) out += " " + e.value;
        if (e.kind != "text") {
            // Disabled takes precedence: covering is tested only for elements that could be
            // pressed.
            if (!e.pressable) out += " [disabled]";
            else if (e.covered) out += " [covered]";
        }
        out += "\n";
    }
    if (TouchScreenKeyboard::Visible())
        out += "keyboard shown, " + std::to_string(TouchScreenKeyboard::Height()) + " px\n";
    // What plays is part of what a player perceives.
    for (const auto& line : MediaStatusLines()) out += line + "\n";
    for (auto& [name, provider] : Providers()) {
        // An empty provider or an empty status adds no line, so a provider can stay registered
        // while it has nothing to report.
        std::string status = provider ? provider() : std::string();
        if (!status.empty()) out += name + ": " + status + "\n";
    }
    return out;
}

// Succeeds even when nothing is hit, since the tap did take place; the message tells what it
// reached.
DisplayResult Display::TapAt(Vector2 p) {
    UISystem::RefreshLayout();
    GameObject* hit = EventSystem::Tap(p);
    std::string where = "(" + Number(p.x) + ", " + Number(p.y) + ")";
    return {true, hit ? "tap at " + where + " reached " + PathOf(hit) : "tap at " + where + " hit nothing"};
}

DisplayResult Display::Tap(std::string_view pathOrLabel) {
    UISystem::RefreshLayout();
    Target t = FindTarget(pathOrLabel);
    if (!t.object) return {false, t.error};
    // A disabled control still gets the touch (a locked item answers it with a hint), so it is tapped
    // like any other; the answer says it is disabled, whether it was named by path or by label.
    const auto* sel = t.object->GetComponent<Selectable>();
    // Read before the tap, whose handlers may change the control's state or destroy it.
    const bool disabled = sel && !sel->IsInteractable();
    // A weak reference: the tap's handlers may destroy the target, so it is looked up again before
    // being compared with the hit.
    Ref<GameObject> target(t.object);
    GameObject* hit = EventSystem::Tap(CentreOf(t.object));
    std::string reached = Reached(hit, target.Get(), t.path);
    return {true, disabled ? reached + " (disabled)" : reached};
}

// Taps the field to focus it, as a player would, then appends the text to what is already there.
// Unlike Tap, it fails when the touch lands on something else, because the text would then have
// nowhere to go.
DisplayResult Display::Type(std::string_view pathOrLabel, std::string_view text, bool submit) {
    UISystem::RefreshLayout();
    Target t = FindTarget(pathOrLabel);
    if (!t.object) return {false, t.error};
    auto* field = t.object->GetComponent<InputField>();
    if (!field) return {false, t.path + " is not an input field"};
    Ref<InputField> keep(field);
    GameObject* hit = EventSystem::Tap(CentreOf(t.object));
    // Checked before the field is used again, since its own tap handlers may have destroyed it.
    if (!keep) return {false, t.path + " went away when tapped"};
    if (!hit || !(hit == t.object || hit->IsChildOf(t.object))) return {false, Reached(hit, t.object, t.path)};
    if (!field->IsFocused()) return {false, t.path + " cannot be edited now"};
    field->AppendText(std::string(text));
    // Taken before KeyboardDone, so the answer shows what was typed even if confirming clears the
    // field.
    std::string value = field->GetText();
    if (submit) field->KeyboardDone();
    return {true, t.path + " = " + Quote(value)};
}

// Moves the pointer in equal steps within this one call, with no time passing between them. A
// delta of 100 in 4 steps moves to 25, 50, 75 and 100 from the centre; fewer than 1 step counts as
// 1.
DisplayResult Display::Drag(std::string_view pathOrLabel, Vector2 delta, int steps) {
    UISystem::RefreshLayout();
    Target t = FindTarget(pathOrLabel);
    if (!t.object) return {false, t.error};
    steps = std::max(1, steps);
    Vector2 start = CentreOf(t.object);
    EventSystem::PointerDown(start);
    for (int i = 1; i <= steps; ++i)
        EventSystem::PointerMove(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    EventSystem::PointerUp(start + delta);
    return {true, "dragged " + t.path + " by " + Number(delta.x) + "," + Number(delta.y)};
}

DisplayResult Display::Hold(std::string_view pathOrLabel, double seconds) {
    // A finger held for ever (or for NaN seconds) would never be released.
    if (std::string why = CheckWaitTime("hold", seconds); !why.empty()) return {false, why};
    UISystem::RefreshLayout();
    Target t = FindTarget(pathOrLabel);
    if (!t.object) return {false, t.error};
    // Kept for the release too, so the pointer is lifted where it went down even if the element
    // moves meanwhile.
    Vector2 p = CentreOf(t.object);
    EventSystem::PointerDown(p);
    // When time can be stepped, the whole hold happens inside this call and the message says
    // "held". Otherwise the call returns at once with "holding", and DisplaySystem lifts the
    // pointer at the deadline.
    if (CanStepTime()) {
        PassTime(seconds);
        EventSystem::PointerUp(p);
        return {true, "held " + t.path + " for " + Number(static_cast<float>(seconds)) + " s"};
    }
    auto& sys = DisplaySystem::Get();
    sys.m_ReleasePoint = p;
    sys.m_ReleaseAt = Time::UnscaledTime() + seconds;
    sys.m_BusyUntil = sys.m_ReleaseAt;
    return {true, "holding " + t.path + " for " + Number(static_cast<float>(seconds)) + " s"};
}

// A field being edited has its editing cancelled first. The Escape press is simulated in both
// cases, so only the message tells them apart.
DisplayResult Display::Back() {
    if (auto* selected = EventSystem::CurrentSelectedGameObject())
        if (auto* field = selected->GetComponent<InputField>(); field && field->IsFocused()) {
            field->KeyboardCancel();
            Input::SimulateKeyPress(KeyCode::Escape);
            return {true, "back: editing cancelled"};
        }
    Input::SimulateKeyPress(KeyCode::Escape);
    return {true, "back"};
}

DisplayResult Display::Wait(double seconds) {
    if (std::string why = CheckWaitTime("wait", seconds); !why.empty()) return {false, why};
    if (CanStepTime()) {
        PassTime(seconds);
        return {true, "waited " + Number(static_cast<float>(seconds)) + " s"};
    }
    auto& sys = DisplaySystem::Get();
    // Overlapping waits do not add up; the later end counts. A wait of 2 s asked for during one
    // with 5 s left changes nothing.
    sys.m_BusyUntil = std::max(sys.m_BusyUntil, Time::UnscaledTime() + seconds);
    return {true, "waiting " + Number(static_cast<float>(seconds)) + " s"};
}

// Ends a plain wait early and returns whether there was one. A hold is left alone, because its
// pointer still has to be lifted at its deadline.
bool Display::InterruptWait() {
    auto& sys = DisplaySystem::Get();
    if (sys.m_ReleaseAt >= 0 || Time::UnscaledTime() >= sys.m_BusyUntil) return false;
    // Busy compares with a strict less-than, so setting the deadline to the current time ends the
    // wait at once.
    sys.m_BusyUntil = Time::UnscaledTime();
    return true;
}

bool Display::Busy() {
    auto& sys = DisplaySystem::Get();
    // The pending release is tested as well as the time: the deadline can pass before OnUpdate has
    // lifted the pointer, and until then the hold is not over.
    return sys.m_ReleaseAt >= 0 || Time::UnscaledTime() < sys.m_BusyUntil;
}

// A known name has its provider replaced in place and so keeps its position in the picture.
void Display::AddStatusProvider(const std::string& name, std::function<std::string()> provider) {
    auto& v = Providers();
    for (auto& p : v)
        if (p.first == name) {
            p.second = std::move(provider);
            return;
        }
    v.emplace_back(name, std::move(provider));
}

void Display::RemoveStatusProvider(const std::string& name) {
    std::erase_if(Providers(), [&](const auto& p) { return p.first == name; });
}

// ---- console commands ----

namespace {
// Joins the words from `from` up to but not including `to`, so a label or text of several words
// needs no quotes where the command allows it. Runs of blanks between words come back as one.
std::string Join(const std::vector<std::string>& args, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < args.size(); ++i) out += (out.empty() ? "" : " ") + args[i];
    return out;
}

// Whether s[from..] is a plain decimal number: digits with an optional fraction and exponent
// ("2", "0.5", "1e3"); no sign, blank, hex, unit or infinity.
bool PlainDecimal(const std::string& s, std::size_t from) {
    std::size_t i = from;
    // Moves `i` past a run of digits and returns its length, so the code below can tell a missing
    // part from a present one.
    auto digits = [&] {
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - start;
    };
    std::size_t whole = digits(), fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    bool valid = whole + fraction > 0;
    if (valid && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        valid = digits() > 0;
    }
    // Anything left over, such as the unit in "2s", makes the word invalid.
    return valid && i == s.size();
}

// A distance in pixels for drag: a plain decimal number with an optional sign, within a float.
bool ParseNumber(const std::string& s, double& out) {
    const std::size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (!PlainDecimal(s, sign)) return false;
    out = std::strtod(s.c_str(), nullptr);
    // The caller narrows the value to float, so "1e39", which fits a double but not a float, is
    // refused here.
    return std::isfinite(out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// Seconds for wait and hold: a plain decimal number of 0 or more. A value too small to count is 0.
bool ParseSeconds(const std::string& s, double& out, std::string& error) {
    if (!PlainDecimal(s, 0)) {
        // A leading minus gets its own message, as "-2" is a number but not a usable time.
        error = !s.empty() && s[0] == '-' ? "seconds cannot be negative: " + s
                                          : "\"" + s + "\" is not a number of seconds (write it like 2, 0.5 or 1e3)";
        return false;
    }
    out = std::strtod(s.c_str(), nullptr);
    // strtod returns infinity for a value beyond a double, such as "1e999". Finite times above the
    // limit for one wait pass here and are refused by CheckWaitTime.
    if (std::isinf(out)) {
        error = s + " seconds is beyond any clock";
        return false;
    }
    return true;
}

CommandResult From(const DisplayResult& r) { return {r.ok, r.message}; }
}  // namespace

void RegisterScreenCommands(Console& console) {
    console.Register("screen", "", "shows what a player sees now", [](const std::vector<std::string>&) {
        std::string picture = Display::Picture();
        // The last line break is dropped from the answer; those between the lines stay.
        if (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return CommandResult{true, picture};
    });
    console.Register("tap", "<path|label>", "taps an element by its path or its label",
                     [](const std::vector<std::string>& a) {
                         if (a.empty()) return CommandResult{false, "usage: tap <path|label>"};
                         return From(Display::Tap(Join(a, 0, a.size())));
                     });
    // Only the first word names the field and the rest is the text, so a label with spaces has to
    // be quoted here, unlike for tap.
    console.Register("type", "<path|label> <text>", "types into a field and confirms it",
                     [](const std::vector<std::string>& a) {
                         if (a.size() < 2) return CommandResult{false, "usage: type <path|label> <text>"};
                         return From(Display::Type(a[0], Join(a, 1, a.size())));
                     });
    // The last two words are the distances and those before them form the name: "drag Old map 40
    // -12.5" drags "Old map" by 40 and -12.5.
    console.Register("drag", "<path|label> <dx> <dy>", "drags from an element by a distance in pixels",
                     [](const std::vector<std::string>& a) {
                         double dx = 0, dy = 0;
                         if (a.size() < 3) return CommandResult{false, "usage: drag <path|label> <dx> <dy>"};
                         // The loop compares addresses, not text, to choose between dx and dy, so
                         // two equal words such as "10 10" still fill both.
                         for (const std::string* word : {&a[a.size() - 2], &a.back()})
                             if (!ParseNumber(*word, word == &a.back() ? dy : dx))
                                 return CommandResult{false, "drag: \"" + *word +
                                                                 "\" is not a distance in pixels (write it like 40 or -12.5)"};
                         return From(Display::Drag(Join(a, 0, a.size() - 2),
                                                   Vector2{static_cast<float>(dx), static_cast<float>(dy)}));
                     });
    console.Register(
        "hold", "<path|label> [seconds]", "presses an element for a while (1 s by default)",
        [](const std::vector<std::string>& a) {
            // With two words or more the last one is the time: quote a label with spaces.
            if (a.empty() || a.size() > 2)
                return CommandResult{false, "usage: hold <path|label> [seconds] (quote a label with spaces)"};
            double seconds = 1;
            std::string error;
            // Runs only when a second word is given; otherwise the default of 1 s stands.
            if (a.size() == 2 && !ParseSeconds(a[1], seconds, error)) return CommandResult{false, "hold: " + error};
            return From(Display::Hold(a[0], seconds));
        });
    console.Register("back", "", "presses the device's back key",
                     [](const std::vector<std::string>&) { return From(Display::Back()); });
    console.Register("wait", "<seconds>", "lets time pass", [](const std::vector<std::string>& a) {
        double seconds = 0;
        std::string error;
        if (a.size() != 1) return CommandResult{false, "usage: wait <seconds>"};
        if (!ParseSeconds(a[0], seconds, error)) return CommandResult{false, "wait: " + error};
        return From(Display::Wait(seconds));
    });
    console.Register("quit", "", "ends the client", [](const std::vector<std::string>&) {
        Application::Quit();
        return CommandResult{true, "bye"};
    });
}

}  // namespace engine

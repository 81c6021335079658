/*
 * Turns a folder of JSON files into the graphs that run the player guides. The first call to
 * Guides() loads the folder: each file goes through Read, which checks it by building its graph
 * once, and accepted files stay in one shared list ordered by index. BuildGraph then parses the
 * kept text again, so every caller gets its own nodes, and Place hangs the results on a game
 * object as up to two runners. Reset empties the list, and the next Guides() call reads the folder
 * afresh.
 */
#include "game/ui/guide/GuideLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/app/LoadScene.hpp"
#include "game/ui/GetEquipmentPosition.hpp"
#include "game/ui/guide/FinishGuide.hpp"
#include "game/ui/guide/GuideActions.hpp"
#include "game/ui/guide/GuideConditions.hpp"
#include "game/ui/guide/ShowGuideMask.hpp"

namespace game {

namespace {

// Nesting limit given to both parses. Read and GraphOf must use the same value, or a file accepted
// at load could fail when its graph is built.
constexpr std::size_t MAX_DEPTH = 32;

struct Library {
    // Records that a load was attempted, not that it found anything, so an empty or unreadable
    // folder is not scanned again on every call.
    bool loaded = false;
    std::vector<GuideFile> guides;
};

Library& L() {
    static Library library;
    return library;
}

const engine::ResetHook s_Reset{"GuideLibrary", [] { GuideLibrary::Reset(); }};

// The strings are the task and parameter names by which LoadGraph resolves a guide file, so
// renaming one here makes files that use the old name fail to load. A new condition or action must
// be added here before a guide can use it.
engine::GraphTaskRegistry MakeTasks() {
    using engine::GraphTaskRegistry;
    GraphTaskRegistry r;
    r.Add<CheckGuideAvailable>("CheckGuideAvailable")
        .Param("index", &CheckGuideAvailable::index)
        .Param("isForce", &CheckGuideAvailable::isForce);
    // Field binds a plain member such as battleFieldType, while Param binds a BBParameter such as
    // the index of CheckGuideAvailable.
    r.Add<CheckInBattle>("CheckInBattle").Field("battleFieldType", &CheckInBattle::battleFieldType);
    r.Add<CheckItemCount>("CheckItemCount").Param("itemId", &CheckItemCount::itemId).Param("itemCount", &CheckItemCount::itemCount);
    r.Add<CheckLevelBegin>("CheckLevelBegin").Param("chapter", &CheckLevelBegin::chapter).Param("level", &CheckLevelBegin::level);
    r.Add<CheckLevelFinished>("CheckLevelFinished")
        .Param("chapter", &CheckLevelFinished::chapter)
        .Param("level", &CheckLevelFinished::level);
    r.Add<CheckPanelQueueEmpty>("CheckPanelQueueEmpty");
    r.Add<CheckPanelShow>("CheckPanelShow").Param("panelName", &CheckPanelShow::panelName);
    r.Add<CheckUIActive>("CheckUIActive").Param("UIPath", &CheckUIActive::UIPath);

    r.Add<ShowGuideMask>("ShowGuideMask")
        .Param("target", &ShowGuideMask::target)
        .Param("UIPath", &ShowGuideMask::UIPath)
        .Param("forceShowPanel", &ShowGuideMask::forceShowPanel)
        .Param("guideDescription", &ShowGuideMask::guideDescription)
        .Param("imageDescription", &ShowGuideMask::imageDescription)
        .Param("overrideMaskShape", &ShowGuideMask::overrideMaskShape)
        .Param("penetrable", &ShowGuideMask::penetrable);
    r.Add<FinishGuide>("FinishGuide").Param("guideIndex", &FinishGuide::guideIndex).Param("isForce", &FinishGuide::isForce);
    r.Add<LoadScene>("LoadScene").Param("sceneName", &LoadScene::sceneName);
    r.Add<GetEquipmentPosition>("GetEquipmentPosition")
        .Param("equipId", &GetEquipmentPosition::equipId)
        .Param("isInWarehouse", &GetEquipmentPosition::isInWarehouse)
        .Param("memberId", &GetEquipmentPosition::memberId);
    r.Add<LocateItem>("LocateItem").Param("itemId", &LocateItem::itemId);
    r.Add<LocateMainViewDropdownItem>("LocateMainViewDropdownItem")
        .Param("itemName", &LocateMainViewDropdownItem::itemName)
        .Param("guideDescription", &LocateMainViewDropdownItem::guideDescription)
        .Param("penetrable", &LocateMainViewDropdownItem::penetrable);
    r.Add<LocateMemberByCareer>("LocateMemberByCareer").Field("career", &LocateMemberByCareer::career);
    r.Add<LocateMemberByIndex>("LocateMemberByIndex").Field("index", &LocateMemberByIndex::index);
    r.Add<ScrollToBuilding>("ScrollToBuilding")
        .Param("buildingName", &ScrollToBuilding::buildingName)
        .Param("useTween", &ScrollToBuilding::useTween)
        .Param("tweenDuration", &ScrollToBuilding::tweenDuration);
    r.Add<ScrollToCenter>("ScrollToCenter")
        .Param("scrollRect", &ScrollToCenter::scrollRect)
        .Param("child", &ScrollToCenter::child)
        .Param("useTween", &ScrollToCenter::useTween)
        .Param("tweenDuration", &ScrollToCenter::tweenDuration);
    r.Add<SetBattlePaused>("SetBattlePaused").Param("paused", &SetBattlePaused::paused);
    r.Add<SetLevelInfo>("SetLevelInfo").Param("chapter", &SetLevelInfo::chapter).Param("level", &SetLevelInfo::level);
    r.Add<SetMainMapScrollable>("SetMainMapScrollable").Param("scrollable", &SetMainMapScrollable::scrollable);
    r.Add<SetMainMenuSwitchable>("SetMainMenuSwitchable").Param("switchable", &SetMainMenuSwitchable::switchable);
    r.Add<SetMoveable>("SetMoveable").Param("isMoveable", &SetMoveable::isMoveable);
    r.Add<WaitAndBlockEvent>("WaitAndBlockEvent").Param("waitTime", &WaitAndBlockEvent::waitTime);
    r.Add<WaitForBattleStarted>("WaitForBattleStarted").Param("battleType", &WaitForBattleStarted::battleType);
    r.Add<DisplayMember>("DisplayMember").Param("index", &DisplayMember::index);
    return r;
}

void Load() {
    Library& l = L();
    if (l.loaded) return;
    l.loaded = true;
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = fs::path(engine::Resources::BaseFolder()) / GuideLibrary::FOLDER;
    // With the error_code overloads a missing folder ends the loop instead of throwing, which
    // leaves the library empty.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    // Directory order is unspecified, so the names are sorted first. This makes the outcome for
    // duplicates repeatable: of two files with the same index and kind, the one whose name sorts
    // first is kept.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        GuideFile guide;
        guide.file = std::string(GuideLibrary::FOLDER) + "/" + name;
        std::optional<std::string> text = engine::Resources::LoadText(guide.file);
        // An empty optional from Read means success, so text that could not be loaded needs an
        // error string of its own here.
        std::optional<std::string> error = text ? GuideLibrary::Read(*text, guide) : std::string("unreadable");
        if (!error) {
            // A forced guide 2 and a normal guide 2 may coexist; two forced guides with index 2
            // may not, even when their owners differ.
            auto same = [&](const GuideFile& g) { return g.index == guide.index && g.isForce == guide.isForce; };
            if (std::any_of(l.guides.begin(), l.guides.end(), same)) error = "a second guide of its index and kind";
        }
        if (error) {
            engine::Log::Error("引导文件[" + guide.file + "]无效，已跳过：" + *error);
            continue;
        }
        l.guides.push_back(std::move(guide));
    }
    // The list order becomes the child order of the selector in BuildGraph. A forced and a normal
    // guide with equal indexes may land either way round, which does no harm because BuildGraph
    // takes one kind at a time.
    std::sort(l.guides.begin(), l.guides.end(), [](const GuideFile& a, const GuideFile& b) { return a.index < b.index; });
}

// Parses the stored text again instead of keeping a built graph, since tasks such as
// CheckPanelShow hold state of their own. The error text is dropped because Read has already
// accepted this text with the same depth limit and registry; a null result makes BuildGraph pass
// over the guide.
std::unique_ptr<engine::GraphNode> GraphOf(const GuideFile& guide) {
    engine::json::Document::Lease lease;
    std::string error;
    if (!lease.Get().Parse(guide.text, MAX_DEPTH, error)) return nullptr;
    std::optional<engine::json::Value> graph = lease.Get().Root().Find("graph");
    return graph ? engine::LoadGraph(*graph, GuideLibrary::Tasks(), error) : nullptr;
}

}  // namespace

std::optional<std::string> GuideLibrary::Read(const std::string& text, GuideFile& guide) {
    engine::json::Document::Lease lease;
    std::string error;
    if (!lease.Get().Parse(text, MAX_DEPTH, error)) return "not JSON: " + error;
    const engine::json::Value root = lease.Get().Root();
    if (!root.IsObject()) return std::string("not a JSON object");
    // Refusing unknown keys catches a misspelt name. "about" is allowed but its value is not read.
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const std::string_view key = root[i].Key();
        if (key != "index" && key != "isForce" && key != "owner" && key != "about" && key != "graph")
            return "unknown key \"" + std::string(key) + "\"";
    }
    const std::optional<engine::json::Value> index = root.Find("index");
    // ReadGraphLiteral gives a true result on failure, so the range test on guide.index is reached
    // only after a successful read.
    if (!index || engine::ReadGraphLiteral(*index, guide.index) || guide.index < 0)
        return std::string("\"index\" is a guide index from 0");
    const std::optional<engine::json::Value> isForce = root.Find("isForce");
    if (!isForce || engine::ReadGraphLiteral(*isForce, guide.isForce)) return std::string("\"isForce\" is true or false");
    const std::optional<engine::json::Value> owner = root.Find("owner");
    if (!owner || engine::ReadGraphLiteral(*owner, guide.owner) || guide.owner.empty())
        return std::string("\"owner\" names the panel it runs on");
    const std::optional<engine::json::Value> graph = root.Find("graph");
    if (!graph) return std::string("no \"graph\"");
    // Builds the whole graph just to validate it and discards the result at once. A bad node is
    // thus reported at load, not when the guide is due to run.
    if (!engine::LoadGraph(*graph, Tasks(), error)) return error;
    // The text is stored last, after all checks. On an earlier failure the guide may be partly
    // filled, and Load then drops it.
    guide.text = text;
    return std::nullopt;
}

const std::vector<GuideFile>& GuideLibrary::Guides() {
    Load();
    return L().guides;
}

const engine::GraphTaskRegistry& GuideLibrary::Tasks() {
    // Built on first use and kept for the life of the program; Reset leaves it alone because it
    // depends on code, not on content.
    static const engine::GraphTaskRegistry tasks = MakeTasks();
    return tasks;
}

std::unique_ptr<engine::GraphNode> GuideLibrary::BuildGraph(const std::string& owner, bool isForce) {
    auto selector = std::make_unique<engine::Selector>();
    bool any = false;
    for (const GuideFile& guide : Guides()) {
        if (guide.owner != owner || guide.isForce != isForce) continue;
        if (std::unique_ptr<engine::GraphNode> graph = GraphOf(guide)) {
            selector->Add(std::move(graph));
            any = true;
        }
    }
    // Null instead of an empty selector lets Place skip creating a runner that would have nothing
    // to run.
    return any ? std::move(selector) : nullptr;
}

// Does not look for runners placed earlier, so a second call on the same object adds another set.
void GuideLibrary::Place(engine::GameObject* go, const std::string& owner) {
    if (!go) return;
    if (std::unique_ptr<engine::GraphNode> chain = BuildGraph(owner, true)) {
        engine::GameObject* runner = engine::GameObject::Create("ForceGuide", go);
        auto* graph = runner->AddComponent<engine::GraphOwner>();
        // The next guide of the chain starts in the frame after one ends.
        graph->repeat = true;
        graph->SetGraph(std::move(chain));
    }
    if (std::unique_ptr<engine::GraphNode> normal = BuildGraph(owner, false)) {
        engine::GameObject* runner = engine::GameObject::Create("NormalGuide", go);
        runner->AddComponent<NormalGuideAwaker>();
        runner->AddComponent<engine::GraphOwner>()->SetGraph(std::move(normal));
    }
}

// The list is replaced, so references to single guides taken from Guides() must not be held across
// a reset.
void GuideLibrary::Reset() { L() = Library{}; }

}  // namespace game

// The surface-detection panel's object tree: the two entries, the detect plan with its mop-up
// confirmation, and formula SF.
#include "engine/content/Content.hpp"
#include "engine/ui/Layout.hpp"
#include "game/modes/surface/DetectPlanItem.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Hands its argument back, so a widget can be made, placed and given a further component in one
// expression.
template <class T>
T* At(T* c, engine::Vector2 at) {
    c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return c;
}

GameObject* Place(const char* name, GameObject* parent, engine::Vector2 at) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(at);
    return go;
}

void CloseButton(GameObject* window) {
    At(MakeButton("CloseButton", window, Tr("关闭")), {500, 300})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
}

void BuildEntries(GameObject* window) {
    At(MakeButton("DetectPlanEntry", window, Tr("探测计划")), {-300, 0});
    GameObject* sf = Place("FormulaSFEntry", window, {300, 0});
    // Named by FormulaSFEntry's own constants, which its Awake uses for the lookup.
    At(MakeButton(FormulaSFEntry::ENTER_BUTTON, sf, Tr("雪狐方程式")), {0, 0});
    At(MakeLabel(FormulaSFEntry::TIME_LABEL, sf, ""), {0, -80});
    At(MakeLabel(FormulaSFEntry::RANKING_LABEL, sf, ""), {0, -130});
    // Added after its children, since Awake finds the button and labels by name.
    sf->AddComponent<FormulaSFEntry>();
}

void BuildDetectPlan(GameObject* subs) {
    GameObject* plan = MakeSubPanelObject<DetectPlanPanel>(subs);
    At(MakeLabel(DetectPlanPanel::DETECTOR_COUNT_LABEL, plan, ""), {600, 300});
    GameObject::CreateUI(DetectPlanPanel::ITEMS, plan)->GetRectTransform()->StretchToParent();
    CloseButton(plan);
    // Added once the label and the items holder exist beneath it.
    plan->AddComponent<DetectPlanPanel>();

    // The confirmation is a sub-panel of its own beside the plan, under the same parent.
    GameObject* confirm = MakeSubPanelObject<DetectPlanMopUpConfirmPanel>(subs);
    GameObject* window = MakeWindow(confirm, {800, 450});
    At(MakeLabel("Title", window, Tr("扫荡")), {0, 180});
    At(GameObject::CreateUI("Rewards", window)->AddComponent<engine::HorizontalLayoutGroup>(), {0, 60});
    // This mark and the next share one position, so they overlap if both are shown at once.
    At(MakeLabel("FreeMark", window, Tr("免费")), {0, -30});
    At(MakeLabel("DetectMark", window, Tr("消耗探测器") + "×1"), {0, -30});
    At(MakeToggle("SkipHintToggle", window, Tr("不再提示")), {-200, -150});
    At(MakeButton("ConfirmButton", window, Tr("确认")), {150, -150});
    At(MakeButton("CloseButton", window, Tr("取消")), {300, -150})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    confirm->AddComponent<DetectPlanMopUpConfirmPanel>();
}

void BuildFormulaSF(GameObject* subs) {
    GameObject* sf = MakeSubPanelObject<FormulaSFPanel>(subs);
    // The names below must match the Window/ paths in FormulaSFPanel, whose OnInit looks them up;
    // a widget renamed on one side alone isn't found and its reference stays unset.
    GameObject* window = MakeWindow(sf, {1300, 750});
    At(MakeLabel("SeasonTimeLabel", window, ""), {-300, 320});
    At(MakeLabel("MapNameLabel", window, ""), {-300, 260});
    At(GameObject::CreateUI("MapThumbnail", window)->AddComponent<engine::Image>(), {-300, 120});
    At(MakeLabel("TimeLabel", window, ""), {-300, -40});
    At(MakeLabel("RankingLabel", window, ""), {-300, -90});
    // Hint and reward row share one spot; FetchSelfInfoOwnAsync turns the hint off when it fills
    // the rewards.
    At(MakeLabel("EmptyRewardHint", window, Tr("暂无奖励")), {-300, -150});
    At(GameObject::CreateUI("Rewards", window)->AddComponent<engine::HorizontalLayoutGroup>(), {-300, -150});
    At(MakeLabel("LeaderboardEmptyHint", window, Tr("暂无排名")), {300, 200});
    // An empty holder for the rows, which FormulaSFLeaderboardItem::Create places downwards in
    // steps of 60: the third row lies 120 below the first.
    Place("Leaderboard", window, {300, 250});
    At(MakeLabel("ChallengeCountLabel", window, ""), {-300, -230});
    At(MakeButton("StartButton", window, Tr("开始挑战")), {-300, -300});
    At(MakeButton("CloseButton", window, Tr("关闭")), {600, 330})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    sf->AddComponent<FormulaSFPanel>();
}

}  // namespace

void SurfaceDetectPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    // Only the detect plan's button is wired here; the formula SF entry listens to its own button
    // and tests there that the season was fetched.
    if (GameObject* go = GetGameObject()->Find(DETECT_PLAN_ENTRY))
        if (auto* button = go->GetComponent<engine::Button>())
            m_DetectPlanEntryListener = button->onClick.AddListener([this] { ShowSubPanel<DetectPlanPanel>(); });
}

void RegisterSurfaceDetectContent() {
    // Stand-in thumbnails of the race maps, where the content has none.
    for (const auto& map : FormulaSFPanel::formulaSFMapConfigs()) {
        // FetchMapAsync builds the name it loads with the same function, so the two agree; index 0
        // gives Thumbnail_RaceMap01.
        const std::string thumbnail = FormulaSFPanel::ThumbnailName(map->index);
        if (!engine::Content::Has(thumbnail)) SpriteCache::Register(thumbnail, {320, 180});
    }
    // The window with the two entries and the SubPanels layer are siblings under the root; a new
    // sub-panel has to go into that layer, where the controller lists its children.
    RegisterPanelContent<SurfaceDetectPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1400, 800});
        At(MakeLabel("Title", window, Tr("地表探测")), {0, 350});
        // This button carries HidePanelOnClick and so acts on the whole panel, while the close
        // buttons of the sub-panels carry HideSubPanelOnClick.
        At(MakeButton("CloseButton", window, Tr("关闭")), {600, 350})->GetGameObject()->AddComponent<HidePanelOnClick>();
        BuildEntries(window);
        GameObject* subs = GameObject::CreateUI("SubPanels", root);
        subs->GetRectTransform()->StretchToParent();
        BuildDetectPlan(subs);
        BuildFormulaSF(subs);
        // Added last: the controller lists its children once, when it wakes.
        subs->AddComponent<UISubPanelController>();
    });
}

}  // namespace game

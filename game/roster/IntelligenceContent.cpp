// The object trees of the intelligence page, its two sub-panels, the focus choice item and the
// slot machine.
#include <string>

#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/IntelligenceItem.hpp"
#include "game/roster/IntelligencePage.hpp"
#include "game/roster/IntelligenceProbabilityPanel.hpp"
#include "game/roster/RareIntelligenceSelectorPanel.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// Returns its argument so that creating, placing and using an object can be chained in one
// expression.
GameObject* IntelligenceContentPlace(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// Closes the sub-panel it sits in.
class CloseIntelligenceSubPanel : public OnClickBehaviour {
public:
    // The sub-panel is looked up among the parents at click time, so one class serves both
    // windows; outside a sub-panel the click does nothing.
    void OnClick() override {
        if (auto* sub = GetComponentInParent<UISubPanelBase>()) sub->Hide();
    }
};

// The item's tree; a choice takes touches on its background, a display leaves them to what is below.
IntelligenceItem* MakeIntelligenceItem(const std::string& name, GameObject* parent, bool takesTouches) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({160, 160});
    // The two images below have their raycast switched off, so this one on the root decides
    // whether the item takes a touch. The page's focus display passes false because it lies inside
    // a button that should get the click.
    go->AddComponent<engine::Image>()->SetRaycastTarget(takesTouches);
    auto* bg = GameObject::CreateUI("Bg", go)->AddComponent<engine::Image>();
    bg->SetRaycastTarget(false);
    auto* icon = GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    auto* rarity = GameObject::CreateUI("RarityItem", go)->AddComponent<RarityItem>();
    GameObject* attention = GameObject::CreateUI("Attention", go);
    MakeLabel("Mark", attention, Tr("重点关注"));
    engine::Text* nameLabel = MakeLabel("NameLabel", go, "");
    auto* item = go->AddComponent<IntelligenceItem>();
    item->m_BgImage = bg;
    item->m_IconImage = icon;
    item->m_RarityItem = rarity;
    item->m_Attention = attention;
    item->m_NameLabel = nameLabel;
    // Puts the item in its empty state. It has to follow the assignments above, since SetData
    // skips widgets that are not set yet.
    item->SetData(nullptr);
    return item;
}

// The child names are a contract: IntelligencePage::OnInit looks up "Icon", "IconLabel" and
// "RedDot" below the button by path, so a renamed child here would leave the page's reference
// unset.
GameObject* IntelligenceContentPriceButton(const char* name, GameObject* parent, const std::string& caption, engine::Vector2 at, bool dot) {
    GameObject* go = IntelligenceContentPlace(MakeButton(name, parent, caption)->GetGameObject(), at);
    GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel("IconLabel", go, "");
    if (dot) {
        GameObject* holder = GameObject::CreateUI("RedDot", go);
        engine::Text* mark = MakeLabel("Dot", holder, "●");
        // The component sits on the holder and is given the mark as its object, because the page
        // fetches the RedDot from the path "TenBtn/RedDot" and not from the mark.
        holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    }
    return go;
}

// Title and close button are placed from half the window size, 40 units in from the top edge. A
// window of 900 by 700 puts the title at (0, 310) and the button at (370, 310).
GameObject* IntelligenceContentSubPanelWindow(GameObject* sub, engine::Vector2 size, const char* title) {
    sub->AddComponent<engine::Image>();  // takes the touches meant for the page below
    GameObject* window = MakeWindow(sub, size);
    IntelligenceContentPlace(MakeLabel("Title", window, Tr(title))->GetGameObject(), {0, size.y / 2 - 40});
    IntelligenceContentPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {size.x / 2 - 80, size.y / 2 - 40})
        ->AddComponent<CloseIntelligenceSubPanel>();
    return window;
}
}  // namespace

// Builds the tree by name only and hands no references over; IntelligencePage::OnInit resolves
// them from these names, so both places must change together.
void BuildIntelligencePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("IntelligencePage", pages);
    page->GetRectTransform()->StretchToParent();
    IntelligenceContentPlace(MakeLabel("Title", page, Tr("特情九处"))->GetGameObject(), {0, 380});
    IntelligenceContentPlace(MakeLabel("IntelligenceBadgesCountLabel", page, "0")->GetGameObject(), {600, 380});
    IntelligenceContentPlace(MakeButton("ProbDescriptionBtn", page, Tr("概率说明"))->GetGameObject(), {700, 300});
    GameObject* attention = IntelligenceContentPlace(MakeButton("AttentionIntelligenceBtn", page, Tr("重点关注"))->GetGameObject(), {500, 100});
    attention->GetRectTransform()->SetSizeDelta({200, 220});
    // Nested in the button, which gives it the path "AttentionIntelligenceBtn/AttentionItem" that
    // the page expects.
    MakeIntelligenceItem("AttentionItem", attention, false);
    IntelligenceContentPriceButton("OneBtn", page, Tr("收集1次"), {-250, -300}, false);
    IntelligenceContentPriceButton("TenBtn", page, Tr("收集10次"), {250, -300}, true);
    IntelligenceContentPlace(MakeLabel("FallBackLabel", page, "")->GetGameObject(), {0, -400});
    GameObject* soa = IntelligenceContentPlace(GameObject::CreateUI("SOAObject", page), {-600, 300});
    IntelligenceContentPlace(MakeLabel("SOATimeLabel", soa, "")->GetGameObject(), {0, 30});
    IntelligenceContentPlace(MakeLabel("SOACountLabel", soa, "")->GetGameObject(), {0, -30});
    // Hidden until a refresh finds the discount available, so its empty labels do not show before
    // that.
    soa->SetActive(false);
    // Added after the whole tree, so the children exist by the time OnInit searches for them.
    page->AddComponent<IntelligencePage>();
}

// Unlike the page, these two panels get their widgets assigned directly to public fields, so the
// object names inside the windows matter less than the assignments.
void BuildIntelligenceSubPanels(GameObject* subPanels) {
    GameObject* prob = MakeSubPanelObject<IntelligenceProbabilityPanel>(subPanels);
    GameObject* window = IntelligenceContentSubPanelWindow(prob, {900, 700}, "概率说明");
    GameObject* rows = GameObject::CreateUI("Rows", window);
    rows->GetRectTransform()->SetSizeDelta({800, 520});
    // Rows 50 high with 10 between them need 60n - 10 units: eight rows take 470 of the 520
    // available, nine would take 530.
    rows->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    auto* probPanel = prob->AddComponent<IntelligenceProbabilityPanel>();
    // One row of labels per table row: the layout follows the table it is built with.
    for (std::size_t i = 0; i < ConfigLoader::intelligenceCollectConfigs().size(); ++i) {
        GameObject* row = GameObject::CreateUI("Row", rows);
        row->GetRectTransform()->SetSizeDelta({800, 50});
        // Both label lists grow by one entry per row, which keeps index i on the same table row in
        // each; the panel's OnInit relies on that when it fills them.
        probPanel->m_MemberNormalLabels.emplace_back(IntelligenceContentPlace(MakeLabel("NameLabel", row, "")->GetGameObject(), {-200, 0})
                                                         ->GetComponent<engine::Text>());
        probPanel->m_ProbLabels.emplace_back(
            IntelligenceContentPlace(MakeLabel("ProbLabel", row, "")->GetGameObject(), {200, 0})->GetComponent<engine::Text>());
    }

    GameObject* selector = MakeSubPanelObject<RareIntelligenceSelectorPanel>(subPanels);
    window = IntelligenceContentSubPanelWindow(selector, {1200, 700}, "重点关注");
    // Takes touches, unlike the display on the page, because no button lies around it here.
    IntelligenceItem* display = MakeIntelligenceItem("AttentionItem", window, true);
    IntelligenceContentPlace(display->GetGameObject(), {-400, 0});
    GameObject* choices = IntelligenceContentPlace(GameObject::CreateUI("IntelligenceItems", window), {150, 0});
    choices->GetRectTransform()->SetSizeDelta({800, 500});
    choices->AddComponent<engine::GridLayoutGroup>();
    auto* selectorPanel = selector->AddComponent<RareIntelligenceSelectorPanel>();
    selectorPanel->m_AttentionItem = display;
    // The spawner sits on the grid object itself, so the choices and their layout share one
    // parent.
    selectorPanel->m_IntelligenceItemSpawner = choices->AddComponent<PrefabSpawner>();
}

void RegisterIntelligenceContent() {
    RegisterSlotMachinePanelContent();
    // Registers a builder, not a finished tree: each call makes a new item under the parent it is
    // given. The address is the selector panel's own constant, so the two sides cannot drift
    // apart.
    engine::Content::Register(RareIntelligenceSelectorPanel::ITEM_ADDRESS, [](GameObject* parent) {
        return MakeIntelligenceItem("IntelligenceItem", parent, true)->GetGameObject();
    });
}

}  // namespace game

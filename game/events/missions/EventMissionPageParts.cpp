#include "game/events/missions/EventMissionPageParts.hpp"

#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

MissionPageControls BuildMissionPageTree(engine::GameObject* page, const std::vector<std::string>& captions,
                                         const DateTimeDuration& duration) {
    using engine::GameObject;
    MissionPageControls c;
    engine::Text* time = MakeLabel("TimeLabel", page, EventEntry::FormatLabel(EventEntry::LabelStyle::MonthDay, duration));
    time->GetRectTransform()->SetAnchoredPosition({500, 280});
    c.timeLabel = time;
    GameObject* bar = GameObject::CreateUI("MissionTabs", page);
    bar->GetRectTransform()->SetAnchoredPosition({-650, 0});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    float y = 220;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        engine::Toggle* toggle = MakeToggle("MissionTab" + std::to_string(i), bar,
                                            StringExtensions::Translate(captions[i]), i == 0);
        toggle->SetGroup(group);
        toggle->GetRectTransform()->SetAnchoredPosition({0, y});
        y -= 100;
        GameObject* holder = GameObject::CreateUI("RedDot", toggle->GetGameObject());
        engine::Text* mark = MakeLabel("Dot", holder, "●");
        c.redDots.emplace_back(holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()}));
    }
    GameObject* list = GameObject::CreateUI("MissionList", page);
    list->GetRectTransform()->SetSizeDelta({1150, 560});
    list->GetRectTransform()->SetAnchoredPosition({120, -60});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* content = GameObject::CreateUI("Content", list);
    content->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    scroll->SetContent(content->GetRectTransform());
    c.scrollView = scroll;
    c.content = content;
    c.tabSwitcher = bar->AddComponent<TabSwitcher>();
    return c;
}

void ClearMissionTabDots(MissionPageControls& controls, bool detachChildren) {
    for (engine::Ref<RedDot>& dot : controls.redDots) {
        if (!dot) continue;
        if (detachChildren) dot->RemoveChildren();
        else dot->SetIsShow(false);
    }
}

void ShowMissionTabDot(MissionPageControls& controls, int index) {
    if (index < 0 || index >= static_cast<int>(controls.redDots.size())) return;
    if (RedDot* dot = controls.redDots[static_cast<std::size_t>(index)].Get()) dot->SetIsShow(true);
}

void ScrollMissionListToTop(MissionPageControls& controls) {
    if (engine::ScrollRect* scroll = controls.scrollView.Get()) UIExtensions::ScrollToTop(scroll, false, 0, false);
}

}  // namespace game

// The trees of the seven-day, sign-in, clear-stage and video-ad pages.
#include <string>

#include "game/shop/welfare/WelfareItem.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The common 1200 by 900 root under which the builders below put their parts.
engine::GameObject* WelfarePagesContentPage(const char* name, engine::GameObject* parent) {
    engine::GameObject* page = engine::GameObject::CreateUI(name, parent);
    page->GetRectTransform()->SetSizeDelta({1200, 900});
    return page;
}

// The dot is a child named "RedDot" because UIPageWelfareBase::OnInit looks it up by that name
// under the button. It starts hidden; the page's refresh turns it on when a gift can be claimed.
engine::Button* WelfarePagesContentButton(const char* name, engine::GameObject* page, const char* caption, float y) {
    engine::Button* button = MakeButton(name, page, StringExtensions::Translate(caption));
    button->GetRectTransform()->SetAnchoredPosition({0, y});
    MakeLabel("RedDot", button->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    return button;
}

// Seven day cells in a row, then the login-day text and the claim button.
engine::GameObject* WelfarePagesContentSignPage(const char* name, engine::GameObject* parent) {
    engine::GameObject* page = WelfarePagesContentPage(name, parent);
    // The page's OnInit collects the WelfareItem children of this node in child order, so the
    // creation order here is the day order its refresh relies on.
    engine::GameObject* items = engine::GameObject::CreateUI(UIPageWelfareBase::ITEMS, page);
    items->GetRectTransform()->SetAnchoredPosition({0, 150});
    for (int day = 0; day < UIPageWelfareBase::DAYS; ++day) {
        WelfareItem* item = WelfareItem::Create(items, day + 1);
        // Steps of 160 centred on 0: day 0 at -480, day 3 at 0, day 6 at 480.
        item->GetRectTransform()->SetAnchoredPosition({-480.0f + 160.0f * static_cast<float>(day), 0});
        // The seventh day's own, larger background.
        if (item->bg) item->bg->SetSprite(day == UIPageWelfareBase::DAYS - 1 ? "Img_福利日底_第七天" : "Img_福利日底");
    }
    MakeLabel(UIPageWelfareBase::DAY_COUNT_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, -180});
    WelfarePagesContentButton(UIPageWelfareBase::GET_BUTTON, page, "领取奖励", -280);
    return page;
}

}  // namespace

// The component is added after the tree stands, because its OnInit finds the label, button and
// cells by name.
WelfarePage7Days* BuildWelfarePage7Days(engine::GameObject* parent) {
    return WelfarePagesContentSignPage("WelfarePage7Days", parent)->AddComponent<WelfarePage7Days>();
}

// Same tree as the seven-day page; the component alone makes the difference, and it hides the
// day-count label at refresh.
WelfarePageSignIn* BuildWelfarePageSignIn(engine::GameObject* parent) {
    return WelfarePagesContentSignPage("WelfarePageSignIn", parent)->AddComponent<WelfarePageSignIn>();
}

WelfarePageLevel* BuildWelfarePageLevel(engine::GameObject* parent) {
    engine::GameObject* page = WelfarePagesContentPage("WelfarePageLevel", parent);
    // Names are taken from the page's constants, the same ones its OnInit passes to FindChild, so
    // a rename stays in step on both sides.
    MakeLabel(WelfarePageLevel::TITLE_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, 380});
    MakeLabel(WelfarePageLevel::STAGE_INFO_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, 320});
    MakeLabel(WelfarePageLevel::FREE_REWARD_TITLE, page, StringExtensions::Translate("免费奖励"))
        ->GetRectTransform()
        ->SetAnchoredPosition({-150, 260});
    // Left empty: WelfarePageLevel::OnRefresh creates the rows under it as a stage needs them.
    engine::GameObject* rows = engine::GameObject::CreateUI(WelfarePageLevel::STAGE_ITEMS, page);
    rows->GetRectTransform()->SetAnchoredPosition({0, 0});
    return page->AddComponent<WelfarePageLevel>();
}

WelfarePageAd* BuildWelfarePageAd(engine::GameObject* parent) {
    engine::GameObject* page = WelfarePagesContentPage("WelfarePageAd", parent);
    engine::GameObject::CreateUI(WelfarePageAd::AD_ITEMS, page);
    MakeLabel(WelfarePageAd::HINT_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, -250});
    MakeButton(WelfarePageAd::TICKET_BUTTON, page, StringExtensions::Translate("领取"))->GetRectTransform()->SetAnchoredPosition({0, -330});
    return page->AddComponent<WelfarePageAd>();
}

}  // namespace game

/*
 * Plays the recruitment animation for one or ten members and lets the player skip or close it. A
 * play call resets the panel, restarts the matching page and begins a follower task; the drawn
 * members arrive separately through the Set methods. m_DataReceived keeps clicks without effect
 * until then, and m_Play numbers the plays so that a follower of an older one ends without
 * changing anything. The hint text and the skip button are brought up to date at the start and end
 * of a play, on arrival of the data and after clicks.
 */
#include "game/roster/DrawHeroPanel.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/async/Waits.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/GachaMemberItem.hpp"
#include "game/roster/GachaSinglePullPage.hpp"
#include "game/roster/GachaTenPullsPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// Lengths of the clips as authored, in seconds.
constexpr float PULLING_LENGTH = 1.5f;
constexpr float OPEN_LENGTH = 0.6f;

// Both pages share this shape. Nothing leads out of the idle state, so a page stays there until
// its animation is played; the pulling state passes to the selected one without a condition, after
// its full 1.5 seconds.
void AddPageStates(engine::Animator* animator, const char* idle, const char* pulling, const char* selected) {
    animator->AddState(0, idle, 1, true);
    animator->AddState(0, pulling, PULLING_LENGTH);
    animator->AddState(0, selected, 1, true);
    animator->AddTransition(0, {.from = pulling, .to = selected, .conditions = {}, .hasExitTime = true, .exitTime = 1});
}

// These images are decoration: with raycasts off, touches aren't caught by them.
engine::Image* MakeImage(const char* name, GameObject* parent) {
    engine::Image* image = GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// Builds one card with its three states; the open state leads to the opened one by itself when it
// has run through, 0.6 seconds at normal speed. The GachaMemberItem component is added last, when
// the folder, particles and member cell are there.
GachaMemberItem* MakeCard(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({160, 240});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState(0, GachaMemberItem::DEFAULT, 1, true);
    animator->AddState(0, GachaMemberItem::OPEN, OPEN_LENGTH);
    animator->AddState(0, GachaMemberItem::OPENED, 1, true);
    animator->AddTransition(0, {.from = GachaMemberItem::OPEN, .to = GachaMemberItem::OPENED, .conditions = {}, .hasExitTime = true,
                                .exitTime = 1});
    GameObject* folder = GameObject::CreateUI("Folder", go);
    // The group covers what lies in Folder: the images and the member cell. The two particle
    // objects hang on the card itself and so stay outside it.
    folder->AddComponent<engine::CanvasGroup>();
    for (const char* part : {"Frame", "Mask", "Rarity", "Shining"}) MakeImage(part, folder);
    folder->Find("Rarity")->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
    GameObject::CreateUI("ShiningParticle", go)->AddComponent<engine::ParticleSystem>();
    GameObject::CreateUI("CardParticle", go)->AddComponent<engine::ParticleSystem>();
    auto* cell = GameObject::CreateUI("Member", folder)->AddComponent<CharacterNormalItem>();
    // The cell's label is assigned directly, not looked up by name.
    cell->label = MakeLabel("Label", cell->GetGameObject(), "");
    auto* item = go->AddComponent<GachaMemberItem>();
    return item;
}

// The full-size screen button is created first, so the pages and the skip button come after it
// among the siblings. Both pages receive their cards by reference and start inactive; a play call
// switches on the one it needs.
void BuildDrawHeroPanel(GameObject* root) {
    MakeButton("ScreenButton", root, "")->GetGameObject()->GetRectTransform()->StretchToParent();
    GameObject* single = GameObject::CreateUI("SinglePullPage", root);
    AddPageStates(single->AddComponent<engine::Animator>(), GachaSinglePullPage::DEFAULT, GachaSinglePullPage::PULLING,
                  GachaSinglePullPage::SELECTED);
    GachaMemberItem* card = MakeCard("Card", single);
    single->AddComponent<GachaSinglePullPage>()->m_GachaMemberItem = card;
    single->SetActive(false);

    GameObject* ten = GameObject::CreateUI("TenPullsPage", root);
    AddPageStates(ten->AddComponent<engine::Animator>(), GachaTenPullsPage::DEFAULT, GachaTenPullsPage::PULLING,
                  GachaTenPullsPage::SELECTED);
    std::vector<engine::Ref<GachaMemberItem>> cards;
    for (int i = 0; i < 10; ++i) {
        GachaMemberItem* c = MakeCard("Card" + std::to_string(i), ten);
        // Two rows of five: the column i % 5 gives x from -360 to 360 in steps of 180, and the row
        // gives y 140 or -140. Card 7, for example, is in column 2 of the second row, at 2 * 180 -
        // 360 = 0 and -140.
        c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
            {static_cast<float>(i % 5) * 180 - 360, i < 5 ? 140.0f : -140.0f});
        cards.emplace_back(c);
    }
    // The list keeps the order in which the cards were made, left to right and top row first.
    ten->AddComponent<GachaTenPullsPage>()->m_GachaMemberItems = std::move(cards);
    engine::Button* skip = MakeButton("SkipButton", ten, "跳过");
    skip->GetGameObject()->GetRectTransform()->SetAnchoredPosition({800, 450});
    ten->SetActive(false);
    MakeLabel("SkipText", root, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -450});
}
}  // namespace

// Finds the objects by the names used in BuildDrawHeroPanel; a missing page or button leaves its
// member empty, which the other methods allow for.
void DrawHeroPanel::OnAwake() {
    GameObject* go = GetGameObject();
    if (GameObject* page = go->Find("SinglePullPage")) m_SinglePullPage = page->GetComponent<GachaSinglePullPage>();
    if (GameObject* page = go->Find("TenPullsPage")) m_TenPullsPage = page->GetComponent<GachaTenPullsPage>();
    if (GameObject* button = go->Find("ScreenButton"))
        m_ScreenListener = button->GetComponent<engine::Button>()->onClick.AddListener([this] { OnScreenClicked(); });
    if (GameObject* button = go->Find("TenPullsPage/SkipButton")) {
        m_SkipButton = button->GetComponent<engine::Button>();
        m_SkipListener = m_SkipButton->onClick.AddListener([this] { OnSkipButtonClicked(); });
    }
    if (GameObject* text = go->Find("SkipText")) m_SkipTexts.emplace_back(text->GetComponent<engine::Text>());
    // Has to follow the collection of the texts above, since it also hides each of them.
    SetDataReceived(false);
}

// Tests whether the page object itself is switched on, which is a different question from
// isActive: a page remains shown after its animation has ended.
bool DrawHeroPanel::Shown(const engine::Component* page) const { return page && page->GetGameObject()->ActiveSelf(); }

// True while either page reports a running animation. Clicks and the hint text depend on it to
// choose between skipping and closing.
bool DrawHeroPanel::isActive() const {
    return (m_SinglePullPage && m_SinglePullPage->isActive()) || (m_TenPullsPage && m_TenPullsPage->isActive());
}

// Keeps the flag and the hint together: the hint is visible exactly when a click on the screen has
// an effect.
void DrawHeroPanel::SetDataReceived(bool received) {
    m_DataReceived = received;
    for (auto& text : m_SkipTexts)
        if (text) text->GetGameObject()->SetActive(received);
}

// Resets the panel before touching the pages, so clicks are ignored again until the new member
// arrives.
void DrawHeroPanel::PlaySinglePull() {
    m_Completed = false;
    SetDataReceived(false);
    // Off and on again, so each page restarts from its idle state with no members.
    if (m_TenPullsPage) m_TenPullsPage->GetGameObject()->SetActive(false);
    // The skip button belongs to the ten-member play; a single card is skipped by a click on the
    // screen.
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(false);
    if (!m_SinglePullPage) return;
    m_SinglePullPage->GetGameObject()->SetActive(false);
    m_SinglePullPage->GetGameObject()->SetActive(true);
    m_SinglePullPage->PlayAnimation();
    // Raising the number here retires the follower of the previous play before the new one starts.
    FollowPlayAsync(false, ++m_Play).Forget();
}

void DrawHeroPanel::PlayTenPulls() {
    m_Completed = false;
    SetDataReceived(false);
    if (m_SinglePullPage) m_SinglePullPage->GetGameObject()->SetActive(false);
    if (!m_TenPullsPage) return;
    m_TenPullsPage->GetGameObject()->SetActive(false);
    m_TenPullsPage->GetGameObject()->SetActive(true);
    // Switched on again for each play, because the end of a play and the button's own click both
    // switch it off.
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(true);
    m_TenPullsPage->PlayAnimation();
    FollowPlayAsync(true, ++m_Play).Forget();
}

// Follows one play in two waits, first for the animation to start and then for it to end. Each
// wait also ends when m_Play has moved on: if play 3 is waiting and a new pull raises the number
// to 4, the follower of 3 wakes, sees the difference and returns, leaving the button and text to
// its successor.
engine::Task<void> DrawHeroPanel::FollowPlayAsync(bool ten, int play) {
    // The waits test their conditions once a frame.
    auto started = engine::WaitUntilAsync([this, play] { return m_Play != play || isActive(); });
    co_await started;
    if (m_Play != play) co_return;
    RefreshSkipText();
    // A page that is missing counts as completed, since otherwise this wait would have nothing to
    // end it.
    auto ended = engine::WaitUntilAsync([this, play, ten] {
        if (m_Play != play) return true;
        return ten ? (!m_TenPullsPage || m_TenPullsPage->completed())
                   : (!m_SinglePullPage || m_SinglePullPage->completed());
    });
    co_await ended;
    if (m_Play != play) co_return;
    // Once all cards are through there is nothing left to skip.
    if (ten && m_SkipButton) m_SkipButton->GetGameObject()->SetActive(false);
    RefreshSkipText();
}

// The data may arrive while the animation is already running. From here on clicks count, and the
// hint becomes visible with a text that fits the current state.
void DrawHeroPanel::SetSingleCharacterData(std::shared_ptr<CharacterData> characterData) {
    SetDataReceived(true);
    if (m_SinglePullPage) m_SinglePullPage->InitCharacterData(std::move(characterData));
    RefreshSkipText();
}

void DrawHeroPanel::SetTenCharacterDatas(const std::vector<std::shared_ptr<CharacterData>>& characterDatas) {
    SetDataReceived(true);
    if (m_TenPullsPage) m_TenPullsPage->InitCharacterData(characterDatas);
    RefreshSkipText();
}

// Three outcomes: with no animation running the text invites closing; with one running it invites
// skipping; with one running and the skip button visible it is empty. The button is tested in the
// hierarchy, so one whose page is hidden doesn't count.
void DrawHeroPanel::RefreshSkipText() {
    const bool skipShown = m_SkipButton && m_SkipButton->GetGameObject()->ActiveInHierarchy();
    std::string text = StringExtensions::Translate("点击任意位置关闭");
    if (isActive()) text = skipShown ? std::string() : StringExtensions::Translate("点击跳过动画");
    for (auto& label : m_SkipTexts)
        if (label) label->SetText(text);
}

// Before the data is there a click does nothing, so the panel can't be closed ahead of the result.
// During an animation a single pull is ended outright, while ten pulls move on by just the current
// step; with nothing running the click closes the panel.
void DrawHeroPanel::OnScreenClicked() {
    if (!m_DataReceived) return;
    if (isActive()) {
        if (Shown(m_SinglePullPage.Get())) m_SinglePullPage->ShutdownAnim();
        else if (Shown(m_TenPullsPage.Get())) m_TenPullsPage->SkipCurrentAnim();
    } else {
        // Set before hiding, so code that runs during the hide already finds the play marked as
        // completed.
        m_Completed = true;
        HideSelf();
    }
    RefreshSkipText();
}

// Unlike a click on the screen, which skips one step, this ends the whole ten-member animation.
// The button then hides at once, without waiting for the follower to do it.
void DrawHeroPanel::OnSkipButtonClicked() {
    if (!m_DataReceived || !Shown(m_TenPullsPage.Get()) || !isActive()) return;
    m_TenPullsPage->ShutdownAnim();
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(false);
    RefreshSkipText();
}

void RegisterDrawHeroPanelContent() { RegisterPanelContent<DrawHeroPanel>(BuildDrawHeroPanel); }

}  // namespace game

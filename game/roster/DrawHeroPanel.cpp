#include "game/roster/DrawHeroPanel.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/GachaMemberItem.hpp"
#include "game/roster/GachaSinglePullPage.hpp"
#include "game/roster/GachaTenPullsPage.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// Lengths of the clips as authored, in seconds.
constexpr float PULLING_LENGTH = 1.5f;
constexpr float OPEN_LENGTH = 0.6f;

void AddPageStates(engine::Animator* animator, const char* idle, const char* pulling, const char* selected) {
    animator->AddState(0, idle, 1, true);
    animator->AddState(0, pulling, PULLING_LENGTH);
    animator->AddState(0, selected, 1, true);
    animator->AddTransition(0, {.from = pulling, .to = selected, .conditions = {}, .hasExitTime = true, .exitTime = 1});
}

engine::Image* MakeImage(const char* name, GameObject* parent) {
    engine::Image* image = GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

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
    folder->AddComponent<engine::CanvasGroup>();
    for (const char* part : {"Frame", "Mask", "Rarity", "Shining"}) MakeImage(part, folder);
    folder->Find("Rarity")->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
    GameObject::CreateUI("ShiningParticle", go)->AddComponent<engine::ParticleSystem>();
    GameObject::CreateUI("CardParticle", go)->AddComponent<engine::ParticleSystem>();
    auto* cell = GameObject::CreateUI("Member", folder)->AddComponent<CharacterNormalItem>();
    cell->label = MakeLabel("Label", cell->GetGameObject(), "");
    auto* item = go->AddComponent<GachaMemberItem>();
    return item;
}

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
        c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
            {static_cast<float>(i % 5) * 180 - 360, i < 5 ? 140.0f : -140.0f});
        cards.emplace_back(c);
    }
    ten->AddComponent<GachaTenPullsPage>()->m_GachaMemberItems = std::move(cards);
    engine::Button* skip = MakeButton("SkipButton", ten, "跳过");
    skip->GetGameObject()->GetRectTransform()->SetAnchoredPosition({800, 450});
    ten->SetActive(false);
}
}  // namespace

void DrawHeroPanel::OnAwake() {
    GameObject* go = GetGameObject();
    if (GameObject* page = go->Find("SinglePullPage")) m_SinglePage = page->GetComponent<GachaSinglePullPage>();
    if (GameObject* page = go->Find("TenPullsPage")) m_TenPage = page->GetComponent<GachaTenPullsPage>();
    if (GameObject* button = go->Find("ScreenButton"))
        m_ScreenListener = button->GetComponent<engine::Button>()->onClick.AddListener([this] { OnScreenClick(); });
    if (GameObject* button = go->Find("TenPullsPage/SkipButton")) {
        m_SkipButton = button->GetComponent<engine::Button>();
        m_SkipListener = m_SkipButton->onClick.AddListener([this] { OnSkipButtonClick(); });
    }
}

void DrawHeroPanel::Reset(bool ten) {
    m_Completed = false;
    m_AnswerReceived = false;
    m_IsTen = ten;
    // Off and on again, so the page shown restarts from its idle state with no members.
    if (m_SinglePage) m_SinglePage->GetGameObject()->SetActive(false);
    if (m_TenPage) m_TenPage->GetGameObject()->SetActive(false);
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(false);
}

void DrawHeroPanel::PlaySinglePull() {
    Reset(false);
    if (!m_SinglePage) return;
    m_SinglePage->GetGameObject()->SetActive(true);
    m_SinglePage->PlayAnimation();
}

void DrawHeroPanel::PlayTenPulls() {
    Reset(true);
    if (!m_TenPage) return;
    m_TenPage->GetGameObject()->SetActive(true);
    m_TenPage->PlayAnimation();
}

void DrawHeroPanel::SetSingleCharacterData(std::shared_ptr<CharacterData> characterData) {
    m_AnswerReceived = true;
    if (m_SinglePage) m_SinglePage->InitCharacterData(std::move(characterData));
}

void DrawHeroPanel::SetTenCharacterDatas(const std::vector<std::shared_ptr<CharacterData>>& characterDatas) {
    m_AnswerReceived = true;
    if (m_TenPage) m_TenPage->InitCharacterData(characterDatas);
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(!characterDatas.empty());
}

void DrawHeroPanel::OnScreenClick() {
    if (!m_AnswerReceived) return;
    if (m_IsTen && m_TenPage && m_TenPage->isActive()) {
        m_TenPage->SkipCurrentAnim();
        return;
    }
    if (!m_IsTen && m_SinglePage && m_SinglePage->isActive()) {
        m_SinglePage->ShutdownAnim();
        return;
    }
    m_Completed = true;
    HideSelf();
}

void DrawHeroPanel::OnSkipButtonClick() {
    if (m_AnswerReceived && m_TenPage) m_TenPage->ShutdownAnim();
    if (m_SkipButton) m_SkipButton->GetGameObject()->SetActive(false);
}

void RegisterDrawHeroPanelContent() { RegisterPanelContent<DrawHeroPanel>(BuildDrawHeroPanel); }

}  // namespace game

/*
 * Plays the travel timeline with figures that are spawned once and kept. OnAwake collects the
 * timeline's pieces by path from the content that RegisterTravelAnimationContent builds, and each
 * showing hands those same pieces to a new PlayAsync run over the current roster. The run and the
 * end button are independent here: a press closes the panels without asking whether the animation
 * has finished.
 */
#include "game/progression/spacetime/TravelAnimationPanel.hpp"

#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/BlackHoleEffect.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void TravelAnimationPanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    auto image = [go](const char* path) {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Image>() : nullptr;
    };
    m_Parts.background = image("Bg");
    m_Parts.portal = image("Portal");
    if (engine::GameObject* portal = go->Find("Portal")) m_Parts.portalEffect = portal->GetComponent<BlackHoleEffect>();
    m_Parts.animsRoot = go->Find("AnimsRoot");
    if (engine::GameObject* p = go->Find("ParticleSystem")) m_Parts.particles = p->GetComponent<engine::ParticleSystem>();
    m_Parts.endImage = image("End/EndImg");
    m_Parts.travelDuration = m_TravelDuration;
    // Made once and reused by every showing.
    if (m_Parts.animsRoot)
        for (int i = 0; i < m_BatchCharacterCount; ++i)
            if (CharacterAnimator* figure = CharacterFactory::Spawn(m_Parts.animsRoot->GetTransform()))
                m_CharacterAnimators.push_back(figure);
    // Copied after the loop so the timeline gets the full list. A spawn that gives null is
    // skipped, so a count of 6 can leave fewer than six figures.
    m_Parts.figures = m_CharacterAnimators;
    if (engine::GameObject* end = go->Find("End/EndBtn"))
        if (auto* button = end->GetComponent<engine::Button>())
            m_EndClick = button->onClick.AddListener([this] { EndBtnClick(); });
}

void TravelAnimationPanel::OnShow() {
    UIPanelBase::OnShow();
    // Keeps the parent and callback of an earlier showing from being used when this one ends.
    m_ParentPanel = nullptr;
    m_Callback = nullptr;
    m_Travelling = Travelling();
    m_Travelling.Forget();
}

TravelAnimationPanel* TravelAnimationPanel::SetParent(UIPanelBase* parent) {
    m_ParentPanel = parent;
    return this;
}

TravelAnimationPanel* TravelAnimationPanel::SetCallback(std::function<void()> callback) {
    m_Callback = std::move(callback);
    return this;
}

engine::Task<void> TravelAnimationPanel::Travelling() {
    std::vector<std::shared_ptr<CharacterData>> members;
    // The list is copied, so members joining or leaving during the animation don't change it;
    // without game data it is empty.
    if (GameData::current) members = GameData::current->characterDatas;
    // Set again here so that a changed m_TravelDuration counts from the next showing.
    m_Parts.travelDuration = m_TravelDuration;
    auto play = m_Parts.PlayAsync(this, std::move(members), &GetRandomVec2);
    co_await play;
}

void TravelAnimationPanel::EndBtnClick() {
    HideSelf();
    if (m_ParentPanel) m_ParentPanel->HideSelf();
    // Emptied before the call, so a second press can't run it again and the callback itself may
    // set a new one.
    if (std::function<void()> callback = std::exchange(m_Callback, {})) callback();
}

void RegisterTravelAnimationContent() {
    RegisterPanelContent<TravelAnimationPanel>([](engine::GameObject* root) {
        root->GetRectTransform()->StretchToParent();
        const TravelTimeline parts = TravelTimeline::Build(root);
        // Placed beside the end image, where OnAwake looks for it as "End/EndBtn".
        MakeButton("EndBtn", parts.endImage->GetGameObject()->Parent(), StringExtensions::Translate("关闭"));
    });
}

}  // namespace game

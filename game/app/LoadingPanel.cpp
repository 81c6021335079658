#include "game/app/LoadingPanel.hpp"

#include <random>
#include <stdexcept>

#include "engine/content/Content.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/text/Format.hpp"

namespace game {

namespace {
engine::Ref<LoadingPanel> s_Instance;

template <class T>
const T& PickOne(const std::vector<T>& items) {
    static std::mt19937 random{std::random_device{}()};
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}
}  // namespace

LoadingPanel* LoadingPanel::Instance() {
    LoadingPanel* panel = s_Instance.Get();
    return panel && panel->GetGameObject()->ActiveSelf() ? panel : nullptr;
}

engine::Task<LoadingPanel*> LoadingPanel::ShowAsync() {
    if (!s_Instance) {
        auto result = co_await engine::Content::InstantiateAsync(ADDRESS);
        if (!result.Succeeded() || !result.value) throw std::runtime_error("LoadingPanel could not be created: " + result.error);
        engine::Object::DontDestroyOnLoad(result.value.Get());
        s_Instance = result.value->GetComponentInChildren<LoadingPanel>(true);
        if (!s_Instance) throw std::runtime_error("'LoadingPanel' holds no loading panel");
    }
    LoadingPanel* panel = s_Instance.Get();
    panel->m_Fade.Kill();
    panel->GetGameObject()->SetActive(true);
    panel->m_CanvasGroup->SetAlpha(1);
    co_return panel;
}

void LoadingPanel::Awake() {
    m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    for (int n = 1;; ++n) {
        std::string term = engine::text::Format("Tip{0}", n);
        if (!engine::Localization::HasTerm(term)) break;
        m_TipTerms.push_back(term);
    }
}

void LoadingPanel::OnEnable() {
    if (!backgroudSprites.empty() && backgroundImage) backgroundImage->SetSprite(PickOne(backgroudSprites));
    if (!m_TipTerms.empty() && tipLabel) tipLabel->SetText(engine::Localization::Translate(PickOne(m_TipTerms)));
}

engine::Task<void> LoadingPanel::FadeInAsync() {
    m_Fade.Kill();
    m_CanvasGroup->SetAlpha(0);
    m_Fade = engine::Tweens::Fade(m_CanvasGroup.Get(), 1, FADE_SECONDS).SetClock(engine::TimeKind::Realtime);
    co_await m_Fade.AwaitCompletionAsync();
}

engine::Task<void> LoadingPanel::FadeOutAsync() {
    m_Fade.Kill();
    m_Fade = engine::Tweens::Fade(m_CanvasGroup.Get(), 0, FADE_SECONDS).SetClock(engine::TimeKind::Realtime);
    co_await m_Fade.AwaitCompletionAsync();
    GetGameObject()->SetActive(false);
}

}  // namespace game

/*
 * Opens either pop-up by one shared coroutine, which waits for the panel to load and then hands it
 * the member. The panels find their parts by path in OnAwake, so the trees built in
 * RegisterStoryContent must use the same object names. A part that is not found leaves a null
 * reference, and SetData skips it.
 */
#include "game/roster/StoryPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
template <class T>
T* StoryPanelFindIn(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void StoryPanelMakeImage(const char* name, engine::GameObject* parent) {
    engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Image>()->SetRaycastTarget(false);
}

template <class Panel>
void ShowWithMember(std::shared_ptr<CharacterData> member) {
    // Without a member no panel is opened at all, so nobody sees an empty pop-up.
    if (!member) return;
    // The member is a parameter and not a capture: parameters live in the coroutine's frame, while
    // the lambda object is gone once this statement ends.
    [](std::shared_ptr<CharacterData> m) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<Panel>(true);
        if (Panel* panel = co_await show) panel->SetData(*m);
    }(std::move(member))
        .Forget();
}
}  // namespace

void ShowStoryPanel(std::shared_ptr<CharacterData> member) { ShowWithMember<StoryPanel>(std::move(member)); }

void ShowPortraitPanel(std::shared_ptr<CharacterData> member) { ShowWithMember<PortraitPanel>(std::move(member)); }

void PortraitPanel::OnAwake() { m_CharacterImage = StoryPanelFindIn<engine::Image>(GetGameObject(), "Window/CharacterImage"); }

void PortraitPanel::SetData(const CharacterData& member) {
    // A member without a config row leaves the portrait as it was.
    if (m_CharacterImage && member.config()) m_CharacterImage->SetSprite(member.config()->portraitPath());
}

void StoryPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_TitleLabel = StoryPanelFindIn<engine::Text>(root, "Window/TitleLabel");
    m_CharacterName = StoryPanelFindIn<engine::Text>(root, "Window/CharacterName");
    m_ScrollView = StoryPanelFindIn<engine::ScrollRect>(root, "Window/ScrollView");
    m_StoryLabel = StoryPanelFindIn<engine::Text>(root, "Window/ScrollView/StoryLabel");
    m_CharacterImage = StoryPanelFindIn<engine::Image>(root, "Window/CharacterImage");
}

void StoryPanel::SetData(const CharacterData& member) {
    if (m_CharacterName) m_CharacterName->SetText(member.GetName());
    // The key is built from the config's name: a name "A" looks up "A故事描述".
    if (m_StoryLabel && member.config()) m_StoryLabel->SetText(StringExtensions::Translate(member.config()->name + "故事描述"));
    if (m_CharacterImage && member.config()) m_CharacterImage->SetSprite(member.config()->portraitPath());
    // Scrolls after the new text is set, so that a story left halfway down does not open the next
    // one in its middle.
    if (m_ScrollView) UIExtensions::ScrollToTop(m_ScrollView.Get(), false, 0.25f, false);
}

void RegisterStoryContent() {
    RegisterPanelContent<PortraitPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {800, 800});
        StoryPanelMakeImage("CharacterImage", window);
        MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
    RegisterPanelContent<StoryPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1000, 700});
        // SetData never writes this label.
        MakeLabel("TitleLabel", window, "");
        MakeLabel("CharacterName", window, "");
        StoryPanelMakeImage("CharacterImage", window);
        engine::GameObject* scroll = engine::GameObject::CreateUI("ScrollView", window);
        auto* rect = scroll->AddComponent<engine::ScrollRect>();
        engine::Text* story = MakeLabel("StoryLabel", scroll, "");
        // The label itself is the scrolled content, so it must be a child of the scroll view,
        // where OnAwake looks for it.
        rect->SetContent(story->GetGameObject()->GetRectTransform());
        MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game

/*
 * Wires the manual's children by name, picks what each showing displays and handles the return
 * button. OnAwake fills the fields that OnShow and the click handler use, and both test them for
 * null because a child may be absent. isFirstStartGame is asked afresh at each showing and click,
 * so one panel serves both the guided start and later reading.
 */
#include "game/progression/CommanderManualPanel.hpp"

#include "game/data/GameData.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualCover.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool CommanderManualPanel::isFirstStartGame() {
    // Without current game data the answer is false, so the panel takes the ordinary path.
    const GameData* data = GameData::current.get();
    return data && !data->flags.skipNoviceGuide && data->flags.forceGuideIndex == 0;
}

CommanderManualPanel* CommanderManualBase::panel() {
    if (!m_Panel) m_Panel = UIManager::FindPanel<CommanderManualPanel>();
    return m_Panel.Get();
}

void CommanderManualPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    auto find = [root]<class T>(const char* name, T*& field) {
        // A field that is already set is kept; the child is only a fallback.
        if (engine::GameObject* go = root->FindChild(name); go && !field) field = go->GetComponent<T>();
    };
    find("Cover", cover);
    find("Directory", directory);
    find("Chapter", chapter);
    find("ReturnBtn", returnBtn);
    if (!m_NoviceGuide) m_NoviceGuide = root->FindChild("NoviceGuide");
    if (returnBtn) m_ReturnClick = returnBtn->onClick.AddListener([this] { OnReturnBtnClick(); });
}

void CommanderManualPanel::OnShow() {
    UIPanelBase::OnShow();
    const bool first = isFirstStartGame();
    if (returnBtn) returnBtn->GetGameObject()->SetActive(!first);
    if (directory) directory->GetGameObject()->SetActive(!first);
    if (first) {
        if (m_NoviceGuide) m_NoviceGuide->SetActive(true);
    } else if (chapter) {
        chapter->GetGameObject()->SetActive(false);
    }
    if (cover) {
        cover->GetGameObject()->SetActive(true);
        cover->GetGameObject()->SetAsLastSibling();
    }
}

void CommanderManualPanel::OnReturnBtnClick() {
    if (!isFirstStartGame()) {
        HideSelf();
        return;
    }
    if (returnBtn) returnBtn->GetGameObject()->SetActive(false);
    // On a first start the panel stays open and the chapter view goes back to the cover.
    if (chapter) chapter->GotoCover();
}

}  // namespace game

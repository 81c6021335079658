// The object trees of the member page and the member detail.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;
constexpr int CELLS_PER_ROW = 5;

std::string Tr(const char* key) { return StringExtensions::Translate(key); }

void Place(GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }
}  // namespace

void RegisterMemberContent() {
    RegisterMemberSelectorContent();
    RegisterStoryContent();
    RegisterPanelContent<MemberPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, Tr("队员"));
        Place(MakeLabel("CapacityLabel", window, "")->GetGameObject(), {-400, 320});
        Place(MakeButton("TopUnlockButton", window, Tr("扩容队伍"))->GetGameObject(), {400, 320});
        MemberGridView::Make(MakeMemberPanelPages(window), "GridView", {1000, 560}, CELLS_PER_ROW);
    });
    RegisterPanelContent<CharacterInfoPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1000, 600});
        Place(MakeLabel("NameLabel", window, "")->GetGameObject(), {0, 250});
        Place(MakeLabel("LevelLabel", window, "")->GetGameObject(), {0, 200});
        Place(MakeLabel("GoldLevelUpNeedLabel", window, "")->GetGameObject(), {-200, -150});
        Place(MakeLabel("ExpBookLevelUpNeedLabel", window, "")->GetGameObject(), {200, -150});
        GameObject* levelUp = MakeButton("LevelUpButton", window, Tr("升级"))->GetGameObject();
        Place(levelUp, {0, -220});
        levelUp->AddComponent<LongPressedEventTrigger>();
        Place(MakeButton("LeftArrow", window, "<")->GetGameObject(), {-450, 0});
        Place(MakeButton("RightArrow", window, ">")->GetGameObject(), {450, 0});
        Place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {450, 260});
        window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game

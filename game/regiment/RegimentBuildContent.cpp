// The emblem and name sub-panels, opened from the information page, and the emblem's placeholder
// sprites.
#include <cstdio>
#include <string>

#include "engine/content/Content.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentChangeAvatarPanel.hpp"
#include "game/regiment/RegimentInfoPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/RegimentRenamePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

constexpr int REGIMENT_BUILD_CONTENT_ICONS = 12;
constexpr int REGIMENT_BUILD_CONTENT_TEXTURES = 6;

// Opens the hub's sub-panel T.
template <class T>
class RegimentBuildContentOpen : public OnClickBehaviour {
public:
    // Looks the hub up at click time and does nothing when there is none.
    void OnClick() override {
        if (RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>()) hub->ShowSubPanel<T>();
    }
};

// Builds one hidden-or-shown page shell: window, title and close button, then the panel itself.
template <class T>
void RegimentBuildContentSubPanel(engine::GameObject* subPanels, const char* title) {
    engine::GameObject* go = MakeSubPanelObject<T>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1200, 760});
    MakeLabel("Title", window, Tr(title))->GetRectTransform()->SetAnchoredPosition({0, 340});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    close->GetRectTransform()->SetAnchoredPosition({540, 340});
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    // The panel component goes on last, so that the "Window" child is already there:
    // RegimentChangeAvatarPanel::OnInit looks for it by name and would otherwise make its own.
    go->AddComponent<T>();
}

// Numbers run from 01 to `count`, so 12 icons answer to the stored indexes 0 to 11. The two digits
// matter as well: the choice list sorts these names as text, and without the zero "10" would come
// before "2". An address the content system already has is left alone.
void RegimentBuildContentSprites(const char* prefix, const char* label, int count) {
    for (int i = 1; i <= count; ++i) {
        char address[48];
        std::snprintf(address, sizeof address, "%s%02d", prefix, i);
        if (!engine::Content::Has(address)) SpriteCache::Register(address, {160, 160}, {label});
    }
}

}  // namespace

// The two buttons are looked up, not made, so the information page has to be under `subPanels`
// before this runs. A button that is not found simply gets no click behaviour.
void RegimentBuildEntriesBuild(engine::GameObject* window, engine::GameObject* subPanels) {
    RegimentBuildContentSubPanel<RegimentChangeAvatarPanel>(subPanels, "更换徽章");
    RegimentBuildContentSubPanel<RegimentRenamePanel>(subPanels, "战团改名");
    // The information page offers both to the chief.
    const std::string info = PanelName<RegimentInfoPanel>() + "/Window/";
    if (engine::GameObject* avatar = subPanels->Find(info + "AvatarButton"))
        avatar->AddComponent<RegimentBuildContentOpen<RegimentChangeAvatarPanel>>();
    if (engine::GameObject* rename = subPanels->Find(info + "RenameButton"))
        rename->AddComponent<RegimentBuildContentOpen<RegimentRenamePanel>>();
}

// Accepts a null hub. A page that is not on show is left untouched.
void RegimentBuildRefreshInfoPage(RegimentPanel* hub) {
    RegimentInfoPanel* info = hub ? hub->FindSubPanel<RegimentInfoPanel>() : nullptr;
    if (info && info->isShow()) info->Refresh();
}

void RegisterRegimentBuildContent() {
    // The labels are the ones RegimentChangeAvatarPanel searches by, so its choices and these
    // sprites stay in step.
    RegimentBuildContentSprites("Regiment_Icon", RegimentChangeAvatarPanel::ICON_LABEL, REGIMENT_BUILD_CONTENT_ICONS);
    RegimentBuildContentSprites("Regiment_Texture", RegimentChangeAvatarPanel::TEXTURE_LABEL, REGIMENT_BUILD_CONTENT_TEXTURES);
}

}  // namespace game

// The buildings of the hub: the regiment's level and activity points, and one item per building
// with its level, bonus and the chief's level-up.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class TextBase;
}  // namespace engine

namespace game {

class RegimentPanel;
class RegimentBuildItem;

class RegimentBuildPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    // Redraws the labels and every item from the shared regiment state.
    void Refresh();
    const std::vector<RegimentBuildItem*>& buildItems() const { return m_BuildItems; }

protected:
    void OnInit() override;
    void OnShow() override { Refresh(); }

private:
    engine::TextBase* m_LevelLabel = nullptr;
    engine::TextBase* m_ActivityLabel = nullptr;
    std::vector<RegimentBuildItem*> m_BuildItems;
    std::array<RegimentBuild, 8> m_Builds{};
};

// The emblem and name sub-panels, and the information page's entries to them.
void RegimentBuildEntriesBuild(engine::GameObject* window, engine::GameObject* subPanels);
// Redraws the hub's information page when it is shown.
void RegimentBuildRefreshInfoPage(RegimentPanel* hub);
// The emblem sprites (labels "Regiment-Icon" and "Regiment-Texture") where no package brings them.
void RegisterRegimentBuildContent();

}  // namespace game

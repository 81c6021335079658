// The guide graphs' conditions: which guide may run now, and what state the game is in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/graph/Graph.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

// The player has not skipped the guide, and the forced guide `index` is the next one, or the
// normal guide `index` is not finished yet.
class CheckGuideAvailable : public engine::ConditionTask {
public:
    engine::BBParameter<int> index{this, 0};
    engine::BBParameter<bool> isForce{this, true};

protected:
    bool OnCheck() override;
};

class CheckInBattle : public engine::ConditionTask {
public:
    BattleFieldType battleFieldType = BattleFieldType::主战场;

protected:
    bool OnCheck() override;
};

class CheckItemCount : public engine::ConditionTask {
public:
    engine::BBParameter<int> itemId{this, 0};
    engine::BBParameter<int> itemCount{this, 1};

protected:
    bool OnCheck() override;
};

class CheckLevelBegin : public engine::ConditionTask {
public:
    engine::BBParameter<int> chapter{this, 0};
    engine::BBParameter<int> level{this, 0};

protected:
    bool OnCheck() override;
};

class CheckLevelFinished : public engine::ConditionTask {
public:
    engine::BBParameter<int> chapter{this, 0};
    engine::BBParameter<int> level{this, 0};

protected:
    bool OnCheck() override;
};

class CheckPanelQueueEmpty : public engine::ConditionTask {
protected:
    bool OnCheck() override;
};

// A panel by class name, or "MainPanel/SubPanel": the main panel shown and that sub-panel active.
class CheckPanelShow : public engine::ConditionTask {
public:
    engine::BBParameter<std::string> panelName{this};

protected:
    std::optional<std::string> OnInit() override;
    bool OnCheck() override;

private:
    void FillSubPanelCache();

    bool m_IsSubPanel = false;
    std::string m_MainPanelName;
    std::string m_SubPanelName;
    engine::Ref<UISubPanelBase> m_CachedSubPanel;
    std::vector<UISubPanelBase*> m_AllSubPanels;
};

// "PanelName/child/path": that panel shown and the object at the path active, as a control that
// appears once the player has done something (the manual's return button after the signature).
class CheckUIActive : public engine::ConditionTask {
public:
    engine::BBParameter<std::string> UIPath{this};

protected:
    bool OnCheck() override;
};

}  // namespace game

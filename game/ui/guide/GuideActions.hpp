// The guide steps besides ShowGuideMask: pointing at a warehouse item, a main-view dropdown button or
// a member; moving or freezing parts of the screen and of the game; waits; showing the first member.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/graph/Graph.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/config/Career.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/roster/MemberPanel.hpp"

namespace game {

// Has the player tap one item in the warehouse, which is opened when it is not showing. Fails when
// no item has the id.
class LocateItem : public engine::ActionTask {
public:
    engine::BBParameter<int> itemId{this};

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }

private:
    engine::Task<void> ExecuteAsync();
    // Plain pointers, gathered anew on each run just before the search.
    std::vector<ItemGrid*> m_ItemGrids;
};

// Points at a main-view dropdown button by name; the tap on that button ends the step, and an
// unknown name fails it.
class LocateMainViewDropdownItem : public engine::ActionTask {
public:
    static constexpr float OPEN_WAIT_SECONDS = 0.3f;  // scaled; the container opens in 0.25 s
    engine::BBParameter<std::string> itemName{this};
    engine::BBParameter<std::string> guideDescription{this};
    // Applied to the mask on the button only; the earlier wait on the arrow leaves the
    // pass-through as it is.
    engine::BBParameter<bool> penetrable{this, false};

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }
    void OnStop() override;

private:
    engine::Task<void> ExecuteAsync();
};

// The shared part of the member steps: the member page shown, then a pointing wait on a cell.
class LocateMemberBase : public engine::ActionTask {
public:
    static constexpr const char* DESCRIPTION = "查看队员详情";

protected:
    engine::Task<MemberPanel*> ShowMemberPageAsync();
    engine::Task<void> PointAtCellAsync(MemberPanel* panel, MemberCell* cell);
};

// Fails when no member has the career, unlike LocateMemberByIndex, which succeeds even with no
// cells at all.
class LocateMemberByCareer : public LocateMemberBase {
public:
    Career career = static_cast<Career>(101);

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }

private:
    engine::Task<void> ExecuteAsync();
};

class LocateMemberByIndex : public LocateMemberBase {
public:
    // Counts from 0, so the default means the second cell; a value out of range is moved to the
    // nearest cell.
    int index = 1;

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }

private:
    engine::Task<void> ExecuteAsync();
    std::vector<MemberCell*> m_MemberCells;
};

// The scroll steps end at once, or after their tween with input blocked meanwhile.
class GuideScrollStep : public engine::ActionTask {
protected:
    // Derived steps call this last, after starting the scroll, since it may end the step before it
    // returns.
    void EndAfterScroll(bool useTween, float tweenDuration);

private:
    engine::Task<void> BlockThenEndAsync(float seconds);
};

class ScrollToBuilding : public GuideScrollStep {
public:
    engine::BBParameter<std::string> buildingName{this};
    engine::BBParameter<bool> useTween{this, true};
    // Doubles as the length of the input block when useTween is set.
    engine::BBParameter<float> tweenDuration{this, 0.25f};

protected:
    void OnExecute() override;
};

class ScrollToCenter : public GuideScrollStep {
public:
    engine::BBParameter<engine::Ref<engine::ScrollRect>> scrollRect{this};
    engine::BBParameter<engine::Ref<engine::RectTransform>> child{this};
    engine::BBParameter<bool> useTween{this, true};
    engine::BBParameter<float> tweenDuration{this, 0.25f};

protected:
    void OnExecute() override;
};

// The pause outlasts the step: time stays stopped until the scale is set again, for instance by
// this step with paused off.
class SetBattlePaused : public engine::ActionTask {
public:
    engine::BBParameter<bool> paused{this, true};

protected:
    void OnExecute() override;
};

// Changes only the local game data and uploads nothing. Without game data it has no effect and
// still succeeds.
class SetLevelInfo : public engine::ActionTask {
public:
    engine::BBParameter<int> chapter{this};
    engine::BBParameter<int> level{this};

protected:
    void OnExecute() override;
};

// The setting is not undone when the step ends, so a guide that locks the map needs a later step
// to unlock it.
class SetMainMapScrollable : public engine::ActionTask {
public:
    engine::BBParameter<bool> scrollable{this, true};

protected:
    void OnExecute() override;
};

class SetMainMenuSwitchable : public engine::ActionTask {
public:
    engine::BBParameter<bool> switchable{this, true};

protected:
    void OnExecute() override;
};

// Succeeds without effect when there is no car.
class SetMoveable : public engine::ActionTask {
public:
    engine::BBParameter<bool> isMoveable{this, true};
    std::string info() const override;

protected:
    void OnExecute() override;
};

// Ends from OnUpdate instead of a task and holds the input blocker until it stops.
class WaitAndBlockEvent : public engine::ActionTask {
public:
    engine::BBParameter<float> waitTime{this, 1.0f};
    std::string info() const override;

protected:
    void OnExecute() override;
    void OnUpdate(float elapsed) override;
    void OnStop() override;
};

// Succeeds on a timeout as well, so the next step cannot take a running battle for granted.
class WaitForBattleStarted : public engine::ActionTask {
public:
    static constexpr float TIMEOUT = 10.0f;  // scaled seconds
    engine::BBParameter<BattleFieldType> battleType{this, BattleFieldType::主战场};

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }

private:
    engine::Task<void> ExecuteAsync();
};

// The record of `member` "generateInitialMember".
struct GenerateInitialMemberParam {
    std::string command = "generateInitialMember";
};
// Boost.Describe exposes only the members listed here, so a new field must be added to the list
// too.
BOOST_DESCRIBE_STRUCT(GenerateInitialMemberParam, (), (command))

class DisplayMember : public engine::ActionTask {
public:
    static constexpr const char* TCB_FUNC_NAME = "member";
    // Position in characterDatas, counted from 0.
    engine::BBParameter<int> index{this};

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }

private:
    engine::Task<void> ExecuteAsync();
};

}  // namespace game

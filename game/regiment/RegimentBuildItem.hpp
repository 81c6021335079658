// One building of the buildings sub-panel: its level, bonus, next bonus and the level-up cost.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentData.hpp"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

namespace game {

class RegimentBuildItem : public engine::Component {
public:
    static constexpr engine::Color COST_ENOUGH_COLOR = {1, 1, 1, 1};
    static constexpr engine::Color COST_SHORT_COLOR = {1, 0, 0, 1};
    static constexpr engine::Color MAX_LEVEL_COLOR = {0.5f, 0.5f, 0.5f, 1};

    // The item's object tree under `parent`, named `name`.
    static RegimentBuildItem* Create(engine::GameObject* parent, const std::string& name);

    void SetData(RegimentBuild build, int level);
    // The chief's level-up: refused locally when the points are short, else sent.
    engine::Task<void> LevelUp();

    RegimentBuild build() const { return m_Build; }
    int level() const { return m_Level; }
    int cost() const { return m_Cost; }
    engine::TextBase* costLabel() const { return m_CostLabel; }
    engine::Button* levelUpButton() const { return m_LevelUpButton; }

protected:
    void OnEnable() override;

private:
    engine::TextBase* m_NameLabel = nullptr;
    engine::TextBase* m_LevelLabel = nullptr;
    engine::TextBase* m_CostLabel = nullptr;
    engine::TextBase* m_AdditionDescLabel = nullptr;
    engine::TextBase* m_NextAdditionLabel = nullptr;
    engine::Button* m_LevelUpButton = nullptr;
    engine::Subscription m_LevelUpClick;
    RegimentBuild m_Build = RegimentBuild::远程通讯;
    int m_Level = 1;
    int m_Cost = 0;
};

}  // namespace game

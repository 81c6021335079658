// The survey collection: every survey type with its level and effect, and the focused type's details.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyType.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class ItemSpawner;

// One entry of the collection. Its widgets are raw pointers checked before use, so an item with
// some left null still fills the rest.
class SpaceTimePokedexItem : public engine::Component {
public:
    SpaceTimeSurveyType type() const { return m_Type; }
    // Call again to refresh; the level is read at the call and does not follow later gains.
    void SetData(SpaceTimeSurveyType type);
    // Focuses the collection page on the item's type.
    void OnClick();

    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_AttributeLabel = nullptr;
    engine::Image* m_IconImage = nullptr;
    engine::GameObject* m_NewObject = nullptr;
    engine::Button* m_Button = nullptr;

    static SpaceTimePokedexItem* Create(engine::GameObject* parent);

private:
    SpaceTimeSurveyType m_Type{};
    // Keeps the click listener; SetData tests it to avoid adding a second one.
    engine::Subscription m_Click;
};

class SpaceTimePagePokedex : public UIPageBase {
public:
    // Also redraws when the type is already in focus, which OnShow relies on.
    void ShowSurveyInfo(SpaceTimeSurveyType type);
    SpaceTimeSurveyType currentFocus() const { return m_CurrentFocus; }
    const std::vector<SpaceTimePokedexItem*>& items() const { return m_PokedexItems; }

    engine::Image* m_IconImage = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Slider* m_ProgressBar = nullptr;
    engine::Text* m_ProgressLabel = nullptr;
    engine::Text* m_DescriptionLabel = nullptr;
    engine::Text* m_AttributeLabel = nullptr;
    ItemSpawner* m_PrefabSpawner = nullptr;

protected:
    void OnShow() override;

private:
    // Filled through the spawner in OnShow, entry i showing row i of the survey table.
    std::vector<SpaceTimePokedexItem*> m_PokedexItems;
    SpaceTimeSurveyType m_CurrentFocus{};
};

}  // namespace game

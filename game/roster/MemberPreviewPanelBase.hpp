// The base of the pop-ups that show a character record rather than a member of the player (the
// archive detail, the rare information): figure, name, rarity display, sex marks, the career,
// damage-type and race buttons with their info boxes, the story and the career strip.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CareerItemBase;
class CharacterAnimator;
class RarityItem;
struct CharacterConfig;

class MemberPreviewPanelBase : public UIPanelBaseWithExtra {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    CharacterAnimator* characterAnimator() const { return m_CharacterAnimator.Get(); }
    // The short info boxes of the type icons.
    void OnBaseCareerBtnClick();
    void OnDamageTypeBtnClick();
    void OnRaceTypeBtnClick();
    void OnStoryBtnClick();

    // Content, under "Window"; the strip's items under "Window/CareerItems".
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_BaseCareerBtn;
    engine::Ref<engine::Button> m_DamageTypeBtn;
    engine::Ref<engine::Button> m_RaceTypeBtn;
    engine::Ref<engine::Button> m_StoryBtn;
    engine::Ref<engine::Image> m_BaseCareerIcon;
    engine::Ref<engine::Image> m_DamageTypeIcon;
    engine::Ref<engine::Image> m_RaceTypeIcon;
    engine::Ref<engine::GameObject> m_MaleIcon;
    engine::Ref<engine::GameObject> m_FemaleIcon;
    engine::Ref<engine::Text> m_NameLabel;
    std::vector<engine::Ref<CareerItemBase>> m_CareerItems;

protected:
    // Finds the shared content and wires its buttons.
    void OnAwake() override;
    // Keeps the record and shows it in the figure, spawned once.
    void ShowCharacter(std::shared_ptr<CharacterData> data);
    // Name, every strip item, sex marks and type icons of the record.
    void RefreshCharacter();
    void Listen(engine::Button* button, std::function<void()> action);
    template <class T>
    T* Content(const char* path) const {
        engine::GameObject* go = GetGameObject()->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<CharacterData> m_Data;
    std::shared_ptr<CharacterConfig> m_Config;

private:
    engine::Ref<CharacterAnimator> m_CharacterAnimator;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

// The member's portrait pop-up and its story pop-up (name, portrait and background story).
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class PortraitPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    void SetData(const CharacterData& member);

    engine::Ref<engine::Image> m_CharacterImage;

protected:
    void OnAwake() override;
};

class StoryPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    // Name, portrait and the story under the key of the character's name and "故事描述" (the key
    // itself when no table has it); the title stays.
    void SetData(const CharacterData& member);

    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_StoryLabel;
    engine::Ref<engine::Text> m_CharacterName;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    engine::Ref<engine::Image> m_CharacterImage;

protected:
    void OnAwake() override;
};

// Open the pop-up (input blocked while it loads) and fill it with the member.
void ShowStoryPanel(std::shared_ptr<CharacterData> member);
void ShowPortraitPanel(std::shared_ptr<CharacterData> member);

// Registers both pop-ups' trees.
void RegisterStoryContent();

}  // namespace game

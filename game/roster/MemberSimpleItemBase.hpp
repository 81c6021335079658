// A small member display that cells of other screens embed: figure, level, rarity, career and
// personality icons.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterAnimator;
class RarityItem;
struct CharacterData;

class MemberSimpleItemBase : public engine::Component {
public:
    // The kept figure; else the first one below the item; else a new one from the pool under the
    // character root. Null before the figures are preloaded.
    CharacterAnimator* characterAnimator();
    // Draws the member; null changes nothing.
    void OnDataChanged(const std::shared_ptr<CharacterData>& data);

    // Content; where unset, found among the children by these names.
    engine::Ref<engine::GameObject> characterRoot;
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<RarityItem> rarityItem;
    engine::Ref<engine::Image> careerIcon;
    engine::Ref<engine::Image> personalityIcon;

protected:
    void Awake() override;

private:
    engine::Ref<CharacterAnimator> m_CharacterAnimator;
};

// A simple member item named "MemberItem" under `parent`: its figure root and its career and personality
// icons.
MemberSimpleItemBase* MakeMemberSimpleItem(engine::GameObject* parent);
// The career and personality icons of a member, as the member cells show them.
void LoadMemberIcons(const CharacterData& member, engine::Image* careerIcon, engine::Image* personalityIcon);
// The figure a cell keeps: `kept`, else the first below `cell`, else one from the pool under `root`,
// placed at the root's origin.
CharacterAnimator* KeptFigure(engine::Ref<CharacterAnimator>& kept, engine::GameObject* cell, engine::GameObject* root);

}  // namespace game

// The member figure: the shared skeleton dressed with the member's body parts and weapons from its
// character row's `images`, or, for a member without images, the member's own unique figure, loaded
// once through the character factory's cache and kept under this figure for its lifetime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

struct CharacterData;
enum class CharacterSlotType : int;

// Part names of a figure; the figure itself reads its parts from the character row's `images`.
struct CharacterAnimationData {
    std::string face;
    std::string head;
    std::string body;
    std::string leftLeg;
    std::string rightLeg;
};
BOOST_DESCRIBE_STRUCT(CharacterAnimationData, (), (face, head, body, leftLeg, rightLeg))

class CharacterAnimator : public SimpleSkeletonAnimator {
public:
    // Starts the dressing and returns at once.
    void Init(std::shared_ptr<CharacterData> characterData);
    // Complete when the figure is dressed and idling. Null leaves the figure as it was; of two calls
    // in a row the last one's member is shown, whichever load ends first.
    engine::Task<void> InitAsync(std::shared_ptr<CharacterData> characterData);
    // An atlas region into a slot of the common skeleton; empty or unknown shows the empty region.
    void ReplaceSlotSprite(CharacterSlotType slotType, const std::string& spriteRegionName);
    // The weapons of a dressed figure; a unique figure is left alone.
    void RefreshPrimaryEquipment();
    void RefreshSecondaryEquipment();

    const std::shared_ptr<CharacterData>& characterData() const { return m_CharacterData; }
    engine::GameObject* currentAnimatorRoot() const { return m_CurrentAnimatorRoot.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& uniqueAnimatorObjects() const { return m_UniqueAnimatorObjects; }

    engine::Ref<engine::GameObject> m_CommonAnimatorObject;  // the shared skeleton; unset: the first child

private:
    bool IsDressed() const;
    // Makes `root` the figure shown, with its skeleton renderer.
    void SetCurrentRoot(engine::GameObject* root);
    engine::Task<engine::GameObject*> UniqueFigureAsync(std::string name);

    engine::Ref<engine::GameObject> m_CurrentAnimatorRoot;
    std::vector<engine::Ref<engine::GameObject>> m_UniqueAnimatorObjects;
    std::shared_ptr<CharacterData> m_CharacterData;
    std::uint64_t m_InitCount = 0;  // tells a dressing that a later one started
};

}  // namespace game

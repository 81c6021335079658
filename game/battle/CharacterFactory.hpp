// The character factory: the pool of member figures and the atlas that dresses them, the character,
// career and personality tables with their lookups, default members, and the shared career behaviours.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/ui/AssetCache.hpp"

namespace engine {
class Skeleton;
class SkeletonAtlas;
class Transform;
}  // namespace engine

namespace game {

class BattleBehaviourBase;
class CharacterAnimator;
struct CharacterData;

// Each value's name is the name of a slot of the common member skeleton.
enum class CharacterSlotType : int {
    Head = 0,
    Face = 1,
    Body = 2,
    LeftLeg = 3,
    RightLeg = 4,
    LeftHand = 5,
    RightHand = 6
};
BOOST_DESCRIBE_ENUM(CharacterSlotType, Head, Face, Body, LeftLeg, RightLeg, LeftHand, RightHand)

class CharacterFactory {
public:
    static constexpr const char* CHARACTER_ANIMATOR_ADDRESS = "CharacterAnimator";
    static constexpr const char* CHARACTER_ATLAS_ADDRESS = "Character_Atlas";
    static constexpr const char* POOL_ROOT_NAME = "[CharacterPool]";
    static constexpr const char* EMPTY_REGION_NAME = "空";  // the region of an empty part

    static bool isLoaded();
    // Loads the figure template into a pool and the atlas; a second run after success only logs.
    // A failed load fails the task and leaves the factory unloaded.
    static engine::Task<void> PreloadAsync();
    // A pooled member figure under `parent`, its local transform reset; null before the preload.
    static CharacterAnimator* Spawn(engine::Transform* parent);
    // Back to the pool; null is ignored.
    static void Despawn(CharacterAnimator* animator);
    // Figure templates of unique members, loaded once per name by the member figure.
    static AssetCache<std::string, engine::GameObject>& uniqueCharacterPrefabCache();
    // Null before the preload.
    static const engine::SkeletonAtlas* characterAtlas();

    // Loaded on first use and kept; a missing table logs an error, reads as empty and is tried again.
    static const ConfigList<CharacterConfig>& characterConfigs();
    static const ConfigList<CareerConfig>& careerConfigs();
    static const ConfigList<PersonalityConfig>& personalityConfigs();
    // The first row that matches, or null.
    static std::shared_ptr<CharacterConfig> FindCharacterConfig(int id);
    static std::shared_ptr<CareerConfig> FindCareerConfig(Career career);
    static std::shared_ptr<PersonalityConfig> FindPersonalityConfig(Personality personality);

    // The cached default member of a character id; null (logged) before the preload. Building one for
    // an id without a row throws std::invalid_argument.
    static std::shared_ptr<CharacterData> GetDefaultData(int id);
    // The same per career: the first rare row of the career, or its first row of rarity 1. The flag is
    // not part of the key, so the first variant built for a career is kept.
    static std::shared_ptr<CharacterData> GetDefaultDataByCareer(Career career, bool isRare);
    // Default members of every character row; does not wait for the preload.
    static const std::map<int, std::shared_ptr<CharacterData>>& defaultDataDict();
    // The one behaviour object of the career's base career, set to that career and rarity; the next
    // call sets it again. Throws std::invalid_argument for a base career without a behaviour class.
    // A new behaviour object of the base career's class, owned by the caller. Throws
    // std::invalid_argument for a base career without a behaviour class.
    static std::unique_ptr<BattleBehaviourBase> CreateBattleBehaviour(Career baseCareer);
    static BattleBehaviourBase& GetDefaultBattleBehaviour(std::shared_ptr<CareerConfig> careerConfig, int rarity);
    // Dresses a slot with an atlas region; an empty or unknown name shows the empty region. Nothing
    // happens before the preload, without the slot, or when the slot already shows that region.
    static void ReplaceAttachment(engine::Skeleton* skeleton, CharacterSlotType slotType,
                                  const std::string& regionName);
};

}  // namespace game

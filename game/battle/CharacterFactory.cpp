/*
 * Keeps one process-wide store of what battle and roster figures are made from: the pool of
 * animators, the skeleton atlas, default character data and default behaviours. PreloadAsync has
 * to finish before figures can be spawned or attachments replaced, while the config lookups read
 * the shared tables directly and do not wait for it. Data and behaviours are created on first
 * request and then shared between callers. An engine reset empties the store, after which
 * preloading can run again.
 */
#include "game/battle/CharacterFactory.hpp"

#include <stdexcept>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/actors/BattleBehaviourRegistry.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/PrefabPool.hpp"

namespace game {

namespace {
constexpr int POOL_PRELOAD_COUNT = 0;
constexpr int POOL_PRELOAD_PER_FRAME = 2;

// Everything the factory keeps for the process; Engine::Reset empties it.
struct FactoryState {
    // Puts the store back to its state before preloading. The prefab cache is replaced by a fresh
    // one instead of being set to null, because its accessor dereferences the pointer without a
    // test. References into the old cache, the maps' entries or a default behaviour must not be
    // kept across this call.
    void Reset() {
        isLoaded = false;
        characterPool.reset();
        uniqueCharacterPrefabCache = std::make_unique<AssetCache<std::string, engine::GameObject>>();
        characterAtlas.reset();
        careerDefaultDataDict.clear();
        defaultDataDict.clear();
        behaviourDict.clear();
    }

    bool isLoaded = false;
    std::unique_ptr<PrefabPool<CharacterAnimator>> characterPool;
    std::unique_ptr<AssetCache<std::string, engine::GameObject>> uniqueCharacterPrefabCache =
        std::make_unique<AssetCache<std::string, engine::GameObject>>();
    engine::AssetPtr characterAtlas;
    std::map<Career, std::shared_ptr<CharacterData>> careerDefaultDataDict;
    std::map<int, std::shared_ptr<CharacterData>> defaultDataDict;
    std::map<Career, std::unique_ptr<BattleBehaviourBase>> behaviourDict;
};

// A function-local static is constructed on first use, so callers do not depend on the
// initialization order of globals in other source files.
FactoryState& State() {
    static FactoryState state;
    return state;
}

const engine::ResetHook s_CharacterFactoryReset{"CharacterFactory", [] { State().Reset(); }};

// Takes the address by value so the coroutine's own frame holds the text, which is still read for
// the error message after the await. A load that succeeds with a null asset also throws, so
// callers may dereference the result without a test.
engine::Task<engine::AssetPtr> LoadAssetAsync(std::string address) {
    auto result = co_await engine::Content::LoadAssetAsync(address);
    if (!result.Succeeded() || !result.value)
        throw std::runtime_error("CharacterFactory: cannot load " + address + ": " + result.error);
    co_return result.value;
}
}  // namespace

bool CharacterFactory::isLoaded() { return State().isLoaded; }

// Loads and checks both assets before touching the shared state. Any failure on the way releases
// what was already loaded and leaves the state as it was, so the caller can try again. A call
// after a completed preload only logs and returns.
engine::Task<void> CharacterFactory::PreloadAsync() {
    if (State().isLoaded) {
        engine::Log::Error("角色资源已经预加载，无需重复执行");
        co_return;
    }
    engine::AssetPtr prefab = co_await LoadAssetAsync(CHARACTER_ANIMATOR_ADDRESS);
    if (!prefab->GetComponent<CharacterAnimator>()) {
        engine::Content::Release(prefab);
        throw std::runtime_error(std::string("CharacterFactory: ") + CHARACTER_ANIMATOR_ADDRESS +
                                 " has no CharacterAnimator");
    }
    engine::AssetPtr atlas;
    try {
        // Caught only to give the prefab back: nothing else holds it yet to release it, and the
        // error then travels on unchanged.
        atlas = co_await LoadAssetAsync(CHARACTER_ATLAS_ADDRESS);
    } catch (...) {
        engine::Content::Release(prefab);
        throw;
    }
    if (!atlas->Data<engine::SkeletonAtlas>()) {
        engine::Content::Release(prefab);
        engine::Content::Release(atlas);
        throw std::runtime_error(std::string("CharacterFactory: ") + CHARACTER_ATLAS_ADDRESS + " is no skeleton atlas");
    }
    // The pool's holder lives under a root that survives scene changes.
    engine::GameObject* root = engine::GameObject::Create(POOL_ROOT_NAME);
    engine::Object::DontDestroyOnLoad(root);
    FactoryState& state = State();
    state.characterPool = std::make_unique<PrefabPool<CharacterAnimator>>(prefab, root->GetTransform(),
                                                                          POOL_PRELOAD_COUNT, POOL_PRELOAD_PER_FRAME);
    state.characterAtlas = atlas;
    state.isLoaded = true;
}

// Returns null, with a log entry, until the pool exists, so callers need to test the result.
// Figures obtained here go back through Despawn.
CharacterAnimator* CharacterFactory::Spawn(engine::Transform* parent) {
    if (!State().characterPool) {
        engine::Log::Error("CharacterFactory: member figures are not preloaded");
        return nullptr;
    }
    return State().characterPool->Rent(parent);
}

void CharacterFactory::Despawn(CharacterAnimator* animator) {
    if (!animator) return;
    if (State().characterPool) State().characterPool->Return(animator);
    else engine::Content::ReleaseInstance(animator->GetGameObject());  // a figure outlived its pool
}

// Look the cache up anew for each use, since a reset destroys the object this reference names.
AssetCache<std::string, engine::GameObject>& CharacterFactory::uniqueCharacterPrefabCache() {
    return *State().uniqueCharacterPrefabCache;
}

// Null before preloading. The pointer is borrowed from the asset held in the state and is good
// only while that asset stays there.
const engine::SkeletonAtlas* CharacterFactory::characterAtlas() {
    const engine::AssetPtr& atlas = State().characterAtlas;
    return atlas ? atlas->Data<engine::SkeletonAtlas>() : nullptr;
}

const ConfigList<CharacterConfig>& CharacterFactory::characterConfigs() {
    return ConfigLoader::Shared<CharacterConfig>();
}

const ConfigList<CareerConfig>& CharacterFactory::careerConfigs() { return ConfigLoader::Shared<CareerConfig>(); }

const ConfigList<PersonalityConfig>& CharacterFactory::personalityConfigs() {
    return ConfigLoader::Shared<PersonalityConfig>();
}

std::shared_ptr<CharacterConfig> CharacterFactory::FindCharacterConfig(int id) {
    return FirstRow(characterConfigs(), [id](const CharacterConfig& row) { return row.id == id; });
}

std::shared_ptr<CareerConfig> CharacterFactory::FindCareerConfig(Career career) {
    return FirstRow(careerConfigs(), [career](const CareerConfig& row) { return row.career == career; });
}

std::shared_ptr<PersonalityConfig> CharacterFactory::FindPersonalityConfig(Personality personality) {
    return FirstRow(personalityConfigs(),
                    [personality](const PersonalityConfig& row) { return row.personality == personality; });
}

// The cache is searched before the loaded flag is tested, so an entry put there by defaultDataDict
// is found even without preloading. Callers with the same id share one object, and a change made
// through one pointer shows in the others.
std::shared_ptr<CharacterData> CharacterFactory::GetDefaultData(int id) {
    auto& dict = State().defaultDataDict;
    if (auto it = dict.find(id); it != dict.end()) return it->second;
    if (!State().isLoaded) {
        engine::Log::Error("角色资源尚未加载，无法创建");
        return nullptr;
    }
    auto data = std::make_shared<CharacterData>(FindCharacterConfig(id));
    dict.emplace(id, data);
    return data;
}

std::shared_ptr<CharacterData> CharacterFactory::GetDefaultDataByCareer(Career career, bool isRare) {
    auto& dict = State().careerDefaultDataDict;
    if (auto it = dict.find(career); it != dict.end()) return it->second;
    if (!State().isLoaded) {
        engine::Log::Error("角色资源尚未加载，无法创建");
        return nullptr;
    }
    auto row = FirstRow(characterConfigs(), [career, isRare](const CharacterConfig& c) {
        return c.career == career && (isRare ? c.isRare() : c.rarity == 1);
    });
    auto data = std::make_shared<CharacterData>(std::move(row));
    dict.emplace(career, data);
    return data;
}

const std::map<int, std::shared_ptr<CharacterData>>& CharacterFactory::defaultDataDict() {
    auto& dict = State().defaultDataDict;
    const ConfigList<CharacterConfig>& rows = characterConfigs();
    // Comparing sizes skips the walk once the map is full. With 3 of 10 distinct ids cached, the
    // loop adds the other 7 and keeps the 3 objects that callers may already hold.
    if (dict.size() < rows.size())
        for (const auto& row : rows)
            if (!dict.contains(row->id)) dict.emplace(row->id, std::make_shared<CharacterData>(row));
    return dict;
}

// Gives the caller a new behaviour of its own, unlike GetDefaultBattleBehaviour, which lends a
// shared one.
std::unique_ptr<BattleBehaviourBase> CharacterFactory::CreateBattleBehaviour(Career baseCareer) {
    return BattleBehaviourRegistry::Create(baseCareer);
}

// Keeps one behaviour per base career and runs Init on it at each call. Two careers with the same
// base career get the same object, so the second request changes what the first caller's reference
// shows; use the result before asking again.
BattleBehaviourBase& CharacterFactory::GetDefaultBattleBehaviour(std::shared_ptr<CareerConfig> careerConfig,
                                                                 int rarity) {
    if (!careerConfig) throw std::invalid_argument("CharacterFactory: no career to find a behaviour for");
    // The index operator inserts a null entry for a new career, which is why the catch below
    // erases it: a failed creation leaves no empty slot in the map.
    std::unique_ptr<BattleBehaviourBase>& behaviour = State().behaviourDict[careerConfig->baseCareer];
    if (!behaviour) {
        try {
            behaviour = BattleBehaviourRegistry::Create(careerConfig->baseCareer);
        } catch (...) {
            State().behaviourDict.erase(careerConfig->baseCareer);
            throw;
        }
    }
    // The config is moved away here, so reads of its base career have to stay above this line.
    behaviour->Init(std::move(careerConfig), rarity);
    return *behaviour;
}

// Dresses one slot with an atlas region and silently does nothing when the skeleton, the atlas or
// the slot is missing. An empty or unknown region name ends at the empty region, which is how a
// slot is cleared.
void CharacterFactory::ReplaceAttachment(engine::Skeleton* skeleton, CharacterSlotType slotType,
                                         const std::string& regionName) {
    const engine::SkeletonAtlas* atlas = characterAtlas();
    if (!skeleton || !State().isLoaded || !atlas) return;
    engine::Slot* slot = skeleton->FindSlot(EnumName(slotType));
    if (!slot) return;
    const std::string wanted = regionName.empty() ? EMPTY_REGION_NAME : regionName;
    const engine::AtlasRegion* region = atlas->FindRegion(wanted);
    bool isEmpty = wanted == EMPTY_REGION_NAME;
    if (!region) {
        region = atlas->FindRegion(EMPTY_REGION_NAME);
        isEmpty = true;
    }
    // Only a region attachment can be dressed; copies are made only when the region changes.
    const std::shared_ptr<engine::Attachment>& current = slot->GetAttachment();
    if (!region || !current || current->type != engine::AttachmentType::Region || current->regionName == region->name)
        return;
    // The change goes to a copy, so other holders of the current attachment keep their region.
    std::shared_ptr<engine::Attachment> copy = current->Copy();
    copy->regionName = region->name;
    // The empty region changes only the name and leaves size and offsets alone. A slot of 64 by 64
    // that is cleared keeps 64 by 64, and dressing it later with a 40 by 50 region sets the new
    // numbers.
    if (!isEmpty) {
        copy->width = region->width;
        copy->height = region->height;
        copy->regionOffsetX = region->offsetX;
        copy->regionOffsetY = region->offsetY;
    }
    slot->SetAttachment(std::move(copy));
}

}  // namespace game

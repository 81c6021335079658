/*
 * Dresses a member's figure: a character row with images is put slot by slot on the shared
 * skeleton, while a row without them gets a figure of its own, loaded by name and kept. InitAsync
 * hides the unique figures, picks the branch, sets the current root and its renderer, then plays
 * idle. The unique branch waits for a load, so a count of dressings tells a resumed one whether it
 * is still the latest. The weapon refreshes depend on the member and root set by the dressing and
 * do nothing before that.
 */
#include "game/roster/CharacterAnimator.hpp"

#include "engine/anim/Skeleton.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/WeaponData.hpp"

namespace game {

namespace {
// The order the parts are put on; images[i] is the region of slot i.
constexpr CharacterSlotType DRESS_ORDER[] = {CharacterSlotType::Body, CharacterSlotType::Face, CharacterSlotType::Head,
                                             CharacterSlotType::LeftLeg, CharacterSlotType::RightLeg};

// The slot's enum value is the index into images. A row that is too short gives an empty name, so
// with three images slot value 3 shows the empty region instead of reading past the end.
std::string RegionOf(const std::vector<int>& images, CharacterSlotType slot) {
    const auto index = static_cast<std::size_t>(slot);
    return index < images.size() ? std::to_string(images[index]) : std::string();
}
}  // namespace

void CharacterAnimator::Init(std::shared_ptr<CharacterData> characterData) { InitAsync(std::move(characterData)).Forget(); }

engine::Task<void> CharacterAnimator::InitAsync(std::shared_ptr<CharacterData> characterData) {
    // Two quick calls take 1 and 2; when the first resumes from its load it finds 1 != 2 and stops
    // before touching the root.
    const std::uint64_t call = ++m_InitCount;
    m_CharacterData = characterData;
    // Unique figures become children of the same object, so child 0 is looked up before this call
    // can add one.
    if (!m_CommonAnimatorObject && GetGameObject()->ChildCount() > 0) m_CommonAnimatorObject = GetGameObject()->GetChild(0);
    if (!characterData) co_return;
    for (auto& unique : m_UniqueAnimatorObjects)
        if (unique) unique->SetActive(false);
    const std::shared_ptr<CharacterConfig>& config = characterData->config();
    if (config && !config->images.empty()) {
        if (m_CommonAnimatorObject) {
            m_CommonAnimatorObject->SetActive(true);
            // Needed after a unique figure was shown, as the renderer must change with the root;
            // otherwise the component search is skipped.
            if (m_CurrentAnimatorRoot.Get() != m_CommonAnimatorObject.Get()) SetCurrentRoot(m_CommonAnimatorObject.Get());
        }
        for (CharacterSlotType slot : DRESS_ORDER) ReplaceSlotSprite(slot, RegionOf(config->images, slot));
        // Both refreshes return at once unless the shared skeleton is already the current root, so
        // they follow SetCurrentRoot.
        RefreshPrimaryEquipment();
        RefreshSecondaryEquipment();
    } else {
        if (m_CommonAnimatorObject) m_CommonAnimatorObject->SetActive(false);
        const std::string name = config ? config->name : std::string();
        engine::Task<engine::GameObject*> load = UniqueFigureAsync(name);
        engine::GameObject* unique = co_await load;
        if (call != m_InitCount) co_return;  // a later dressing owns the figure now
        if (!unique) {
            m_CurrentAnimatorRoot = nullptr;
            co_return;
        }
        SetCurrentRoot(unique);
        unique->SetActive(true);
    }
    // A renderer without skeleton data has nothing to play.
    engine::SkeletonGraphic* graphic = skeletonGraphic();
    if (!graphic || !graphic->IsValid()) co_return;
    if (!characterData->isUnique()) RandomIdleAnimationSpeed();
    Play(AnimationType::Idle);
}

engine::Task<engine::GameObject*> CharacterAnimator::UniqueFigureAsync(std::string name) {
    for (auto& unique : m_UniqueAnimatorObjects)
        if (unique && unique->Name() == name) co_return unique.Get();
    if (name.empty()) co_return nullptr;
    auto load = CharacterFactory::uniqueCharacterPrefabCache().LoadAsync(name);
    engine::GameObject* prefab = co_await load;
    if (!prefab) co_return nullptr;
    // Another dressing of this figure may have made it while the template loaded.
    for (auto& unique : m_UniqueAnimatorObjects)
        if (unique && unique->Name() == name) co_return unique.Get();
    engine::GameObject* instance = engine::GameObject::Instantiate(*prefab, GetGameObject());
    // Both searches above compare object names, so the instance must carry the row's name;
    // otherwise a later dressing would not find it and would make another copy.
    instance->SetName(name);
    // Shown only by the dressing that wants it; a dressing overtaken by a later one leaves it hidden.
    instance->SetActive(false);
    m_UniqueAnimatorObjects.emplace_back(instance);
    co_return instance;
}

// The root must not be null, which InitAsync checks before both calls. A unique figure is still
// hidden here, as it is activated only afterwards.
void CharacterAnimator::SetCurrentRoot(engine::GameObject* root) {
    m_CurrentAnimatorRoot = root;
    m_SkeletonGraphic = root->GetComponentInChildren<engine::SkeletonGraphic>(true);
}

// While a unique member loads, the root can still be the shared skeleton of the member before, so
// the member is tested as well as the root.
bool CharacterAnimator::IsDressed() const {
    return m_CharacterData && !m_CharacterData->isUnique() && m_CurrentAnimatorRoot &&
           m_CurrentAnimatorRoot.Get() == m_CommonAnimatorObject.Get();
}

void CharacterAnimator::ReplaceSlotSprite(CharacterSlotType slotType, const std::string& spriteRegionName) {
    if (!m_CommonAnimatorObject) return;
    auto* graphic = m_CommonAnimatorObject->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (graphic) CharacterFactory::ReplaceAttachment(graphic->GetSkeleton(), slotType, spriteRegionName);
}

void CharacterAnimator::RefreshPrimaryEquipment() {
    if (!IsDressed()) return;
    const std::shared_ptr<WeaponData> weapon = m_CharacterData->GetPrimaryWeapon();
    // Without a weapon the empty name clears the hand, so the previous member's weapon does not
    // stay on the shared skeleton.
    ReplaceSlotSprite(CharacterSlotType::LeftHand, weapon ? weapon->spritePath : std::string());
}

void CharacterAnimator::RefreshSecondaryEquipment() {
    if (!IsDressed()) return;
    const std::shared_ptr<WeaponData> weapon = m_CharacterData->GetSecondaryWeapon();
    ReplaceSlotSprite(CharacterSlotType::RightHand, weapon ? weapon->spritePath : std::string());
}

}  // namespace game

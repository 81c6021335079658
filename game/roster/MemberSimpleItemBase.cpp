/*
 * Draws a member in a small cell and provides the icon and figure helpers that other member cells
 * use too. Awake fills the content references that are still unset; OnDataChanged then writes the
 * record into those that exist and gets the figure through characterAnimator. Missing children are
 * skipped, so a layout may contain only some of them.
 */
#include "game/roster/MemberSimpleItemBase.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

// The two icons are independent: a missing career config skips only the career icon. Where a
// config or the personality entry is missing, the image is left as it was, so a reused cell keeps
// its earlier sprite.
void LoadMemberIcons(const CharacterData& member, engine::Image* careerIcon, engine::Image* personalityIcon) {
    if (careerIcon && member.careerConfig()) AsyncLoadExtensions::LoadSprite(careerIcon, member.careerConfig()->iconPath());
    if (!personalityIcon || !member.config()) return;
    if (const auto personality = CharacterFactory::FindPersonalityConfig(member.config()->personality))
        AsyncLoadExtensions::LoadSprite(personalityIcon, personality->iconPath());
}

// `kept` is both input and result: the figure found or spawned is stored in it, so the next call
// returns the same one. Searching below the cell before spawning avoids a second figure in a cell
// that already has one.
CharacterAnimator* KeptFigure(engine::Ref<CharacterAnimator>& kept, engine::GameObject* cell, engine::GameObject* root) {
    if (!kept) kept = cell->GetComponentInChildren<CharacterAnimator>(true);
    if (!kept) kept = CharacterFactory::Spawn((root ? root : cell)->GetTransform());
    // Runs on each call, not just after a spawn, so a figure that was moved returns to its
    // parent's origin.
    if (kept) kept->GetTransform()->SetLocalPosition({0, 0, 0});
    return kept.Get();
}

// Builds no level label or rarity item, so OnDataChanged skips both for items made here. The
// component comes last so that Awake can find the children.
MemberSimpleItemBase* MakeMemberSimpleItem(engine::GameObject* parent) {
    engine::GameObject* item = engine::GameObject::CreateUI("MemberItem", parent);
    engine::GameObject::CreateUI("CharacterRoot", item);
    engine::GameObject::CreateUI("CareerIcon", item)->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("PersonalityIcon", item)->AddComponent<engine::Image>();
    return item->AddComponent<MemberSimpleItemBase>();
}

void MemberSimpleItemBase::Awake() {
    engine::GameObject* root = GetGameObject();
    const auto find = [root](const char* name) { return root->Find(name); };
    if (!characterRoot) characterRoot = find("CharacterRoot");
    if (!levelLabel)
        if (engine::GameObject* go = find("LevelLabel")) levelLabel = go->GetComponent<engine::Text>();
    if (!rarityItem)
        if (engine::GameObject* go = find("RarityItem")) rarityItem = go->GetComponent<RarityItem>();
    if (!careerIcon)
        if (engine::GameObject* go = find("CareerIcon")) careerIcon = go->GetComponent<engine::Image>();
    if (!personalityIcon)
        if (engine::GameObject* go = find("PersonalityIcon")) personalityIcon = go->GetComponent<engine::Image>();
}

CharacterAnimator* MemberSimpleItemBase::characterAnimator() {
    return KeptFigure(m_CharacterAnimator, GetGameObject(), characterRoot.Get());
}

void MemberSimpleItemBase::OnDataChanged(const std::shared_ptr<CharacterData>& data) {
    if (!data) return;
    if (rarityItem) rarityItem->SetRarity(data->rarity);
    if (levelLabel) levelLabel->SetText(std::to_string(data->level));
    // Without a figure only this step is left out; the icons below are still loaded.
    if (CharacterAnimator* figure = characterAnimator()) figure->Init(data);
    LoadMemberIcons(*data, careerIcon.Get(), personalityIcon.Get());
}

}  // namespace game

/*
 * Draws one member, or an empty slot, into whichever widgets the content has, and keeps the combat
 * power and health percentage it worked out on the way. The figure is spawned on demand and handed
 * back to CharacterFactory when the slot becomes empty. Awake looks up the widgets, so a Refresh
 * before it would skip those the content hasn't set.
 */
#include "game/roster/MemberDetailItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

namespace {
constexpr int CE_DIGITS = 6;
const engine::Color GREY{0.5f, 0.5f, 0.5f, 1};

// A reference the content has already set wins over the lookup by name.
template <class T>
void FindUnset(engine::Ref<T>& field, engine::GameObject* root, const char* path) {
    if (field) return;
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<T>();
}
}  // namespace

void MemberDetailItem::Awake() {
    engine::GameObject* root = GetGameObject();
    if (!m_CharacterRoot) m_CharacterRoot = root->Find("CharacterRoot");
    if (!m_InfoRoot) m_InfoRoot = root->Find("InfoRoot");
    // Without an InfoRoot the widgets are looked for directly under the item.
    engine::GameObject* info = m_InfoRoot ? m_InfoRoot.Get() : root;
    FindUnset(m_LevelLabel, info, "LevelLabel");
    FindUnset(m_NameLabel, info, "NameLabel");
    FindUnset(m_CELabel, info, "CELabel");
    FindUnset(m_TitleLabel, info, "TitleLabel");
    FindUnset(m_CareerIcon, info, "CareerIcon");
    FindUnset(m_PersonalityIcon, info, "PersonalityIcon");
    FindUnset(m_RarityItem, info, "RarityItem");
    FindUnset(m_HpPercentSlider, info, "HpPercentSlider");
}

// Spawns a figure only when none is held, so going from one member to another reuses it through
// Init.
CharacterAnimator* MemberDetailItem::animator() {
    if (!m_Animator) {
        engine::GameObject* parent = m_CharacterRoot ? m_CharacterRoot.Get() : GetGameObject();
        m_Animator = CharacterFactory::Spawn(parent->GetTransform());
    }
    return m_Animator.Get();
}

// The value is kept even where there is no slider to show it.
void MemberDetailItem::SetHpPercent(int percent) {
    m_HpPercent = percent;
    if (m_HpPercentSlider) m_HpPercentSlider->SetValue(static_cast<float>(percent));
}

void MemberDetailItem::Refresh(const std::shared_ptr<CharacterData>& data, BattleFieldType battleFieldType) {
    if (!data) {
        // The field is tested, not animator(), which would spawn a figure just to remove it.
        if (m_Animator) {
            CharacterFactory::Despawn(m_Animator.Get());
            m_Animator = nullptr;
        }
        if (m_RarityItem) m_RarityItem->SetRarity(0);
        if (m_InfoRoot) m_InfoRoot->SetActive(false);
        return;
    }
    // Undoes the hiding done for an empty slot, since the same item may be filled again.
    if (m_InfoRoot) m_InfoRoot->SetActive(true);
    if (CharacterAnimator* figure = animator()) figure->Init(data);
    if (m_TitleLabel) m_TitleLabel->SetText(data->GetTitle());
    if (m_NameLabel) m_NameLabel->SetText(data->GetName());
    LoadMemberIcons(*data, m_CareerIcon.Get(), m_PersonalityIcon.Get());
    if (m_PersonalityIcon) m_PersonalityIcon->SetColor(data->rarity < PERSONALITY_LIT_RARITY ? GREY : engine::Color::White());
    if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(data->actualLevel()));
    if (m_RarityItem) m_RarityItem->SetRarity(data->rarity);
    m_CE = data->CalculateCE();
    if (m_CELabel) m_CELabel->SetText(BigIntegerExtensions::ToUnitString(m_CE, CE_DIGITS));
    if (battleFieldType == BattleFieldType::雪狐行动) {
        if (m_HpPercentSlider) m_HpPercentSlider->GetGameObject()->SetActive(true);
        int percent = FULL_HP_PERCENT;
        // A member without an entry in memberHpDict is taken to be at full health.
        if (GameData::current) {
            const auto& hp = GameData::current->specialEventData.memberHpDict;
            if (const auto it = hp.find(data->uuid); it != hp.end()) percent = it->second;
        }
        SetHpPercent(percent);
    } else {
        if (m_HpPercentSlider) m_HpPercentSlider->GetGameObject()->SetActive(false);
        // Reset so that an item last drawn for the event doesn't keep the percentage from then.
        m_HpPercent = FULL_HP_PERCENT;
    }
}

}  // namespace game

/*
 * Fills a character preview pop-up from one shared record. OnAwake resolves the content by path
 * and wires the buttons, ShowCharacter stores the record and drives the figure, and
 * RefreshCharacter draws the name, strip items, sex marks and type icons from what was stored.
 * RefreshCharacter dereferences the record unchecked, so ShowCharacter has to run before it; the
 * three type-button handlers do nothing while no record is set.
 */
#include "game/roster/MemberPreviewPanelBase.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/roster/CareerItemBase.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/MemberTypeMarks.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void MemberPreviewPanelBase::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_CharacterRoot = root->Find("Window/CharacterRoot");
    m_RarityItem = Content<RarityItem>("Window/RarityItem");
    m_NameLabel = Content<engine::Text>("Window/NameLabel");
    m_MaleIcon = root->Find("Window/MaleIcon");
    m_FemaleIcon = root->Find("Window/FemaleIcon");
    m_BaseCareerBtn = Content<engine::Button>("Window/BaseCareerBtn");
    m_DamageTypeBtn = Content<engine::Button>("Window/DamageTypeBtn");
    m_RaceTypeBtn = Content<engine::Button>("Window/RaceTypeBtn");
    m_BaseCareerIcon = Content<engine::Image>("Window/BaseCareerBtn/Icon");
    m_DamageTypeIcon = Content<engine::Image>("Window/DamageTypeBtn/Icon");
    m_RaceTypeIcon = Content<engine::Image>("Window/RaceTypeBtn/Icon");
    m_StoryBtn = Content<engine::Button>("Window/StoryBtn");
    // A list that already has entries is kept. Without a strip object it stays empty and
    // RefreshCharacter has no items to draw.
    if (m_CareerItems.empty())
        if (engine::GameObject* strip = root->Find("Window/CareerItems"))
            for (CareerItemBase* item : strip->GetComponentsInChildren<CareerItemBase>(true)) m_CareerItems.emplace_back(item);
    Listen(m_BaseCareerBtn.Get(), [this] { OnBaseCareerBtnClick(); });
    Listen(m_DamageTypeBtn.Get(), [this] { OnDamageTypeBtnClick(); });
    Listen(m_RaceTypeBtn.Get(), [this] { OnRaceTypeBtnClick(); });
    Listen(m_StoryBtn.Get(), [this] { OnStoryBtnClick(); });
}

// A missing button is skipped, so a layout may leave it out. The actions capture `this`, and their
// subscriptions are held by the panel itself in m_Listeners.
void MemberPreviewPanelBase::Listen(engine::Button* button, std::function<void()> action) {
    if (button) m_Listeners.push_back(button->onClick.AddListener(std::move(action)));
}

void MemberPreviewPanelBase::ShowCharacter(std::shared_ptr<CharacterData> data) {
    assert(data);
    m_Data = std::move(data);
    // Read through m_Data because `data` has just been moved from and is empty.
    m_Config = m_Data->config();
    // A later call reuses the figure and only runs Init with the new record; if no figure came
    // back, the next call tries again.
    if (!m_CharacterAnimator && m_CharacterRoot) m_CharacterAnimator = CharacterFactory::Spawn(m_CharacterRoot->GetTransform());
    if (m_CharacterAnimator) m_CharacterAnimator->Init(m_Data);
}

void MemberPreviewPanelBase::RefreshCharacter() {
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    for (auto& item : m_CareerItems)
        if (item) item->Init(m_Data);
    MemberTypeMarks::ShowSex(*m_Data, m_MaleIcon.Get(), m_FemaleIcon.Get());
    MemberTypeMarks::LoadIcons(*m_Data, m_BaseCareerIcon.Get(), m_DamageTypeIcon.Get(), m_RaceTypeIcon.Get());
}

void MemberPreviewPanelBase::OnBaseCareerBtnClick() {
    if (m_Data) MemberTypeMarks::ShowCareerInfo(*m_Data, m_BaseCareerIcon.Get());
}

void MemberPreviewPanelBase::OnDamageTypeBtnClick() {
    if (m_Data) MemberTypeMarks::ShowDamageTypeInfo(*m_Data, m_DamageTypeIcon.Get());
}

void MemberPreviewPanelBase::OnRaceTypeBtnClick() {
    if (m_Data) MemberTypeMarks::ShowRaceTypeInfo(*m_Data, m_RaceTypeIcon.Get());
}

void MemberPreviewPanelBase::OnStoryBtnClick() {
    ShowStoryPanel(m_Data);
}

}  // namespace game

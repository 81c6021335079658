#include "game/progression/InteractableCharacter.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void InteractableCharacter::Awake() {
    m_Figure = GetGameObject()->FindChild(FIGURE);
    m_Gift = GetGameObject()->FindChild(GIFT);
    if (m_Gift) {
        if (auto* button = m_Gift->GetComponent<engine::Button>())
            m_GiftClick = button->onClick.AddListener([this] { OnGiftClicked(); });
        m_Gift->SetActive(false);
    }
    if (m_Figure) m_Figure->SetActive(false);
}

engine::GameObject* InteractableCharacter::animator() const {
    return m_Figure && !m_MemberUuid.empty() ? m_Figure.Get() : nullptr;
}

void InteractableCharacter::ShowGift() {
    if (m_Gift) m_Gift->SetActive(true);
}

bool InteractableCharacter::isGiftShown() const { return m_Gift && m_Gift->ActiveSelf(); }

engine::Task<void> InteractableCharacter::ReloadAnimator() {
    std::shared_ptr<CharacterData> member;
    if (DataBridge::gameData()) member = DataBridge::FindCharacterByTeamIndex(teamIndex, BattleFieldType::主战场);
    m_MemberUuid = member ? member->uuid : std::string();
    if (m_Figure) {
        m_Figure->SetActive(member != nullptr);
        if (auto* label = m_Figure->GetComponentInChildren<engine::Text>(true))
            label->SetText(member && member->config() ? member->config()->GetName() : std::string());
    }
    if (m_Gift) m_Gift->SetActive(false);
    co_return;
}

void InteractableCharacter::ReceiveGift() {
    if (GameData::current) ++GameData::current->flags.dialogGiftTimes;
    if (m_Gift) m_Gift->SetActive(false);
}

void InteractableCharacter::OnGiftClicked() { OpenGiftAsync().Forget(); }

engine::Task<void> InteractableCharacter::OpenGiftAsync() {
    CharacterDialogGiftPanel* panel = co_await UIManager::ShowAsync<CharacterDialogGiftPanel>();
    if (panel) panel->Init([figure = engine::Ref<InteractableCharacter>(this)] {
        if (figure) figure->ReceiveGift();
    });
}

}  // namespace game

#include "game/roster/PromotionConfirmPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/PromoteData.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int CE_START_DIGITS = 6;
}  // namespace

void PromotionConfirmPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/PreviewLabel")) m_PreviewLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = root->Find("Window/MaterialLabel")) m_MaterialLabel = go->GetComponent<engine::Text>();
    m_Listeners.push_back(ListenClick(root, "Window/ConfirmButton", [this] { OnConfirmBtnClick(); }));
    m_Listeners.push_back(ListenClick(root, "Window/CancelButton", [this] { Hide(); }));
}

void PromotionConfirmPanel::OnShow() {
    CharacterPromotionPanel* parent = parentPanel();
    m_Target = parent && parent->targetItem() ? parent->targetItem()->characterData() : nullptr;
    m_Materials = parent ? parent->SlotMembers() : std::vector<std::shared_ptr<CharacterData>>{};
    if (m_PreviewLabel && m_Target) {
        // The member one rarity up: its top level and combat power.
        const std::shared_ptr<CharacterData> next = m_Target->Clone();
        next->rarity += 1;
        m_PreviewLabel->SetText(m_Target->GetName() + " " + std::to_string(next->rarity) + "★ " +
                                StringExtensions::Translate("等级上限") + " " + std::to_string(next->topLevel()) + " " +
                                StringExtensions::Translate("战斗力") + " " +
                                BigIntegerExtensions::ToUnitString(m_Target->CalculateCE(), CE_START_DIGITS) + " → " +
                                BigIntegerExtensions::ToUnitString(next->CalculateCE(), CE_START_DIGITS));
    }
    if (m_MaterialLabel) {
        std::string text;
        for (const auto& m : m_Materials) text += (text.empty() ? "" : " ") + m->GetLevelString() + " " + m->GetName();
        m_MaterialLabel->SetText(text);
    }
}

void PromotionConfirmPanel::OnConfirmBtnClick() { PromoteAsync().Forget(); }

engine::Task<void> PromotionConfirmPanel::PromoteAsync() {
    if (!m_Target) co_return;
    const std::shared_ptr<CharacterData> target = m_Target;
    const std::vector<std::shared_ptr<CharacterData>> materials = m_Materials;
    PromoteParams params;
    PromoteData data{target->uuid, {}};
    for (const auto& m : materials) data.materials.push_back(m->uuid);
    params.datas.push_back(std::move(data));
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        engine::Log::Error("角色进阶失败：" + response.msg.value_or(""));
        Hide();
        co_return;
    }
    const int oldRarity = target->rarity;
    for (const auto& m : materials) {
        if (oldRarity >= 5) target->promoteConsumes.push_back(PromoteConsumeData{m->id, m->rarity});
        DataBridge::ConsumeCharacter(m);
    }
    target->rarity += 1;
    if (CharacterPromotionPanel* parent = parentPanel()) {
        parent->OnTargetItemClickCallback();
        parent->Refresh();
    }
    CharacterPromotionPanel::RecordPromoted(*target);
    MissionManager::ModifyMission(MissionType::进行几次队员进阶, {1});
    Hide();
    if (CharacterInfoPanel* info = co_await UIManager::ShowAsync<CharacterInfoPanel>(true)) info->SetData(target);
}

}  // namespace game

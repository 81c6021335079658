/*
 * Builds and drives the rows of a bulk promotion, from preview to applied result. Each row keeps
 * its members together with the request data made from them. Confirming gathers the data of the
 * selected rows, sends it as one call, and only after success lets the rows change the local
 * members through Promote. The raised members then feed the mission counters and the result
 * sub-panel, so Promote has to run before anything that reads the new rarity.
 */
#include "game/roster/FastPromotionPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// New rarities whose promotions are also reported to SOAHireProjectPage; ConfirmAsync looks them
// up in the count per rarity.
constexpr int SOA_FIRST_RARITY = 10;
constexpr int SOA_SECOND_RARITY = 15;

engine::GameObject* MakePlus(engine::GameObject* parent) { return MakeLabel("PlusIcon", parent, "+")->GetGameObject(); }

}  // namespace

engine::GameObject* MakeNormalMemberItem(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    MakeMemberSimpleItem(go);
    go->AddComponent<CharacterNormalItem>()->label = MakeLabel("Label", go, "");
    return go;
}

// Names and child order both matter. Awake finds the parts by name, and SetData inserts further
// materials on the assumption that the arrow and the promoted item are the container's last two
// children.
engine::GameObject* MakeFastPromotionRow(engine::GameObject* parent) {
    engine::GameObject* row = engine::GameObject::CreateUI("FastPromotionItem", parent);
    engine::GameObject* container = engine::GameObject::CreateUI("Container", row);
    MakeNormalMemberItem(container, "TargetItem");
    MakePlus(container);
    MakeNormalMemberItem(container, "MaterialItem");
    MakeLabel("Arrow", container, "→");
    engine::GameObject* promoted = engine::GameObject::CreateUI("PromotedItem", container);
    MakeMemberSimpleItem(promoted);
    MakeLabel("Label", promoted, "");
    MakeLabel("Rarity", promoted, "");
    promoted->AddComponent<FastPromotionPrepareItem>();
    MakeToggle("Toggle", row, "", true);
    row->AddComponent<FastPromotionItem>();
    return row;
}

// ---- row ----

void FastPromotionItem::Awake() {
    engine::GameObject* root = GetGameObject();
    m_ContainerTrans = root->FindChild("Container");
    if (!m_ContainerTrans) return;
    if (engine::GameObject* go = m_ContainerTrans->FindChild("TargetItem"))
        m_TargetItem = go->GetComponent<CharacterNormalItem>();
    if (engine::GameObject* go = m_ContainerTrans->FindChild("MaterialItem"))
        m_FirstMaterialItem = go->GetComponent<CharacterNormalItem>();
    if (engine::GameObject* go = m_ContainerTrans->FindChild("PromotedItem"))
        m_PromotedItem = go->GetComponent<FastPromotionPrepareItem>();
    m_FristPlusIcon = m_ContainerTrans->FindChild("PlusIcon");
    if (engine::GameObject* go = root->FindChild("Toggle")) m_Toggle = go->GetComponent<engine::Toggle>();
}

// A row without a toggle counts as not selected, so it is neither sent nor promoted.
bool FastPromotionItem::isSelected() const { return m_Toggle && m_Toggle->IsOn(); }

void FastPromotionItem::SetData(std::shared_ptr<CharacterData> targetData,
                                const std::vector<std::shared_ptr<CharacterData>>& materialDatas) {
    // The target and every material must be non-null, since their uuids are read without a check.
    m_Target = std::move(targetData);
    // The request data is prepared here, while filling the row; ConfirmAsync only copies it.
    m_PromoteData.target = m_Target->uuid;
    m_PromoteData.materials.clear();
    for (const auto& m : materialDatas) m_PromoteData.materials.push_back(m->uuid);
    if (m_TargetItem) m_TargetItem->SetData(m_Target);
    if (m_PromotedItem) {
        m_PromotedItem->SetCharacter(m_Target);
        // Only the preview shows the next rarity, for example 10 for a target of 9. The target
        // itself is unchanged until Promote.
        m_PromotedItem->SetRarity(m_Target->rarity + 1);
    }
    const std::size_t count = materialDatas.size();
    // Material cells and plus signs form paired lists that only grow; a row refilled with fewer
    // materials hides the surplus further down.
    while (m_MaterialItems.size() < count) {
        CharacterNormalItem* item = nullptr;
        engine::GameObject* plus = nullptr;
        // The first material uses the pair the row was built with; later ones get new objects.
        if (m_MaterialItems.empty() && m_FirstMaterialItem && m_FristPlusIcon) {
            item = m_FirstMaterialItem.Get();
            plus = m_FristPlusIcon.Get();
        } else {
            // Copies stand, plus sign first, right in front of the two children that follow the materials.
            plus = MakePlus(m_ContainerTrans.Get());
            item = MakeNormalMemberItem(m_ContainerTrans.Get(), "MaterialItem")->GetComponent<CharacterNormalItem>();
            // The count already includes the new pair. For a second material there are seven
            // children, so `before` is 5: the plus goes to index 3 and the item to 4, leaving the
            // arrow and the promoted item at 5 and 6.
            const int before = m_ContainerTrans->ChildCount() - 2;
            plus->SetSiblingIndex(before - 2);
            item->GetGameObject()->SetSiblingIndex(before - 1);
        }
        m_MaterialItems.push_back(item);
        m_PlusIcons.push_back(plus);
    }
    for (std::size_t i = 0; i < m_MaterialItems.size(); ++i) {
        const bool shown = i < count;
        m_MaterialItems[i]->GetGameObject()->SetActive(shown);
        m_PlusIcons[i]->SetActive(shown);
        // Surplus cells lose their data as well as being hidden, so they hold no material from an
        // earlier fill.
        m_MaterialItems[i]->SetData(shown ? materialDatas[i] : nullptr);
    }
    if (m_Toggle) m_Toggle->SetIsOn(true);
}

// Changes local data only, so it belongs after the backend's success. It must run once per
// confirmation, as each call on a selected row raises the rarity again.
std::shared_ptr<CharacterData> FastPromotionItem::Promote() {
    if (!isSelected() || !m_Target) return nullptr;
    for (CharacterNormalItem* item : m_MaterialItems)
        if (item->GetGameObject()->ActiveSelf() && item->data()) DataBridge::ConsumeCharacter(item->data());
    // The CharacterData is shared, so every holder of this pointer sees the new rarity, and so do
    // the counts made from it.
    m_Target->rarity += 1;
    return m_Target;
}

// ---- sub-panel ----

void FastPromotionPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/Rows")) m_PrefabSpawner = go->GetComponent<ItemSpawner>();
    m_Listeners.push_back(ListenClick(root, "Window/ConfirmButton", [this] { OnConfirmBtnClick(); }));
    m_Listeners.push_back(ListenClick(root, "Window/CloseButton", [this] { Hide(); }));
}

void FastPromotionPanel::SetData(const CharacterPromotionPanel::FastPromotionDict& dict) {
    if (!m_PrefabSpawner) return;
    // Spawn is given m_Items to fill; the loop below is bounded by both sizes, so a shorter list
    // of rows is not overrun.
    m_PrefabSpawner->Spawn(static_cast<int>(dict.size()), &m_Items);
    for (std::size_t i = 0; i < dict.size() && i < m_Items.size(); ++i)
        m_Items[i]->SetData(dict[i].first, dict[i].second);
}

void FastPromotionPanel::OnConfirmBtnClick() { ConfirmAsync().Forget(); }

engine::Task<void> FastPromotionPanel::ConfirmAsync() {
    // Rebuilt on each confirmation and kept as a member, because its size is needed again for the
    // mission at the end.
    m_PromoteDatas.clear();
    for (FastPromotionItem* item : m_Items)
        if (item->isSelected()) m_PromoteDatas.push_back(item->promoteData());
    // With nothing selected no call is made, and the panel stays open so the player can still
    // choose.
    if (m_PromoteDatas.empty()) {
        HintMessagePanel::Show(StringExtensions::Translate("请选择至少一项进行进阶"), HintLevel::Info);
        co_return;
    }
    PromoteParams params;
    params.datas = m_PromoteDatas;
    // The reply lists refunded items, which only the confirmation panel hands out.
    using Refunds = std::vector<std::shared_ptr<ItemDataBase>>;
    auto call = TcbUtil::CallFunctionAsync<Refunds>("member", params, true, true);
    JsonResponse<Refunds> response = co_await call;
    // On failure no material is consumed and no rarity raised, since Promote has not run yet.
    if (!response.succeed()) {
        engine::Log::Error("快速进阶失败：" + response.msg.value_or(""));
        Hide();
        co_return;
    }
    std::vector<std::shared_ptr<CharacterData>> promoted;
    for (FastPromotionItem* item : m_Items)
        if (auto member = item->Promote()) promoted.push_back(std::move(member));
    for (const auto& member : promoted) CharacterPromotionPanel::RecordPromoted(*member);
    m_PromoteCountDict.clear();
    // Promote has already raised the rarity, so the key is the new one. Two members going from 9
    // to 10 and one from 14 to 15 give {10: 2, 15: 1}, which reports 2 for the first SOA mission
    // and 1 for the second.
    for (const auto& member : promoted) ++m_PromoteCountDict[member->rarity];
    if (const auto it = m_PromoteCountDict.find(SOA_FIRST_RARITY); it != m_PromoteCountDict.end())
        SOAHireProjectPage::ModifyMission(SOAHireMissionType::初见规模, it->second);
    if (const auto it = m_PromoteCountDict.find(SOA_SECOND_RARITY); it != m_PromoteCountDict.end())
        SOAHireProjectPage::ModifyMission(SOAHireMissionType::势如破竹, it->second);
    // Unlike the two lookups above, this reports every rarity reached, one call each.
    for (const auto& [rarity, number] : m_PromoteCountDict)
        WelfarePageMission::ModifyMission(CommanderMissionType::队员升星, number, {rarity});
    if (CharacterPromotionPanel* parent = parentPanel()) {
        // The result list receives the members after they were raised, so it shows their new
        // rarity.
        if (auto* result = parent->ShowSubPanel<FastPromotionResultPanel>()) result->SetData(promoted);
        parent->OnTargetItemClickCallback();
        parent->Refresh();
    }
    // Counts the rows sent, not the materials used: three selected rows report 3.
    MissionManager::ModifyMission(MissionType::进行几次队员进阶, {static_cast<int>(m_PromoteDatas.size())});
    Hide();
}

// ---- result ----

void FastPromotionResultPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/Members")) m_PrefabSpawner = go->GetComponent<ItemSpawner>();
    m_Listeners.push_back(ListenClick(root, "Window/CloseButton", [this] { Hide(); }));
}

void FastPromotionResultPanel::SetData(const std::vector<std::shared_ptr<CharacterData>>& datas) {
    // Without a spawner there is nowhere to put the members, so the list stays as it was.
    if (!m_PrefabSpawner) return;
    m_PrefabSpawner->Spawn(static_cast<int>(datas.size()), &m_Items);
    for (std::size_t i = 0; i < datas.size() && i < m_Items.size(); ++i) m_Items[i]->SetData(datas[i]);
}

}  // namespace game

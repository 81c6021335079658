/*
 * Works out which characters owe the player combat data, lists them one row each, and collects the
 * lot with one backend call. The debt is the gap between two dictionaries in the game flags: the
 * highest rarity reached per character and the rarity already credited. OnShow takes a snapshot of
 * amounts and reached rarities, Receive pays out that snapshot, and the credited dictionary moves
 * forward after a successful reply. CheckCombatDataReceivable asks the same question as a yes or
 * no, without computing amounts.
 */
#include "game/roster/ReceiveCombatDataPanel.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CombatLabLevelPage.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// The request body of the collection call. It carries no ids or amounts, so the amounts added
// locally in Receive come from the panel's own computation and not from this request.
struct ReceiveCombatDataParams {
    std::string command = "combatLab";
    std::string operation = "receiveCombatData";
};
// Boost.Describe exposes just the members listed here, so a field added to the struct must also be
// added to this list to be visible to reflection.
BOOST_DESCRIBE_STRUCT(ReceiveCombatDataParams, (), (command, operation))

namespace {

// Does double duty: the lowest base rarity whose characters count, and, less one, the credited
// rarity assumed for a character without a credit.
constexpr int FIRST_YIELDING_RARITY = 4;

// The character's configuration when it yields combat data.
std::shared_ptr<CharacterConfig> YieldingConfig(int id) {
    auto config = CharacterFactory::FindCharacterConfig(id);
    return config && config->rarity >= FIRST_YIELDING_RARITY ? config : nullptr;
}

}  // namespace

// ---- the panel's test ----

bool CombatLabPanel::CheckCombatDataReceivable() {
    // The null test comes first because the flags are read through GameData::current below. A
    // locked lab reports nothing to collect, whatever the records say.
    if (!GameData::current || UnlockManager::CheckIsLocked(UnlockType::作战实验室)) return false;
    const FlagCollection& flags = GameData::current->flags;
    for (const auto& [id, reached] : flags.memberRecordDict) {
        // Skips ids that have no configuration as well as characters whose base rarity is below 4;
        // the reached rarity plays no part in this test.
        if (!YieldingConfig(id)) continue;
        const auto it = flags.combatDataReceivedDict.find(id);
        // A missing credit counts as 0. With 6 reached and 5 credited the answer is true; with 6
        // and 6 the loop goes on to the next character.
        if ((it == flags.combatDataReceivedDict.end() ? 0 : it->second) < reached) return true;
    }
    return false;
}

// ---- rows ----

void ReceiveCombatDataItem::Awake() {
    if (engine::GameObject* go = GetGameObject()->FindChild("MemberDetailItem"))
        m_MemberDetailItem = go->GetComponent<MemberDetailItem>();
    // Direct children: the detail item has a name label of its own.
    auto child = [this](const char* name) {
        engine::GameObject* go = GetGameObject()->FindChild(name);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    m_NameLabel = child("NameLabel");
    m_ItemLabel = child("ItemLabel");
    m_CountLabel = child("CountLabel");
}

// Builds a throwaway member from the configuration purely for display and raises it to the
// recorded rarity; the player's own members are not touched. OnShow passes ids from
// ComputeReceivable, which has already dropped those without a configuration.
void ReceiveCombatDataItem::InitData(int id, int itemCount) {
    auto member = std::make_shared<CharacterData>(CharacterFactory::FindCharacterConfig(id));
    if (GameData::current) {
        const auto& records = GameData::current->flags.memberRecordDict;
        if (const auto it = records.find(id); it != records.end()) member->rarity = it->second;
    }
    if (m_MemberDetailItem) m_MemberDetailItem->Refresh(member, BattleFieldType{});
    if (m_NameLabel) m_NameLabel->SetText(member->GetName() + " " + std::to_string(member->rarity) + "★");
    if (m_ItemLabel) {
        const auto item = ConfigLoader::FindItemConfig(CombatLabLevelPage::COMBAT_DATA_ID);
        m_ItemLabel->SetText(item ? item->GetName() : "");
    }
    if (m_CountLabel) m_CountLabel->SetText("×" + std::to_string(itemCount));
}

// ---- panel ----

int ReceiveCombatDataPanel::CombatDataOf(int rarity) { return rarity <= 5 ? 1 : 2 * rarity - 10; }

// Sums the yield of each rarity step above the credited one. With no credit and 7 reached, steps
// 4, 5, 6 and 7 give 1 + 1 + 2 + 4 = 8; with 5 credited, steps 6 and 7 give 2 + 4 = 6. Characters
// with nothing due get no entry, so the size of the map is the number of rows.
std::map<int, int> ReceiveCombatDataPanel::ComputeReceivable() {
    std::map<int, int> due;
    if (!GameData::current) return due;
    const FlagCollection& flags = GameData::current->flags;
    for (const auto& [id, reached] : flags.memberRecordDict) {
        if (!YieldingConfig(id)) continue;
        const auto it = flags.combatDataReceivedDict.find(id);
        int credited = it == flags.combatDataReceivedDict.end() ? 0 : it->second;
        // Starting from 3 makes the loop below begin at rarity 4, so a first collection includes
        // the step for 4 itself.
        if (credited <= 0) credited = FIRST_YIELDING_RARITY - 1;
        if (reached <= credited) continue;
        int amount = 0;
        for (int k = credited + 1; k <= reached; ++k) amount += CombatDataOf(k);
        due[id] = amount;
    }
    return due;
}

void ReceiveCombatDataPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/ReceiveButton")) m_ReceiveButton = go->GetComponent<engine::Button>();
    if (engine::GameObject* go = root->Find("Window/Rows")) m_ItemSpawner = go->GetComponent<ItemSpawner>();
    if (m_ReceiveButton) m_Listeners.push_back(m_ReceiveButton->onClick.AddListener([this] { Receive().Forget(); }));
}

void ReceiveCombatDataPanel::OnShow() {
    UISubPanelLimitedBase<CombatLabPanel>::OnShow();
    // The amounts are only computed here; they are marked credited once the backend has paid them,
    // so closing the panel or a refusal keeps them due.
    m_ReceivableDict = ComputeReceivable();
    // The reached rarities are frozen together with the amounts. If a record rises while the panel
    // is open, Receive credits the old rarity and the new step stays due for the next time.
    m_ReachedDict.clear();
    if (GameData::current)
        for (const auto& [id, amount] : m_ReceivableDict) m_ReachedDict[id] = GameData::current->flags.memberRecordDict[id];
    if (!m_ItemSpawner) return;
    m_ItemSpawner->Spawn(static_cast<int>(m_ReceivableDict.size()), &m_Items);
    std::size_t i = 0;
    // Walks the map in ascending id order and fills the rows by position, which relies on the
    // spawn above having delivered one item per map entry.
    for (const auto& [id, amount] : m_ReceivableDict) m_Items[i++]->InitData(id, amount);
}

// Collects what the last OnShow computed. A refusal shows the message as an error and leaves the
// credits as they were; the panel hides in both cases, and the next OnShow computes the amounts
// afresh.
engine::Task<void> ReceiveCombatDataPanel::Receive() {
    // Local copies, because OnShow may rewrite both members while the call is awaited; what is
    // added and what is credited must belong to the same snapshot.
    const std::map<int, int> due = m_ReceivableDict;
    const std::map<int, int> reached = m_ReachedDict;
    ReceiveCombatDataParams params;
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (response.succeed()) {
        int total = 0;
        for (const auto& [id, amount] : due) total += amount;
        // The credits are written before the lab page and the red dot are refreshed below, so
        // those refreshes run against the updated flags.
        if (GameData::current)
            for (const auto& [id, rarity] : reached) GameData::current->flags.combatDataReceivedDict[id] = rarity;
        if (total > 0) DataBridge::AddItem(CombatLabLevelPage::COMBAT_DATA_ID, total, true);
        HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Info);
        if (CombatLabPanel* lab = parentPanel())
            if (auto* page = lab->GetPage<CombatLabLevelPage>()) page->Refresh();
        MainViewPanel::RefreshCombatLabRedDot();
    } else {
        HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
    }
    Hide();
}

}  // namespace game

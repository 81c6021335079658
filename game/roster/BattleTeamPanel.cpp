#include "game/roster/BattleTeamPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

std::vector<std::shared_ptr<CharacterData>> BattleTeamPanel::s_TempCharacterDatas;
std::unordered_set<int> BattleTeamPanel::s_MemberIDSet;

namespace {

engine::Task<void> OpenSelectorAsync(engine::Ref<BattleMemberItem> first) {
    BattleMemberSelector* selector = co_await UIManager::ShowAsync<BattleMemberSelector>(true);
    if (selector && first) selector->SetBattleMemberItem(first.Get());
}

void Empty(BattleMemberItem& slot) {
    if (!slot.data()) return;
    DataBridge::LeaveTeam(slot.index, slot.battleFieldType);
    slot.SetData(nullptr);
}

}  // namespace

bool BattleTeamPanel::ConfigSlots(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> slots,
                                  const MemberFilter& filter) {
    if (!GameData::current || GameData::current->characterDatas.empty()) return false;
    s_TempCharacterDatas.clear();
    s_MemberIDSet.clear();
    for (const auto& member : GameData::current->characterDatas)
        if (member && (!filter || filter(*member))) s_TempCharacterDatas.push_back(member);
    std::stable_sort(s_TempCharacterDatas.begin(), s_TempCharacterDatas.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    std::size_t next = 0;
    bool exhausted = false;
    for (BattleMemberItem* slot : slots) {
        if (!slot) continue;
        Empty(*slot);
        if (slot->isLocked() || exhausted) continue;
        while (next < s_TempCharacterDatas.size() && s_MemberIDSet.contains(s_TempCharacterDatas[next]->id)) ++next;
        if (next == s_TempCharacterDatas.size()) {
            exhausted = true;
            continue;
        }
        const auto& member = s_TempCharacterDatas[next++];
        DataBridge::JoinTeam(member, slot->index, battleFieldType);
        slot->SetData(member);
        s_MemberIDSet.insert(member->id);
    }
    return true;
}

void BattleTeamPanel::AutoConfig(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> slots,
                                 MemberFilter filter) {
    if (!GameData::current || ConfigSlots(battleFieldType, slots, filter)) return;
    OpenSelectorAsync(engine::Ref<BattleMemberItem>(slots.empty() ? nullptr : slots.front())).Forget();
}

}  // namespace game

/*
 * Fills a battle field's team slots, from the saved team or automatically, and starts the battle
 * when the player confirms. DataBridge holds the saved team and the slots show it; a slot's
 * onDataChanged makes the panel read the whole team again for the bonus widget. After the panel is
 * shown, ConfigBattleExecuter has to run before the buttons are used, because the auto button and
 * the confirm both work on the field it stores. The automatic configuration is static and works on
 * whatever slots it is given.
 */
#include "game/roster/BattleTeamPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Scratch space of ConfigSlots, shared by all panels: cleared at the start of a run and left
// filled afterwards, so one run must not begin inside another.
std::vector<std::shared_ptr<CharacterData>> BattleTeamPanel::s_TempCharacterDatas;
std::unordered_set<int> BattleTeamPanel::s_MemberIDSet;

namespace {

// `first` is taken by value so that the coroutine keeps its own reference; it is tested after the
// await because the slot may be gone once the chooser is open.
engine::Task<void> OpenSelectorAsync(engine::Ref<BattleMemberItem> first) {
    BattleMemberSelector* selector = co_await UIManager::ShowAsync<BattleMemberSelector>(true);
    if (selector && first) selector->SetBattleMemberItem(first.Get());
}

// The member leaves the saved team before the slot is cleared, since OnTeamRefresh reads the team
// from DataBridge and not from the slots.
void Empty(BattleMemberItem& slot) {
    if (!slot.data()) return;
    DataBridge::LeaveTeam(slot.index(), slot.battleFieldType);
    slot.SetData(nullptr);
}

}  // namespace

// Walks the slots once with a cursor over the sorted candidates. With ids 7, 7, 3 and three slots
// of which the second is locked, the first slot gets the first 7, the second is only emptied, and
// the third passes over the other 7 and gets 3. A filter that rejects everyone still returns true,
// with the slots left empty.
bool BattleTeamPanel::ConfigSlots(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> slots,
                                  const MemberFilter& filter) {
    if (!GameData::current || GameData::current->characterDatas.empty()) return false;
    s_TempCharacterDatas.clear();
    s_MemberIDSet.clear();
    for (const auto& member : GameData::current->characterDatas)
        if (member && (!filter || filter(*member))) s_TempCharacterDatas.push_back(member);
    // Stable, so candidates that compare equal keep their roster order and the same roster gives
    // the same team.
    std::stable_sort(s_TempCharacterDatas.begin(), s_TempCharacterDatas.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    std::size_t next = 0;
    bool exhausted = false;
    for (BattleMemberItem* slot : slots) {
        if (!slot) continue;
        // Emptying comes before the lock and exhaustion tests, so locked slots and slots without a
        // candidate lose their old member too.
        Empty(*slot);
        if (slot->isLocked() || exhausted) continue;
        while (next < s_TempCharacterDatas.size() && s_MemberIDSet.contains(s_TempCharacterDatas[next]->id)) ++next;
        if (next == s_TempCharacterDatas.size()) {
            exhausted = true;
            continue;
        }
        const auto& member = s_TempCharacterDatas[next++];
        DataBridge::JoinTeam(member, slot->index(), battleFieldType);
        slot->SetData(member);
        s_MemberIDSet.insert(member->id);
    }
    return true;
}

void BattleTeamPanel::AutoConfig(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> slots,
                                 MemberFilter filter) {
    // With game data present, ConfigSlots is false only for an empty roster; a filter that matches
    // no one does not open the chooser.
    if (!GameData::current || ConfigSlots(battleFieldType, slots, filter)) return;
    OpenSelectorAsync(engine::Ref<BattleMemberItem>(slots.empty() ? nullptr : slots.front())).Forget();
}

void BattleTeamPanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* root = go->Find("Window/BattleMemberItems")) m_BattleMemberItemRoot = root;
    auto button = [go](const char* path) {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_AutoConfigButton = button("Window/AutoConfigButton");
    m_ConfirmButton = button("Window/ConfirmButton");
    m_CancelButton = button("Window/CloseButton");
    if (engine::GameObject* display = go->Find("Window/TeamAdditionDisplay"))
        m_TeamAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    m_BattleMemberItems.clear();
    if (m_BattleMemberItemRoot) m_BattleMemberItems = m_BattleMemberItemRoot->GetComponentsInChildren<BattleMemberItem>(true);
    for (BattleMemberItem* slot : m_BattleMemberItems)
        m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem* item) { OnTeamRefresh(item); }));
    // The field, slots and filter are read at the click, so values set after OnAwake by the set-up
    // chain are the ones used.
    if (m_AutoConfigButton)
        m_Listeners.push_back(m_AutoConfigButton->onClick.AddListener(
            [this] { AutoConfig(m_BattleFieldType, m_BattleMemberItems, memberFilter); }));
    if (m_ConfirmButton)
        m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
    if (m_CancelButton) m_Listeners.push_back(m_CancelButton->onClick.AddListener([this] { OnCancelButtonClick(); }));
}

// A filter set before the show is lost here, so SetFilter belongs after it.
void BattleTeamPanel::OnShow() {
    UIPanelBase::OnShow();
    memberFilter = nullptr;
}

std::shared_ptr<AttributeOverrideData> BattleTeamPanel::FieldAttributeOverride(BattleFieldType field) {
    switch (field) {
        case BattleFieldType::精英悬赏: return EliteBountyPanel::attributeOverrideData;
        case BattleFieldType::仿生暴走: return TA01BossPage::attributeOverrideData;
        case BattleFieldType::仲夏之火: return TA02BossPage::attributeOverrideData;
        case BattleFieldType::异元入侵: return TA04TravelPlatformPanel::attributeOverrideData;
        default: return nullptr;
    }
}

BattleTeamPanel* BattleTeamPanel::ConfigBattleExecuter(BattleFieldType field, engine::Transform* parent,
                                                       engine::RectTransform* matchRectTransform) {
    m_BattleFieldType = field;
    m_BattleExecuterParent = parent;
    m_MatchRectTransform = matchRectTransform;
    const DataBridge::Team& team = DataBridge::GetBattleTeam(field);
    const auto context = FieldAttributeOverride(field);
    for (BattleMemberItem* slot : m_BattleMemberItems) {
        slot->attributeOverrideData = context;
        const int at = slot->index();
        // Stays null for a locked slot or an index outside the saved team, such as index 5 in a
        // team of 4; Init then gets no member.
        std::shared_ptr<CharacterData> member;
        if (!slot->isLocked() && at >= 0 && at < static_cast<int>(team.size()))
            member = DataBridge::FindCharacterByUUID(team[static_cast<std::size_t>(at)]);
        slot->Init(field, member, true);
    }
    return this;
}

BattleTeamPanel* BattleTeamPanel::SetFilter(MemberFilter filter) {
    memberFilter = std::move(filter);
    return this;
}

BattleTeamPanel* BattleTeamPanel::OnConfirm(Callback callback) {
    m_ConfirmCallback = std::move(callback);
    return this;
}

BattleTeamPanel* BattleTeamPanel::OnCancel(Callback callback) {
    m_CancelCallback = std::move(callback);
    return this;
}

void BattleTeamPanel::OnTeamRefresh(BattleMemberItem*) {
    if (m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(DataBridge::GetBattleTeam(m_BattleFieldType));
}

// With nobody in the team the panel stays open and the confirm callback stays set, so the player
// can try again.
engine::Task<void> BattleTeamPanel::OnConfirmButtonClick() {
    if (DataBridge::GetBattleTeamMemberCount(m_BattleFieldType) < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("出战人数错误"), HintLevel::Info);
        co_return;
    }
    // The panel may be destroyed during either await, so `self` is tested after each one before a
    // member is touched.
    engine::Ref<BattleTeamPanel> self(this);
    HideSelf();
    // No scene brings the battle's pools yet: they are made on the first battle.
    co_await BattleUnitShell::EnsurePoolsAsync();
    if (!self) co_return;
    BattleExecuter* executer = co_await BattleExecuter::GetOrCreateBattleExecuterAsync(
        m_BattleFieldType, m_BattleExecuterParent.Get(), m_MatchRectTransform.Get());
    if (!self || !executer) co_return;
    executer->Run();
    // The callback is taken out of the member before it runs, so a new one installed from inside
    // it is not wiped.
    if (Callback callback = std::exchange(m_ConfirmCallback, nullptr)) callback();
}

// Runs while the panel is still up and, unlike the confirm callback, stays set for later cancels.
void BattleTeamPanel::OnCancelButtonClick() {
    if (m_CancelCallback) m_CancelCallback();
    HideSelf();
}

}  // namespace game

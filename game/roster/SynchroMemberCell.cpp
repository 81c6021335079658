/*
 * Draws one slot from the shared game data and runs its three backend operations: start, finish
 * and clear cooldown. Each follows the same path: a button asks for confirmation, a plain method
 * checks the state again, and a coroutine sends the request and changes the local tables only
 * after success. RefreshMembers then redraws the lists, which binds the cells anew. The slot
 * tables in GameData are the state shared with SynchroPage; the cell itself keeps no slot number,
 * since its grid may give it another one.
 */
#include "game/roster/SynchroMemberCell.hpp"

#include <algorithm>
#include <cmath>

#include <boost/describe/class.hpp>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RecyclingView.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/roster/SynchroCall.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Body of the start and finish requests. The two senders set operation, index and uuid by name and
// leave the command at its default.
struct SynchroSlotParams {
    std::string command = "synchro";
    std::string operation;
    int index = 0;
    std::string uuid;
};
// Makes the members visible by name to generic code; a new member must be added to this list too,
// or such code does not see it.
BOOST_DESCRIBE_STRUCT(SynchroSlotParams, (), (command, operation, index, uuid))

struct SynchroClearCooldownParams {
    std::string command = "synchro";
    std::string operation = "clearCooldown";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(SynchroClearCooldownParams, (), (command, operation, index))

namespace {
using std::chrono::system_clock;
constexpr float COOLDOWN_TICK_SECONDS = 1;  // unscaled time

// Switches the component's whole game object, not just the component; null is ignored, so callers
// need no check for parts the cell lacks.
void SynchroMemberCellShow(engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}
void SynchroMemberCellShow(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Asks the stored table and not the drawn member, as a stored uuid may belong to no known
// character.
bool HoldsSlot(int slot) { return GameData::current && GameData::current->synchroMembers.contains(slot); }
}  // namespace

// ---- rules ----

int SynchroMemberCell::ClearCost(system_clock::duration remaining) {
    // 90 minutes give 1.5, rounded up to 2 hours, so 20 badges; exactly one hour costs 10. A rest
    // of 0.1 ms above one hour is lost in the float and still costs 10.
    const float hours = static_cast<float>(std::chrono::duration<double, std::ratio<3600>>(remaining).count());
    // A cooldown that is already over gives a negative count, which is raised to 0 and costs
    // nothing.
    return std::max(0, engine::SaturatingCast<int>(std::ceil(hours))) * REFRESH_COST;
}

std::string SynchroMemberCell::CooldownText(system_clock::duration remaining) {
    // Rounds down to whole seconds and stops at 0. 3725.8 seconds become 3725 and show as 1:2:5,
    // without leading zeros.
    const long long seconds = std::max<long long>(0, std::chrono::floor<std::chrono::seconds>(remaining).count());
    return Tr("冷却中") + engine::text::Format("\n{0}:{1}:{2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// ---- cell ----

void SynchroMemberCell::Initialize() {
    m_GameData = GameData::current;
    engine::GameObject* root = GetGameObject();
    const auto find = [root](const char* name) { return root->Find(name); };
    if (auto* go = find("SelfButton")) m_SelfButton = go->GetComponent<engine::Button>();
    if (auto* go = find("AddButton")) m_AddButton = go->GetComponent<engine::Button>();
    if (auto* go = find("CooldownButton")) m_CooldownButton = go->GetComponent<engine::Button>();
    if (auto* go = find("CooldownButton/Label")) m_CooldownLabel = go->GetComponent<engine::Text>();
    m_BattleIcon = find("BattleIcon");
    m_FreeIcon = find("FreeIcon");
    m_LockIcon = find("LockIcon");
    if (m_SelfButton)
        m_Listeners.push_back(m_SelfButton->onClick.AddListener([this] {
            // The message box may be answered after the cell has ended, so the callback carries
            // the cell's life and tests it before it touches the cell.
            MessageBox::Show(Tr("结束同步"), Tr("撤下队员提示"), [this, life = Life()] {
                if (!life.Ended()) FinishSynchro();
            });
        }));
    if (m_AddButton) m_Listeners.push_back(m_AddButton->onClick.AddListener([this] { SelectStartMember(); }));
    if (m_CooldownButton) m_Listeners.push_back(m_CooldownButton->onClick.AddListener([this] { OnCooldownButton(); }));
}

// Searches the grid's visible cells for this one, so the answer holds only for the moment of the
// call. Gives -1 without a parent grid or when the cell is not among the visible ones; a negative
// first index ends the loop at once.
int SynchroMemberCell::Index() const {
    const auto* grid = GetGameObject()->GetComponentInParent<engine::RecyclingGridView>();
    if (!grid) return -1;
    const auto [first, last] = grid->VisibleRange();
    for (int i = first; i >= 0 && i <= last; ++i)
        if (grid->CellAt(i) == GetGameObject()) return i;
    return -1;
}

system_clock::duration SynchroMemberCell::Remaining() const {
    if (!GameData::current) return {};
    const auto& times = GameData::current->synchroFinishTimes;
    const auto it = times.find(Index());
    // A slot without an entry counts as zero. An entry whose time has passed stays in the table
    // and gives a negative duration, so callers compare with zero and do not rely on the entry
    // being gone.
    return it == times.end() ? system_clock::duration{} : it->second - engine::Clock::UtcNow();
}

bool SynchroMemberCell::IsCooling() const { return Remaining() > system_clock::duration::zero(); }

// Draws the slot from three facts: the bound member, the cooldown and the capacity. The base class
// takes the member first, because the code below reads it back from m_Data.
void SynchroMemberCell::SetData(std::shared_ptr<CharacterData> member) {
    MemberCellBase::SetData(std::move(member));
    const int slot = Index();
    const int capacity = GameData::current ? GameData::current->synchroCapacity : 0;

    // The timer belongs to the slot the cell showed before; left running, it would tick on for a
    // slot that may not be cooling.
    m_CooldownTimer.Dispose();
    const bool cooling = IsCooling();
    if (cooling) {
        m_CooldownTimer = engine::Timer::Every(engine::TimeKind::Unscaled, COOLDOWN_TICK_SECONDS,
                                               [this](std::int64_t) { OnCooldownTick(); });
        // Sets the text now, as the timer's first tick would come only later and the label could
        // show an old count until then.
        if (m_CooldownLabel) m_CooldownLabel->SetText(CooldownText(Remaining()));
    }
    // A member takes precedence over a cooldown: the cooldown button stays hidden while the slot
    // is occupied.
    if (m_Data) {
        if (m_SelfButton) m_SelfButton->SetInteractable(true);
        SynchroMemberCellShow(m_AddButton.Get(), false);
        SynchroMemberCellShow(m_CooldownButton.Get(), false);
        const bool inTeam = DataBridge::TeamIndexOf(m_Data, BattleFieldType::主战场) != -1;
        SynchroMemberCellShow(m_BattleIcon.Get(), inTeam);
        SynchroMemberCellShow(m_FreeIcon.Get(), !inTeam);
    } else {
        // Slots count from 0: with a capacity of 3, slots 0 to 2 are usable and slot 3 is locked.
        const bool free = !cooling && slot < capacity;
        if (m_SelfButton) m_SelfButton->SetInteractable(free);
        SynchroMemberCellShow(m_AddButton.Get(), free);
        SynchroMemberCellShow(m_CooldownButton.Get(), cooling);
        SynchroMemberCellShow(m_BattleIcon.Get(), false);
        SynchroMemberCellShow(m_FreeIcon.Get(), false);
    }
    // Depends on the index alone, so a member stored beyond the capacity is drawn together with
    // the lock.
    SynchroMemberCellShow(m_LockIcon.Get(), slot >= capacity);
    UpdateMaxMemberCE();
}

void SynchroMemberCell::OnCooldownTick() {
    const int slot = Index();
    // The entry is gone once the cooldown has been cleared, and the timer then has nothing left to
    // count.
    if (!GameData::current || !GameData::current->synchroFinishTimes.contains(slot)) {
        m_CooldownTimer.Dispose();
        return;
    }
    // The count stops at 0, and the slot then draws as free.
    const auto remaining = Remaining();
    if (m_CooldownLabel) m_CooldownLabel->SetText(CooldownText(remaining));
    if (remaining <= system_clock::duration::zero()) UpdateContent(m_Data);
}

// ---- placing ----

void SynchroMemberCell::SelectStartMember() {
    if (IsCooling()) {
        HintMessagePanel::Show(Tr("当前位置冷却中"), HintLevel::Info);
        return;
    }
    SelectStartMemberAsync().Forget();
}

engine::Task<void> SynchroMemberCell::SelectStartMemberAsync() {
    MemberSelector* selector = co_await UIManager::ShowAsync<MemberSelector>(true);
    // The game data is looked up again after the wait, as it may have gone in the meantime.
    if (!selector || !GameData::current) co_return;
    MemberPanel::List offered;
    // Offers only members that hold no slot yet; null entries are passed over.
    for (const auto& member : GameData::current->characterDatas)
        if (member && !SynchroPage::CheckMemberSynchro(member->uuid)) offered.push_back(member);
    m_SelectCharacters = MemberPanel::SortedMembers(std::move(offered));
    selector->SetData(m_SelectCharacters)->OnSelected([this, life = Life()](std::shared_ptr<CharacterData> member) {
        if (!member || life.Ended()) return;
        MessageBox::Show(Tr("开始同步"), Tr("添加队员提示"), [this, life, member] {
            if (!life.Ended()) StartSynchro(member);
        });
    });
}

void SynchroMemberCell::StartSynchro(std::shared_ptr<CharacterData> charData) {
    // The slot is read when the choice is confirmed and passed on by value, so that the request
    // and the later table entry name the same slot even if the grid rebinds the cell.
    const int slot = Index();
    if (!charData) {
        HintMessagePanel::Show(Tr("角色不存在"), HintLevel::Info);
        return;
    }
    if (SynchroPage::CheckMemberSynchro(charData->uuid)) {
        HintMessagePanel::Show(Tr("该角色已同步"), HintLevel::Info);
        return;
    }
    // Either sign is enough to refuse: an entry in the table, or a member still drawn in the cell.
    if (HoldsSlot(slot) || m_Data) {
        HintMessagePanel::Show(Tr("当前位置已有同步角色"), HintLevel::Info);
        return;
    }
    StartSynchroAsync(std::move(charData), slot).Forget();
}

engine::Task<void> SynchroMemberCell::StartSynchroAsync(std::shared_ptr<CharacterData> charData, int slot) {
    const SynchroSlotParams params{.operation = "start", .index = slot, .uuid = charData->uuid};
    auto call = CallSynchroAsync(params);
    // On a refusal the hint has already been shown, and neither the table nor the member has been
    // touched.
    if (!co_await call) co_return;
    if (!GameData::current) co_return;
    GameData::current->synchroMembers[slot] = charData->uuid;
    charData->level = GameData::current->synchroLevel;
    RefreshMembers();
}

// ---- taking out ----

void SynchroMemberCell::FinishSynchro() {
    const int slot = Index();
    if (!HoldsSlot(slot) || !m_Data) {
        HintMessagePanel::Show(Tr("当前位置无角色"), HintLevel::Info);
        return;
    }
    // Hands over a copy of the uuid, which is still needed when the table entry is erased.
    FinishSynchroAsync(slot, GameData::current->synchroMembers.at(slot)).Forget();
}

engine::Task<void> SynchroMemberCell::FinishSynchroAsync(int slot, std::string uuid) {
    const SynchroSlotParams params{.operation = "finish", .index = slot, .uuid = uuid};
    auto call = CallSynchroAsync<DateTimeOffset>(params);
    // The reply carries the time at which the cooldown ends; the device stores it and works out no
    // length of its own.
    const std::optional<DateTimeOffset> end = co_await call;
    if (!end) co_return;
    if (!GameData::current) co_return;
    // A uuid without a known character changes no level, but the slot is still emptied and starts
    // to cool.
    if (const auto member = DataBridge::FindCharacterByUUID(uuid)) member->level = 1;
    GameData::current->synchroMembers.erase(slot);
    GameData::current->synchroFinishTimes[slot] = *end;
    RefreshMembers();
}

// ---- cooldown ----

void SynchroMemberCell::OnCooldownButton() {
    if (!GameData::current || !GameData::current->synchroFinishTimes.contains(Index())) return;
    // The price shown is that of this moment. ClearCooldown works it out again on confirmation, so
    // it can be lower by then: 2 h 5 min show 30 badges, and six minutes later 20 are taken.
    MessageBox::Show(Tr("清空冷却"), StringExtensions::TranslateFormat("清空冷却提示", ClearCost(Remaining())),
                     [this, life = Life()] {
                         if (!life.Ended()) ClearCooldown();
                     });
}

void SynchroMemberCell::ClearCooldown() {
    const int slot = Index();
    if (!GameData::current || !GameData::current->synchroFinishTimes.contains(slot)) return;
    const int cost = ClearCost(Remaining());
    if (!DataBridge::CheckSnowFoxBadge(cost)) return;
    // The checked cost travels with the call, so exactly this sum is deducted after the reply,
    // however long the request takes.
    ClearCooldownAsync(slot, cost).Forget();
}

engine::Task<void> SynchroMemberCell::ClearCooldownAsync(int slot, int cost) {
    const SynchroClearCooldownParams params{.index = slot};
    auto call = CallSynchroAsync(params);
    if (!co_await call) co_return;
    if (!GameData::current) co_return;
    // Must come before the refresh, which reads this table to decide whether the slot is still
    // cooling.
    GameData::current->synchroFinishTimes.erase(slot);
    DataBridge::UseSnowFoxBadge(cost);
    RefreshMembers();
}

void SynchroMemberCell::RefreshMembers() {
    MemberPanel* panel = UIManager::FindPanel<MemberPanel>();
    if (!panel) return;
    panel->RefreshMembers();
    // The page is refreshed as well because it binds the slot cells; the member list alone would
    // leave this slot drawn in its old state.
    if (auto* page = panel->GetGameObject()->GetComponentInChildren<SynchroPage>(true)) page->RefreshMembers();
}

}  // namespace game

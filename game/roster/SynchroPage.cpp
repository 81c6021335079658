/*
 * Shows the shared synchro level, its price and the slot grid, and raises the level or unlocks
 * slots through the backend. A tap, the ten-level button and an unlock pay only after the backend
 * has agreed. A held press works the other way round: each timer step pays on the device at once,
 * and a single request at the end reports the level reached, or everything is given back. After a
 * change the members in the slots are set to the new level before the page is redrawn. GameData
 * and DataBridge hold the state, which may be gone after a wait and is therefore checked again.
 */
#include "game/roster/SynchroPage.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/MissionType.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/SynchroCall.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// newLevel is the level to reach, not the number of steps, so one request can cover a whole held
// press.
struct SynchroLevelUpParams {
    std::string command = "synchro";
    std::string operation = "levelUp";
    int newLevel = 0;
};
BOOST_DESCRIBE_STRUCT(SynchroLevelUpParams, (), (command, operation, newLevel))

struct SynchroUnlockParams {
    std::string command = "synchro";
    std::string operation = "unlock";
};
BOOST_DESCRIBE_STRUCT(SynchroUnlockParams, (), (command, operation))

namespace {
constexpr int SYNCHRO_PAGE_UNIT_DIGITS = 6;
constexpr int MAX_LEVEL = GameDefine::MAX_MEMBER_LEVEL;
const engine::Color SYNCHRO_PAGE_RED{1, 0, 0, 1};

template <class T>
T* SynchroPageFindIn(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Writes "cost/held", or "--" at full level. Red means the cost exceeds what is held: a cost of
// 500 is red with 499 held and white with 500.
void SynchroPageSetCostLabel(engine::Text* label, bool full, const BigInteger& cost, const BigInteger& held) {
    if (!label) return;
    label->SetText(full ? std::string("--")
                        : BigIntegerExtensions::ToUnitString(cost, SYNCHRO_PAGE_UNIT_DIGITS) + "/" +
                              BigIntegerExtensions::ToUnitString(held, SYNCHRO_PAGE_UNIT_DIGITS));
    label->SetColor(!full && cost > held ? SYNCHRO_PAGE_RED : engine::Color::White());
}

// Counts as zero without game data, so that callers can compare without a check of their own.
BigInteger Books() { return GameData::current ? GameData::current->expBook : BigInteger(0); }
}  // namespace

// ---- rules ----

bool SynchroPage::CheckMemberSynchro(const std::string& uuid) {
    if (!GameData::current) return false;
    const auto& slots = GameData::current->synchroMembers;
    // The table is keyed by slot, so finding a member means looking through the values.
    return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return slot.second == uuid; });
}

const std::vector<std::shared_ptr<SynchroCapacityConfig>>& SynchroPage::synchroReleaseConfigs() {
    return ConfigLoader::Shared<SynchroCapacityConfig>();
}

std::shared_ptr<SynchroCapacityConfig> SynchroPage::NextStep(int capacity) {
    // The row has to match exactly: a capacity of 3 needs a row with capacity 4. If there is none
    // the result is null, which the callers take as nothing left to unlock, even if a later row
    // exists.
    return FirstRow(synchroReleaseConfigs(), [capacity](const SynchroCapacityConfig& row) {
        return row.capacity == capacity + 1;
    });
}

// Gives gold first and experience books second. Each level passed is paid by the row of the level
// being left: from 10 to 13 the rows 10, 11 and 12 are summed, each times STEP_LEVEL_UPS. A
// missing row adds nothing, and equal levels cost 0.
std::pair<BigInteger, BigInteger> SynchroPage::StepsCost(int level, int newLevel) {
    std::pair<BigInteger, BigInteger> cost{0, 0};
    for (int l = level; l < newLevel; ++l)
        if (const auto row = ConfigLoader::GetLevelUpConsumeConfig(l)) {
            cost.first += BigInteger(row->GetGoldCost()) * STEP_LEVEL_UPS;
            cost.second += BigInteger(row->GetExpBookCost()) * STEP_LEVEL_UPS;
        }
    return cost;
}

int SynchroPage::EntryCount(int capacity, int perRow) {
    // With 0 cells per row the count would never grow and the loop below would not end.
    assert(perRow > 0);
    // Adds whole rows until the count exceeds the capacity, so at least one locked slot stays in
    // view. With 5 per row and a start of 20, a capacity of 19 keeps 20 entries and a capacity of
    // 20 gives 25.
    int count = MIN_ROWS * perRow;
    while (count <= capacity) count += perRow;
    return count;
}

// ---- page ----

void SynchroPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_LevelLabel = SynchroPageFindIn<engine::Text>(root, "LevelLabel");
    m_GoldLabel = SynchroPageFindIn<engine::Text>(root, "GoldLabel");
    m_ExpLabel = SynchroPageFindIn<engine::Text>(root, "ExpLabel");
    m_LevelUpButton = SynchroPageFindIn<engine::Button>(root, "LevelUpButton");
    m_LevelUpBtnLabel = SynchroPageFindIn<engine::Text>(root, "LevelUpButton/Label");
    m_LevelUpTenButton = SynchroPageFindIn<engine::Button>(root, "LevelUpTenButton");
    m_LevelUpTenLabel = SynchroPageFindIn<engine::Text>(root, "LevelUpTenButton/Label");
    m_UnlockButton = SynchroPageFindIn<engine::Button>(root, "UnlockButton");
    m_UnlockCostLabel = SynchroPageFindIn<engine::Text>(root, "UnlockButton/UnlockCostLabel");
    m_MemberGridView = root->GetComponentInChildren<MemberGridView>(true);
    if (m_LevelUpTenButton) m_Listeners.push_back(m_LevelUpTenButton->onClick.AddListener([this] { LevelUpTen(); }));
    if (m_UnlockButton) m_Listeners.push_back(m_UnlockButton->onClick.AddListener([this] { OnUnlockButton(); }));
    // The single level-up button has no click listener: its short and long presses both come from
    // this trigger. Without the component the button has no action here.
    m_LongPressedTrigger = m_LevelUpButton ? m_LevelUpButton->GetComponent<LongPressedEventTrigger>() : nullptr;
    if (m_LongPressedTrigger) {
        m_Listeners.push_back(m_LongPressedTrigger->onShortPressed().AddListener([this] { LevelUp(); }));
        m_Listeners.push_back(m_LongPressedTrigger->onLongPressed().AddListener([this] { OnLevelUpButtonLongPressed(); }));
        m_Listeners.push_back(
            m_LongPressedTrigger->onLongPressCanceled().AddListener([this] { OnLevelUpButtonLongPressCanceled(); }));
    }
}

void SynchroPage::OnShow() { RefreshPanel(); }

// Hiding the page ends a held press like a release does, so that steps already paid on the device
// are still reported.
void SynchroPage::OnHide() { OnLevelUpButtonLongPressCanceled(); }

void SynchroPage::RefreshPanel() {
    if (!GameData::current) return;
    RefreshLevelUpInfo();
    RefreshMembers();
    // With every slot unlocked there is no step to offer: the control goes away.
    const auto step = NextStep(GameData::current->synchroCapacity);
    if (m_UnlockCostLabel) m_UnlockCostLabel->SetText(step ? std::to_string(step->cost) : std::string());
    if (m_UnlockButton) m_UnlockButton->GetGameObject()->SetActive(step != nullptr);
}

void SynchroPage::RefreshLevelUpInfo() {
    if (!GameData::current) return;
    const int level = GameData::current->synchroLevel;
    const bool full = level >= MAX_LEVEL;
    if (m_LevelLabel) m_LevelLabel->SetText(StringExtensions::TranslateFormat("同步等级标签", level));
    // The price shown is always that of one step, also next to the ten-level button.
    const auto [gold, books] = StepsCost(level, level + 1);
    SynchroPageSetCostLabel(m_GoldLabel.Get(), full, gold, DataBridge::gold.Value());
    SynchroPageSetCostLabel(m_ExpLabel.Get(), full, books, Books());
    if (m_LevelUpButton) m_LevelUpButton->SetInteractable(!full);
    if (m_LevelUpTenButton) m_LevelUpTenButton->SetInteractable(!full);
    if (m_LevelUpBtnLabel) m_LevelUpBtnLabel->SetText(Tr(full ? "已满级" : "升级"));
    if (m_LevelUpTenLabel) m_LevelUpTenLabel->SetText(Tr(full ? "已满级" : "升十级"));
}

void SynchroPage::RefreshMembers() {
    if (!GameData::current) return;
    // The row length must be at least 1, as EntryCount requires, even when the grid is missing.
    const int perRow = std::max(1, m_MemberGridView ? m_MemberGridView->rawCellSize() : 1);
    // Starts from empty entries each time, so a member taken out of its slot does not linger. The
    // position in this list is the slot number, which the cells read back as their index.
    m_SynchroMembers.assign(static_cast<std::size_t>(EntryCount(GameData::current->synchroCapacity, perRow)), nullptr);
    // A slot outside the grid (a stored index the table never made) is not drawn.
    for (const auto& [slot, uuid] : GameData::current->synchroMembers)
        if (slot >= 0 && slot < static_cast<int>(m_SynchroMembers.size()))
            m_SynchroMembers[static_cast<std::size_t>(slot)] = DataBridge::FindCharacterByUUID(uuid);
    if (m_MemberGridView) m_MemberGridView->UpdateContents(m_SynchroMembers);
}

void SynchroPage::LevelUp() {
    if (GameData::current) RaiseTo(GameData::current->synchroLevel + 1);
}

void SynchroPage::LevelUpTen() {
    // Near the top only the remaining levels are asked for and paid: five below MAX_LEVEL, the
    // target is MAX_LEVEL and five steps are charged.
    if (GameData::current) RaiseTo(std::min(GameData::current->synchroLevel + TEN_STEPS, MAX_LEVEL));
}

// Needs game data; both callers check it. Tests the level and the materials, then passes the sums
// on so that the amount checked is the amount deducted.
void SynchroPage::RaiseTo(int newLevel) {
    const int level = GameData::current->synchroLevel;
    if (level >= MAX_LEVEL) {
        HintMessagePanel::Show(Tr("已满级"), HintLevel::Error);
        return;
    }
    // Every step or none: a sum the player cannot pay is not cut down to what it can.
    auto [gold, books] = StepsCost(level, newLevel);
    if (gold > DataBridge::gold.Value() || books > Books()) {
        HintMessagePanel::Show(Tr("所需材料不足"), HintLevel::Error);
        return;
    }
    LevelUpAsync(newLevel, std::move(gold), std::move(books)).Forget();
}

engine::Task<void> SynchroPage::LevelUpAsync(int newLevel, BigInteger gold, BigInteger books) {
    // Kept from before the wait, since the level is overwritten below and the mission needs the
    // difference.
    const int preLevel = GameData::current->synchroLevel;
    const SynchroLevelUpParams params{.newLevel = newLevel};
    auto call = CallSynchroAsync(params);
    // A refusal ends here with nothing paid and the level unchanged.
    if (!co_await call) co_return;
    if (!GameData::current) co_return;
    DataBridge::UseGold(gold);
    GameData::current->expBook -= books;
    // Has to precede LevelupSynchroMembers, which copies this value into the members.
    GameData::current->synchroLevel = newLevel;
    LevelupSynchroMembers();
    RefreshPanel();
    MissionManager::ModifyMission(MissionType::升级几次队员, {newLevel - preLevel});
}

void SynchroPage::OnLevelUpButtonLongPressed() {
    // A timer from an earlier press is stopped first, so that two never raise the level side by
    // side.
    m_LevelUpAction.Dispose();
    if (!GameData::current) return;
    // Remembers the level at the start and sums what the press pays; together they allow the whole
    // press to be undone.
    m_Press = HeldPress{.startLevel = GameData::current->synchroLevel};
    m_LevelUpAction = engine::Timer::Every(engine::TimeKind::Unscaled, LEVEL_UP_REPEAT_SECONDS, [this](std::int64_t) {
        // A step that fails, at full level or for lack of materials, ends the press in the same
        // way as letting go.
        if (!LongPressLevelUp()) OnLevelUpButtonLongPressCanceled();
    });
}

// Takes one step on the device only and returns whether the timer may go on. The price is worked
// out afresh each time, as every level has its own row.
bool SynchroPage::LongPressLevelUp() {
    if (!GameData::current) return false;
    const int level = GameData::current->synchroLevel;
    if (level >= MAX_LEVEL) {
        HintMessagePanel::Show(Tr("已满级"), HintLevel::Error);
        return false;
    }
    const auto [gold, books] = StepsCost(level, level + 1);
    if (gold > DataBridge::gold.Value() || books > Books()) {
        HintMessagePanel::Show(Tr("所需材料不足"), HintLevel::Error);
        return false;
    }
    DataBridge::UseGold(gold);
    GameData::current->expBook -= books;
    GameData::current->synchroLevel = level + 1;
    // Keeps the sums in step with what was just deducted; a refund uses them instead of computing
    // the price again.
    if (m_Press) {
        m_Press->gold += gold;
        m_Press->books += books;
    }
    // Only the level and the prices are redrawn during the press. The members keep their old level
    // until the upload has succeeded.
    RefreshLevelUpInfo();
    return true;
}

// Reached by a release, by hiding the page and by a failed step, so it may run more than once for
// one press. Whichever call comes first takes m_Press; later ones find it empty and send nothing.
void SynchroPage::OnLevelUpButtonLongPressCanceled() {
    m_LevelUpAction.Dispose();
    if (!m_Press) return;
    HeldPress press = std::move(*m_Press);
    // Cleared before the upload starts, so the coroutine owns the sums and a new press can begin
    // with its own.
    m_Press.reset();
    UploadHeldPressAsync(std::move(press)).Forget();
}

engine::Task<void> SynchroPage::UploadHeldPressAsync(HeldPress press) {
    if (!GameData::current) co_return;
    const int reached = GameData::current->synchroLevel;
    // A press that gained no step has nothing to send; the backend takes only a raised level.
    if (reached == press.startLevel) co_return;
    // One request stands for all steps: a press from 12 to 17 sends 17 and counts 5 for the
    // mission.
    const SynchroLevelUpParams params{.newLevel = reached};
    auto call = CallSynchroAsync(params);
    const bool uploaded = (co_await call).has_value();
    if (!GameData::current) co_return;
    if (!uploaded) {
        // The backend kept the level of before the press: so does the device.
        GameData::current->synchroLevel = press.startLevel;
        DataBridge::AddGold(press.gold);
        GameData::current->expBook += press.books;
        RefreshPanel();
        co_return;
    }
    LevelupSynchroMembers();
    RefreshPanel();
    MissionManager::ModifyMission(MissionType::升级几次队员, {reached - press.startLevel});
}

void SynchroPage::LevelupSynchroMembers() {
    if (!GameData::current) return;
    // A uuid without a known character is skipped. The slot grid is not redrawn here; both callers
    // follow with RefreshPanel.
    for (const auto& [slot, uuid] : GameData::current->synchroMembers)
        if (const auto member = DataBridge::FindCharacterByUUID(uuid)) member->level = GameData::current->synchroLevel;
    if (auto* panel = GetGameObject()->GetComponentInParent<MemberPanel>()) panel->RefreshMembers();
}

void SynchroPage::OnUnlockButton() {
    if (!GameData::current) return;
    const auto step = NextStep(GameData::current->synchroCapacity);
    if (!step) return;
    // The box may be answered after the page has ended, so the callback tests the life it carries
    // before it uses the page.
    MessageBox::Show(Tr("解锁同步位"), StringExtensions::TranslateFormat("解锁同步位提示", step->cost),
                     [this, life = Life()] {
                         if (!life.Ended()) UnlockSlot();
                     });
}

void SynchroPage::UnlockSlot() {
    if (!GameData::current) return;
    // Looked up again on confirmation, because the capacity may have changed while the box was
    // open.
    const auto step = NextStep(GameData::current->synchroCapacity);
    if (!step || DataBridge::spaceTimeCrystal.Value() < step->cost) {
        HintMessagePanel::Show(Tr("时空结晶不足"), HintLevel::Error);
        return;
    }
    // The row is passed by value, so the capacity and the price applied after the reply are those
    // checked here.
    UnlockAsync(*step).Forget();
}

engine::Task<void> SynchroPage::UnlockAsync(SynchroCapacityConfig step) {
    const SynchroUnlockParams params;
    auto call = CallSynchroAsync(params);
    if (!co_await call) co_return;
    if (!GameData::current) co_return;
    // Set before the refresh, which uses the new capacity to find the next step, its price and the
    // number of grid entries.
    GameData::current->synchroCapacity = step.capacity;
    DataBridge::UseSpaceTimeCrystal(step.cost);
    RefreshPanel();
}

}  // namespace game

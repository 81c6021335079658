/*
 * Decides which members can be promoted, holds the choice of target and materials, and leads on to
 * the confirmation or the fast promotion. A refresh sorts the members into four lists and numbers
 * them in m_AllDatas; that number links a grid cell, the target item and a material slot to one
 * entry until the next refresh. Clicks change entry states and slots, RefreshTop rebuilds the
 * slots for the target, and RefreshBottom derives the remaining states from those slots and passes
 * the entries to the grid. Nothing is spent here; the sub-panels take over from the selection.
 */
#include "game/roster/CharacterPromotionPanel.hpp"

#include <algorithm>
#include <set>

#include "engine/async/Task.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/FastPromotionPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/PromotionConfirmPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int HIGH_TIER = 4;  // base rarity of the members the panel warns about
constexpr int EVENT_REPORT_RARITY = 5;

// Members of different careers count as the same when their configs share a base career. Without a
// career config the member's own career stands in.
Career BaseCareer(const CharacterData& data) {
    return data.careerConfig() ? data.careerConfig()->baseCareer : data.career;
}

// Gives -1, 0 or 1 whatever the distance, which the weights in CompareFunc depend on.
int Order(int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); }

void Hint(const char* key) { HintMessagePanel::Show(StringExtensions::Translate(key), HintLevel::Info); }

}  // namespace

// ---- rules ----

int CharacterPromotionPanel::BaseRarity(const CharacterData& data) { return data.config() ? data.config()->rarity : 1; }

// Base rarity 4 is at its maximum from rarity 15, base rarity 3 or less from rarity 5; a base
// rarity above 4 has no maximum here. A base-3 member at rarity 4 can thus still rise, at 5 it
// cannot.
bool CharacterPromotionPanel::CheckMaxRarity(const CharacterData& data) {
    const int base = BaseRarity(data);
    return (base == 4 && data.rarity > 14) || (base <= 3 && data.rarity > 4);
}

bool CharacterPromotionPanel::IsInSynchro(const CharacterData& data) {
    return CharacterInfoPanel::IsSynchronised(data);
}

// Returns 0 when the target cannot be promoted, 1 when the members in `characterDatas` suffice as
// materials, and 2 when enough of the normal materials also have a low base rarity. `materials`
// may be null. It is filled while counting, so after a result of 0 it can hold an incomplete set.
int CharacterPromotionPanel::CheckPromote(const Member& targetData, const MemberList& characterDatas,
                                          MemberList* materials, const MemberFilter& extraFilter) {
    if (!targetData) return 0;
    const CharacterData& target = *targetData;
    const std::shared_ptr<CharacterPromotionConfig> row = ConfigLoader::GetMemberPromotionConfig(target.rarity);
    // No config row for the present rarity means there is no further promotion.
    if (!row) return 0;
    // The limit of CheckMaxRarity for low base rarities is tested here too, because CheckRedDot
    // passes members without screening them first.
    if (BaseRarity(target) <= 3 && target.rarity == 5) return 0;
    // A copy already above it makes the promotion pointless from rarity 5 on.
    if (target.rarity >= 5 && std::any_of(characterDatas.begin(), characterDatas.end(), [&](const Member& m) {
            return m && m->id == target.id && m->rarity > target.rarity;
        }))
        return 0;
    const Career career = BaseCareer(target);
    int self = 0, normal = 0, low = 0;
    bool enough = false;
    for (const Member& m : characterDatas) {
        // The target is recognised by pointer, so another copy with the same id still counts as
        // material.
        if (!m || m == targetData) continue;
        if (extraFilter && !extraFilter(*m)) continue;
        // The rarity has to match exactly; a higher one does not serve. This holds for copies as
        // well as for normal materials.
        if (m->rarity != row->needRarity || BaseCareer(*m) != career) continue;
        // Copies fill the self count first. Further copies fall through to the normal count.
        if (m->id == target.id && self < row->selfCount) {
            if (materials) materials->push_back(m);
            ++self;
        } else {
            // `materials` takes the first normal members met, up to the row's count, while
            // `normal` and `low` go on counting so that a later member can still raise the result
            // to 2.
            if (materials && normal < row->normalCount) materials->push_back(m);
            if (BaseRarity(*m) < HIGH_TIER) ++low;
            ++normal;
        }
        // With selfCount 1 and normalCount 2, a copy and two base-4 members are enough but leave
        // `low` at 0, so the scan goes on. Two base-3 members further down bring `low` to 2 and
        // the result to 2; if the list ends before that, the result is 1.
        if (self >= row->selfCount && normal >= row->normalCount) {
            enough = true;
            if (low >= row->normalCount) return 2;
        }
    }
    return enough ? 1 : 0;
}

// Lit by a result of 2 alone, so a promotion that would need high-tier materials does not light
// it. It looks at the whole roster and ignores the career filter.
bool CharacterPromotionPanel::CheckRedDot() {
    if (!GameData::current) return false;
    const MemberList& all = GameData::current->characterDatas;
    return std::any_of(all.begin(), all.end(), [&](const Member& m) { return CheckPromote(m, all, nullptr) == 2; });
}

// Negative when `x` comes first: higher rarity, then higher level, then higher career value. The
// weights keep a lower key from outvoting a higher one. For x at rarity 5 and level 1 against y at
// rarity 4 and level 90 with the same career, -(100 - 10) is -90, so x leads.
int CharacterPromotionPanel::CompareFunc(const CharacterData& x, const CharacterData& y) {
    return -(100 * Order(x.rarity, y.rarity) + 10 * Order(x.level, y.level) +
             Order(static_cast<int>(x.career), static_cast<int>(y.career)));
}

// Keeps the highest rarity reached for each config id and returns true only when this member
// raises it. A second copy reaching the same rarity returns false and reports nothing to the
// missions.
bool CharacterPromotionPanel::RecordPromoted(const CharacterData& data) {
    if (!GameData::current) return false;
    const int configId = data.config() ? data.config()->id : data.id;
    auto& records = GameData::current->flags.memberRecordDict;
    const auto it = records.find(configId);
    // A missing record counts as rarity 0.
    if ((it == records.end() ? 0 : it->second) >= data.rarity) return false;
    records[configId] = data.rarity;
    // Lower rarities are recorded and return true as well, but are not passed on to the missions.
    if (data.rarity < EVENT_REPORT_RARITY) return true;
    TA01MissionPage::ModifyMission(TA01MissionType::队员进阶, {configId, data.rarity});
    TA02MissionPage::ModifyMission(TA02MissionType::队员进阶, {configId, data.rarity});
    TA03MissionPage::ModifyMission(TA03MissionType::队员进阶, data.rarity, {configId});
    TA04MissionPage::ModifyMission(TA04MissionType::队员进阶, data.rarity, {configId});
    return true;
}

// ---- lists ----

void CharacterPromotionPanel::ProcessDatas() {
    // The lists are emptied before the test for game data, so without any the panel shows no
    // entries instead of old ones.
    m_RecommendDatas.clear();
    m_CanPromoteDatas.clear();
    m_CanNotPromoteDatas.clear();
    m_MaxRarityDatas.clear();
    m_AllDatas.clear();
    if (!GameData::current) return;
    // Members of rarity 1 and those the career filter rejects are left out both as targets and as
    // materials, since CheckPromote below counts from this pool.
    MemberList pool;
    for (const Member& m : GameData::current->characterDatas)
        if (m && m->rarity > 1 && (!m_CareerFilter || m_CareerFilter(*m))) pool.push_back(m);
    for (const Member& m : pool) {
        // Tested before CheckPromote, whose 0 would put a member at its maximum among those that
        // lack materials.
        if (CheckMaxRarity(*m)) {
            m_MaxRarityDatas.push_back(m);
            continue;
        }
        switch (CheckPromote(m, pool, nullptr)) {
            case 2:
                m_RecommendDatas.push_back(m);
                break;
            case 1:
                m_CanPromoteDatas.push_back(m);
                break;
            default:
                m_CanNotPromoteDatas.push_back(m);
                break;
        }
    }
    // A strict "less than zero" leaves equal members unordered, as the sort requires; being
    // stable, it keeps them in roster order.
    const auto byOrder = [](const Member& x, const Member& y) { return CompareFunc(*x, *y) < 0; };
    for (MemberList* list : {&m_RecommendDatas, &m_CanPromoteDatas, &m_CanNotPromoteDatas, &m_MaxRarityDatas})
        std::stable_sort(list->begin(), list->end(), byOrder);
    // The size is read before the entry is appended, so the index equals the entry's position. The
    // click handlers index m_AllDatas with it, so the list must not be reordered or thinned out
    // afterwards.
    const auto add = [this](const MemberList& list, bool canPromote, bool recommend, bool isMax) {
        for (const Member& m : list)
            m_AllDatas.push_back(std::make_shared<CharacterPromotionItemData>(CharacterPromotionItemData{
                m, static_cast<int>(m_AllDatas.size()), canPromote, recommend, isMax,
                CharacterPromotionItemData::Status::Normal}));
    };
    // Sets the order of the grid. Two recommended, one promotable and one maximal member take the
    // indices 0 to 1, 2 and 3, and the rest follow from 4.
    add(m_RecommendDatas, true, true, false);
    add(m_CanPromoteDatas, true, false, false);
    add(m_MaxRarityDatas, false, false, true);
    add(m_CanNotPromoteDatas, false, false, false);
}

// Plans promotions that can be made together, without using a member twice. It reads
// m_RecommendDatas, so ProcessDatas has to run first, and returns whether there is at least one
// row.
bool CharacterPromotionPanel::CheckFastPromotion() {
    m_FastPromotionDict.clear();
    MemberList candidates;
    // The candidates are both the possible targets and the possible materials, so a member that is
    // synchronised, held by a collection or above rarity 4 is not used in either role.
    for (const Member& m : m_RecommendDatas)
        if (m->rarity <= 4 && !IsInSynchro(*m) && !ExclusiveCollectPanel::CheckMemberCollect(m->uuid))
            candidates.push_back(m);
    std::set<const CharacterData*> used;
    // Refers to `used` instead of copying it, so each check sees the members taken by the rows
    // before it.
    const MemberFilter unused = [&used](const CharacterData& m) { return !used.contains(&m); };
    for (const Member& candidate : candidates) {
        // Already spent as material for an earlier target. If A takes B and C, then B and C are
        // passed over here and the next target tried is D.
        if (used.contains(candidate.get())) continue;
        MemberList materials;
        // A partly filled list is dropped with this candidate, and its members stay available
        // because they are marked as used only below.
        if (CheckPromote(candidate, candidates, &materials, unused) < 1) continue;
        used.insert(candidate.get());
        // Has to come before the move in the next statement, which takes the list away.
        for (const Member& m : materials) used.insert(m.get());
        m_FastPromotionDict.emplace_back(candidate, std::move(materials));
    }
    return !m_FastPromotionDict.empty();
}

// ---- panel ----

void CharacterPromotionPanel::OnAwake() {
    // The paths must match the names given by the panel's content builder. A part that is not
    // found leaves its pointer null, and the methods below test for that.
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/MaterialSlots"))
        m_MaterialSpawner = go->GetComponent<ItemSpawner>();
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/GridView"))
        m_CharacterPromotionItemGridView = go->GetComponent<CharacterPromotionItemGridView>();
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/TargetItem"))
        m_TargetItem = go->GetComponent<CharacterTargetItem>();
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/PromoteButton"))
        m_PromoteBtn = go->GetComponent<engine::Button>();
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/FastPromotionButton"))
        m_FastPromotionBtn = go->GetComponent<engine::Button>();
    if (m_PromoteBtn) m_Listeners.push_back(m_PromoteBtn->onClick.AddListener([this] { OnPromoteBtnClick(); }));
    if (m_FastPromotionBtn)
        m_Listeners.push_back(m_FastPromotionBtn->onClick.AddListener([this] { OnFastPromotionBtnClick(); }));
    if (engine::GameObject* go = root->Find("Window/Pages/PromotionPage/CareerFilter"))
        if (CareerFilter* filter = go->GetComponent<CareerFilter>()) {
            // The predicate holds a reference to the filter bar and lets every member through once
            // the bar is gone.
            m_CareerFilter = [bar = engine::Ref<CareerFilter>(filter)](const CharacterData& m) {
                return !bar || bar->CharacterDataFilter(m);
            };
            // The chosen career is not read from the argument; Refresh rebuilds the lists and the
            // predicate asks the bar itself.
            m_Listeners.push_back(filter->onCareerSelected.AddListener([this](const std::shared_ptr<CareerConfig>&) {
                if (IsShow()) Refresh();
            }));
        }
}

// Replaces the predicate of the filter bar set in OnAwake. An empty one lets every career through.
void CharacterPromotionPanel::SetCareerFilter(MemberFilter filter) {
    m_CareerFilter = std::move(filter);
    if (IsShow()) Refresh();
}

// The order matters: new entries first, then the old target is dropped so the entries get their
// states without one, and last the fast promotion, which reads the new recommendations. The member
// remembered by SelectCharacter is forgotten, so a selection has to be made after the refresh.
void CharacterPromotionPanel::OnRefresh() {
    m_LastCharacterData = nullptr;
    ProcessDatas();
    RemoveTarget();
    RefreshTopAndBottom();
    const bool any = CheckFastPromotion();
    if (m_FastPromotionBtn) m_FastPromotionBtn->GetGameObject()->SetActive(any);
}

void CharacterPromotionPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    // Handled like a click on the target, which empties the slots and returns their members to the
    // grid.
    if (m_TargetItem && m_TargetItem->characterData()) OnTargetItemClickCallback();
    if (!m_LastCharacterData) return;
    // Cleared before the info panel is opened, so hiding once more does not open it a second time.
    Member member = std::exchange(m_LastCharacterData, nullptr);
    // The member is a parameter and not a capture: a parameter lives in the coroutine's own frame,
    // while a capture would be gone with the temporary lambda at the first suspension.
    [](Member m) -> engine::Task<void> {
        if (CharacterInfoPanel* info = co_await UIManager::ShowAsync<CharacterInfoPanel>(true)) info->SetData(m);
    }(std::move(member))
                        .Forget();
}

// Selects the member as if its cell had been clicked and remembers it, so that hiding the panel
// leads back to its info panel. It is remembered even when it is not among the entries, for
// instance because of the career filter. Returns the panel for chaining.
CharacterPromotionPanel* CharacterPromotionPanel::SelectCharacter(Member data) {
    m_LastCharacterData = data;
    const auto it = std::find_if(m_AllDatas.begin(), m_AllDatas.end(),
                                 [&](const auto& entry) { return entry->characterData == data; });
    if (it == m_AllDatas.end()) return this;
    const int index = (*it)->index;
    if (m_CharacterPromotionItemGridView) m_CharacterPromotionItemGridView->JumpToIndex(index);
    // Acts by the entry's present state, so calling this again for the current target deselects
    // it.
    OnBottomItemClickCallback(index);
    return this;
}

// Follows the slot order, with the self slots first, and leaves out empty slots.
CharacterPromotionPanel::MemberList CharacterPromotionPanel::SlotMembers() const {
    MemberList members;
    for (const CharacterMaterialItem* slot : m_MaterialItems)
        if (slot->characterData()) members.push_back(slot->characterData());
    return members;
}

// ---- top and bottom ----

void CharacterPromotionPanel::RefreshTopAndBottom() {
    // The slots have to be rebuilt first, because RefreshBottom asks them which members they
    // accept.
    RefreshTop();
    RefreshBottom();
}

void CharacterPromotionPanel::RefreshTop() {
    const Member target = m_TargetItem ? m_TargetItem->characterData() : nullptr;
    if (m_TargetItem) m_TargetItem->GetGameObject()->SetActive(target != nullptr);
    // With selfCount 1 and normalCount 2 there are three slots: slot 0 is a self slot, slots 1 and
    // 2 are normal. Without a target or a config row there are none.
    const int count = target && m_CurrentConfig ? m_CurrentConfig->normalCount + m_CurrentConfig->selfCount : 0;
    if (!m_MaterialSpawner) return;
    m_MaterialSpawner->Spawn(count, &m_MaterialItems);
    // Init empties the slots, so RefreshTop belongs to a change of target. After filling or
    // clearing a single slot the callers run RefreshBottom alone, which keeps the others filled.
    for (int i = 0; i < count; ++i)
        m_MaterialItems[static_cast<std::size_t>(i)]->Init(i, m_CurrentConfig->needRarity,
                                                           i < m_CurrentConfig->selfCount, target);
}

// Needs a target, whose data is read without a test; RefreshBottom asks only while there is one. A
// self slot wants a copy with the same id, a normal slot any member of the same base career,
// copies included.
bool CharacterPromotionPanel::SlotAccepts(const CharacterMaterialItem& slot, const CharacterData& member) const {
    const Member& target = m_TargetItem->characterData();
    if (!slot.isEmpty() || !m_CurrentConfig || member.rarity != m_CurrentConfig->needRarity) return false;
    return slot.isSelf ? member.id == target->id : BaseCareer(member) == BaseCareer(*target);
}

// The first match wins. As the self slots come first, a copy goes into one of them before it takes
// a normal slot.
CharacterMaterialItem* CharacterPromotionPanel::FindSlotFor(const CharacterData& member) const {
    for (CharacterMaterialItem* slot : m_MaterialItems)
        if (SlotAccepts(*slot, member)) return slot;
    return nullptr;
}

void CharacterPromotionPanel::RefreshBottom() {
    const bool hasTarget = m_TargetItem && m_TargetItem->characterData();
    // Shown as soon as there is a target, even with empty slots; OnPromoteBtnClick then tells what
    // is missing.
    if (m_PromoteBtn) m_PromoteBtn->GetGameObject()->SetActive(hasTarget);
    for (const auto& entry : m_AllDatas) {
        // Overwrites every state, chosen ones included, which is how removing the target releases
        // its materials.
        if (!hasTarget) {
            entry->status = entry->isMaxRarity  ? Status::Block
                            : entry->recommend  ? Status::Recommend
                            : entry->canPromote ? Status::CanPromote
                                                : Status::Normal;
        } else if (entry->status != Status::AsTarget && entry->status != Status::AsMaterial) {
            // The target and the chosen materials keep their states; the others depend on the
            // slots still free. Once the last slot is filled, no entry finds one and all the
            // others are blocked.
            entry->status = FindSlotFor(*entry->characterData) ? Status::CanBeMaterial : Status::Block;
        }
    }
    if (m_CharacterPromotionItemGridView) m_CharacterPromotionItemGridView->UpdateContents(m_AllDatas);
}

// Clears the target item and the config row only. The slots and entry states still belong to the
// old target until RefreshTopAndBottom runs, so the callers run it next.
void CharacterPromotionPanel::RemoveTarget() {
    if (m_TargetItem) m_TargetItem->Show(nullptr, -1);
    m_CurrentConfig = nullptr;
}

// State, target item and config row have to be set before the refresh, which keeps the target's
// state, counts the slots and tests the members by them. The search for a material comes last
// because it reads the refreshed states.
void CharacterPromotionPanel::SetTarget(const std::shared_ptr<CharacterPromotionItemData>& entry) {
    entry->status = Status::AsTarget;
    if (m_TargetItem) m_TargetItem->Show(entry->characterData, entry->index);
    m_CurrentConfig = ConfigLoader::GetMemberPromotionConfig(entry->characterData->rarity);
    RefreshTopAndBottom();
    LocateNextMaterial(entry.get());
}

// ---- clicks ----

void CharacterPromotionPanel::OnBottomItemClickCallback(int index) {
    if (index < 0 || index >= static_cast<int>(m_AllDatas.size())) return;
    // Holds the entry itself, so it stays valid if the list changes during the handling.
    const std::shared_ptr<CharacterPromotionItemData> entry = m_AllDatas[static_cast<std::size_t>(index)];
    const CharacterData& member = *entry->characterData;
    const bool hasTarget = m_TargetItem && m_TargetItem->characterData();
    switch (entry->status) {
        // These three states occur without a target, so the click chooses one.
        case Status::CanPromote:
        case Status::Normal:
        case Status::Recommend:
            if (CheckMaxRarity(member)) Hint("已是最高阶");
            else SetTarget(entry);
            break;
        case Status::AsTarget:
            OnTargetItemClickCallback();
            break;
        case Status::CanBeMaterial:
            // Members in use elsewhere are still marked as possible materials in the grid; they
            // are refused here, with a hint naming the reason.
            if (ExclusiveCollectPanel::CheckMemberCollect(member.uuid)) {
                Hint("专属收集占用提示");
            } else if (IsInSynchro(member)) {
                Hint("时空同步占用提示");
            } else if (CharacterMaterialItem* slot = FindSlotFor(member)) {
                // Set before RefreshBottom, which would otherwise give the entry a new state from
                // the remaining slots.
                entry->status = Status::AsMaterial;
                slot->Fill(entry->characterData, index);
                RefreshBottom();
                LocateNextMaterial(entry.get());
            } else {
                // No slot takes the member any more, so the states are derived again.
                RefreshBottom();
            }
            break;
        case Status::AsMaterial:
            // Takes the entry out of the chosen state so that RefreshBottom may judge it anew;
            // with the slot free again, other blocked members can become materials too.
            entry->status = Status::CanBeMaterial;
            for (CharacterMaterialItem* slot : m_MaterialItems)
                if (slot->bottomItemIndex == index) slot->Clear();
            RefreshBottom();
            break;
        case Status::Block:
            // Without a target only members at their maximum are blocked. With one, the hint
            // appears while a slot is still empty; when all are filled the click does nothing.
            if (!hasTarget) Hint("已是最高阶");
            else if (std::any_of(m_MaterialItems.begin(), m_MaterialItems.end(),
                                 [](const CharacterMaterialItem* s) { return s->isEmpty(); }))
                Hint("不能成为进阶材料");
            break;
    }
}

void CharacterPromotionPanel::OnMaterialItemClickCallback(int index) {
    if (index < 0 || index >= static_cast<int>(m_MaterialItems.size())) return;
    CharacterMaterialItem* slot = m_MaterialItems[static_cast<std::size_t>(index)];
    if (slot->isEmpty()) return;
    // Read before Clear, which sets it to -1.
    const int entry = slot->bottomItemIndex;
    if (entry >= 0 && entry < static_cast<int>(m_AllDatas.size()))
        m_AllDatas[static_cast<std::size_t>(entry)]->status = Status::CanBeMaterial;
    slot->Clear();
    RefreshBottom();
}

// Drops the target. RefreshTop then asks for zero slots, and RefreshBottom gives the former
// materials their states without a target.
void CharacterPromotionPanel::OnTargetItemClickCallback() {
    if (m_TargetItem && m_TargetItem->characterData()) RemoveTarget();
    m_CurrentConfig = nullptr;
    RefreshTopAndBottom();
}

// Scrolls to a proposed material for the first empty slot that has one; a slot without a match
// gives way to the next. `selfCellData` is the entry just clicked and is skipped.
void CharacterPromotionPanel::LocateNextMaterial(const CharacterPromotionItemData* selfCellData) {
    if (!m_CurrentConfig || !m_TargetItem || !m_TargetItem->characterData()) return;
    const CharacterData& target = *m_TargetItem->characterData();
    const int need = m_CurrentConfig->needRarity;
    for (const CharacterMaterialItem* slot : m_MaterialItems) {
        if (!slot->isEmpty()) continue;
        for (const auto& entry : m_AllDatas) {
            const CharacterData& m = *entry->characterData;
            if (entry.get() == selfCellData || entry->status != Status::CanBeMaterial || m.rarity != need) continue;
            // The base career needs no test here, as the state already shows that some slot
            // accepts the member. For normal slots only base rarities up to 3 are proposed; a
            // base-4 member can still be chosen by hand.
            const bool fits = slot->isSelf ? m_CurrentConfig->selfCount > 0 && m.id == target.id : BaseRarity(m) <= 3;
            if (!fits) continue;
            if (m_CharacterPromotionItemGridView) m_CharacterPromotionItemGridView->ScrollToIndex(entry->index);
            return;
        }
    }
}

void CharacterPromotionPanel::OnPromoteBtnClick() {
    const Member target = m_TargetItem ? m_TargetItem->characterData() : nullptr;
    if (!target) return;
    const std::shared_ptr<CharacterPromotionConfig> row = ConfigLoader::GetMemberPromotionConfig(target->rarity);
    if (!row) {
        Hint("不可进阶");
        return;
    }
    bool full = true, warning = false;
    int self = 0;
    for (const CharacterMaterialItem* slot : m_MaterialItems) {
        if (slot->isEmpty()) {
            full = false;
            // The scan may stop early and leave `warning` undecided, because a missing material
            // ends the method before the warning is read.
            break;
        }
        const CharacterData& m = *slot->characterData();
        // Counted before the test below. With selfCount 1, the first base-4 copy makes 1 and
        // passes, while the second makes 2 and raises the warning.
        if (m.id == target->id) ++self;
        // Copies fill the self slots; beyond them a high-tier copy is spent like any other.
        if ((m.id != target->id || self > row->selfCount) && BaseRarity(m) == HIGH_TIER) warning = true;
    }
    // Comes before the test for missing materials, so a target at its maximum gets the hint that
    // applies to it.
    if (CheckMaxRarity(*target)) {
        Hint("已是最高阶");
        return;
    }
    if (!full) {
        Hint("进阶材料不足");
        return;
    }
    if (!warning) {
        ShowPromotionConfirm();
        return;
    }
    // The confirmation opens from the callback, so until then the selection stays as it is.
    MessageBox::Show(StringExtensions::Colorful(StringExtensions::Translate("注意"), engine::Color{1, 0, 0, 1}),
                     StringExtensions::Translate("高阶队员进阶提示"), [this] { ShowPromotionConfirm(); });
}

void CharacterPromotionPanel::ShowPromotionConfirm() { ShowSubPanel<PromotionConfirmPanel>(); }

void CharacterPromotionPanel::OnFastPromotionBtnClick() {
    // Uses the rows worked out at the last refresh and does not compute them again. Nothing is
    // handed over when the sub-panel cannot be shown.
    if (FastPromotionPanel* sub = ShowSubPanel<FastPromotionPanel>()) sub->SetData(m_FastPromotionDict);
}

}  // namespace game

/*
 * Lists the members that may be dismissed, lets the player pick some and sends them to the
 * backend. OnRefresh builds sorted entries that page, grid and cells share by pointer; a click
 * reaches SetTarget, which flips the flag in the shared entry and redraws the grid. The confirmed
 * selection and the one-step dismissal of rarity 1 both end in SendAsync, which changes the local
 * roster only after the backend reports success. Both then rebuild the list, which also drops the
 * selection.
 */
#include "game/roster/CharacterDismissPage.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct DecomposeMemberParams {
    std::string command = "decomposeMember";
    std::vector<std::string> idsToBeDecomosed;  // spelt so by the backend
};
// Describes the members under these exact names, so renaming a field here changes its described
// name too.
BOOST_DESCRIBE_STRUCT(DecomposeMemberParams, (), (command, idsToBeDecomosed))

namespace {

constexpr int CHARACTER_DISMISS_PAGE_CELLS_PER_ROW = 5;
// The lowest rarity at which a roster member counts as the kept one that frees its copies of
// rarity 4 and 5.
constexpr int KEEPER_RARITY = 15;

// Null when the child or its text is missing; the cell tests each label before writing to it.
engine::Text* LabelOf(engine::GameObject* go, const char* path) {
    engine::GameObject* child = go->Find(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// The page is looked up at each click, so cells hold no pointer to it. Without an open panel the
// result is null and the click does nothing.
CharacterDismissPage* FindPage() {
    auto* panel = UIManager::FindPanel<CharacterPromotionPanel>();
    return panel ? panel->GetPage<CharacterDismissPage>() : nullptr;
}

// Joins the two checks for the one-step dismissal; SetTarget makes them one by one because each
// has its own hint.
bool IsOccupied(const std::string& uuid) {
    return ExclusiveCollectPanel::CheckMemberCollect(uuid) || SynchroPage::CheckMemberSynchro(uuid);
}

}  // namespace

// ---- cells ----

void CharacterDismissCell::Awake() {
    engine::GameObject* root = GetGameObject();
    m_CharacterRoot = root->FindChild("CharacterRoot");
    m_LevelLabel = LabelOf(root, "LevelLabel");
    m_RarityItem = LabelOf(root, "RarityItem");
    m_CareerIcon = LabelOf(root, "CareerIcon");
    m_PersonalityIcon = LabelOf(root, "PersonalityIcon");
    m_SelectedObject = root->FindChild("SelectedObject");
    if (auto* button = GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

void CharacterDismissCell::UpdateContent(std::shared_ptr<CharacterDismisssData> data) {
    if (!data || !data->characterData) return;
    // The parameter is moved from here, so the code below reads m_Data only.
    m_Data = std::move(data);
    const std::shared_ptr<CharacterData>& member = m_Data->characterData;
    if (m_RarityItem) m_RarityItem->SetText(std::to_string(member->rarity) + "★");
    if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(member->level));
    // Dressing can outlast this call. When the cell is given another member meanwhile, the figure
    // shows the one from the later Init.
    if (CharacterAnimator* figure = characterAnimator()) figure->Init(member);
    if (m_CareerIcon) m_CareerIcon->SetText(StringExtensions::Translate(EnumName(member->career)));
    if (m_PersonalityIcon)
        m_PersonalityIcon->SetText(
            member->config() ? StringExtensions::Translate(EnumName(member->config()->personality)) : "");
    if (m_SelectedObject) m_SelectedObject->SetActive(m_Data->isSelected);
}

CharacterAnimator* CharacterDismissCell::characterAnimator() {
    return KeptFigure(m_CharacterAnimator, GetGameObject(), m_CharacterRoot.Get());
}

void CharacterDismissCell::OnClick() {
    if (!m_Data) return;
    // Passes the shared entry itself, not a copy, so the flag SetTarget changes is the one this
    // cell reads when redrawn.
    if (CharacterDismissPage* page = FindPage()) page->SetTarget(m_Data);
}

CharacterDismissGirdView* CharacterDismissGirdView::Make(engine::GameObject* parent, const std::string& name,
                                                         engine::Vector2 size, int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {180, 180});
    auto* view = go->AddComponent<CharacterDismissGirdView>();
    view->SetCellPrefab([](engine::GameObject* cellParent) {
        engine::GameObject* cell = MakeButton("DismissCell", cellParent, "")->GetGameObject();
        // The child names here must match those Awake looks up; a renamed one would leave its
        // reference null and that part of the cell unfilled.
        engine::GameObject::CreateUI("CharacterRoot", cell);
        for (const char* label : {"LevelLabel", "RarityItem", "CareerIcon", "PersonalityIcon"})
            MakeLabel(label, cell, "");
        MakeLabel("SelectedObject", cell, "✓")->GetGameObject()->SetActive(false);
        // Added last, when all the children that Awake searches for exist.
        return cell->AddComponent<CharacterDismissCell>();
    });
    return view;
}

// ---- rules ----

bool CharacterDismissPage::CanDismiss(const CharacterData& member,
                                      const std::vector<std::shared_ptr<CharacterData>>& roster) {
    const int base = CharacterPromotionPanel::BaseRarity(member);
    // These need no kept copy: base 3 at rarity 5 passes, at rarity 4 it does not.
    if (base == 2 || base == 3) return member.rarity >= 5;
    // A base below 2 is refused here as well; members at rarity 1 have their own route through
    // FreeRarity1Characters.
    if (base < 4 || (member.rarity != 4 && member.rarity != 5)) return false;
    // A member cannot be its own keeper, being at 4 or 5 here while the keeper has at least 15.
    // With a 5 and a 15 of the same id the 5 may go; with a 5 and a 14 it may not.
    return std::any_of(roster.begin(), roster.end(), [&](const std::shared_ptr<CharacterData>& m) {
        return m && m->id == member.id && m->rarity >= KEEPER_RARITY;
    });
}

int CharacterDismissPage::DismissPoint(const CharacterData& member) {
    // Base 4 at rarity 5 gives 4000, or 8000 when rare. Base 3 at rarity 5 gives 2000, as does
    // base 4 at rarity 4, again doubled when rare.
    const int points =
        member.rarity == 5 && CharacterPromotionPanel::BaseRarity(member) >= 4 ? DISSMIS_POINT_5 : DISSMIS_POINT_4;
    return member.isRare() ? points * 2 : points;
}

// Both entries must hold a member, which OnRefresh ensures by skipping null ones. Rarity decides
// first, so rarity 4 at level 60 sorts before rarity 5 at level 1.
int CharacterDismissPage::CharacterComparison(const CharacterDismisssData& x, const CharacterDismisssData& y) {
    const CharacterData& a = *x.characterData;
    const CharacterData& b = *y.characterData;
    if (a.rarity != b.rarity) return a.rarity < b.rarity ? -1 : 1;
    if (a.level != b.level) return a.level < b.level ? -1 : 1;
    return 0;
}

std::vector<std::shared_ptr<CharacterData>> CharacterDismissPage::FreeRarity1Characters() {
    std::vector<std::shared_ptr<CharacterData>> out = DataBridge::FindCharactersByRarity(1);
    // Nobody picks these members by hand, so the occupation checks of SetTarget never see them and
    // have to be made here.
    std::erase_if(out, [](const std::shared_ptr<CharacterData>& m) { return !m || IsOccupied(m->uuid); });
    return out;
}

// ---- page ----

void CharacterDismissPage::OnInit() {
    // Each part is optional: one that isn't found stays null and is tested before use. Without a
    // career filter, for example, members of every career are listed.
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->FindChild("GridView")) m_GridView = go->GetComponent<CharacterDismissGirdView>();
    m_EmptyLabel = root->FindChild("EmptyLabel");
    if (engine::GameObject* go = root->FindChild("CareerFilter")) m_CareerFilter = go->GetComponent<CareerFilter>();
    if (engine::GameObject* go = root->FindChild("DismissButton")) m_DismissButton = go->GetComponent<engine::Button>();
    if (engine::GameObject* go = root->FindChild("DecomposeButton"))
        m_DecomposeButton = go->GetComponent<engine::Button>();
    if (m_CareerFilter)
        m_Listeners.push_back(m_CareerFilter->onCareerSelected.AddListener(
            [this](std::shared_ptr<CareerConfig> career) { OnCareerSelected(career); }));
    if (m_DismissButton) m_Listeners.push_back(m_DismissButton->onClick.AddListener([this] { OnDismissButton(); }));
    // Starts the dismissal directly, without the message box that OnDismissButton shows first.
    if (m_DecomposeButton)
        m_Listeners.push_back(m_DecomposeButton->onClick.AddListener([this] { Decompose().Forget(); }));
}

void CharacterDismissPage::OnRefresh() {
    // The entries are made anew and unselected, so each refresh clears the selection, including
    // one caused by a change of career.
    m_Datas.clear();
    if (GameData::current) {
        const auto& roster = GameData::current->characterDatas;
        for (const auto& m : roster) {
            if (!m || (m_CareerFilter && !m_CareerFilter->CharacterDataFilter(m))) continue;
            // CanDismiss gets the whole roster, not the filtered list, so the career filter cannot
            // hide the keeper that makes a copy dismissible.
            if (CanDismiss(*m, roster))
                m_Datas.push_back(std::make_shared<CharacterDismisssData>(CharacterDismisssData{m, false}));
        }
    }
    // Stable, so members equal in rarity and level keep their roster order from one refresh to the
    // next.
    std::stable_sort(m_Datas.begin(), m_Datas.end(), [](const auto& x, const auto& y) {
        return CharacterComparison(*x, *y) < 0;
    });
    if (m_GridView) m_GridView->UpdateContents(m_Datas);
    if (m_EmptyLabel) m_EmptyLabel->SetActive(m_Datas.empty());
    UpdateDismissButton();
}

// The career passed in is not read; OnRefresh asks the filter itself about each member.
void CharacterDismissPage::OnCareerSelected(const std::shared_ptr<CareerConfig>&) { OnRefresh(); }

std::vector<std::shared_ptr<CharacterDismisssData>> CharacterDismissPage::selectedDatas() const {
    std::vector<std::shared_ptr<CharacterDismisssData>> out;
    for (const auto& e : m_Datas)
        if (e->isSelected) out.push_back(e);
    return out;
}

// The button's visibility is not tied to the entries, so this has to run after every change to the
// list or a selection flag.
void CharacterDismissPage::UpdateDismissButton() {
    if (m_DismissButton) m_DismissButton->GetGameObject()->SetActive(!selectedDatas().empty());
}

void CharacterDismissPage::SetTarget(const std::shared_ptr<CharacterDismisssData>& target) {
    if (!target || !target->characterData) return;
    const std::string& uuid = target->characterData->uuid;
    // The occupation checks come before the toggle, so for an occupied member the click shows a
    // hint and leaves the flag as it is.
    if (ExclusiveCollectPanel::CheckMemberCollect(uuid)) {
        HintMessagePanel::Show(StringExtensions::Translate("专属收集占用提示"), HintLevel::Info);
        return;
    }
    if (SynchroPage::CheckMemberSynchro(uuid)) {
        HintMessagePanel::Show(StringExtensions::Translate("时空同步占用提示"), HintLevel::Info);
        return;
    }
    // Deselecting is tested before the limit, so a full selection can still be reduced: with ten
    // picked, a click on one of them leaves nine, while a click on an eleventh only shows the
    // hint.
    if (target->isSelected) {
        target->isSelected = false;
    } else if (static_cast<int>(selectedDatas().size()) >= MAX_SELECTED) {
        HintMessagePanel::Show(StringExtensions::Translate("单次遣散数量提示"), HintLevel::Info);
        return;
    } else {
        target->isSelected = true;
    }
    // The cells show the flag only when redrawn, so the grid is refreshed after the change.
    if (m_GridView) m_GridView->RefreshItems();
    UpdateDismissButton();
}

void CharacterDismissPage::OnDismissButton() {
    const auto selected = selectedDatas();
    if (selected.empty()) {
        HintMessagePanel::Show(StringExtensions::Translate("请选择角色"), HintLevel::Error);
        return;
    }
    int points = 0;
    // A base 4 member at rarity 5 and a base 3 one at rarity 5, neither rare, add up to 4000 +
    // 2000 = 6000 in the confirmation text.
    for (const auto& e : selected) points += DismissPoint(*e->characterData);
    // The box is given the count and points as text only; on confirmation Dismiss collects the
    // selected entries itself.
    MessageBox::Show(StringExtensions::Translate("角色遣散"),
                     StringExtensions::TranslateFormat("角色遣散确认文本", static_cast<int>(selected.size()), points),
                     [this] { Dismiss().Forget(); });
}

// The list is taken by value, so the coroutine keeps its own pointers across the waits whatever
// the caller does with its list. No pointer in it may be null, as each is dereferenced for its
// uuid.
engine::Task<bool> CharacterDismissPage::SendAsync(std::vector<std::shared_ptr<CharacterData>> members) {
    DecomposeMemberParams params;
    for (const auto& m : members) params.idsToBeDecomosed.push_back(m->uuid);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("member", params, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> response = co_await call;
    // On failure the roster and items stay untouched, and the backend's message, if there is one,
    // follows the hint.
    if (!response.succeed()) {
        HintMessagePanel::Show("遣散失败：" + response.msg.value_or(""), HintLevel::Error);
        co_return false;
    }
    // The second argument is true for the last removal only: three members give false, false,
    // true.
    for (std::size_t i = 0; i < members.size(); ++i) DataBridge::RemoveCharacter(members[i], i + 1 == members.size());
    // Every returned record is added, as the item panel shows them all.
    for (const auto& item : response.data)
        if (item) DataBridge::AddItem(item, true);
    const std::vector<std::shared_ptr<ItemDataBase>> items = response.data;
    auto show = UIManager::ShowAsync<MultiItemInfoPanel>(true);
    // The items have been added by now, so if no panel comes back only their display is missing.
    if (MultiItemInfoPanel* panel = co_await show) panel->SetData(items);
    co_return true;
}

engine::Task<void> CharacterDismissPage::Dismiss() {
    std::vector<std::shared_ptr<CharacterData>> members;
    // The members are copied out of the entries first, since the refresh at the end replaces the
    // entries.
    for (const auto& e : selectedDatas()) members.push_back(e->characterData);
    if (!members.empty()) {
        auto send = SendAsync(std::move(members));
        co_await send;
    }
    // Runs after a failed call too, so the selection is cleared either way and the player has to
    // pick again.
    OnRefresh();
}

engine::Task<void> CharacterDismissPage::Decompose() {
    m_Rarity1Characters = FreeRarity1Characters();
    // With nobody free the list is left as it is, so a selection made in the grid survives this
    // click.
    if (m_Rarity1Characters.empty()) {
        HintMessagePanel::Show(StringExtensions::Translate("无1星队员可遣散"), HintLevel::Info);
        co_return;
    }
    auto send = SendAsync(m_Rarity1Characters);
    co_await send;
    OnRefresh();
}

// ---- tree ----

engine::GameObject* MakeCharacterDismissPage(engine::GameObject* parent) {
    // OnInit finds the parts by the names given here, so a name has to be changed in both places.
    engine::GameObject* page = engine::GameObject::CreateUI("CharacterDismissPage", parent);
    page->GetRectTransform()->StretchToParent();
    MakeCareerFilter(page)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-450, 300});
    CharacterDismissGirdView::Make(page, "GridView", {1000, 550}, CHARACTER_DISMISS_PAGE_CELLS_PER_ROW)
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({150, -20});
    MakeLabel("EmptyLabel", page, StringExtensions::Translate("暂无可遣散队员"));
    MakeButton("DismissButton", page, StringExtensions::Translate("遣散"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-600, -300});
    MakeButton("DecomposeButton", page, StringExtensions::Translate("一键遣散1星"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-350, -300});
    // The page component goes on last, once the children it looks up are in the tree.
    page->AddComponent<CharacterDismissPage>();
    return page;
}

}  // namespace game

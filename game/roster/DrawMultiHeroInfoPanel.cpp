/*
 * Lays recruited members out in a grid and settles, once the list has hidden, whether each joins
 * the roster or turns into points. SetData fills the cells and stores the callback that starts
 * AddMemberAndCheckGetMemberPoint. That coroutine decides whether the player must be asked, waits
 * for the answer, switches automatic dismissal on if confirmed, and hands the list to
 * AddMemberAndGetMemberPoint. The latter reads the flag from GameData::current itself, so the
 * switch has to finish before it starts.
 */
#include "game/roster/DrawMultiHeroInfoPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
using MemberList = std::vector<std::shared_ptr<CharacterData>>;

constexpr int CELLS = 10;  // cells the tree starts with

// "member" "decomposeMember" (the key is spelt so).
struct RecruitDecomposeParams {
    std::string command = "decomposeMember";
    std::vector<std::string> idsToBeDecomosed;
};
// Boost.Describe exposes the listed members under their C++ names, so a field added to the struct
// but not listed here stays invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(RecruitDecomposeParams, (), (command, idsToBeDecomosed))

struct SwitchAutoDismissParams {
    std::string command = "autoDecomposeMember";
    bool autoDecomposeMember = true;
};
BOOST_DESCRIBE_STRUCT(SwitchAutoDismissParams, (), (command, autoDecomposeMember))

struct AutoDismissQuestionParams {
    std::string command = "firstTimeShowAutoDecomposeMemberHint";
};
BOOST_DESCRIBE_STRUCT(AutoDismissQuestionParams, (), (command))

// Place `i` of the cells' grid, five a row.
engine::Vector2 CellPosition(int i) { return {static_cast<float>(i % 5) * 180 - 360, 120.0f - static_cast<float>(i / 5) * 200}; }

// Used both for the starting tree and for cells added later. The index in the name is the key by
// which SetData finds the cell again, so the numbering must stay free of gaps.
CharacterNormalItem* MakeMemberCell(engine::GameObject* window, int i) {
    engine::GameObject* go = engine::GameObject::CreateUI("Member" + std::to_string(i), window);
    // Cell 7, for example, is column 2 of row 1 and lands at (0, -80).
    go->GetRectTransform()->SetAnchoredPosition(CellPosition(i));
    engine::GameObject::CreateUI("CharacterRoot", go);
    go->AddComponent<MemberSimpleItemBase>();
    auto* cell = go->AddComponent<CharacterNormalItem>();
    cell->label = MakeLabel("Label", go, "");
    return cell;
}

void BuildDrawMultiHeroInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1000, 600});
    for (int i = 0; i < CELLS; ++i) MakeMemberCell(window, i);
    auto* fragment = ItemCellBase::Make<ItemGrid>(window, "FragmentItem");
    fragment->operateMode = ItemOperateMode::ShowOnly;
    fragment->GetGameObject()->SetActive(false);
    MakeButton("CloseButton", window, Tr("关闭"));
}

void ShowMemberPoints(int points) {
    HintMessagePanel::Show(Tr("获得") + " " + Tr("人力资源点") + " ×" + BigIntegerExtensions::ToUnitString(points, 6),
                           HintLevel::Info);
}

// Marks the one-time question as asked; a failure keeps it due.
engine::Task<void> MarkQuestionAskedAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", AutoDismissQuestionParams{}, false, true);
    JsonResponse<std::string> reply = co_await call;
    if (reply.succeed()) GameData::current->flags.firstTimeShowAutoDecomposeMemberHint = false;
    else engine::Log::Error(reply.msg.value_or(""));
}

engine::Task<void> SwitchAutoDismissOnAsync() {
    auto call = TcbUtil::CallFunctionAsync<bool>("data", SwitchAutoDismissParams{}, true, true);
    JsonResponse<bool> reply = co_await call;
    if (!reply.succeed()) {
        engine::Log::Error(reply.msg.value_or(""));
        co_return;
    }
    // Set only after the backend has agreed. AddMemberAndGetMemberPoint reads this flag, so after
    // a failure it keeps every member.
    GameData::current->flags.autoDecomposeMember = true;
    // The toggle is refreshed only if the hire panel and its page are found; the flag holds either
    // way.
    if (HirePanel* panel = UIManager::FindPanel<HirePanel>())
        if (HirePage* page = panel->GetPage<HirePage>()) page->UpdateAutoDismissToggle();
}
}  // namespace

void DrawMultiHeroInfoPanel::OnAwake() {
    if (engine::GameObject* button = GetGameObject()->Find("Window/CloseButton"))
        m_CloseListener = button->GetComponent<engine::Button>()->onClick.AddListener([this] { HideSelf(); });
}

DrawMultiHeroInfoPanel* DrawMultiHeroInfoPanel::SetData(std::vector<std::shared_ptr<CharacterData>> characterDatas,
                                                        std::shared_ptr<ItemDataBase> itemData) {
    m_CharacterDatas = std::move(characterDatas);
    m_FragmentData = std::move(itemData);
    m_MemberNormalItems.clear();
    engine::GameObject* window = GetGameObject()->Find("Window");
    if (!window) return this;
    const int count = static_cast<int>(m_CharacterDatas.size());
    // The loop has no upper bound because it does two jobs: it makes cells the list lacks and
    // hides cells left from a longer one. It stops at the first index that neither exists nor is
    // needed. With ten cells and 12 members, cells 10 and 11 are made; a later list of three hides
    // 3 to 11.
    for (int i = 0;; ++i) {
        engine::GameObject* go = window->Find("Member" + std::to_string(i));
        if (!go && i >= count) break;
        CharacterNormalItem* cell = go ? go->GetComponent<CharacterNormalItem>() : MakeMemberCell(window, i);
        cell->GetGameObject()->SetActive(i < count);
        if (i < count) {
            cell->SetData(m_CharacterDatas[static_cast<std::size_t>(i)]);
            m_MemberNormalItems.push_back(cell);
        }
    }
    if (engine::GameObject* go = window->Find("FragmentItem")) {
        go->SetActive(m_FragmentData != nullptr);
        if (m_FragmentData) {
            // The item takes the next free grid place: after ten members that is index 10, the
            // start of a third row at (-360, -280).
            go->GetRectTransform()->SetAnchoredPosition(CellPosition(count));  // after the last member
            go->SetAsLastSibling();
            go->GetComponent<ItemGrid>()->SetData(m_FragmentData);
        }
    }
    // The roster changes when the list has hidden.
    hideEndedCallback = [members = m_CharacterDatas] { AddMemberAndCheckGetMemberPoint(members).Forget(); };
    return this;
}

// The list is taken by value so that it lives in the coroutine frame; the hide callback starts the
// task with Forget and does not wait for it.
engine::Task<void> DrawMultiHeroInfoPanel::AddMemberAndCheckGetMemberPoint(MemberList characterDatas) {
    const FlagCollection& flags = GameData::current->flags;
    const bool due = flags.firstTimeShowAutoDecomposeMemberHint && !flags.autoDecomposeMember;
    // Null entries are tolerated here and in the dismissal loop; they never count as rarity 1.
    const bool anyRarityOne = std::ranges::any_of(characterDatas, [](const auto& m) { return m && m->rarity == 1; });
    // No question is needed, so the current flag alone decides. Passing false means that any
    // rarity-1 members are turned into points without a backend dismissal call.
    if (!due || !anyRarityOne) {
        auto add = AddMemberAndGetMemberPoint(std::move(characterDatas), false);
        co_await add;
        co_return;
    }
    enum class Answer { None, Confirm, Cancel };
    // Shared by both button callbacks and the wait below, so the value stays valid whichever of
    // them is released last.
    auto answer = std::make_shared<Answer>(Answer::None);
    MessageBox* box = MessageBox::Show(
        Tr("自动遣散提示标题"), Tr("自动遣散提示描述"), [answer] { *answer = Answer::Confirm; },
        [answer] { *answer = Answer::Cancel; }, MessageBoxType::Confirm);
    // Marked as asked whatever the answer; without the box nothing was asked.
    if (box) MarkQuestionAskedAsync().Forget();
    engine::Ref<MessageBox> shown = box;
    // The wait also ends once `shown` tests empty, which covers a box that could not be shown. The
    // answer is then still None.
    auto answered = engine::WaitUntilAsync([answer, shown] { return *answer != Answer::None || !shown; });
    co_await answered;
    // None counts like Cancel: automatic dismissal stays off and all members join.
    const bool confirmed = *answer == Answer::Confirm;
    if (confirmed) {
        auto switchOn = SwitchAutoDismissOnAsync();
        co_await switchOn;
    }
    auto add = AddMemberAndGetMemberPoint(std::move(characterDatas), confirmed);
    co_await add;
}

engine::Task<void> DrawMultiHeroInfoPanel::AddMemberAndGetMemberPoint(MemberList characterDatas, bool dismiss) {
    const bool autoDismiss = GameData::current->flags.autoDecomposeMember;
    const int pointsEach = GlobalDefine::isBTServer ? BT_MEMBER_POINTS : MEMBER_POINTS;
    int points = 0;
    RecruitDecomposeParams params;
    // A full copy taken before the loop removes anyone, because a failed backend call must still
    // add everybody. Only the dismiss path can fail, so otherwise it stays empty.
    const MemberList all = dismiss ? characterDatas : MemberList{};
    if (autoDismiss)
        for (std::size_t i = characterDatas.size(); i-- > 0;) {
            // Walking from the back keeps the indices still to be visited valid after an erase.
            // Rarities 1, 3, 1 lose index 2, then index 0, leaving the rarity-3 member and 200
            // points at 100 each, or 20 at the BT rate.
            const std::shared_ptr<CharacterData>& member = characterDatas[i];
            if (!member || member->rarity != 1) continue;
            points += pointsEach;
            if (dismiss) params.idsToBeDecomosed.push_back(member->uuid);
            characterDatas.erase(characterDatas.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // Nobody dismissed (the switch failed): nothing to ask the backend, no points to tell.
    if (dismiss && !params.idsToBeDecomosed.empty()) {
        auto call = TcbUtil::CallFunctionAsync<JsonTree>("member", params, true, true);
        JsonResponse<JsonTree> reply = co_await call;
        if (!reply.succeed()) {
            engine::Log::Error("自动遣散失败");
            // The rarity-1 members join as well and no points are given, so nobody is lost to the
            // failed call.
            DataBridge::AddCharacters(all);
            co_return;
        }
        DataBridge::AddCharacters(characterDatas);
        DataBridge::AddItem(MEMBER_POINT_ID, points, true);
        ShowMemberPoints(points);
        co_return;
    }
    // Reached without a backend dismissal. With the flag off the list is still whole and points is
    // 0; with it on, the rarity-1 members are already gone from the list.
    DataBridge::AddCharacters(characterDatas);
    if (points > 0) {
        DataBridge::AddItem(MEMBER_POINT_ID, points, true);
        ShowMemberPoints(points);
    }
}

void RegisterDrawMultiHeroInfoPanelContent() { RegisterPanelContent<DrawMultiHeroInfoPanel>(BuildDrawMultiHeroInfoPanel); }

}  // namespace game

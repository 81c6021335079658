/*
 * Shows the areas of the current edge zone as a scrolling list and starts a fight from the open
 * one. BuildColdAreaScrollView creates the cells with named children, Initialize finds those
 * children by the same names, and UpdateContent fills a cell from its area and the zone's progress
 * pair. That pair holds the area the player has reached and the wave within it, and it decides
 * whether a cell is cleared, open or locked. The fight button asks the server first in some zones,
 * then opens the team panel with a filter on careers.
 */
#include "game/modes/edge_zone/ColdAreaCell.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/modes/edge_zone/AreaInfomationPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct EdgeZoneEnterParam {
    std::string command = "edgeZone";
    std::string operation = "enter";
    int zoneType = 0;
};
BOOST_DESCRIBE_STRUCT(EdgeZoneEnterParam, (), (command, operation, zoneType))

}  // namespace

// Here p0 is the area reached and p1 the wave in it, counted from 1, so p1 - 1 waves are done.
// With 10 waves, p0 = 3 and p1 = 4, area 2 gives 10, area 3 gives 3 and area 4 gives 0. The clamp
// turns a p1 of 0 into 0 and one past the end into waveCount, which must not be negative.
int ColdAreaCell::SliderValue(int number, int waveCount, int p0, int p1) {
    if (number < p0) return waveCount;
    if (number > p0) return 0;
    return std::clamp(p1 - 1, 0, waveCount);
}

// An empty career list gives an empty function, not one that rejects everybody. The list is copied
// into the lambda, which therefore does not depend on the caller's vector. The career in the
// member's config goes before the one stored on the member.
std::function<bool(const CharacterData&)> ColdAreaCell::MemberFilter(const std::vector<Career>& careers) {
    if (careers.empty()) return {};
    return [careers](const CharacterData& member) {
        const Career career = member.config() ? member.config()->career : member.career;
        return std::find(careers.begin(), careers.end(), career) != careers.end();
    };
}

void ColdAreaCell::Initialize() {
    engine::GameObject* go = GetGameObject();
    auto find = [go](const char* name) { return go->Find(name); };
    if (auto* o = find(NAME_LABEL)) m_NameLabel = o->GetComponent<engine::Text>();
    m_GreyCover = find(GREY_COVER);
    m_LockInfo = find(LOCK_INFO);
    if (auto* o = find(PROGRESS)) m_Progress = o->GetComponent<engine::Slider>();
    if (auto* o = find(PROGRESS_LABEL)) m_ProgressLabel = o->GetComponent<engine::Text>();
    if (auto* o = find(INFO_BUTTON))
        if (auto* b = o->GetComponent<engine::Button>()) m_InfoListener = b->onClick.AddListener([this] { OnAreaInfoBtnClick(); });
    if (auto* o = find(FIGHT_BUTTON)) {
        m_FightButton = o->GetComponent<engine::Button>();
        if (m_FightButton) m_FightListener = m_FightButton->onClick.AddListener([this] { OnFightBtnClick().Forget(); });
    }
}

// Cells are recycled, so each part is set for both outcomes and nothing is left from the area
// shown before. Null data hides the cell.
void ColdAreaCell::UpdateContent(std::shared_ptr<ColdAreaCellData> data) {
    m_Data = std::move(data);
    GetGameObject()->SetActive(m_Data != nullptr);
    if (!m_Data) return;
    const int n = m_Data->number;
    const int w = m_Data->waveCount;
    std::vector<int> progress = EdgeZonePanel::ProgressOf(EdgeZonePanel::currentZoneType);
    if (GameData::current) {
        auto& dict = GameData::current->flags.edgeZoneProgressDict;
        auto it = dict.find(EdgeZonePanel::currentZoneType);
        // An absent entry, or one with fewer than two values, is replaced in the player's data by
        // the progress used here, so later readers find the same values.
        if (it == dict.end() || it->second.size() < 2) dict.insert_or_assign(EdgeZonePanel::currentZoneType, progress);
    }
    const int p0 = progress[0];
    const int v = SliderValue(n, w, p0, progress[1]);
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::TranslateFormat("{0} {1}", StringExtensions::Translate("区域"), n));
    // Exactly one state holds for a cell: below p0 it is cleared and covered, above p0 it is
    // locked, and at p0 its fight button works.
    if (m_GreyCover) m_GreyCover->SetActive(n < p0);
    if (m_LockInfo) m_LockInfo->SetActive(n > p0);
    if (m_FightButton) m_FightButton->SetInteractable(n == p0);
    if (m_Progress) {
        m_Progress->SetWholeNumbers(true);
        m_Progress->SetMinValue(0);
        // The range is set before the value, because a reused slider may still carry another
        // area's maximum.
        m_Progress->SetMaxValue(static_cast<float>(w));
        m_Progress->SetValueWithoutNotify(static_cast<float>(v));
    }
    if (m_ProgressLabel)
        m_ProgressLabel->SetText(StringExtensions::Translate("最佳进度") + engine::text::Format("：{0}/{1}", v, w));
}

void ColdAreaCell::OnAreaInfoBtnClick() {
    auto* page = UIManager::FindPanel<EdgeZonePanel>();
    if (!page || !m_Data) return;
    if (auto* info = page->ShowSubPanel<AreaInfomationPanel>()) info->SetData(*m_Data);
}

// The zone is copied at the start, since currentZoneType is shared and may change while the task
// waits. A failed request shows the server's message and ends the task before the team panel
// opens.
engine::Task<void> ColdAreaCell::OnFightBtnClick() {
    engine::Ref<ColdAreaCell> self(this);
    const EdgeZoneType zone = EdgeZonePanel::currentZoneType;
    // These three training zones need the server's consent to enter; the others go straight to the
    // team panel.
    if (zone == EdgeZoneType::战斗特训 || zone == EdgeZoneType::技术特训 || zone == EdgeZoneType::策略特训) {
        EdgeZoneEnterParam param{.zoneType = static_cast<int>(zone)};
        auto call = TcbUtil::CallFunctionAsync<std::string>(std::string("data"), param, true, true);
        auto result = co_await call;
        if (!result.succeed()) {
            HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Info);
            co_return;
        }
    }
    // The cell may have been destroyed during the request, and the next line writes to its member.
    if (!self) co_return;
    m_Careers = EdgeZonePanel::CareersOf(zone);
    auto* page = UIManager::FindPanel<EdgeZonePanel>();
    auto show = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* panel = co_await show;
    if (!panel) co_return;
    engine::Transform* parent = page && page->GetGameObject()->GetTransform()->Parent()
                                    ? page->GetGameObject()->GetTransform()->Parent()
                                    : nullptr;
    panel->ConfigBattleExecuter(EdgeZonePanel::BattleFieldOf(zone), parent, nullptr)
        ->SetFilter(MemberFilter(m_Careers));
}

// The items are refreshed first, so the index is applied to the current list.
void ColdAreaScrollView::JumpToCell(int index) {
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the list cannot make leaves it where it is.
    }
}

ColdAreaScrollView* BuildColdAreaScrollView(engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, EdgeZonePanel::LEVEL_LIST, size, 1,
                                                     {size.x, ColdAreaScrollView::CELL_HEIGHT});
    auto* list = go->AddComponent<ColdAreaScrollView>();
    // The child names are the constants Initialize searches for. A child under another name would
    // not be found, and its part of the cell would stay unused.
    list->SetCellPrefab([](engine::GameObject* p) {
        engine::GameObject* cell = engine::GameObject::CreateUI("ColdAreaCell", p);
        cell->GetRectTransform()->SetSizeDelta({900, 120});
        MakeLabel(ColdAreaCell::NAME_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({-330, 20});
        engine::GameObject* cover = MakeLabel(ColdAreaCell::GREY_COVER, cell, StringExtensions::Translate("已通关"))->GetGameObject();
        cover->SetActive(false);
        engine::GameObject* lock = MakeLabel(ColdAreaCell::LOCK_INFO, cell, "🔒")->GetGameObject();
        lock->SetActive(false);
        engine::GameObject* slider = engine::GameObject::CreateUI(ColdAreaCell::PROGRESS, cell);
        slider->GetRectTransform()->SetSizeDelta({400, 20});
        slider->GetRectTransform()->SetAnchoredPosition({-150, -25});
        // The slider only displays progress, so the player cannot drag it.
        slider->AddComponent<engine::Slider>()->SetInteractable(false);
        MakeLabel(ColdAreaCell::PROGRESS_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({120, -25});
        MakeButton(ColdAreaCell::INFO_BUTTON, cell, StringExtensions::Translate("奖励"))
            ->GetRectTransform()
            ->SetAnchoredPosition({230, 0});
        MakeButton(ColdAreaCell::FIGHT_BUTTON, cell, StringExtensions::Translate("挑战"))
            ->GetRectTransform()
            ->SetAnchoredPosition({370, 0});
        // Added last, so the children already exist whenever the component looks for them.
        return cell->AddComponent<ColdAreaCell>();
    });
    return list;
}

}  // namespace game

#include "game/modes/edge_zone/EdgeZonePanel.hpp"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/modes/edge_zone/ColdAreaCell.hpp"
#include "game/modes/edge_zone/EdgeZoneItem.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

constexpr const char* PAGE_TITLE = "边缘地带";

std::string ZoneName(EdgeZoneType zone) { return boost::describe::enum_to_string(zone, ""); }

}  // namespace

BattleFieldType EdgeZonePanel::BattleFieldOf(EdgeZoneType zone) {
    switch (zone) {
        case EdgeZoneType::战斗特训: return BattleFieldType::战斗特训;
        case EdgeZoneType::技术特训: return BattleFieldType::技术特训;
        case EdgeZoneType::策略特训: return BattleFieldType::策略特训;
        case EdgeZoneType::专属收集: return BattleFieldType::专属收集;
        default: return BattleFieldType::极寒区域;
    }
}

UnlockType EdgeZonePanel::UnlockTypeOf(EdgeZoneType zone) {
    switch (zone) {
        case EdgeZoneType::战斗特训: return UnlockType::战斗特训;
        case EdgeZoneType::技术特训: return UnlockType::技术特训;
        case EdgeZoneType::策略特训: return UnlockType::策略特训;
        case EdgeZoneType::专属收集: return UnlockType::专属收集;
        default: return UnlockType::边缘地带;
    }
}

std::vector<Career> EdgeZonePanel::CareersOf(EdgeZoneType zone) {
    switch (zone) {
        case EdgeZoneType::战斗特训: return {Career::突击兵, Career::装甲兵, Career::导弹兵};
        case EdgeZoneType::技术特训: return {Career::枪炮手, Career::医疗兵, Career::工程兵};
        case EdgeZoneType::策略特训: return {Career::传令兵, Career::仿生人, Career::飞行兵};
        default: return {};
    }
}

std::vector<int> EdgeZonePanel::ProgressOf(EdgeZoneType zone) {
    if (!GameData::current) return {1, 1};
    const auto& dict = GameData::current->flags.edgeZoneProgressDict;
    auto it = dict.find(zone);
    if (it == dict.end() || it->second.size() < 2) return {1, 1};
    return it->second;
}

int EdgeZonePanel::ListedAreas(int current, int areaCount) {
    const int c = std::min(current, areaCount);
    return std::clamp(c + LOCKED_AHEAD, 0, areaCount);
}

int EdgeZonePanel::JumpIndex(int current, int areaCount) { return std::min(current, areaCount) - 1; }

void EdgeZonePanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    const int areas = ConfigLoader::GetColdAreaCount();
    for (int n = 1; n <= areas; ++n)
        m_TotalDatas.push_back(std::make_shared<ColdAreaCellData>(
            ColdAreaCellData{.number = n, .waveCount = ConfigLoader::GetColdAreaWaveCount(n)}));

    engine::GameObject* go = GetGameObject();
    auto find = [go](const char* name) { return go->Find(name); };
    if (auto* map = find(ZONE_MAP)) m_ZoneMap = map->GetRectTransform();
    if (auto* items = find(ZONE_ITEMS)) m_ZoneItemRoot = items;
    if (auto* list = find(LEVEL_LIST)) m_LevelList = list->GetComponent<ColdAreaScrollView>();
    if (auto* collect = find(EXCLUSIVE_COLLECT)) m_ExclusiveCollect = collect->GetComponent<ExclusiveCollectPanel>();
    if (auto* title = find(TITLE)) m_Title = title->GetComponent<engine::Text>();
    if (auto* back = find(BACK_BUTTON)) m_BackButton = back->GetComponent<engine::Button>();
    if (auto* detail = find(DETAIL)) m_DetailDisplay = detail->GetComponent<AreaDetailDisplay>();

    if (m_ZoneItemRoot) {
        int i = 0;
        for (engine::GameObject* child : m_ZoneItemRoot->Children())
            if (auto* item = child->GetComponent<EdgeZoneItem>(); item && i <= static_cast<int>(EdgeZoneType::专属收集)) {
                item->SetZoneType(static_cast<EdgeZoneType>(i++));
                m_ZoneItems.push_back(item);
            }
    }
    if (m_ZoneMap) m_ZoneMap->SetAnchoredPosition({0, 0});
    if (auto* list = ViewOf(EdgeZoneType::极寒区域)) list->SetAnchoredPosition({SIDE_OFFSET, list->AnchoredPosition().y});
    if (auto* collect = ViewOf(EdgeZoneType::专属收集))
        collect->SetAnchoredPosition({-SIDE_OFFSET, collect->AnchoredPosition().y});
    if (m_Title) m_Title->SetText(StringExtensions::Translate(PAGE_TITLE));
    if (m_BackButton) m_BackListener = m_BackButton->onClick.AddListener([this] { Back(); });
    if (m_DetailDisplay) m_DetailDisplay->GetGameObject()->SetActive(false);
}

void EdgeZonePanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    for (EdgeZoneItem* item : m_ZoneItems) item->RefreshItem();
}

void EdgeZonePanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    if (m_DetailDisplay && m_DetailDisplay->GetGameObject()->ActiveSelf())
        UIPanelExtension::Hide(m_DetailDisplay->GetGameObject(), {}, AUDIO_HIDE);
    Back();
}

engine::RectTransform* EdgeZonePanel::ViewOf(EdgeZoneType zone) const {
    if (zone == EdgeZoneType::专属收集)
        return m_ExclusiveCollect ? m_ExclusiveCollect->GetGameObject()->GetRectTransform() : nullptr;
    return m_LevelList ? m_LevelList->GetGameObject()->GetRectTransform() : nullptr;
}

void EdgeZonePanel::StopSlides() const {
    for (engine::RectTransform* view :
         {m_ZoneMap.Get(), ViewOf(EdgeZoneType::极寒区域), ViewOf(EdgeZoneType::专属收集)})
        if (view) engine::Tweens::Kill(view);
}

void EdgeZonePanel::Slide(engine::RectTransform* view, float x) const {
    if (!view) return;
    engine::Tweens::AnchorPos(view, {x, view->AnchoredPosition().y}, SLIDE_SECONDS).SetTarget(view);
}

void EdgeZonePanel::EnterZone(EdgeZoneType zoneType) {
    currentZoneType = zoneType;
    StopSlides();
    float a = SIDE_OFFSET;
    if (zoneType == EdgeZoneType::专属收集) {
        if (m_ExclusiveCollect) {
            m_ExclusiveCollect->FetchData();
            m_ExclusiveCollect->RefreshPanel();
        }
        a = -SIDE_OFFSET;
    } else {
        RefreshZoneList();
    }
    if (m_Title) m_Title->SetText(StringExtensions::Translate(ZoneName(zoneType)));
    if (m_ZoneMap) {
        m_ZoneMap->SetAnchoredPosition({0, 0});
        Slide(m_ZoneMap.Get(), -a);
    }
    if (engine::RectTransform* view = ViewOf(zoneType)) {
        view->SetAnchoredPosition({a, view->AnchoredPosition().y});
        Slide(view, 0);
    }
}

void EdgeZonePanel::Back() {
    StopSlides();
    Slide(m_ZoneMap.Get(), 0);
    Slide(ViewOf(currentZoneType), currentZoneType == EdgeZoneType::专属收集 ? -SIDE_OFFSET : SIDE_OFFSET);
    if (m_Title) m_Title->SetText(StringExtensions::Translate(PAGE_TITLE));
}

void EdgeZonePanel::OnRefresh() {
    const int p = ProgressOf(currentZoneType)[0];
    const int areas = static_cast<int>(m_TotalDatas.size());
    const int listed = ListedAreas(p, areas);
    m_CurrentDisplayDatas.assign(m_TotalDatas.begin(), m_TotalDatas.begin() + listed);
    if (!m_LevelList) return;
    m_LevelList->UpdateDatas(m_CurrentDisplayDatas);
    m_LevelList->JumpToCell(JumpIndex(p, areas));
}

AreaDetailDisplay* EdgeZonePanel::ShowDetailDisplay(EdgeZoneType zoneType, engine::RectTransform* root) {
    if (!m_DetailDisplay) return nullptr;
    UIPanelExtension::Show(m_DetailDisplay->GetGameObject(), {}, AUDIO_SHOW);
    m_DetailDisplay->SetPanelData(zoneType, root);
    return m_DetailDisplay.Get();
}

}  // namespace game

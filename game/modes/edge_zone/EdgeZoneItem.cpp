#include "game/modes/edge_zone/EdgeZoneItem.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool EdgeZoneItem::IsOpenOn(EdgeZoneType zone, int weekday) {
    switch (zone) {
        case EdgeZoneType::战斗特训: return weekday == 1 || weekday == 4 || weekday == 0;
        case EdgeZoneType::技术特训: return weekday == 2 || weekday == 5 || weekday == 0;
        case EdgeZoneType::策略特训: return weekday == 3 || weekday == 6 || weekday == 0;
        default: return true;
    }
}

bool EdgeZoneItem::IsCorrectTime(EdgeZoneType zone) { return IsCorrectTime(zone, engine::Clock::UtcNow()); }

bool EdgeZoneItem::IsCorrectTime(EdgeZoneType zone, std::chrono::system_clock::time_point utcNow) {
    using namespace std::chrono;
    const auto day = floor<days>(utcNow + hours(8));
    return IsOpenOn(zone, static_cast<int>(weekday(day).c_encoding()));
}

void EdgeZoneItem::Awake() {
    for (engine::GameObject* child : GetGameObject()->Children())
        if (auto* image = child->GetComponent<engine::Image>()) {
            m_Background = image;
            break;
        }
    if (auto* button = GetComponent<engine::Button>()) m_Click = button->onClick.AddListener([this] { ShowDetail(); });
}

void EdgeZoneItem::SetZoneType(EdgeZoneType zone) {
    m_ZoneType = zone;
    RefreshItem();
}

void EdgeZoneItem::RefreshItem() {
    m_IsLocked = !IsCorrectTime(m_ZoneType);
    if (m_Background && !m_IsSelected) m_Background->SetMaterialName(m_IsLocked ? GRAYSCALE_MATERIAL : "");
}

void EdgeZoneItem::Update() {
    auto* page = UIManager::FindPanel<EdgeZonePanel>();
    AreaDetailDisplay* detail = page ? page->m_DetailDisplay.Get() : nullptr;
    SetSelected(detail && detail->GetGameObject()->ActiveInHierarchy() && detail->zoneType() == m_ZoneType);
}

void EdgeZoneItem::SetSelected(bool selected) {
    if (selected == m_IsSelected) return;
    m_IsSelected = selected;
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!m_InitialPosition) m_InitialPosition = rect->AnchoredPosition();
    if (selected) {
        m_BobTween.Kill();
        m_GlowTween.Kill();
        rect->SetAnchoredPosition(*m_InitialPosition);
        m_BobTween = engine::Tweens::AnchorPos(rect, {0, BOB_HEIGHT}, 1)
                         .SetRelative()
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetTarget(this);
        m_Glow = GLOW_LOW;
        if (m_Background) m_Background->SetMaterialName(GLOW_MATERIAL);
        m_GlowTween = engine::Tweens::To([this] { return m_Glow; }, [this](float v) { m_Glow = v; }, GLOW_HIGH, 1)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetTarget(this);
        return;
    }
    // Back to where the bobbing started, then still.
    m_BobTween.Kill();
    rect->SetAnchoredPosition(*m_InitialPosition);
    m_GlowTween.Kill();
    if (m_Background) m_Background->SetMaterialName(m_IsLocked ? GRAYSCALE_MATERIAL : "");
}

void EdgeZoneItem::OnDestroy() {
    m_BobTween.Kill();
    m_GlowTween.Kill();
}

void EdgeZoneItem::ShowDetail() {
    if (auto* page = UIManager::FindPanel<EdgeZonePanel>())
        page->ShowDetailDisplay(m_ZoneType, GetGameObject()->GetRectTransform());
}

void AreaDetailDisplay::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* o = go->Find(TITLE)) m_Title = o->GetComponent<engine::Text>();
    if (auto* o = go->Find(DESCRIPTION)) m_Description = o->GetComponent<engine::Text>();
    if (auto* o = go->Find(OPEN_TIME)) m_OpenTime = o->GetComponent<engine::Text>();
    if (auto* o = go->Find(ENTER_BUTTON)) {
        m_EnterButton = o->GetComponent<LockableUIItem>();
        if (auto* b = o->GetComponent<engine::Button>()) m_EnterListener = b->onClick.AddListener([this] { EnterArea(); });
    }
}

void AreaDetailDisplay::OnEnable() {
    if (m_EnterButton) m_EnterButton->SetIsLocked(UnlockManager::CheckIsLocked(m_UnlockType) || !EdgeZoneItem::IsCorrectTime(m_ZoneType));
}

void AreaDetailDisplay::Update() {
    if (m_Root) GetGameObject()->GetRectTransform()->SetAnchoredPosition(m_Root->AnchoredPosition());
}

void AreaDetailDisplay::SetZoneType(EdgeZoneType zone) {
    m_ZoneType = zone;
    RefreshPanel();
}

void AreaDetailDisplay::SetPanelData(EdgeZoneType zone, engine::RectTransform* root) {
    m_Root = root;
    SetZoneType(zone);
}

void AreaDetailDisplay::RefreshPanel() {
    m_UnlockType = EdgeZonePanel::UnlockTypeOf(m_ZoneType);
    const bool training = m_ZoneType == EdgeZoneType::战斗特训 || m_ZoneType == EdgeZoneType::技术特训 ||
                          m_ZoneType == EdgeZoneType::策略特训;
    const std::string name = boost::describe::enum_to_string(m_UnlockType, "");
    if (m_Title) m_Title->SetText(StringExtensions::Translate(name));
    if (m_Description) m_Description->SetText(StringExtensions::Translate(name + "描述"));
    const std::string openTime = StringExtensions::TranslateFormat("{0}开放时间", StringExtensions::Translate(name));
    if (m_OpenTime) {
        m_OpenTime->GetGameObject()->SetActive(training);
        m_OpenTime->SetText(openTime);
    }
    if (!m_EnterButton) return;
    m_EnterButton->SetLockedInfo(UnlockManager::GetUnlockDescription(m_UnlockType));
    bool locked = UnlockManager::CheckIsLocked(m_UnlockType);
    if (!EdgeZoneItem::IsCorrectTime(m_ZoneType)) {
        m_EnterButton->SetLockedInfo(openTime);
        locked = true;
    }
    m_EnterButton->SetIsLocked(locked);
}

void AreaDetailDisplay::EnterArea() {
    if (auto* page = UIManager::FindPanel<EdgeZonePanel>()) page->EnterZone(m_ZoneType);
    UIPanelExtension::Hide(GetGameObject(), {}, UIPanelBase::AUDIO_HIDE);
}

}  // namespace game

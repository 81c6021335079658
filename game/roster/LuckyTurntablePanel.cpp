/*
 * Draws the winning table row first and then turns the wheel onto it, so the animation only shows
 * a result that is already fixed. Row, stop angle and slot share one index, and m_CurIndex carries
 * it from the draw through the turn to the reward. OnAwake loads the rows, sums their weights and
 * lays out the slots. Both buttons lead to OnStartSpin, which blocks input, and the animation's
 * onEnd unblocks it and credits the prize. The content builder at the end creates the objects
 * under the names OnAwake looks for.
 */
#include "game/roster/LuckyTurntablePanel.hpp"

#include <cmath>
#include <numbers>

#include "engine/content/Content.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/TurntableAnimation.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;
constexpr float FULL_TURN = 360;
constexpr float WHEEL_RADIUS = 220;
constexpr engine::Vector2 SLOT_SIZE{120, 120};

template <class T>
T* LuckyTurntablePanelAt(GameObject* root, const char* path) {
    GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Turns the slot about its wheel's centre by `degrees`, its own rotation with it.
void RotateAboutWheel(engine::Transform* slot, float degrees) {
    // A plain rotation about the parent's origin, so the slot's local position has to be measured
    // from the wheel's centre. Turning (0, 220) by -90 degrees gives (220, 0): negative angles run
    // clockwise.
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const engine::Vector3 p = slot->LocalPosition();
    slot->SetLocalPosition({p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r), p.z});
    slot->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees) * slot->LocalRotation());
}

// Every type but the badge counts as gold, the same split as in OnGetReward.
CurrencyType CurrencyOf(TurntableItemType type) {
    return type == TurntableItemType::雪狐徽章 ? CurrencyType::雪狐徽章 : CurrencyType::金币;
}
}  // namespace

// For 8 rows the angles are 0, -45, -90 and so on to -315. Raising the count to at least 1 keeps
// the division defined for an empty table.
std::vector<float> LuckyTurntablePanel::GenItemsStopAngles(int num) {
    const int n = std::max(num, 1);
    std::vector<float> angles(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) angles[static_cast<std::size_t>(i)] = -FULL_TURN / static_cast<float>(n) * static_cast<float>(i);
    return angles;
}

int LuckyTurntablePanel::DrawResult(const std::vector<int>& weights, int totalWeight, RandomSource& rng) {
    if (weights.empty()) return -1;
    const int last = static_cast<int>(weights.size()) - 1;
    // A total of 0 leaves no range to draw from.
    if (totalWeight <= 0) return last;
    // Both bounds are inclusive, hence the - 1: a draw equal to the total would lie beyond the
    // last range.
    const int r = CollectionExtensions::UniformInclusive(0, totalWeight - 1, rng);
    int sum = 0;
    for (int i = 0; i <= last; ++i) {
        const int weight = weights[static_cast<std::size_t>(i)];
        // Each row owns a half-open range that starts at the sum of the weights before it. Weights
        // 10, 30 and 60 take 0-9, 10-39 and 40-99, so a draw of 39 gives row 1 and a draw of 40
        // gives row 2. A weight of 0 has an empty range that no draw can hit.
        if (sum <= r && r < sum + weight) return i;
        sum += weight;
    }
    return last;
}

void LuckyTurntablePanel::OnAwake() {
    UIPanelBase::OnAwake();
    GameObject* root = GetGameObject();
    if (!turntableAnimation) turntableAnimation = root->GetComponentInChildren<TurntableAnimation>(true);
    if (!block) block = root->Find("Block");
    if (!foxCoinBtn) foxCoinBtn = LuckyTurntablePanelAt<engine::Button>(root, "Window/FoxCoinBtn");
    if (!adsBtn) adsBtn = LuckyTurntablePanelAt<engine::Button>(root, "Window/AdsBtn");
    if (!foxCoinBtnText) foxCoinBtnText = LuckyTurntablePanelAt<engine::Text>(root, "Window/FoxCoinBtn/CostLabel");
    if (!sampleItem) sampleItem = root->Find("Window/Wheel/Item");
    if (block) block->SetActive(false);
    if (foxCoinBtn) m_Listeners.push_back(foxCoinBtn->onClick.AddListener([this] { OnFoxCoinBtnClick(); }));
    if (adsBtn) m_Listeners.push_back(adsBtn->onClick.AddListener([this] { OnAdsBtnClick(); }));
    if (turntableAnimation) {
        m_Listeners.push_back(turntableAnimation->onEnd.AddListener([this] { OnSetUnblock(); }));
        m_Listeners.push_back(turntableAnimation->onEnd.AddListener([this] { OnGetReward(); }));
    }
    if (foxCoinBtnText) foxCoinBtnText->SetText(std::to_string(SNOW_FOX_BADGE_COST_NUM));
    m_TurntableDatas.clear();
    if (auto rows = ConfigLoader::Load<TurntableConfig>())
        for (const auto& row : *rows)
            if (row) m_TurntableDatas.push_back(*row);
    // Summed from the rows kept above, so the total matches the weights that GetTurntableResult
    // passes to DrawResult.
    m_TotalWeight = 0;
    for (const TurntableConfig& row : m_TurntableDatas) m_TotalWeight += row.weight;
    GenItems();
}

void LuckyTurntablePanel::GenItems() {
    m_StopAngles = GenItemsStopAngles(static_cast<int>(m_TurntableDatas.size()));
    m_ItemTrans.clear();
    // Without a sample there are rows but no slots, which is why later code checks an index
    // against m_ItemTrans separately.
    if (!sampleItem) return;
    for (std::size_t i = 0; i < m_TurntableDatas.size(); ++i) {
        const TurntableConfig& row = m_TurntableDatas[i];
        // The sample itself becomes slot 0. Its angle is 0, so it stays where it is and each later
        // copy starts from that same position; a sample that had been turned would shift all the
        // copies made after it.
        GameObject* slot = i == 0 ? sampleItem.Get() : GameObject::Instantiate(*sampleItem, sampleItem->Parent());
        if (auto* icon = LuckyTurntablePanelAt<engine::Image>(slot, "Icon")) AsyncLoadExtensions::LoadSprite(icon, row.iconPath);
        if (auto* label = LuckyTurntablePanelAt<engine::Text>(slot, "CountLabel")) {
            label->SetText(std::to_string(row.count));
            label->SetColor(ColorDefine::GetCurrencyColor(CurrencyOf(row.type)));
        }
        RotateAboutWheel(slot->GetTransform(), m_StopAngles[i]);
        m_ItemTrans.emplace_back(slot->GetTransform());
    }
}

void LuckyTurntablePanel::OnFoxCoinBtnClick() {
    if (m_TurntableDatas.empty()) return;
    if (!DataBridge::CheckSnowFoxBadge(SNOW_FOX_BADGE_COST_NUM)) return;
    OnStartSpin();
    DataBridge::UseSnowFoxBadge(SNOW_FOX_BADGE_COST_NUM);
}

void LuckyTurntablePanel::OnAdsBtnClick() {
    if (m_TurntableDatas.empty()) return;
    // The video can outlast the panel, so the callback holds a reference it can test instead of
    // relying on this.
    engine::Ref<LuckyTurntablePanel> self(this);
    AdSDK::PlayRewardVideoAd(
        [self](bool success, const std::string& error) {
            if (!self) return;
            if (success) self->OnStartSpin();
            else HintMessagePanel::Show(error, HintLevel::Error);
        },
        AD_SCENE);
}

void LuckyTurntablePanel::OnStartSpin() {
    if (m_TurntableDatas.empty() || !turntableAnimation) return;
    // The previous winner may still be pulsing. Its tween is ended and its scale set back to 1, or
    // the slot could stay at whatever size the pulse had reached.
    if (m_CurIndex >= 0 && m_CurIndex < static_cast<int>(m_ItemTrans.size()))
        if (engine::Transform* slot = m_ItemTrans[static_cast<std::size_t>(m_CurIndex)].Get()) {
            engine::Tweens::Kill(slot);
            slot->SetLocalScale(engine::Vector3::One());
        }
    // Stored before the wheel starts, because OnGetReward reads the index when the turn ends.
    m_CurIndex = GetTurntableResult();
    turntableAnimation->OnStartSpin(m_StopAngles[static_cast<std::size_t>(m_CurIndex)]);
    if (block) block->SetActive(true);
}

// The weights keep the order of the rows, so the index drawn is also the index of the row, its
// angle and its slot.
int LuckyTurntablePanel::GetTurntableResult() {
    std::vector<int> weights;
    weights.reserve(m_TurntableDatas.size());
    for (const TurntableConfig& row : m_TurntableDatas) weights.push_back(row.weight);
    return DrawResult(weights, m_TotalWeight, *m_Random);
}

void LuckyTurntablePanel::OnSetUnblock() {
    if (block) block->SetActive(false);
}

void LuckyTurntablePanel::OnGetReward() {
    if (m_CurIndex < 0 || m_CurIndex >= static_cast<int>(m_TurntableDatas.size())) return;
    const TurntableConfig& row = m_TurntableDatas[static_cast<std::size_t>(m_CurIndex)];
    if (row.type == TurntableItemType::雪狐徽章) DataBridge::AddSnowFoxBadge(row.count, true);
    else DataBridge::AddGold(row.count, true);
    // The prize has been credited by now, so a missing slot costs only the pulse.
    if (m_CurIndex < static_cast<int>(m_ItemTrans.size()))
        if (engine::Transform* slot = m_ItemTrans[static_cast<std::size_t>(m_CurIndex)].Get())
            m_Pulse = engine::Tweens::Scale(slot, PULSE_SCALE, PULSE_SECONDS)
                          .SetEase(engine::Ease::OutQuad)
                          .SetLoops(PULSE_LOOPS, engine::LoopType::Yoyo);
}

void RegisterLuckyTurntableContent() {
    for (const char* sprite : {"Icon_Gold", "Icon_SnowFoxBadge"})
        if (!engine::Content::Has(sprite)) SpriteCache::Register(sprite, SLOT_SIZE);
    RegisterPanelContent<LuckyTurntablePanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {900, 700});
        MakeLabel("Title", window, StringExtensions::Translate("幸运转盘"));
        GameObject* wheel = GameObject::CreateUI("Wheel", window);
        // Leaves room for the slots' outer edges: 2 * 220 + 120 = 560 each way.
        wheel->GetRectTransform()->SetSizeDelta({2 * WHEEL_RADIUS + SLOT_SIZE.x, 2 * WHEEL_RADIUS + SLOT_SIZE.y});
        GameObject* item = GameObject::CreateUI("Item", wheel);
        item->GetRectTransform()->SetSizeDelta(SLOT_SIZE);
        item->GetRectTransform()->SetAnchoredPosition({0, WHEEL_RADIUS});
        GameObject::CreateUI("Icon", item)->AddComponent<engine::Image>();
        MakeLabel("CountLabel", item, "");
        // A child of the window, not of the wheel, so it stays put during the turn, at a height of
        // 220 + 120 = 340.
        MakeLabel("Pointer", window, "▼")->GetRectTransform()->SetAnchoredPosition({0, WHEEL_RADIUS + SLOT_SIZE.y});
        engine::Button* paid = MakeButton("FoxCoinBtn", window, StringExtensions::Translate("雪狐徽章"));
        paid->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-200, -300});
        MakeLabel("CostLabel", paid->GetGameObject(), "")->GetRectTransform()->SetAnchoredPosition({0, -40});
        MakeButton("AdsBtn", window, StringExtensions::Translate("免费"))
            ->GetGameObject()
            ->GetRectTransform()
            ->SetAnchoredPosition({200, -300});
        engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
        close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({400, 320});
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
        // Turns the wheel object itself, so the slots, as its children, go round with it.
        auto* spin = wheel->AddComponent<TurntableAnimation>();
        spin->spinObjTrans = wheel->GetTransform();
        // Last, so that it covers the window while the wheel turns.
        GameObject* cover = GameObject::CreateUI("Block", root);
        cover->GetRectTransform()->StretchToParent();
        cover->AddComponent<engine::Image>();
    });
}

}  // namespace game

/*
 * Runs columns of random icons downwards through a mask and hides the panel no sooner than a
 * minimum time. Wiring hands over the mask and the icons and then activates the panel, which lays
 * out the columns; OnShow picks the speeds and restarts the clock, BeginPlay starts the motion,
 * and Update moves the icons and counts the time. EndPlayAsync waits on that clock, which advances
 * only while playing.
 */
#include "game/roster/SlotMachinePanel.hpp"

#include <algorithm>
#include <random>

#include "engine/async/Waits.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

constexpr engine::Vector2 MASK_SIZE{660, 220};
// The members of the packaged character table, the rare ones drawn less often.
constexpr const char* ICONS[] = {"Icon_Head_1001", "Icon_Head_1002", "Icon_Head_2001",
                                 "Icon_Head_2002", "Icon_Head_2003", "Icon_Head_2004"};
// Matched to ICONS by index. The sum is 14, so each of the first two icons comes up in 1 of 14
// draws and each of the others in 3 of 14.
constexpr std::uint32_t WEIGHTS[] = {1, 1, 3, 3, 3, 3};

void BuildSlotMachinePanel(GameObject* root) {
    root->AddComponent<engine::Image>();  // takes every touch while the draw is decided
    GameObject* window = MakeWindow(root, {MASK_SIZE.x + 40, MASK_SIZE.y + 120});
    GameObject* mask = GameObject::CreateUI("Mask", window);
    mask->GetRectTransform()->SetSizeDelta(MASK_SIZE);
    mask->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // At y 220 / 2 + 30 = 140 the title lies above the mask, whose half height is 110.
    MakeLabel("Title", window, StringExtensions::Translate("情报收集中"))->GetRectTransform()->SetAnchoredPosition({0, MASK_SIZE.y / 2 + 30});
    // The panel wakes (and lays out its icons) once the wiring has given it the mask and the icons.
    root->SetActive(false);
}

// Activation must stay last: waking runs InitItems, which needs the mask's size and draws the
// first sprites from the icon lists.
void WireSlotMachinePanel(SlotMachinePanel* panel) {
    if (GameObject* mask = panel->GetGameObject()->Find("Window/Mask")) panel->maskRT = mask->GetRectTransform();
    panel->iconSps.assign(std::begin(ICONS), std::end(ICONS));
    panel->iconNums.assign(std::begin(WEIGHTS), std::end(WEIGHTS));
    panel->GetGameObject()->SetActive(true);
}
}  // namespace

void SlotMachinePanel::OnAwake() {
    UIPanelBase::OnAwake();
    InitItems();
}

void SlotMachinePanel::OnShow() {
    UIPanelBase::OnShow();
    // Ordered first because uniform_real_distribution requires its lower bound not to exceed the
    // upper one. Each column gets its own speed for this showing.
    const float low = std::min(minSpeed, maxSpeed), high = std::max(minSpeed, maxSpeed);
    for (float& speed : m_Speeds) speed = std::uniform_real_distribution<float>(low, high)(DefaultRandom());
    m_TotalShowTime = 0;
}

// Lays out the columns around the mask's centre. For a 660 by 220 mask and a spacing of 0, w is
// 220, the columns stand at x -220, 0 and 220, and the icons start at y 660, 880 and so on, above
// the mask. Without a mask no icons are made and Update skips the empty slots.
void SlotMachinePanel::InitItems() {
    if (!maskRT) return;
    const engine::Vector2 size = maskRT->Size();
    const float w = (size.x - 2 * spacing) / 3;
    const float h = size.y;
    m_BeginAnchorY = 3 * h;
    m_EndAnchorY = -h;
    for (int i = 0; i < COL_NUM; ++i) {
        const float x = (w + spacing) * static_cast<float>(i) - (w + spacing);
        for (int j = 0; j < COL_ITEM_NUM; ++j) {
            GameObject* go = GameObject::CreateUI(engine::text::Format("[{0},{1}]", i, j), maskRT->GetGameObject());
            auto* image = go->AddComponent<engine::Image>();
            image->SetRaycastTarget(false);
            image->SetSprite(GetNewSprite());
            engine::RectTransform* rt = go->GetRectTransform();
            rt->SetSizeDelta({w, h});
            rt->SetAnchoredPosition({x, h * static_cast<float>(j) + m_BeginAnchorY});
            m_ChidsDatas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {rt, image};
        }
    }
}

void SlotMachinePanel::BeginPlay(float minDuration) {
    m_MinDuration = minDuration;
    m_IsPlaying = true;
}

// Only lifts the waiting condition; hiding the panel is left to EndPlayAsync.
void SlotMachinePanel::ForceEndPlay() { m_TotalShowTime = m_MinDuration; }

void SlotMachinePanel::Update() {
    if (!m_IsPlaying) return;
    for (std::size_t i = 0; i < m_ChidsDatas.size(); ++i) {
        const float s = m_Speeds[i];
        for (HeroSlotData& icon : m_ChidsDatas[i]) {
            if (!icon.rt) continue;
            engine::Vector2 position = icon.rt->AnchoredPosition();
            // The speed is a distance per Update call. With an end of -220 and a speed of 10, an
            // icon at -205 moves to -215, and on the next call it jumps back to the top at 660. It
            // takes its new sprite there, out of view.
            if (position.y - s < m_EndAnchorY) {
                position.y = m_BeginAnchorY;
                if (icon.image) icon.image->SetSprite(GetNewSprite());
            } else {
                position.y -= s;
            }
            icon.rt->SetAnchoredPosition(position);
        }
    }
    // Unscaled: the reels are a panel's animation, which runs whatever the game's time scale.
    m_TotalShowTime += engine::Time::UnscaledDeltaTime();
}

// Draws by weight: r runs from 0 to sum - 1 and falls into one icon's stretch. With the weights
// above, 0 and 1 give the first two icons, 2 to 4 the third and 11 to 13 the last.
std::string SlotMachinePanel::GetNewSprite() const {
    if (iconSps.empty()) return {};
    std::uint64_t sum = 0;
    for (std::uint32_t weight : iconNums) sum += weight;
    // Guards sum - 1 against wrapping round. A zero sum, or a draw that lands on weights beyond
    // the icon list, ends at the last icon.
    if (sum > 0) {
        const std::uint64_t r = std::uniform_int_distribution<std::uint64_t>(0, sum - 1)(DefaultRandom());
        std::uint64_t begin = 0;
        for (std::size_t i = 0; i < iconNums.size() && i < iconSps.size(); ++i) {
            if (r < begin + iconNums[i]) return iconSps[i];
            begin += iconNums[i];
        }
    }
    return iconSps.back();
}

engine::Task<void> SlotMachinePanel::EndPlayAsync() {
    if (m_TotalShowTime < m_MinDuration) {
        auto shown = engine::WaitUntilAsync([this] { return m_TotalShowTime >= m_MinDuration; });
        co_await shown;
    }
    // Playing stops only after the wait, because Update would otherwise no longer advance the
    // clock being waited for.
    HideSelf();
    m_IsPlaying = false;
}

void RegisterSlotMachinePanelContent() {
    RegisterPanelContent<SlotMachinePanel>(BuildSlotMachinePanel, WireSlotMachinePanel);
}

}  // namespace game

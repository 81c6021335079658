/*
 * Turns the step's parameters into one control, points the shared GuideMask at it and waits for
 * the tap. ExecuteAsync takes the direct target when it is set, otherwise it awaits
 * ResolvePathAsync, which gets the panel shown, lets it settle through WaitForPanelShowEnded,
 * looks up the child and waits out a window tween. A panel timeout ends the step as failed before
 * the mask is touched, while other lookup errors are logged and leave the target empty.
 */
#include "game/ui/guide/ShowGuideMask.hpp"

#include <exception>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"
#include "game/ui/guide/GuideInput.hpp"

namespace game {

engine::Task<void> ShowGuideMask::WaitForPanelShowEnded(UIPanelBase* panel) {
    if (!panel || panel->GetState() == UIPanelBase::State::Show) co_return;
    GuideInputBlock block;
    auto shown = [panel] { return panel->GetState() == UIPanelBase::State::Show; };
    co_await engine::WaitUntilAsync(shown);
    co_await engine::DelayUnscaledAsync(SHOW_SETTLE_SECONDS);
}

engine::Task<ShowGuideMask::Resolved> ShowGuideMask::ResolvePathAsync(std::string path) {
    Resolved result;
    // The first slash divides the path: "Shop/Window/Buy" gives the panel "Shop" and the child
    // path "Window/Buy". A path without a slash returns an empty target, which ExecuteAsync
    // reports.
    const auto separator = path.find('/');
    if (separator == std::string::npos) co_return result;
    const std::string panelName = path.substr(0, separator);
    try {
        UIPanelBase* panel = UIManager::FindPanel(panelName);
        if (!panel || !panel->IsShow()) {
            if (forceShowPanel.value()) {
                engine::Task<UIPanelBase*> show = UIManager::ShowAsync(panelName, true);
                panel = co_await show;
            } else {
                GuideInputBlock block;
                auto isShown = [panelName] {
                    UIPanelBase* p = UIManager::FindPanel(panelName);
                    return p && p->IsShow();
                };
                const double deadline = engine::Time::ElapsedTime() + PANEL_TIMEOUT;
                auto shownOrLate = [isShown, deadline] { return isShown() || engine::Time::ElapsedTime() >= deadline; };
                co_await engine::WaitUntilAsync(shownOrLate);
                // The wait ends on either event, so the panel is asked once more; one that appears
                // right at the deadline still counts as shown.
                if (!isShown()) {
                    engine::Log::Error("等待面板[" + panelName + "]显示超时");
                    result.timedOut = true;
                    co_return result;
                }
                panel = UIManager::FindPanel(panelName);
            }
        }
        engine::Task<void> settled = WaitForPanelShowEnded(panel);
        co_await settled;
        engine::GameObject* found = panel ? panel->GetGameObject()->Find(path.substr(separator + 1)) : nullptr;
        if (!found || !found->GetRectTransform()) throw std::runtime_error("no element at the path");
        result.target = found->GetRectTransform();
        if (auto* sub = found->GetComponentInParent<UISubPanelBase>())
            if (engine::GameObject* window = sub->GetGameObject()->FindChild("Window")) {
                // The predicate is polled while the window may go away, so it holds a Ref and
                // tests it first; a lost window reads as not animating and ends the wait.
                engine::Ref<engine::RectTransform> windowRect(window->GetRectTransform());
                auto animating = [windowRect] { return windowRect && engine::Tweens::IsTweening(windowRect.Get()); };
                if (animating()) {
                    GuideInputBlock block;
                    co_await engine::WaitWhileAsync(animating);
                }
            }
    } catch (const engine::OperationCanceledException&) {
        // Cancellation is passed on instead of being logged as a bad path, so a cancelled step
        // does not go on to set up the mask.
        throw;
    } catch (const std::exception&) {
        engine::Log::Error("UI路径错误：" + path);
    }
    co_return result;
}

engine::Task<void> ShowGuideMask::ExecuteAsync() {
    engine::RectTransform* rect = nullptr;
    if (!target.isNone()) {
        rect = target.value().Get();
    } else if (!UIPath.isNone()) {
        engine::Task<Resolved> resolving = ResolvePathAsync(UIPath.value());
        Resolved resolved = co_await resolving;
        if (resolved.timedOut) {
            // A step that cannot show its mask would hold the guide for good.
            EndAction(false);
            co_return;
        }
        rect = resolved.target.Get();
    }
    if (!rect) engine::Log::Error("引导目标缺失");

    GuideMask& mask = GuideMask::Active();
    if (!overrideMaskShape.isNone()) mask.SetMaskShape(overrideMaskShape.value());
    if (!imageDescription.isNone()) mask.SetDescriptionSprite(imageDescription.value());
    mask.SetTarget(rect).SetDescription(guideDescription.value()).SetPenetrable(penetrable.value());
    // The life token is tested before this is used, so a tap arriving after the run has ended does
    // nothing.
    mask.OnTargetClicked([run = Life(), this] {
        if (run.IsAlive()) EndAction(true);
    });
}

}  // namespace game

// Test world for the panel framework: the user-interface root, probe panels that record their hooks,
// and an Android stand-in whose visible display frame a test sets.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "tests/support/World.hpp"

namespace paneltest {

// Records its hooks into a shared trace as "<name>:<hook>".
class ProbePanel : public game::UIPanelBase {
public:
    static std::vector<std::string> s_Trace;
    static bool s_ThrowOnShow;
    static bool s_ThrowOnHide;
    int shows = 0;
    int refreshes = 0;
    int showEnds = 0;
    int hideEnds = 0;

protected:
    void Note(const char* hook) { s_Trace.push_back(GetGameObject()->Name() + ":" + hook); }
    void OnShow() override {
        UIPanelBase::OnShow();
        ++shows;
        Note("OnShow");
        if (s_ThrowOnShow) throw std::runtime_error("show failed");
    }
    void OnRefresh() override { ++refreshes; }
    void OnHide() override {
        UIPanelBase::OnHide();
        Note("OnHide");
        if (s_ThrowOnHide) throw std::runtime_error("hide failed");
    }
    void OnShowAnimationEnded() override {
        ++showEnds;
        UIPanelBase::OnShowAnimationEnded();
    }
    void OnHideAnimationEnded() override {
        ++hideEnds;
        UIPanelBase::OnHideAnimationEnded();
    }
};

class AlphaPanel : public ProbePanel {};
class BetaPanel : public ProbePanel {};
class FixedPanel : public ProbePanel {
public:
    game::UILayer Layer() const override { return game::UILayer::Fixed; }
};
class PlainPanel : public ProbePanel {
public:
    AnimationType GetAnimationType() const override { return AnimationType::None; }
};
class ForcePanel : public ProbePanel {
public:
    bool AllowForceShow() const override { return true; }
};
class SurvivorPanel : public ProbePanel {
public:
    bool DontDestroyOnClean() const override { return true; }
};
class AnimatedPanel : public ProbePanel {
public:
    AnimationType GetAnimationType() const override { return AnimationType::Animator; }
};

class PanelWorld : public testsupport::WorldTest {
public:
    // Height of the window's visible display frame that the Android view reports.
    static int s_VisibleFrameHeight;

protected:
    void SetUp() override;

    // Runs a task to its end by stepping frames; fails the test when it does not end.
    template <class T>
    T Await(engine::Task<T> task, double maxSeconds = 5) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, maxSeconds));
        return task.Result();
    }
    template <class T>
    T* Open() {
        return dynamic_cast<T*>(Await(game::UIManager::ShowAsync(game::PanelName<T>(), false)));
    }
    static int Instances(const std::string& name);
    static bool Contains(const std::vector<game::UIPanelBase*>& list, const game::UIPanelBase* panel);
};

}  // namespace paneltest

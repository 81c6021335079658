// Every panel the client registers, opened by its class with the fixture player: each control a player
// can press on it is hit by a tap at its centre, unless it lies under an open sub-panel, a blocker or
// a lock of the same panel.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/content/ContentIndex.hpp"
#include "engine/content/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/app/StartupContent.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "game/ui/UISubPanelBase.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::GameObject;

// A control of `panel` that a tap at its centre does not reach, and what it reaches instead.
struct CoveredControl {
    std::string control;
    std::string relative;  // its path under the panel
    std::string cover;
    engine::Rect rect;
};

bool NamedAsBlockerOrLock(const GameObject* g) {
    const std::string& name = g->Name();
    return name.find("Blocker") != std::string::npos || name.find("Mask") != std::string::npos ||
           name == "Lock" || name.find("Locked") != std::string::npos;
}

// True when `cover` is meant to lie on top of `control` within `panel`: an open sub-panel the control
// is not part of, a blocker, or a lock (of a locked item).
bool MeantToCover(const GameObject* cover, const GameObject* control, const GameObject* panel) {
    for (const GameObject* g = cover; g && g != panel; g = g->Parent()) {
        if (NamedAsBlockerOrLock(g)) return true;
        if (g->GetComponent<game::UISubPanelBase>() && !(control == g || control->IsChildOf(g))) return true;
        if (const auto* item = g->GetComponent<game::LockableUIItem>(); item && item->isLocked()) return true;
    }
    return false;
}

std::vector<CoveredControl> CoveredControls(const GameObject* panel) {
    std::vector<CoveredControl> out;
    for (const engine::ScreenElement& e : engine::Display::Elements()) {
        if (!e.pressable || !e.covered || e.kind == "text") continue;
        if (!(e.object == panel || e.object->IsChildOf(panel))) continue;
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::RaycastAll(e.screenRect.Center(), hits);
        const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
        // Toasts and panels opened on top belong to their own panel's check.
        if (top && !top->IsChildOf(panel)) continue;
        if (top && MeantToCover(top, e.object, panel)) continue;
        const std::string panelPath = engine::Display::PathOf(panel) + "/";
        std::string relative = e.path.rfind(panelPath, 0) == 0 ? e.path.substr(panelPath.size()) : e.path;
        out.push_back({e.path, relative, top ? engine::Display::PathOf(top) : std::string("nothing"), e.screenRect});
    }
    return out;
}

std::string Describe(const CoveredControl& c) {
    char rect[96];
    std::snprintf(rect, sizeof rect, " at (%g, %g %gx%g)", static_cast<double>(c.rect.x), static_cast<double>(c.rect.y),
                  static_cast<double>(c.rect.width), static_cast<double>(c.rect.height));
    return c.control + rect + " <- " + c.cover;
}

class PanelLayoutTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterStartupContent();
        auto text = engine::Resources::LoadText("Backend/fetchGameData/default.json");
        ASSERT_TRUE(text);
        auto fixture = engine::json::FromJson<game::GameData>(*text, game::JsonDefaults::Settings());
        ASSERT_TRUE(fixture.Ok()) << fixture.Error();
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(std::move(fixture).Take()));
    }

    // Shows the panel registered at `address`, lets it settle and gives its covered controls.
    std::vector<CoveredControl> CheckPanel(const std::string& address) {
        auto show = game::UIManager::ShowAsync(address, false);
        Until([&] { return show.IsDone(); });
        RunFor(1);
        game::UIPanelBase* panel = show.IsDone() ? show.Result() : nullptr;
        std::vector<CoveredControl> covered;
        if (panel && panel->GetGameObject()) covered = CoveredControls(panel->GetGameObject());
        if (panel) game::UIManager::Hide(panel);
        RunFor(1);
        return covered;
    }

    // The registered addresses whose object tree is a panel.
    static std::vector<std::string> PanelAddresses() {
        std::vector<std::string> out;
        for (const std::string& address : engine::RegisteredObjectAddresses()) {
            auto load = engine::Content::LoadAssetAsync(address);
            engine::Engine::StepFrames(1, 1.0f / 60.0f);
            if (!load->IsDone() || !load->Result().Succeeded()) continue;
            const engine::AssetPtr& asset = load->Result().value;
            GameObject* root = asset ? asset->Template() : nullptr;
            if (root && root->GetComponent<game::UIPanelBase>()) out.push_back(address);
            engine::Content::Release(asset);
        }
        return out;
    }
};

// Controls still covered (or taking no tap at all), by panel and path under the panel, until their
// layouts are mended; any other covered control fails.
const std::set<std::string> STILL_COVERED = {
    "CommanderManualPanel: Directory/Chapters/CmChapterItem",
    "CommanderManualPanel: Directory/Chapters/CmChapterItem#2",
    "CommanderManualPanel: Directory/Chapters/CmChapterItem#3",
    "CommanderManualPanel: Directory/Chapters/CmChapterItem#4",
    "CommanderManualPanel: ReturnBtn",
    "CommanderPanel: Window/ExpSlider",
    "DrawMultiHeroInfoPanel: Window/Member0",
    "DrawMultiHeroInfoPanel: Window/Member1",
    "DrawMultiHeroInfoPanel: Window/Member2",
    "DrawMultiHeroInfoPanel: Window/Member3",
    "DrawMultiHeroInfoPanel: Window/Member4",
    "DrawMultiHeroInfoPanel: Window/Member5",
    "DrawMultiHeroInfoPanel: Window/Member6",
    "DrawMultiHeroInfoPanel: Window/Member7",
    "DrawMultiHeroInfoPanel: Window/Member8",
    "DrawMultiHeroInfoPanel: Window/Member9",
    "EdgeZonePanel: ExclusiveCollectPanel/MemberSelector/Slot5",
    "EquipmentSelector: Window/SortDropdown",
    "HirePanel: Pages/HirePage/CommonRect/ExpSlider",
    "MainViewPanel: MainMap/Scroll",
    "NoticePanel: Window/ActivityButton",
    "RatingPanel: Window/ConfirmButton",
    "RechargeRebatePanel: Window/Pages/RechargeCumulativePage/ScrollView/Content/RechargeRebateItem0/Progressbar",
    "RechargeRebatePanel: Window/Pages/RechargeCumulativePage/ScrollView/Content/RechargeRebateItem1/Progressbar",
    "RechargeRebatePanel: Window/Pages/RechargeCumulativePage/ScrollView/Content/RechargeRebateItem2/Progressbar",
    "RechargeRebatePanel: Window/Pages/RechargeCumulativePage/ScrollView/Content/RechargeRebateItem3/Progressbar",
    "SettingsPanel: Window/BgmToggle",
    "SettingsPanel: Window/ExchangeButton",
    "SettingsPanel: Window/LanguageSwitchButton",
    "SettingsPanel: Window/LowPowerToggle",
    "SettingsPanel: Window/PushToggle",
    "SettingsPanel: Window/SeToggle",
    "SettingsPanel: Window/SocialButtonGroup/FacebookButton",
    "SettingsPanel: Window/SocialButtonGroup/QqButton",
    "SettingsPanel: Window/SocialButtonGroup/TwitterButton",
    "SettingsPanel: Window/SocialButtonGroup/WeiboButton",
    "SpecialEventPanel: Window/ScrollView/Content/SpecialEventItem/Progressbar",
    "StoryPanel: Window/ScrollView",
};

TEST_F(PanelLayoutTest, EveryControlOfEveryPanelTakesATapAtItsCentre) {
    const auto panels = PanelAddresses();
    ASSERT_GT(panels.size(), 50u);
    std::vector<std::string> found;
    for (const std::string& address : panels)
        for (const CoveredControl& c : CheckPanel(address))
            if (!STILL_COVERED.contains(address + ": " + c.relative)) found.push_back(address + ": " + Describe(c));
    std::string report;
    for (const std::string& line : found) report += line + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " covered controls:\n" << report;
}

TEST_F(PanelLayoutTest, AControlPlacedUnderAnotherIsFound) {
    // Two buttons of one panel, the later one over the first one's centre.
    game::RegisterPanelContent<game::EmptyPanel>([](GameObject* root) {
        GameObject* window = game::MakeWindow(root, {800, 400});
        game::MakeButton("Under", window, "下");
        game::MakeButton("Over", window, "上")->GetRectTransform()->SetAnchoredPosition({20, 0});
        game::MakeButton("Apart", window, "旁")->GetRectTransform()->SetAnchoredPosition({300, 0});
    });
    const auto covered = CheckPanel(game::PanelName<game::EmptyPanel>());
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_NE(covered[0].control.find("Window/Under"), std::string::npos) << Describe(covered[0]);
    EXPECT_NE(covered[0].cover.find("Window/Over"), std::string::npos) << Describe(covered[0]);
}

}  // namespace

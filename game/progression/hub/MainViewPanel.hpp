// The main view: the hub of the main scene. Its bottom menu of five tabs switches between the base
// map, the field map and the battle, member and mission panels; its side items carry the red dots of
// the features they open; it takes mail pushes and the back key and re-applies the unlocks after
// every battle. The static entry points do nothing while no main view exists.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/ClickArrowContainer.hpp"
#include "game/progression/hub/MainViewPageType.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/UIItem.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class IMessage;
class MainMap;
class FieldMap;
class MainViewItem;
class PlayerInfoDisplay;
class MainMissionPartController;
struct AdPackageConfig;
enum class AdPackageType : int;

class MainViewPanel : public UIPanelBase {
public:
    // Names of the content's elements.
    static constexpr const char* MENU = "Menu";  // the five tabs
    static constexpr const char* MENU_BLOCKER = "MenuBlocker";
    static constexpr const char* MAIN_MAP = "MainMap";
    static constexpr const char* FIELD_MAP = "FieldMap";
    static constexpr const char* GUIDE = "Guide";
    static constexpr const char* BASE_ONLY = "BaseOnly";  // children shown only on the base tab
    static constexpr const char* SIDE_ITEMS = "BaseOnly/SideItems";
    static constexpr const char* NOTICE_BUTTON = "BaseOnly/NoticeButton";
    static constexpr const char* MAIL_ITEM = "MailItem";
    static constexpr const char* FRIEND_ITEM = "FriendItem";
    static constexpr const char* MALL_ITEM = "MallItem";
    static constexpr const char* WELFARE_ITEM = "WelfareItem";
    static constexpr const char* FIRST_RECHARGE_ITEM = "FirstRechargeItem";
    static constexpr const char* QUESTS_ITEM = "QuestsItem";
    static constexpr const char* MANUAL_ITEM = "ManualItem";
    static constexpr const char* MEMBER_ITEM = "MemberItem";  // the member tab carries the member dot
    static constexpr const char* MAIN_MISSION_PART = "MainMissionPart";
    static constexpr float POPUP_DELAY_SECONDS = 0.2f;
    // The two ad-package buttons, under the base-only part.
    static constexpr const char* BADGE_AD_ITEM = "BaseOnly/BadgeAdItem";
    static constexpr const char* CHIP_AD_ITEM = "BaseOnly/ChipAdItem";
    static constexpr const char* AD_COUNT_LABEL = "CountLabel";
    static constexpr const char* AD_TIMER_LABEL = "TimerLabel";

    // The live main view, or null.
    static MainViewPanel* instance() { return s_Instance.Get(); }

    static void SwitchToPage(MainViewPageType pageType);
    // Selects the tab that hosts the named panel, or opens it over the base tab. Only names of the
    // navigable feature panels are followed; any other is refused and logged.
    static void SwitchToPage(const std::string& attachedPanelName);
    static bool IsNavigablePanel(std::string_view panelName);
    // Without switching, the blocker over the bottom menu takes its taps.
    static void SetMenuSwitchable(bool switchable);
    static void SetMapScrollable(bool scrollable);
    static void ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration);
    static void RefreshMailRedDot();
    static void RefreshWelfareRedDot();
    static void RefreshFriendRedDot();
    static void RefreshStoreRedDot();
    static void RefreshMemberPromotionRedDot();
    static void RefreshCombatLabRedDot();
    static void RefreshRegimentRedDot();

    // The ad-package table, loaded on first use, and its rows of each kind in table order; all three
    // are kept for the process.
    static const std::vector<std::shared_ptr<AdPackageConfig>>& adPackageConfigs();
    static const std::vector<std::shared_ptr<AdPackageConfig>>& badgePackageConfigs();
    static const std::vector<std::shared_ptr<AdPackageConfig>>& chipPackageConfigs();
    // A package of the series is left and its cooldown has passed.
    static bool AdCanReceive(int count, int total, std::chrono::system_clock::time_point nextTime,
                             std::chrono::system_clock::time_point now);
    // "{0:00}:{1:00}" of the minutes and seconds components of the time left; hours are not shown.
    static std::string AdTimerText(std::chrono::system_clock::duration remaining);
    bool BadgeAdCanReceive() const;
    bool ChipAdCanReceive() const;
    void OnBadgeAdButtonClick();
    void OnChipAdButtonClick();
    // Disposes the kind's running timer, starts a one-second one while packages are left, and
    // refreshes the button at once.
    void StartBadgeAdTimer();
    void StartChipAdTimer();
    void RefreshBadgeAdButton();
    void RefreshChipAdButton();

    // Recomputes every red dot of the screen and of both maps.
    void RefreshRedDot();
    // Applies the unlocks to the screen and both maps, then the red dots.
    void CheckUnlock();
    // Shows the first-recharge item until the gift is received, with its dot while it can be.
    void FirstRechargeGiftReceivedCheck();
    // Deactivates every drawing of the guide.
    void HideGuides();
    MainMap* mainMap() const { return m_MainMap.Get(); }
    FieldMap* fieldMap() const { return m_FieldMap.Get(); }
    const std::vector<engine::Ref<MainViewItem>>& mainViewItems() const { return m_MainViewItems; }
    MainViewItem* FindItem(MainViewPageType pageType) const;
    engine::GameObject* guideTransform() const { return m_GuideTransform.Get(); }

    UILayer Layer() const override { return UILayer::Fixed; }
    AnimationType GetAnimationType() const override { return AnimationType::None; }
    const std::string& AudioOnShow() const override { return s_NoAudio; }
    const std::string& AudioOnHide() const override { return s_NoAudio; }

    // The two side drop-downs (content).
    engine::Ref<ClickArrowContainer> leftArrow;
    engine::Ref<ClickArrowContainer> rightArrow;
    engine::Ref<PlayerInfoDisplay> m_PlayerInfoDisplay;  // the commander info bar (content)
    // The info bar of the current main view; null while none exists.
    static PlayerInfoDisplay* playerInfoDisplay();

protected:
    void OnAwake() override;
    void OnShow() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<void> ShowAsync();
    engine::Task<void> OnItemStateChanged(MainViewItem* item, bool isOn);
    engine::Task<void> ShowTabPanelAsync(std::string panelName);
    engine::Task<void> OnNewMainLevelPassed();
    void OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message);
    void OnBackKey();
    void OnNoticeClicked();
    void RefreshQuestRedDot();
    void RefreshMemberRedDot();
    // The main-mission strip for the main race; the quests dot for the daily and weekly ones.
    void OnMissionSateChanged(MissionRaceType kind);
    static void SetDot(UIItem* item, bool show);
    // One kind's parts of the screen and its values.
    struct AdButtonParts {
        engine::Ref<UIItem>& item;
        engine::Ref<engine::Button>& button;
        engine::Ref<engine::Text>& countLabel;
        engine::Ref<engine::Text>& timerLabel;
        engine::Disposable& timer;
    };
    AdButtonParts AdParts(AdPackageType type);
    void WireAdPackageButtons();
    bool AdCanReceive(AdPackageType type) const;
    void OnAdButtonClick(AdPackageType type);
    engine::Task<void> OnAdVideoFinishedAsync(AdPackageType type, bool success, std::string message);
    void StartAdTimer(AdPackageType type);
    void RefreshAdButton(AdPackageType type);

    static inline engine::Ref<MainViewPanel> s_Instance;
    static inline const std::string s_NoAudio;

    engine::Ref<UIItem> m_MailUIItem;
    engine::Ref<UIItem> m_FriendUIItem;
    engine::Ref<UIItem> m_MallUIItem;
    engine::Ref<UIItem> m_WelfareUIItem;
    engine::Ref<UIItem> m_FirstRechargeUIItem;
    engine::Ref<UIItem> m_MemberUIItem;
    engine::Ref<LockableUIItem> m_FieldLUIItem;
    engine::Ref<LockableUIItem> m_QuestsLUIItem;
    engine::Ref<LockableUIItem> m_ManualLUIItem;
    engine::Ref<engine::GameObject> m_MainViewItemContainer;
    std::vector<engine::Ref<MainViewItem>> m_MainViewItems;
    engine::Ref<engine::GameObject> m_GuideTransform;  // lives in the Normal layer once the panel showed
    std::vector<engine::Ref<engine::GameObject>> m_BaseOnlyObjects;
    engine::Ref<MainMap> m_MainMap;
    engine::Ref<FieldMap> m_FieldMap;
    engine::Ref<engine::GameObject> m_SwitchableBlockObject;
    engine::Ref<engine::Button> m_NoticeButton;
    engine::Ref<MainMissionPartController> m_MainMissonPartController;
    std::vector<engine::Subscription> m_Listeners;  // tabs, push, new main level, notice button, ad buttons

    engine::Ref<UIItem> m_BadgeAdUIItem;
    engine::Ref<UIItem> m_ChipAdUIItem;
    engine::Ref<engine::Button> m_BadgeAdButton;
    engine::Ref<engine::Button> m_ChipAdButton;
    engine::Ref<engine::Text> m_BadgeCountLabel;
    engine::Ref<engine::Text> m_ChipCountLabel;
    engine::Ref<engine::Text> m_BadgeTimerLabel;
    engine::Ref<engine::Text> m_ChipTimerLabel;
    engine::Disposable m_BadgeAdTimer;  // runs only while a package cools down
    engine::Disposable m_ChipAdTimer;
};

// The main view's tree without the event entries: menu, maps, side items, the guide layer and the
// empty places the commander display and the two drop-downs take.
engine::GameObject* BuildMainViewContent(engine::GameObject* root);
// The badge and chip ad items with their count and timer labels, under the base-only part.
void BuildAdPackageItems(engine::GameObject* baseOnly);
// Registers the main view's content and the panels it opens; call it after each Engine::Reset.
void RegisterMainViewContent();

}  // namespace game

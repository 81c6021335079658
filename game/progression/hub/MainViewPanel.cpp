/*
 * Runs the main view's tabs: a toggle change reaches OnItemStateChanged, which shows or hides a
 * map or the panel that tab hosts. The static navigation calls act on the live instance, do
 * nothing without one, and switch pages by turning a toggle on, so they take the same path as a
 * tap. OnAwake finds the parts and subscribes the handlers that use them, and OnDestroy drops
 * those subscriptions. Mission changes, mail pushes and passed levels arrive through them and
 * update the mission strip, the dots and the queued pop-ups.
 */
#include "game/progression/hub/MainViewPanel.hpp"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/NoticePanel.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/PlayerInfoDisplay.hpp"
#include "game/progression/hub/FieldMap.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewItem.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/progression/missions/MainMissionPartController.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/MailPanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/shop/welfare/WelfarePageDaily.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelQueue.hpp"

namespace game {

namespace {

// The panels a tab hosts; the field ones only show their entry on the field map.
struct AttachedPanel {
    std::string_view name;
    MainViewPageType page;
};
// The battle, member and mission names must match those of TabPanelName, which opens them, while
// the six field names only pick the tab.
constexpr std::array ATTACHED_PANELS{
    AttachedPanel{"BattleEntrancePanel", MainViewPageType::Battle},
    AttachedPanel{"MemberPanel", MainViewPageType::Member},
    AttachedPanel{"ActivityMissionPanel", MainViewPageType::Mission},
    AttachedPanel{"SurfaceDetectPanel", MainViewPageType::Field},
    AttachedPanel{"SpaceTimeStormPanel", MainViewPageType::Field},
    AttachedPanel{"ArenaPanel", MainViewPageType::Field},
    AttachedPanel{"SpecialEventPanel", MainViewPageType::Field},
    AttachedPanel{"EdgeZonePanel", MainViewPageType::Field},
    AttachedPanel{"TA04TravelPlatformPanel", MainViewPageType::Field},
};

// The feature panels that missions, events, settings and the guide lead to over the base tab. A
// name from elsewhere (a chat link) opens nothing else.
constexpr std::array<std::string_view, 15> BASE_PANELS{
    "CharacterPromotionPanel", "HirePanel",        "CombatLabPanel", "TimePortalPanel", "SpaceTimeInstitutePanel",
    "StorePanel",              "MallPanel",        "WelfarePanel",   "WorkshopPanel",   "TradeCenterPanel",
    "GaragePanel",             "RegimentPanel",    "WarehousePanel", "SettingsPanel",   "ActivityCenterPanel",
};

const AttachedPanel* FindAttached(std::string_view name) {
    auto it = std::find_if(ATTACHED_PANELS.begin(), ATTACHED_PANELS.end(),
                           [name](const AttachedPanel& a) { return a.name == name; });
    return it == ATTACHED_PANELS.end() ? nullptr : &*it;
}

// The panel a tab shows while it is on, or empty for the two map tabs.
std::string TabPanelName(MainViewPageType page) {
    switch (page) {
    case MainViewPageType::Battle: return "BattleEntrancePanel";
    case MainViewPageType::Member: return "MemberPanel";
    case MainViewPageType::Mission: return "ActivityMissionPanel";
    default: return {};
    }
}

}  // namespace

// ---- static entry points

bool MainViewPanel::IsNavigablePanel(std::string_view panelName) {
    // Exact match, case included; an empty name is not navigable.
    return FindAttached(panelName) ||
           std::find(BASE_PANELS.begin(), BASE_PANELS.end(), panelName) != BASE_PANELS.end();
}

// Only turns the toggle on. The toggle group then turns the old tab off, and both changes come
// back through OnItemStateChanged.
void MainViewPanel::SwitchToPage(MainViewPageType pageType) {
    MainViewPanel* view = instance();
    if (!view) return;
    if (MainViewItem* item = view->FindItem(pageType))
        if (engine::Toggle* toggle = item->toggle()) toggle->SetIsOn(true);
}

void MainViewPanel::SwitchToPage(const std::string& attachedPanelName) {
    if (attachedPanelName.empty() || !instance()) return;
    // Tab-hosted names are settled first. "ArenaPanel" just turns to the field map, "StorePanel"
    // goes on to be opened over the base tab, and a name in neither table is logged and leaves the
    // view as it is.
    if (const AttachedPanel* attached = FindAttached(attachedPanelName)) {
        SwitchToPage(attached->page);
        return;
    }
    if (!IsNavigablePanel(attachedPanelName)) {
        engine::Log::Warning("MainViewPanel: \"" + attachedPanelName + "\" is not a panel the main view leads to");
        return;
    }
    // Not awaited, so the tab changes without waiting for the panel. Leaving the old tab hides
    // that tab's own panel by name, not this one.
    UIManager::ShowAsync(attachedPanelName, true).Forget();
    SwitchToPage(MainViewPageType::Base);
}

// The flag is inverted: the cover is active while switching is barred. It stops taps only;
// SwitchToPage sets the toggle directly and still works.
void MainViewPanel::SetMenuSwitchable(bool switchable) {
    if (MainViewPanel* view = instance())
        if (view->m_SwitchableBlockObject) view->m_SwitchableBlockObject->SetActive(!switchable);
}

void MainViewPanel::SetMapScrollable(bool scrollable) {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap())
            if (engine::ScrollRect* scroll = map->scrollRect()) scroll->SetEnabled(scrollable);
}

void MainViewPanel::ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration) {
    if (MainViewPanel* view = instance())
        if (MainMap* map = view->mainMap()) map->ScrollToBuilding(buildingName, useTween, tweenDuration);
}

// Needs m_MainViewItems, so in OnAwake it gives null until the menu loop has run.
MainViewItem* MainViewPanel::FindItem(MainViewPageType pageType) const {
    for (const engine::Ref<MainViewItem>& item : m_MainViewItems)
        if (item && item->targetPageType == pageType) return item.Get();
    return nullptr;
}

// ---- life cycle

void MainViewPanel::OnAwake() {
    s_Instance = this;
    ActivityCenterPanel::FetchDuration().Forget();
    engine::GameObject* go = GetGameObject();
    auto find = [go]<class T>(const char* path, engine::Ref<T>& into) {
        if (engine::GameObject* child = go->Find(path)) into = child->GetComponent<T>();
    };
    if (engine::GameObject* menu = go->FindChild(MENU)) {
        m_MainViewItemContainer = menu;
        for (MainViewItem* item : menu->GetComponentsInChildren<MainViewItem>(true)) {
            m_MainViewItems.emplace_back(item);
            m_Listeners.push_back(item->onStateChanged.AddListener(
                [this](MainViewItem* changed, bool isOn) { OnItemStateChanged(changed, isOn).Forget(); }));
        }
    }
    if (MainViewItem* field = FindItem(MainViewPageType::Field)) m_FieldLUIItem = field;
    if (MainViewItem* member = FindItem(MainViewPageType::Member)) m_MemberUIItem = member;
    const std::string sideItems = std::string(SIDE_ITEMS) + "/";
    find((sideItems + MAIL_ITEM).c_str(), m_MailUIItem);
    find((sideItems + FRIEND_ITEM).c_str(), m_FriendUIItem);
    find((sideItems + MALL_ITEM).c_str(), m_MallUIItem);
    find((sideItems + WELFARE_ITEM).c_str(), m_WelfareUIItem);
    find((sideItems + FIRST_RECHARGE_ITEM).c_str(), m_FirstRechargeUIItem);
    find((sideItems + QUESTS_ITEM).c_str(), m_QuestsLUIItem);
    find((sideItems + MANUAL_ITEM).c_str(), m_ManualLUIItem);
    find(NOTICE_BUTTON, m_NoticeButton);
    find(MAIN_MAP, m_MainMap);
    find(FIELD_MAP, m_FieldMap);
    if (engine::GameObject* blocker = go->FindChild(MENU_BLOCKER)) m_SwitchableBlockObject = blocker;
    if (engine::GameObject* guide = go->FindChild(GUIDE)) m_GuideTransform = guide;
    if (engine::GameObject* baseOnly = go->FindChild(BASE_ONLY)) m_BaseOnlyObjects.emplace_back(baseOnly);

    // The base tab's dot stands for every building dot of the main map.
    if (MainViewItem* base = FindItem(MainViewPageType::Base); base && base->GetRedDot() && m_MainMap) {
        RedDot* baseDot = base->GetRedDot();
        bool anyShown = false;
        // Dots already on when they are linked are noted in the loop, and the base dot is raised
        // once afterwards if needed.
        for (RedDot* dot : ActiveComponentsUnder<RedDot>(m_MainMap->GetGameObject())) {
            baseDot->AddChild(dot);
            anyShown = anyShown || dot->IsShow();
        }
        if (anyShown && !baseDot->IsShow()) baseDot->SetIsShow(true);
    }

    if (m_FieldLUIItem) m_FieldLUIItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::边缘地带));
    if (m_QuestsLUIItem) m_QuestsLUIItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::目标任务));
    if (m_ManualLUIItem) m_ManualLUIItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::指挥官手册));

    // The handlers capture this, so their subscriptions go into m_Listeners and are dropped in
    // OnDestroy; a handler left outside it could run on a destroyed view.
    m_Listeners.push_back(ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(
        [this](const std::shared_ptr<IMessage>& message) { OnProtobufMessageReceived(message); }));
    m_Listeners.push_back(
        BattleExecuter::OnNewMainLevelPassed.AddListener([this] { OnNewMainLevelPassed().Forget(); }));
    if (m_NoticeButton) m_Listeners.push_back(m_NoticeButton->onClick.AddListener([this] { OnNoticeClicked(); }));
    // The guide's drawings stay in front of the chat, which comes to the front of the layer when expanded.
    m_Listeners.push_back(ChatPanel::OnExpandStatusChanged().AddListener([this](ChatExpandStatus) {
        if (m_GuideTransform) m_GuideTransform->SetAsLastSibling();
    }));

    find(MAIN_MISSION_PART, m_MainMissonPartController);
    // Hidden until the main mission's state is read; ShowAsync calls OnMissionSateChanged for that
    // at each show, without waiting for an event.
    if (m_MainMissonPartController) m_MainMissonPartController->Hide();
    m_Listeners.push_back(
        MissionManager::OnMissionStateChanged.AddListener([this](MissionRaceType kind) { OnMissionSateChanged(kind); }));
    m_Listeners.push_back(AchievementManager::OnStatChanged.AddListener([] {
        if (auto* missions = UIManager::FindPanel<ActivityMissionPanel>()) missions->RefreshTargetPage();
    }));
    WireAdPackageButtons();
}

// The kind 主线 drives the mission strip; other kinds only refresh the quest dot. The strip goes
// away once all main missions are completed. If there is no current mission config, it is still
// shown and keeps its old text.
void MainViewPanel::OnMissionSateChanged(MissionRaceType kind) {
    if (kind != MissionRaceType::主线) {
        RefreshQuestRedDot();
        return;
    }
    if (!m_MainMissonPartController) return;
    if (MissionManager::CheckAllMainMissionCompleted()) {
        m_MainMissonPartController->Hide();
        return;
    }
    m_MainMissonPartController->Show();
    m_MainMissonPartController->SetState(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
    if (auto mission = MissionManager::GetCurrentMainMissionConfig())
        m_MainMissonPartController->SetMissionContent(MissionManager::GetMissionDescription(*mission));
}

// Relies on OnAwake having found the member tab, since its dot is refreshed during the
// subscription itself. AddTo ties both subscriptions to this panel, which is why m_Listeners does
// not hold them.
void MainViewPanel::Start() {
    // Both report at once on subscription.
    DataBridge::itemDataNotifier.Subscribe([this](const auto&) { RefreshMemberRedDot(); }).AddTo(this);
    DataBridge::battleTeamNotifier.Subscribe([this](const auto&) { RefreshMemberRedDot(); }).AddTo(this);
    WelfarePageDaily::StartRecoverBTDailyWelfareCountTimer();
}

void MainViewPanel::OnShow() {
    UIPanelBase::OnShow();
    ShowAsync().Forget();
}

engine::Task<void> MainViewPanel::ShowAsync() {
    CheckUnlock();
    FirstRechargeGiftReceivedCheck();
    OnMissionSateChanged(MissionRaceType::主线);
    co_await engine::NextFrameAsync();
    // Moves the guide's layer into the Normal layer, keeping its place on screen. It is then no
    // longer a child of this view, so OnEnable and OnDisable have to switch it separately.
    if (m_GuideTransform)
        if (engine::RectTransform* layer = UIManager::GetLayerRectTransform(UILayer::Normal))
            m_GuideTransform->SetParent(layer->GetGameObject(), true);
    // Counted in unscaled time, so a slowed or paused game does not hold the queued pop-ups back.
    co_await engine::DelayUnscaledAsync(POPUP_DELAY_SECONDS);
    UIPanelQueue::StartDisplay();
    StartBadgeAdTimer();
    StartChipAdTimer();
}

void MainViewPanel::OnEnable() {
    if (m_GuideTransform) m_GuideTransform->SetActive(true);
}

void MainViewPanel::OnDisable() {
    if (m_GuideTransform) m_GuideTransform->SetActive(false);
}

void MainViewPanel::OnDestroy() {
    m_Listeners.clear();
    m_BadgeAdTimer.Dispose();
    m_ChipAdTimer.Dispose();
    WelfarePageDaily::StopRecoverBTDailyWelfareCountTimer();
    // Another view may have taken the slot in its own OnAwake; clearing it unconditionally would
    // cut that one off.
    if (s_Instance.Get() == this) s_Instance = nullptr;
    // Destroyed by hand, because after ShowAsync it hangs below the layer and would outlive the
    // panel.
    if (m_GuideTransform) engine::Object::Destroy(m_GuideTransform.Get());
}

// Switches off the drawings, not the layer itself, so a single guide can be turned on again later.
void MainViewPanel::HideGuides() {
    if (m_GuideTransform)
        for (engine::GameObject* child : m_GuideTransform->Children()) child->SetActive(false);
}

// ---- tabs

engine::Task<void> MainViewPanel::OnItemStateChanged(MainViewItem* item, bool isOn) {
    try {
        switch (item->targetPageType) {
        case MainViewPageType::Base:
            for (const engine::Ref<engine::GameObject>& go : m_BaseOnlyObjects)
                if (go) go->SetActive(isOn);
            if (m_MainMap) m_MainMap->GetGameObject()->SetActive(isOn);
            break;
        case MainViewPageType::Field:
            if (m_FieldMap) m_FieldMap->GetGameObject()->SetActive(isOn);
            break;
        default: {
            const std::string panelName = TabPanelName(item->targetPageType);
            // Awaited, so the chat folds only once the panel is up; if it cannot be shown, the
            // throw skips the chat step.
            if (isOn) co_await ShowTabPanelAsync(panelName);
            else UIManager::Hide(panelName);
        }
        }
        if (ChatPanel::s_Instance && ChatPanel::s_Instance->service())
            ChatPanel::s_Instance->service()->SetExpandStatus(ChatExpandStatus::None);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("MainViewPanel: the tab failed: ") + e.what());
    }
}

// The name is taken by value so that it lives in the coroutine across the await. A null panel
// becomes an exception, which OnItemStateChanged logs.
engine::Task<void> MainViewPanel::ShowTabPanelAsync(std::string panelName) {
    UIPanelBase* panel = co_await UIManager::ShowAsync(panelName, true);
    if (!panel) throw std::runtime_error(panelName + " could not be shown");
}

// ---- back key, notice, pushes, the held-back pop-ups

void MainViewPanel::Update() {
    if (ApplicationManager::GetCancelButtonDown()) OnBackKey();
}

void MainViewPanel::OnBackKey() {
    // With a message box open the key closes it; without one it asks to return home. Pressed
    // twice, it therefore opens the question and closes it again.
    if (MessageBox* box = UIManager::FindPanel<MessageBox>(); box && box->IsShow()) {
        box->HideSelf();
        return;
    }
    MessageBox::Show(StringExtensions::Translate("返回主界面"), StringExtensions::Translate("返回主界面提示"),
                     [] { SceneLoader::LoadScene("Home", {}, true); });
}

void MainViewPanel::OnNoticeClicked() {
    if (NoticePanel::CheckAvailable()) UIManager::Show<NoticePanel>();
    else HintMessagePanel::Info(StringExtensions::Translate("暂无公告"));
}

void MainViewPanel::OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message) {
    const auto* mail = dynamic_cast<const Proto::Mail*>(message.get());
    if (!mail) return;
    engine::json::Result<MailData> record = engine::json::FromJson<MailData>(mail->data);
    if (!record) {
        engine::Log::Error("MainViewPanel: a mail push could not be read: " + record.Error());
        return;
    }
    if (!GameData::current) return;
    std::vector<MailData>& mails = GameData::current->mails;
    // Inserted at the front so the newest push comes first, and before Refresh, so an existing
    // MailPanel sees it.
    mails.insert(mails.begin(), std::move(record).Take());
    if (MailPanel* panel = UIManager::FindPanel<MailPanel>()) panel->Refresh();
    SetDot(m_MailUIItem.Get(), true);
}

engine::Task<void> MainViewPanel::OnNewMainLevelPassed() {
    // Read afresh at each call, as GameData::current may change or be empty during the waits;
    // without data it counts as 0.
    auto guideIndex = [] { return GameData::current ? GameData::current->flags.forceGuideIndex : 0; };
    // Only one step of the forced guide qualifies. If LAST_FORCE_GUIDE_INDEX were 10, a level
    // passed at index 9 goes on and any other returns; the wait below ends at 11, not at 10.
    if (guideIndex() != GameDefine::LAST_FORCE_GUIDE_INDEX - 1) co_return;
    // Member coroutines end with the panel, so a destroyed main view releases nothing.
    co_await engine::WaitUntilAsync([&] { return guideIndex() > GameDefine::LAST_FORCE_GUIDE_INDEX; });
    // Holds the pop-ups back until the guide itself is over as well.
    if (ApplicationManager::isNoviceGuiding())
        co_await engine::WaitUntilAsync([] { return !ApplicationManager::isNoviceGuiding(); });
    AuthPanel::CheckNeedPopupPanels(false);
    UIPanelQueue::StartDisplay();
}

// Null both without a main view and while the view has no display, so callers must test it.
PlayerInfoDisplay* MainViewPanel::playerInfoDisplay() {
    MainViewPanel* view = UIManager::FindPanel<MainViewPanel>();
    return view ? view->m_PlayerInfoDisplay.Get() : nullptr;
}

}  // namespace game

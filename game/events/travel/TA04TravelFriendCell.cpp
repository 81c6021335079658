/*
 * Fills and drives the rows of the TA04 friend list. A cell is handed a shared row, stores it and
 * redraws from it, and its click handlers act on whatever row it holds at that moment. A support
 * request that succeeds adds the player's uid to that row, and both the button state and the shown
 * percent are worked out from the same list. Cells are recycled, so code that waits for the
 * backend keeps its own hold on the row and checks afterwards that the cell still shows it. The
 * builder at the end creates the child objects that the cell looks up by name.
 */
#include "game/events/travel/TA04TravelFriendCell.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Boost.Describe only sees the members named in the describe line below, so a field added here has
// to be added there too.
struct TA04SupportRequest {
    std::string command = "ta04";
    std::string operation = "support";
    std::string friendId;
};
BOOST_DESCRIBE_STRUCT(TA04SupportRequest, (), (command, operation, friendId))

const std::string& TA04OwnUid() {
    // The static empty string gives the function something to refer to while no player data is
    // loaded. Otherwise the reference points into GameData::current.
    static const std::string none;
    return GameData::current ? GameData::current->uid : none;
}

}  // namespace

// Tries the units from large to small, with strict comparisons: exactly 24 hours still reads as 24
// hours, 36 hours as 1 day and 90 minutes as 1 hour, since the division drops the rest.
std::string TA04TravelFriendCell::OfflineAgoText(engine::text::TimeSpan span) {
    using engine::text::TimeSpan;
    const std::int64_t ticks = span.Ticks();
    if (ticks > 31 * TimeSpan::TICKS_PER_DAY) return StringExtensions::Translate("一个月前");
    if (ticks > TimeSpan::TICKS_PER_DAY)
        return std::to_string(ticks / TimeSpan::TICKS_PER_DAY) + StringExtensions::Translate("天前");
    if (ticks > TimeSpan::TICKS_PER_HOUR)
        return std::to_string(ticks / TimeSpan::TICKS_PER_HOUR) + StringExtensions::Translate("小时前");
    // Spans of a minute or less end up here as 1. So do negative spans, which occur when the last
    // online time lies ahead of the local event clock.
    const std::int64_t minutes = ticks > TimeSpan::TICKS_PER_MINUTE ? ticks / TimeSpan::TICKS_PER_MINUTE : 1;
    return std::to_string(minutes) + StringExtensions::Translate("分钟前");
}

int TA04TravelFriendCell::SupportPercent(std::size_t supports) {
    // The count is capped before the cast and the multiplication, so a huge count cannot overflow
    // int. If one support gave 30, the cap would be 33 and the highest result 990, because the
    // division rounds down.
    const std::size_t cap = 1000 / TA04TravelPlatformPanel::FRIEND_SUPPORT_ADDITION;
    return static_cast<int>(std::min(supports, cap)) * TA04TravelPlatformPanel::FRIEND_SUPPORT_ADDITION;
}

void TA04TravelFriendCell::Initialize() {
    engine::GameObject* go = GetGameObject();
    m_AvatarButton = SceneObjectExtensions::FindComponent<engine::Button>(go, AVATAR_BUTTON);
    // Button and image sit on the same object, hence the same name twice.
    m_AvatarImage = SceneObjectExtensions::FindComponent<engine::Image>(go, AVATAR_BUTTON);
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, LEVEL_LABEL);
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, NAME_LABEL);
    m_OnlineTimeLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, ONLINE_TIME_LABEL);
    m_AttrImproveLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, ATTR_IMPROVE_LABEL);
    m_ChatButton = SceneObjectExtensions::FindComponent<engine::Button>(go, CHAT_BUTTON);
    m_SupportButton = SceneObjectExtensions::FindComponent<engine::Button>(go, SUPPORT_BUTTON);
    m_SupportLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, "SupportButton/Label");
    // Dropping the old subscriptions first keeps a repeated Initialize from binding the handlers
    // twice, which would run each action twice per click.
    m_Clicks.clear();
    if (m_AvatarButton) m_Clicks.push_back(m_AvatarButton->onClick.AddListener([this] { ShowPlayerDetail(); }));
    if (m_ChatButton) m_Clicks.push_back(m_ChatButton->onClick.AddListener([this] { Chat(); }));
    if (m_SupportButton) m_Clicks.push_back(m_SupportButton->onClick.AddListener([this] { Support().Forget(); }));
}

void TA04TravelFriendCell::UpdateContent(const std::shared_ptr<TA04TravelFriendCellData>& data) { SetData(data); }

void TA04TravelFriendCell::SetData(std::shared_ptr<TA04TravelFriendCellData> data) {
    // The row is shared, not copied: a change Support makes to it is also seen by the list that
    // supplied it.
    m_Data = std::move(data);
    Refresh();
}

void TA04TravelFriendCell::Refresh() {
    // Without a row the cell keeps what it last drew. The click actions make the same test and do
    // nothing.
    if (!m_Data) return;
    if (m_AvatarImage) AsyncLoadExtensions::LoadSprite(m_AvatarImage.Get(), m_Data->userInfo.avatar, "Avatar01");
    if (m_LevelLabel) m_LevelLabel->SetText(StringExtensions::Translate("指挥官等级") + std::to_string(m_Data->commanderLevel));
    if (m_NameLabel) m_NameLabel->SetText(m_Data->userInfo.username);
    if (m_AttrImproveLabel)
        m_AttrImproveLabel->SetText(
            StringExtensions::TranslateFormat("今日助力属性提高", SupportPercent(m_Data->TA04Data.receivedSupportIds.size())));
    RefreshOnlineTimeLabel();
    RefreshSupportButton();
}

void TA04TravelFriendCell::RefreshOnlineTimeLabel() {
    if (!m_Data || !m_OnlineTimeLabel) return;
    if (m_Data->onlineStatus) {
        m_OnlineTimeLabel->SetText(StringExtensions::Translate("在线"));
        m_OnlineTimeLabel->SetColor(ONLINE_COLOR);
        return;
    }
    // For a friend last seen three hours ago this joins "上次在线" and "3小时前". The text is fixed when
    // drawn and does not advance until the next refresh.
    m_OnlineTimeLabel->SetText(StringExtensions::Translate("上次在线") + OfflineAgoText(EventTime::Now() - m_Data->lastOnlineTime));
    m_OnlineTimeLabel->SetColor(OFFLINE_COLOR);
}

bool TA04TravelFriendCell::IsSupported() const {
    if (!m_Data) return false;
    // Worked out from the row on each call instead of being kept as a flag, so the button and the
    // check in Support cannot disagree.
    const auto& ids = m_Data->TA04Data.receivedSupportIds;
    return std::find(ids.begin(), ids.end(), TA04OwnUid()) != ids.end();
}

void TA04TravelFriendCell::RefreshSupportButton() {
    const bool supported = IsSupported();
    if (m_SupportLabel) m_SupportLabel->SetText(StringExtensions::Translate(supported ? "已助力" : "助力"));
    if (m_SupportButton) m_SupportButton->SetInteractable(!supported);
}

// Sends one support for the friend in this cell. The row is changed only after the backend has
// accepted the request, so a failure leaves the supporter list as it was.
engine::Task<void> TA04TravelFriendCell::Support() {
    if (!m_Data) co_return;
    if (IsSupported()) {
        HintMessagePanel::Show(StringExtensions::Translate("已助力该玩家"), HintLevel::Info);
        co_return;
    }
    // The cell may be destroyed or given another friend during the wait. Both the guarded
    // reference and the row are therefore taken before it.
    engine::Ref<TA04TravelFriendCell> self(this);
    std::shared_ptr<TA04TravelFriendCellData> data = m_Data;
    // Blocks a second tap while the request is under way; IsSupported would still say no at that
    // point.
    if (m_SupportButton) m_SupportButton->SetInteractable(false);
    TA04SupportRequest request;
    request.friendId = data->userInfo.uid;
    auto call = TcbUtil::CallFunctionAsync<std::vector<TA04TravelFriendCellData>>("activity", request, false, false);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Written to the row held since the tap, not to m_Data, which may belong to another friend by
    // now.
    data->TA04Data.receivedSupportIds.push_back(TA04OwnUid());
    TA04MissionPage::ModifyMission(TA04MissionType::好友助力, 1);
    // If the cell has moved on, no redraw is needed: the old row already carries the uid and shows
    // it when it is next displayed.
    if (self && self->m_Data == data) self->Refresh();
}

void TA04TravelFriendCell::ShowPlayerDetail() {
    if (!m_Data) return;
    if (m_Data->userInfo.uid == TA04OwnUid()) {
        // displayedUser is static and outlasts a single showing of the panel, so it is cleared
        // before the player's own profile opens.
        CommanderPanel::displayedUser.reset();
        UIManager::ShowAsync<CommanderPanel>(true).Forget();
        return;
    }
    CommanderPanel::DisplayOtherCommander(m_Data->userInfo).Forget();
}

void TA04TravelFriendCell::Chat() {
    if (!m_Data) return;
    ChatPanel::EnterPrivateChatMode(m_Data->userInfo);
    // The platform is looked up at run time and may be absent; the private chat has been entered
    // by then either way.
    if (auto* platform = UIManager::FindPanel<TA04TravelPlatformPanel>()) platform->HideSelf();
}

void TA04TravelFriendScrollView::UpdateDatas(const std::vector<std::shared_ptr<TA04TravelFriendCellData>>* items) {
    const bool empty = !items || items->empty();
    // An empty list is passed on as well, so that rows of an earlier answer disappear instead of
    // staying behind the empty mark.
    UpdateContents(empty ? List{} : *items);
    if (m_EmptyObject) m_EmptyObject->SetActive(empty);
}

TA04TravelFriendScrollView* BuildTA04TravelFriendScrollView(engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go =
        MakeRecyclingGridObject(parent, "FriendScrollView", size, 1, {size.x, TA04TravelFriendCell::CELL_HEIGHT});
    auto* list = go->AddComponent<TA04TravelFriendScrollView>();
    // The child names must be the cell's own constants, since Initialize finds the parts by them
    // and skips handlers for buttons it cannot find.
    list->SetCellPrefab([](engine::GameObject* p) {
        engine::GameObject* cell = engine::GameObject::CreateUI("TA04TravelFriendCell", p);
        cell->GetRectTransform()->SetSizeDelta({900, TA04TravelFriendCell::CELL_HEIGHT});
        engine::Button* avatar = MakeButton(TA04TravelFriendCell::AVATAR_BUTTON, cell, "");
        avatar->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-380, 0});
        // Initialize looks for an Image on the avatar object, so one is added if the button came
        // without it.
        if (!avatar->GetGameObject()->GetComponent<engine::Image>()) avatar->GetGameObject()->AddComponent<engine::Image>();
        MakeLabel(TA04TravelFriendCell::NAME_LABEL, cell, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-220, 30});
        MakeLabel(TA04TravelFriendCell::LEVEL_LABEL, cell, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-220, -30});
        MakeLabel(TA04TravelFriendCell::ONLINE_TIME_LABEL, cell, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 30});
        MakeLabel(TA04TravelFriendCell::ATTR_IMPROVE_LABEL, cell, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -30});
        MakeButton(TA04TravelFriendCell::CHAT_BUTTON, cell, StringExtensions::Translate("聊天"))
            ->GetGameObject()->GetRectTransform()->SetAnchoredPosition({250, 0});
        MakeButton(TA04TravelFriendCell::SUPPORT_BUTTON, cell, StringExtensions::Translate("助力"))
            ->GetGameObject()->GetRectTransform()->SetAnchoredPosition({380, 0});
        // Added last, so that the children exist when Awake runs Initialize and looks them up.
        return cell->AddComponent<TA04TravelFriendCell>();
    });
    engine::GameObject* empty = MakeLabel(TA04TravelFriendScrollView::EMPTY_OBJECT, go, StringExtensions::Translate("暂无好友"))->GetGameObject();
    // Stays hidden until UpdateDatas has run, so the view does not claim there are no friends
    // while the answer is pending.
    empty->SetActive(false);
    list->m_EmptyObject = empty;
    return list;
}

}  // namespace game

/*
 * Keeps the shared list of red packets and drives the chat's list and detail sub-panels. A fetch
 * replaces and sorts the list, while chat announcements are inserted at its head. Cells and the
 * detail view hold a packet id and look the packet up again when they draw, since a fetch or an
 * insertion invalidates pointers into the list. A successful receive call updates the shared
 * packet and the daily counters first, and then redraws the chat status, the detail view and the
 * clicked cell.
 */
#include "game/social/redpacket/RedPacketPanel.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct RedPacketFetchParams {
    std::string command = "redPacket";
    std::string operation = "fetchData";
};
BOOST_DESCRIBE_STRUCT(RedPacketFetchParams, (), (command, operation))

struct RedPacketReceiveParams {
    std::string command = "redPacket";
    std::string operation = "receive";
    // The receive call fills this struct by position, so the order command, operation, id has to
    // stay as it is.
    std::string id;
};
// Boost.Describe exposes the members named here and no others, so a new field must be added to
// this list as well to be visible to code that walks the description.
BOOST_DESCRIBE_STRUCT(RedPacketReceiveParams, (), (command, operation, id))

namespace {

// No value means that there is no list, which differs from an empty list. The opened list panel
// and an accepted announcement both turn the first state into the second.
std::optional<std::vector<RedPacket>> s_RedPacketDatas;
// Clears the list and the announcement switch together, so that packets of an earlier session do
// not remain and announcements stay blocked until the switch is set again.
const engine::ResetHook s_RedPacketPanelReset{"RedPacketPanel", [] {
    s_RedPacketDatas.reset();
    RedPacketPanel::canAddRedPacket = false;
}};

// A missing object or a missing text component is skipped silently, so a renamed node shows up as
// a label that stays unchanged, not as an error.
void RedPacketPanelSetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (engine::GameObject* go = root->Find(path))
        if (auto* label = go->GetComponent<engine::Text>()) label->SetText(text);
}

void RedPacketPanelSetActive(engine::GameObject* root, const std::string& path, bool on) {
    // Calls SetActive just when the state differs, so repeated refreshes do not switch an object
    // that is already right.
    if (engine::GameObject* go = root->Find(path); go && go->ActiveSelf() != on) go->SetActive(on);
}

// The pointer refers into the shared vector. Use it before the next insertion, fetch or co_await,
// and look the id up again afterwards.
RedPacket* RedPacketPanelFind(const std::string& id) {
    if (!s_RedPacketDatas) return nullptr;
    for (RedPacket& p : *s_RedPacketDatas)
        if (p.id == id) return &p;
    return nullptr;
}

void RedPacketPanelRefreshChat() {
    if (ChatPanel::s_Instance) ChatPanel::s_Instance->RefreshRedPacketStatus();
}

RedPacketPanel* RedPacketPanelOfChat() {
    if (!ChatPanel::s_Instance) return nullptr;
    engine::GameObject* go = ChatPanel::s_Instance->GetGameObject()->Find("Content/SubPanels/RedPacketPanel");
    return go ? go->GetComponent<RedPacketPanel>() : nullptr;
}

engine::Task<void> RedPacketPanelRefetch() {
    auto fetch = RedPacketPanel::FetchRedPacketDatasAsync();
    co_await fetch;
    // Runs after a failed fetch too, since the list is then gone and the chat's status has to
    // follow. The coroutine touches no panel, so it does not depend on the closed panel still
    // existing.
    RedPacketPanelRefreshChat();
}

RedPacketDetailPanel* RedPacketDetailOfChat() {
    if (!ChatPanel::s_Instance) return nullptr;
    engine::GameObject* go = ChatPanel::s_Instance->GetGameObject()->Find("Content/SubPanels/RedPacketDetailPanel");
    return go ? go->GetComponent<RedPacketDetailPanel>() : nullptr;
}

}  // namespace

bool RedPacketPanel::canAddRedPacket = false;

std::optional<std::vector<RedPacket>>& RedPacketPanel::redPacketDatas() { return s_RedPacketDatas; }

engine::Task<void> RedPacketPanel::FetchRedPacketDatasAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::vector<RedPacket>>("data", RedPacketFetchParams{}, true, false);
    JsonResponse<std::vector<RedPacket>> response = co_await call;
    s_RedPacketDatas.reset();
    if (!response.succeed()) co_return;
    s_RedPacketDatas = std::move(response.data);
    if (GameData::current) {
        // The known ids are replaced by those of the new list, which lets AddRedPacket reject a
        // repeated announcement. A failed call returns earlier and leaves the known ids as they
        // were.
        GameData::current->redPackets.clear();
        for (const RedPacket& p : *s_RedPacketDatas) GameData::current->redPackets.push_back(p.id);
    }
    // The stable sort keeps the backend's order for packets that compare equal, that is, with the
    // same taken state and the same timestamp.
    std::stable_sort(s_RedPacketDatas->begin(), s_RedPacketDatas->end(),
                     [](const RedPacket& a, const RedPacket& b) { return a.CompareTo(b) < 0; });
}

void RedPacketPanel::AddRedPacket(const RedPacket& packet) {
    if (!canAddRedPacket || packet.id.empty()) return;
    // An announcement can arrive without a fetched list, in which case it starts a new one.
    if (!s_RedPacketDatas) s_RedPacketDatas.emplace();
    if (RedPacketPanelFind(packet.id)) return;
    if (GameData::current) {
        auto& known = GameData::current->redPackets;
        // The id may be known to the player's data although the current list lacks it. Such a
        // packet is not added a second time.
        if (std::find(known.begin(), known.end(), packet.id) != known.end()) return;
        known.push_back(packet.id);
    }
    // Inserted without sorting again. The insertion moves the other elements, so pointers obtained
    // from RedPacketPanelFind before it are no longer valid.
    s_RedPacketDatas->insert(s_RedPacketDatas->begin(), packet);
    RedPacketPanelRefreshChat();
    if (RedPacketPanel* list = RedPacketPanelOfChat(); list && list->isShow()) list->Refresh();
}

int RedPacketPanel::GetAvailableRedPacketCount() {
    if (!s_RedPacketDatas) return 0;
    // Counted afresh on each call. With five packets, two of which list the player among their
    // receivers, the result is 3.
    return static_cast<int>(std::count_if(s_RedPacketDatas->begin(), s_RedPacketDatas->end(),
                                          [](const RedPacket& p) { return !p.isReceived(); }));
}

std::string RedPacketPanel::LimitText() {
    // Without player data the count reads 0. With 35 badges taken today the text ends in "35/200".
    const int taken = GameData::current ? GameData::current->flags.dailyRedPacketBadgeCount : 0;
    return "今日雪狐徽章上限：" + std::to_string(taken) + "/" + std::to_string(MAX_RED_PACKET_BADGE_COUNT);
}

void RedPacketPanel::OnInit() {}

void RedPacketPanel::OnShow() {
    Refresh();
    RefreshDailyBadgeCount();
}

void RedPacketPanel::OnHide() {
    // Each close reloads the list, so that packets taken elsewhere show as they are.
    RedPacketPanelRefetch().Forget();
}

void RedPacketPanel::Refresh() {
    // Gives the code below a list to draw from. After a failed fetch the panel shows the empty
    // flag instead of stale cells.
    if (!s_RedPacketDatas) s_RedPacketDatas.emplace();
    engine::GameObject* grid = GetGameObject()->Find(GRID);
    if (!grid) return;
    const auto& list = *s_RedPacketDatas;
    while (grid->ChildCount() > static_cast<int>(list.size())) engine::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
    // Existing cells are reused and the count is adjusted at the end of the grid: with three cells
    // and five packets two are created, with five cells and three packets the last two are
    // destroyed. The button exists before RedPacketItem is added, because its Awake looks for the
    // button on the same object.
    while (grid->ChildCount() < static_cast<int>(list.size())) {
        engine::Button* cell = MakeButton("RedPacketItem", grid, "");
        MakeLabel("GotFlag", cell->GetGameObject(), Tr("已领取"))->GetGameObject()->SetActive(false);
        cell->GetGameObject()->AddComponent<RedPacketItem>();
    }
    for (int i = 0; i < grid->ChildCount(); ++i) {
        engine::GameObject* cell = grid->GetChild(i);
        // Cells are placed by hand, 90 units apart: the first at y 250, the second at 160, the
        // third at 70.
        cell->GetRectTransform()->SetAnchoredPosition({0, 250.0f - 90.0f * static_cast<float>(i)});
        cell->GetComponent<RedPacketItem>()->UpdateContent(list[static_cast<std::size_t>(i)]);
    }
    RedPacketPanelSetActive(GetGameObject(), EMPTY_FLAG, list.empty());
}

void RedPacketPanel::RefreshDailyBadgeCount() { RedPacketPanelSetText(GetGameObject(), LIMIT_LABEL, LimitText()); }

// ---- cell

void RedPacketItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { OnClick(); });
}

RedPacket* RedPacketItem::data() { return RedPacketPanelFind(m_Id); }

void RedPacketItem::UpdateContent(const RedPacket& packet) {
    // Just the id is kept. Refresh then reads the packet from the shared list, so a packet that is
    // not in that list would leave the cell undrawn.
    m_Id = packet.id;
    Refresh();
}

void RedPacketItem::Refresh() {
    const RedPacket* packet = data();
    // The packet can vanish with a refetch while the cell still exists. The cell then keeps its
    // last look until the list panel is refreshed.
    if (!packet) return;
    // Ordinary packets have the first background, the others the second.
    const std::string background = packet->category == RedPacketCategory::普通 ? "Bg_RedPacket0" : "Bg_RedPacket1";
    RedPacketPanelSetText(GetGameObject(), "Label", packet->Title() + " ×" + std::to_string(packet->totalCount));
    RedPacketPanelSetActive(GetGameObject(), "GotFlag", packet->isReceived());
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(background);
        // Both branches set the colour, since a reused cell may have been greyed for a taken
        // packet before.
        image->SetColor(packet->isReceived() ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color::White());
    }
}

void RedPacketItem::OnClick() {
    if (RedPacketDetailPanel* detail = RedPacketDetailOfChat()) {
        detail->Show();
        // Passes the cell itself, not just its id, so that the detail view can redraw it after a
        // successful receive.
        detail->SetItem(this);
    }
}

// ---- receivers

std::string RedPacketReceiverItem::NameText(const RedPacketReceiver& receiver) { return receiver.username + Tr("已领取"); }

std::string RedPacketReceiverItem::CountText(const RedPacketReceiver& receiver) {
    return "×" + std::to_string(receiver.count);
}

// ---- detail

void RedPacketDetailPanel::OnInit() {
    auto bind = [this](const char* path, std::function<void()> fn) {
        // A path without an object or button binds nothing. The subscriptions are collected in
        // m_Listeners, next to the panel that the handlers capture.
        if (engine::GameObject* go = GetGameObject()->Find(path))
            if (auto* button = go->GetComponent<engine::Button>()) m_Listeners.push_back(button->onClick.AddListener(std::move(fn)));
    };
    bind("Window/ReceiveButton", [this] { OnReceiveButtonClick().Forget(); });
    bind("Window/AvatarButton", [this] { OnAvatarButtonClick(); });
}

RedPacket* RedPacketDetailPanel::packet() { return RedPacketPanelFind(m_Id); }

std::string RedPacketDetailPanel::NameText(const RedPacket& packet) {
    if (packet.category == RedPacketCategory::活动) return packet.Title();
    // A packet without a sender has no name to show.
    return StringExtensions::TranslateFormat("XX的红包", packet.sender ? packet.sender->username : std::string());
}

std::string RedPacketDetailPanel::AvatarOf(const RedPacket& packet) {
    if (packet.category == RedPacketCategory::活动) return "Avatar05";
    // The fallback covers a missing sender as well as a sender with an empty avatar name.
    return packet.sender && !packet.sender->avatar.empty() ? packet.sender->avatar : "Avatar01";
}

std::string RedPacketDetailPanel::ReceivedCountText(const RedPacket& packet) {
    // Three receivers with a limit of ten give "3/10" after the translated label.
    return Tr("已领取") + "：" + std::to_string(packet.receivers.size()) + "/" + std::to_string(packet.receiverLimit);
}

std::string RedPacketDetailPanel::ActivityCountText() {
    const int taken = GameData::current ? GameData::current->flags.dailyActivityRedPacketCount : 0;
    return Tr("今日已领取活动红包") + "：" + std::to_string(taken) + "/10";
}

RedPacketDetailPanel* RedPacketDetailPanel::SetItem(RedPacketItem* item) {
    m_Item = engine::Ref<RedPacketItem>(item);
    // A null item clears the id. The lookup then finds no packet and the receive handler returns
    // at once.
    m_Id = item ? item->id() : std::string();
    const RedPacket* p = packet();
    if (!p) return this;
    engine::GameObject* root = GetGameObject();
    // Sets what stays fixed for a packet: name, avatar, amount and whether the activity line is
    // visible. What a receive can change, including the text of that line, is left to Refresh.
    RedPacketPanelSetActive(root, "Window/ActivityCountLabel", p->category == RedPacketCategory::活动);
    RedPacketPanelSetText(root, "Window/UsernameLabel", NameText(*p));
    ShowAvatarPicture(root->Find("Window/AvatarButton"), AvatarOf(*p));
    RedPacketPanelSetText(root, "Window/TotalCountLabel", Tr("红包金额") + "：" + std::to_string(p->totalCount));
    Refresh();
    return this;
}

void RedPacketDetailPanel::Refresh() {
    const RedPacket* p = packet();
    if (!p) return;
    engine::GameObject* root = GetGameObject();
    RedPacketPanelSetText(root, "Window/ReceivedCountLabel", ReceivedCountText(*p));
    // The view is reused for different packets, so the untaken state is restored first and then
    // reversed below if the player is among the receivers.
    RedPacketPanelSetActive(root, "Window/ReceiveButton", true);
    RedPacketPanelSetActive(root, "Window/SelfReceivedStatus", false);
    if (p->category == RedPacketCategory::活动) RedPacketPanelSetText(root, "Window/ActivityCountLabel", ActivityCountText());
    engine::GameObject* rows = root->Find(RECEIVERS);
    if (!rows) return;
    while (rows->ChildCount() > 0) engine::Object::DestroyImmediate(rows->GetChild(rows->ChildCount() - 1));
    // The old rows are already removed here, so a packet nobody has taken shows an empty list and
    // keeps the receive button.
    if (p->receivers.empty()) return;
    if (const RedPacketReceiver* self = p->SelfReceiver()) {
        RedPacketPanelSetActive(root, "Window/ReceiveButton", false);
        RedPacketPanelSetActive(root, "Window/SelfReceivedStatus", true);
        RedPacketPanelSetText(root, "Window/SelfReceivedStatus/CountLabel", "×" + std::to_string(self->count));
    }
    float y = 0;
    for (const RedPacketReceiver& r : p->receivers) {
        engine::GameObject* row = engine::GameObject::CreateUI("RedPacketReceiverItem", rows);
        row->GetRectTransform()->SetAnchoredPosition({0, y});
        // Rows run downwards from the top in steps of 50: y 0, -50, -100.
        y -= 50;
        MakeLabel("NameLabel", row, RedPacketReceiverItem::NameText(r))->GetRectTransform()->SetAnchoredPosition({-150, 0});
        MakeLabel("CountLabel", row, RedPacketReceiverItem::CountText(r))->GetRectTransform()->SetAnchoredPosition({150, 0});
    }
}

engine::Task<void> RedPacketDetailPanel::OnReceiveButtonClick() {
    // Copied because SetItem can point the view at another packet while the call is running. The
    // answer must be applied to the packet that was clicked.
    const std::string id = m_Id;
    if (id.empty()) co_return;
    // The panel may be destroyed during an await. After the first one, the coroutine reaches the
    // panel through this reference and tests it before use.
    engine::Ref<RedPacketDetailPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<RedPacket>("data", RedPacketReceiveParams{"redPacket", "receive", id}, true, true);
    JsonResponse<RedPacket> response = co_await call;
    // A refused or failed call shows the translated message and leaves the packet and the daily
    // counters untouched.
    if (!response.succeed()) {
        HintMessagePanel::Show(Tr(response.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    // Looked up after the await, as the list may have been replaced in the meantime. From the
    // answer just the receivers are taken over; the sender, type and amount stay as they were
    // listed.
    RedPacket* local = RedPacketPanelFind(id);
    if (!local) co_return;
    local->receivers = response.data.receivers;
    const RedPacketReceiver* mine = local->SelfReceiver();
    if (mine) {
        // Copied out before the next await, because `mine` points into a receiver vector that may
        // be gone when the reward panel is ready.
        const int count = mine->count;
        auto show = UIManager::ShowAsync<CurrencyReceivedPanel>(true);
        CurrencyReceivedPanel* panel = co_await show;
        if (panel) panel->SetContent(CurrencyType::雪狐徽章, count);
        // Showing the panel was another suspension, so both pointers are fetched again before they
        // are used below.
        local = RedPacketPanelFind(id);
        mine = local ? local->SelfReceiver() : nullptr;
    }
    if (local && GameData::current) {
        FlagCollection& flags = GameData::current->flags;
        // The two counters measure different things. An ordinary packet adds its badges, so 30
        // becomes 36 after a share of 6, whereas an event packet adds 1 whatever its share. The
        // category 氪金 changes neither.
        if (local->category == RedPacketCategory::普通) {
            if (mine) {
                flags.dailyRedPacketBadgeCount += mine->count;
                if (RedPacketPanel* list = RedPacketPanelOfChat()) list->RefreshDailyBadgeCount();
            }
        } else if (local->category == RedPacketCategory::活动) {
            ++flags.dailyActivityRedPacketCount;
        }
    }
    // Done before the panel is tested, so the chat's status is updated even if the detail view no
    // longer exists.
    RedPacketPanelRefreshChat();
    if (!self) co_return;
    self->Refresh();
    // The cell has its own check, since a list refresh may have destroyed it while the detail view
    // stayed open. It redraws from the id it holds now.
    if (self->m_Item) self->m_Item->Refresh();
}

void RedPacketDetailPanel::OnAvatarButtonClick() {
    const RedPacket* p = packet();
    // Packets without a sender, or with a sender that has no uid, have no profile to open, so the
    // click does nothing.
    if (!p || !p->sender || p->sender->uid.empty()) return;
    if (GameData::current && p->sender->uid == GameData::current->uid) {
        // For the player's own packet the previously displayed user is cleared before the panel
        // opens; other senders go through DisplayOtherCommander.
        CommanderPanel::displayedUser.reset();
        UIManager::ShowAsync<CommanderPanel>(true).Forget();
        return;
    }
    CommanderPanel::DisplayOtherCommander(*p->sender, std::nullopt).Forget();
}

// ---- content

void BuildRedPacketSubPanels(engine::GameObject* subPanels) {
    // Returns the object it has moved, so that creating, placing and hiding or storing it can be
    // written as one expression.
    auto place = [](engine::GameObject* go, engine::Vector2 at) {
        go->GetRectTransform()->SetAnchoredPosition(at);
        return go;
    };
    {
        engine::GameObject* go = MakeSubPanelObject<RedPacketPanel>(subPanels);
        engine::GameObject* window = MakeWindow(go, {700, 800});
        place(MakeLabel("Title", window, Tr("红包"))->GetGameObject(), {0, 360});
        place(MakeLabel("LimitCountLabel", window, "")->GetGameObject(), {0, 310});
        // The name has to match GRID. The list panel treats every child of this object as a packet
        // cell, so nothing else may be placed under it.
        engine::GameObject* grid = place(engine::GameObject::CreateUI("Grid", window), {0, 0});
        grid->GetRectTransform()->SetSizeDelta({600, 600});
        place(MakeLabel("EmptyFlag", window, Tr("暂无红包"))->GetGameObject(), {0, 0})->SetActive(false);
        engine::GameObject* close = place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {300, 360});
        close->AddComponent<HideSubPanelOnClick>();
        // Attached after the window is complete, so the nodes that the panel finds by path already
        // exist.
        go->AddComponent<RedPacketPanel>();
    }
    {
        engine::GameObject* go = MakeSubPanelObject<RedPacketDetailPanel>(subPanels);
        engine::GameObject* window = MakeWindow(go, {700, 800});
        place(MakeButton("AvatarButton", window, "")->GetGameObject(), {0, 330});
        place(MakeLabel("UsernameLabel", window, "")->GetGameObject(), {0, 260});
        place(MakeLabel("TotalCountLabel", window, "")->GetGameObject(), {0, 210});
        place(MakeLabel("ReceivedCountLabel", window, "")->GetGameObject(), {0, 160});
        place(MakeLabel("ActivityCountLabel", window, "")->GetGameObject(), {0, 110})->SetActive(false);
        engine::GameObject* status = place(engine::GameObject::CreateUI("SelfReceivedStatus", window), {0, -280});
        MakeLabel("CountLabel", status, "");
        // Starts hidden together with the activity line. Refresh shows the status when the player
        // has a share, and SetItem shows the line for event packets.
        status->SetActive(false);
        engine::GameObject* scroll = place(engine::GameObject::CreateUI("ScrollRect", window), {0, 0});
        // Together with its parent this forms the RECEIVERS path. Refresh destroys whatever is
        // under it before it builds the rows.
        engine::GameObject::CreateUI("Content", scroll);
        place(MakeButton("ReceiveButton", window, Tr("领取"))->GetGameObject(), {0, -340});
        engine::GameObject* close = place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {300, 360});
        close->AddComponent<HideSubPanelOnClick>();
        go->AddComponent<RedPacketDetailPanel>();
    }
}

}  // namespace game

// The entries of the friends window's lists: FriendCell (a friend, with chat and the friendship-point
// buttons) and StrangerCell (a blocked player, a requester, a search result or a recommendation),
// and the two lists that recycle them and show an empty display when they hold nothing.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/FriendData.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

struct GameData;

// The online state of a player cell: the text and its colour.
struct PlayerOnlineText {
    std::string text;
    engine::Color color;
};

// "在线" in golden yellow, or "上次在线" and the age since `lastOnline` in grey; `monthRule` (friends
// only) turns more than 31 days into "一个月前".
PlayerOnlineText PlayerCellOnlineText(bool online, DateTimeOffset lastOnline, DateTimeOffset now, bool monthRule);
// The age alone: whole days, hours or minutes (at least 1) and their unit.
std::string PlayerCellAgeText(std::chrono::system_clock::duration span, bool monthRule);
// Opens the own profile for the own uid, else the other player's.
engine::Task<void> PlayerCellShowDetail(Proto::UserInfo userInfo);

class FriendCell : public engine::Component {
public:
    static FriendCell* Create(engine::GameObject* parent);

    void Initialize();
    void UpdateContent(std::shared_ptr<FriendCellData> data);
    const FriendCellData* data() const { return m_Data ? &*m_Data : nullptr; }
    void SetData(std::optional<FriendCellData> data);
    void Refresh();
    void RefreshFriendshipPointButtons();

    void ShowPlayerDetail();
    void Chat();
    void SendFriendshipPoint();
    void ReceiveFriendshipPoint();

    engine::Ref<engine::Button> m_AvatarButton;
    engine::Ref<engine::Image> m_AvatarImage;
    engine::Ref<engine::Text> m_LevelLabel, m_OnlineTimeLabel, m_NameLabel;
    engine::Ref<engine::Button> m_ChatButton, m_SendFPButton, m_ReceiveFPButton;
    engine::Ref<engine::Text> m_SendFPLabel, m_ReceiveFPLabel;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Task<void> SendFriendshipPointAsync();
    engine::Task<void> ReceiveFriendshipPointAsync();

    std::shared_ptr<GameData> m_GameData;  // whose friend state the cell reads, taken at initialisation
    std::optional<FriendCellData> m_Data;
    std::vector<engine::Subscription> m_Listeners;
    bool m_Initialized = false;
};

class StrangerCell : public engine::Component {
public:
    static StrangerCell* Create(engine::GameObject* parent);

    void Initialize();
    void UpdateContent(std::shared_ptr<StrangerCellData> data);
    const StrangerCellData* data() const { return m_Data ? &*m_Data : nullptr; }
    void SetData(std::optional<StrangerCellData> data);
    void Refresh();
    void RefreshRequestButton();

    void ShowPlayerDetail();
    void Request();
    void Unblock();
    void Accept();
    void Refuse();

    engine::Ref<engine::Button> m_AvatarButton;
    engine::Ref<engine::Image> m_AvatarImage;
    engine::Ref<engine::Text> m_NameLabel, m_LevelLabel, m_OnlineTimeLabel;
    engine::Ref<engine::Button> m_RequestButton, m_UnblockButton, m_AcceptButton, m_RefuseButton;
    engine::Ref<engine::Text> m_RequestLabel;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Task<void> RequestAsync();
    engine::Task<void> UnblockAsync();
    engine::Task<void> AcceptAsync();
    engine::Task<void> RefuseAsync();

    std::optional<StrangerCellData> m_Data;
    std::shared_ptr<StrangerCellData> m_ListRecord;  // the list's record, which keeps a request's mark
    std::vector<engine::Subscription> m_Listeners;
    bool m_Initialized = false;
};

// A list of FriendCellData over recycled FriendCell instances.
class FriendScrollView : public RecordGridView<FriendCellData, FriendCell> {
public:
    // Shows `items` in order; the empty display shows for a missing or empty list.
    void UpdateDatas(const std::vector<FriendCellData>* items);
    float cellSize() const { return m_CellSize; }

    float m_CellSize = 160;
    engine::Ref<engine::GameObject> m_EmptyObject;
};

// A list of StrangerCellData over recycled StrangerCell instances.
class StrangerScrollView : public RecordGridView<StrangerCellData, StrangerCell> {
public:
    // Sets every record's cellType, then shows them; the empty display shows when there is none.
    void UpdateDatas(std::vector<StrangerCellData>& items, StrangerCellType cellType);
    float cellSize() const { return m_CellSize; }

    float m_CellSize = 160;
    engine::Ref<engine::GameObject> m_EmptyObject;
};

// A scroll view of `T` named `name` under `parent`, with its cell template and empty display.
FriendScrollView* MakeFriendScrollView(engine::GameObject* parent, const std::string& name, engine::Vector2 size);
StrangerScrollView* MakeStrangerScrollView(engine::GameObject* parent, const std::string& name, engine::Vector2 size);

}  // namespace game

// The TA04 friend view: a recycling list of friends, each cell with the friend's level, online state,
// the support it received, and the support, chat and profile actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/travel/TA04TravelFriendCellData.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class TA04TravelFriendCell : public engine::Component {
public:
    static constexpr float CELL_HEIGHT = 140;
    static constexpr const char* AVATAR_BUTTON = "AvatarButton";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* NAME_LABEL = "NameLabel";
    static constexpr const char* ONLINE_TIME_LABEL = "OnlineTimeLabel";
    static constexpr const char* ATTR_IMPROVE_LABEL = "AttrImproveLabel";
    static constexpr const char* CHAT_BUTTON = "ChatButton";
    static constexpr const char* SUPPORT_BUTTON = "SupportButton";
    static constexpr engine::Color ONLINE_COLOR{0xE5 / 255.0f, 0xC2 / 255.0f, 0x26 / 255.0f, 1.0f};
    static constexpr engine::Color OFFLINE_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

    // The ago part after "上次在线": "一个月前" past 31 days, else whole days, hours or minutes (at least 1).
    static std::string OfflineAgoText(engine::text::TimeSpan span);
    // The percent a number of received supports gives, 0 to 1000.
    static int SupportPercent(std::size_t supports);

    void Initialize();
    void UpdateContent(const std::shared_ptr<TA04TravelFriendCellData>& data);
    const std::shared_ptr<TA04TravelFriendCellData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<TA04TravelFriendCellData> data);
    void Refresh();
    void RefreshOnlineTimeLabel();
    void RefreshSupportButton();
    void ShowPlayerDetail();
    void Chat();
    engine::Task<void> Support();
    // The player's own uid is among the friend's supporters.
    bool IsSupported() const;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::Button> m_AvatarButton;
    engine::Ref<engine::Image> m_AvatarImage;
    engine::Ref<engine::TextBase> m_LevelLabel;
    engine::Ref<engine::TextBase> m_NameLabel;
    engine::Ref<engine::TextBase> m_OnlineTimeLabel;
    engine::Ref<engine::TextBase> m_AttrImproveLabel;
    engine::Ref<engine::Button> m_ChatButton;
    engine::Ref<engine::Button> m_SupportButton;
    engine::Ref<engine::TextBase> m_SupportLabel;
    std::shared_ptr<TA04TravelFriendCellData> m_Data;
    std::vector<engine::Subscription> m_Clicks;
};

class TA04TravelFriendScrollView : public RecordGridView<TA04TravelFriendCellData, TA04TravelFriendCell> {
public:
    static constexpr const char* EMPTY_OBJECT = "EmptyObject";

    // Hands the list to the cells; the empty mark shows for none or an empty list.
    void UpdateDatas(const std::vector<std::shared_ptr<TA04TravelFriendCellData>>* items);
    float CellSize() const { return m_CellSize; }

    engine::Ref<engine::GameObject> m_EmptyObject;
    float m_CellSize = TA04TravelFriendCell::CELL_HEIGHT;
};

// The list's object under `parent`, cells made from the friend cell template.
TA04TravelFriendScrollView* BuildTA04TravelFriendScrollView(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game

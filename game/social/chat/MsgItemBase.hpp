// One cell of the chat list as the message it shows: the content text (rich text with links and
// inline sprites), the message and the extra data parsed from it, and what a click on a link does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

struct ChatExtraData;

class MsgItemBase {
public:
    // What a link click did, for the caller (and the tests) to see.
    enum class LinkAction { None, Equipment, Member, MoonCake, Profile, Screen, DataError };

    MsgItemBase();
    virtual ~MsgItemBase();
    MsgItemBase(const MsgItemBase&) = delete;
    MsgItemBase& operator=(const MsgItemBase&) = delete;

    // Stores the message, shows its text with non-breaking spaces and hyphens, and reads its extra
    // data (none for an empty or unreadable one).
    virtual void SetMsg(const Proto::ChatMsg& message);
    // The link of the content label under a point `x` units from the label's start (characters
    // `characterWidth` wide); nothing outside every link.
    LinkAction OnPointerClick(float x, float characterWidth);
    // The action of a link id: "1_" to "5_" followed by a number.
    LinkAction OnLinkClick(std::string_view linkId);
    // The main-view screen of a "5_" link, empty for a number without one.
    static std::string ScreenOfLink(int number);

    const std::string& contentLabel() const { return m_ContentLabel; }
    const std::shared_ptr<ChatExtraData>& extraData() const { return m_ExtraData; }

    Proto::ChatMsg msg;

protected:
    std::string m_ContentLabel;
    std::shared_ptr<ChatExtraData> m_ExtraData;
};

// The System channel's cell: local notices, backend messages and the red-packet announcements.
class SystemMsgItem {
public:
    static constexpr engine::Color SYSTEM_MSG_COLOR{185.0f / 255.0f, 73.0f / 255.0f, 71.0f / 255.0f, 1.0f};
    // The announcement's text for a System message holding "红包" and a packet in its extra data;
    // the packet goes to the red-packet list. None: the text stays as it is.
    static std::optional<std::string> FormatAnnouncement(Proto::ChatMsg& msg, const ChatExtraData* extraData);
};

}  // namespace game

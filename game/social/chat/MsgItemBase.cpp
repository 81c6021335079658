/*
 * Turns a chat message into the text a cell shows and carries out clicks on its links. SetMsg
 * prepares the text and the parsed extra data; OnPointerClick finds the link under a point, and
 * OnLinkClick picks the action from the id's first two characters. Opening a panel or claiming a
 * moon cake runs as a detached coroutine, so the returned LinkAction tells what was started, not
 * how it ended. FormatAnnouncement stands apart from clicks: it builds the red-packet text and
 * hands the packet to RedPacketPanel.
 */
#include "game/social/chat/MsgItemBase.hpp"

#include <charconv>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/text/RichTextLinks.hpp"
#include "engine/text/Utf.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct MsgItemMoonCakeClaim {
    std::string command = "MAF";
    std::string operation = "receive";
    std::string uuid;
    std::string uid;
};
// Boost.Describe reflects just the members listed here, so a field added to the struct must be
// added to this list too.
BOOST_DESCRIBE_STRUCT(MsgItemMoonCakeClaim, (), (command, operation, uuid, uid))

namespace {

// The strings are taken by value: the caller forgets the task, so the coroutine's frame must own
// them once it is suspended.
engine::Task<void> MsgItemBaseClaimMoonCake(std::string uuid, std::string senderUid) {
    auto call = TcbUtil::CallFunctionAsync<int>("activity", MsgItemMoonCakeClaim{"MAF", "receive", uuid, senderUid}, true, true);
    JsonResponse<int> response = co_await call;
    // A refused claim shows the backend's message, or an empty text if it sent none, and adds no
    // item.
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The reply is the id of the item won. An id without a config skips the hint, but the item is
    // still added below.
    const int id = response.data;
    if (auto config = ConfigLoader::FindItemConfig(id))
        HintMessagePanel::Show(Tr("获得") + StringExtensions::Colorful(config->GetName(), RarityItem::GetRarityColor(config->rarity)) +
                                   "×1",
                               HintLevel::Info);
    DataBridge::AddItem(id, 1, true);
}

// The shared pointers are held by the coroutine while the panel loads, so the piece stays alive
// even if the cell receives another message meanwhile.
engine::Task<void> MsgItemBaseShowEquipment(std::shared_ptr<EquipmentDataBase> piece,
                                            std::shared_ptr<const AttributeOverrideData> context) {
    auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
    EquipmentInfoPanel* panel = co_await show;
    if (!panel) co_return;
    // The piece belongs to a message, so the panel opens with its buttons off and in ShowOnly
    // mode, with the attributes that came with the message.
    panel->SetButtonsActive(false)->SetAttributeOverrideData(std::move(context), BattleFieldType::主战场);
    panel->SetData(piece, ItemOperateMode::ShowOnly);
}

engine::Task<void> MsgItemBaseShowMember(std::shared_ptr<CharacterData> member,
                                         std::shared_ptr<const AttributeOverrideData> context) {
    auto show = UIManager::ShowAsync<CharacterInfoPanel>(true);
    CharacterInfoPanel* panel = co_await show;
    if (panel) panel->SetData(std::move(member), nullptr, true, std::move(context), BattleFieldType::主战场);
}

}  // namespace

MsgItemBase::MsgItemBase() = default;
MsgItemBase::~MsgItemBase() = default;

void MsgItemBase::SetMsg(const Proto::ChatMsg& message) {
    msg = message;
    const std::u16string text = StringExtensions::ToNonBreakingStringBuilder(msg.msg);
    // If the text can't be turned back into UTF-8, the message is shown as it was received.
    m_ContentLabel = engine::text::Utf16ToUtf8(text).value_or(msg.msg);
    // Cleared first, so that a reused cell doesn't keep the previous message's data when the new
    // one has none or it can't be parsed.
    m_ExtraData.reset();
    if (!msg.extraData.empty())
        if (auto parsed = ChatExtraData::Parse(msg.extraData)) m_ExtraData = std::make_shared<ChatExtraData>(std::move(*parsed));
}

// Goes from the point to a character index and from there to a link id; a miss at either step
// gives None.
MsgItemBase::LinkAction MsgItemBase::OnPointerClick(float x, float characterWidth) {
    const auto index = engine::text::CharacterAt(m_ContentLabel, x, characterWidth);
    if (!index) return LinkAction::None;
    const auto link = engine::text::LinkAtCharacter(m_ContentLabel, *index);
    return link ? OnLinkClick(*link) : LinkAction::None;
}

// Numbers 3 and 4 lead to the same screen. The empty result for other numbers is what makes
// OnLinkClick return None.
std::string MsgItemBase::ScreenOfLink(int number) {
    switch (number) {
        case 0: return "CharacterPromotionPanel";
        case 1: return "HirePanel";
        case 2: return "TimePortalPanel";
        case 3:
        case 4: return "MallPanel";
        case 5: return "WelfarePanel";
        default: return {};
    }
}

MsgItemBase::LinkAction MsgItemBase::OnLinkClick(std::string_view linkId) {
    // No extra data means no action for any prefix, including "4_" and "5_", which don't read its
    // contents.
    if (!m_ExtraData || linkId.size() < 2) return LinkAction::None;
    int index = 0;
    const std::string_view digits = linkId.substr(2);
    // "2_3" gives 3, while "2_" or "2_x" gives 0 and so the first entry. "2_-1" parses to -1,
    // which is why the checks below also test for negatives.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc()) index = 0;
    const std::string_view prefix = linkId.substr(0, 2);
    const ChatExtraData& extra = *m_ExtraData;
    if (prefix == "1_") {
        if (index < 0 || index >= static_cast<int>(extra.equipments.size())) {
            HintMessagePanel::Show(Tr("装备数据错误"), HintLevel::Error);
            return LinkAction::DataError;
        }
        MsgItemBaseShowEquipment(extra.equipments[static_cast<std::size_t>(index)], extra.attributeOverrideData).Forget();
        return LinkAction::Equipment;
    }
    if (prefix == "2_") {
        if (index < 0 || index >= static_cast<int>(extra.characters.size())) {
            HintMessagePanel::Show(Tr("队员数据错误"), HintLevel::Error);
            return LinkAction::DataError;
        }
        MsgItemBaseShowMember(extra.characters[static_cast<std::size_t>(index)], extra.attributeOverrideData).Forget();
        return LinkAction::Member;
    }
    if (prefix == "3_") {
        // The claim is identified by the extra data's text together with the message sender's uid.
        MsgItemBaseClaimMoonCake(extra.data.value_or(""), msg.user.uid).Forget();
        return LinkAction::MoonCake;
    }
    if (prefix == "4_") {
        CommanderPanel::DisplayOtherCommander(msg.user, std::nullopt).Forget();
        return LinkAction::Profile;
    }
    if (prefix == "5_") {
        // Only the backend's System messages open screens; a player's typed link does nothing.
        const std::string screen = ScreenOfLink(index);
        if (msg.channel != Proto::ChatChannel::System || screen.empty()) return LinkAction::None;
        MainViewPanel::SwitchToPage(screen);
        return LinkAction::Screen;
    }
    return LinkAction::None;
}

std::optional<std::string> SystemMsgItem::FormatAnnouncement(Proto::ChatMsg& msg, const ChatExtraData* extraData) {
    if (!extraData || msg.channel != Proto::ChatChannel::System || msg.msg.find("红包") == std::string::npos)
        return std::nullopt;
    // An exception while the packet is read or the text is formatted is logged and ends in
    // nullopt.
    try {
        if (!extraData->data) return std::nullopt;
        std::optional<RedPacket> packet = RedPacket::Parse(*extraData->data);
        if (!packet) return std::nullopt;
        std::string senderLink;
        // Changes the caller's message: its user becomes the packet's sender. For an activity
        // packet, or one without a sender, the user stays and the link is empty.
        if (packet->category != RedPacketCategory::活动 && packet->sender) {
            msg.user = *packet->sender;
            senderLink = ChatLinks::SenderLink(packet->sender->username);
        }
        // Added before the text is built, so the packet is in the list even when a check below
        // returns nullopt.
        RedPacketPanel::AddRedPacket(*packet);
        const int type = static_cast<int>(packet->type);
        // The type decides what fills the text: 3 to 5 take the sender, 2 the sender and the first
        // extra parameter, 6 and above nothing. Types below 2 fall through to the member case.
        if (type >= 3 && type <= 5) return StringExtensions::TranslateFormat(msg.msg, senderLink);
        if (type == 2) {
            if (packet->extraParams.empty()) return std::nullopt;
            return StringExtensions::TranslateFormat(msg.msg, senderLink, packet->extraParams[0]);
        }
        if (type >= 6) return StringExtensions::Translate(msg.msg);
        // The member announced is the first character of the extra data; without one there is no
        // text to build.
        if (extraData->characters.empty() || !extraData->characters.front()) return std::nullopt;
        const CharacterData& member = *extraData->characters.front();
        return StringExtensions::TranslateFormat(msg.msg, senderLink, ChatLinks::MemberLink(member, 0, false),
                                                 member.rarity);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("红包公告解析失败：") + e.what());
        return std::nullopt;
    }
}

}  // namespace game

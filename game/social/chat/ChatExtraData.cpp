/*
 * Converts the extra record of a chat message to and from JSON and builds the link texts that go
 * into message bodies. Both directions pass through wire structs that hold the attribute context
 * by value, while the record itself holds it behind a shared pointer. A link's id is a type prefix
 * and a number; for members and equipment the number is an index, so the text and the record's
 * lists have to be built in step.
 */
#include "game/social/chat/ChatExtraData.hpp"

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// The wire form of the record: the attribute context as the sender's game data names its members.
struct ChatExtraDataAttributeContext {
    int combatLabLevel = -1;
    std::optional<std::map<SpaceTimeIncreaseNameType, int>> spaceTimeIncreaseLevelDict;
    std::optional<std::map<Career, int>> careerAdditionDict;
    std::optional<std::map<Career, int>> careerRarityDict;
    std::optional<GarageData> garageData;
    int memberLevel = -1;
};
// The described names are the JSON keys: renaming a member changes the wire format, and one left
// out of this list is not carried.
BOOST_DESCRIBE_STRUCT(ChatExtraDataAttributeContext, (),
                      (combatLabLevel, spaceTimeIncreaseLevelDict, careerAdditionDict, careerRarityDict, garageData,
                       memberLevel))

struct ChatExtraDataWire {
    std::vector<std::shared_ptr<EquipmentDataBase>> equipments;
    std::vector<std::shared_ptr<CharacterData>> characters;
    std::optional<ChatExtraDataAttributeContext> attributeOverrideData;
    std::optional<std::string> data;
};
BOOST_DESCRIBE_STRUCT(ChatExtraDataWire, (), (equipments, characters, attributeOverrideData, data))

ChatExtraData::ChatExtraData() = default;
// A copy is shallow: it has its own lists, but the members, equipment and attribute context in
// them are the same objects.
ChatExtraData::ChatExtraData(const ChatExtraData& other) = default;
ChatExtraData& ChatExtraData::operator=(const ChatExtraData& other) = default;
ChatExtraData::~ChatExtraData() = default;

// An identifier that is present but has no characters counts as none.
bool ChatExtraData::isEmpty() const { return equipments.empty() && characters.empty() && (!data || data->empty()); }

void ChatExtraData::Clear() {
    equipments.clear();
    characters.clear();
    data.reset();
}

std::optional<ChatExtraData> ChatExtraData::Parse(const std::string& json) {
    engine::json::Result<ChatExtraDataWire> wire = engine::json::FromJson<ChatExtraDataWire>(json, JsonDefaults::Settings());
    if (!wire) {
        engine::Log::Error("聊天附加数据解析失败：" + wire.Error());
        return std::nullopt;
    }
    ChatExtraDataWire read = std::move(wire).Take();
    ChatExtraData out;
    // Null entries are left out, so the lists of a parsed record hold real objects only.
    for (auto& e : read.equipments)
        if (e) out.equipments.push_back(std::move(e));
    for (auto& c : read.characters)
        if (c) out.characters.push_back(std::move(c));
    if (read.attributeOverrideData) {
        const ChatExtraDataAttributeContext& a = *read.attributeOverrideData;
        // Filled by position, so the order has to follow the members of AttributeOverrideData. The
        // two career maps share one type in the wire struct, so the compiler would not notice them
        // being swapped there.
        out.attributeOverrideData = std::make_shared<AttributeOverrideData>(
            AttributeOverrideData{a.combatLabLevel, a.spaceTimeIncreaseLevelDict, a.careerAdditionDict,
                                  a.careerRarityDict, a.garageData, a.memberLevel});
    }
    out.data = std::move(read.data);
    return out;
}

std::string ChatExtraData::ToJson() const {
    // The context starts as none and is filled below only when the record has one; a missing
    // context is therefore not written as one with default levels.
    ChatExtraDataWire wire{equipments, characters, std::nullopt, data};
    if (attributeOverrideData) {
        const AttributeOverrideData& a = *attributeOverrideData;
        wire.attributeOverrideData = ChatExtraDataAttributeContext{a.combatLabLevel,    a.spaceTimeIncreaseLevelDict,
                                                                   a.careerAdditionDict, a.careerRarityDict,
                                                                   a.garageData,        a.memberLevel};
    }
    return engine::json::ToJson(wire, JsonDefaults::Settings());
}

std::string ChatLinks::HexColor(engine::Color color) {
    // Colorful writes "<color=#RRGGBB>" and the text; the six digits are what a link tag takes.
    const std::string tag = StringExtensions::Colorful("", color);
    // The opening up to and including the # is 8 characters long, so the digits sit at positions 8
    // to 13.
    return tag.substr(8, 6);
}

std::string ChatLinks::ItemLink(const char* prefix, int index, engine::Color rarityColor, const std::string& name,
                                bool trailingSpace) {
    // Index 3 with the prefix "1_" gives the link id 1_3.
    std::string out = std::string("<link=\"") + prefix + std::to_string(index) + "\"><#" + HexColor(rarityColor) +
                      ">[" + name + "]</color></link>";
    if (trailingSpace) out += ' ';
    return out;
}

std::string ChatLinks::MemberLink(const CharacterData& member, int index, bool trailingSpace) {
    return ItemLink("2_", index, RarityItem::GetRarityColor(member.rarity), member.GetName(), trailingSpace);
}

std::string ChatLinks::EquipmentLink(const EquipmentDataBase& equipment, int index, bool trailingSpace) {
    return ItemLink("1_", index, RarityItem::GetRarityColor(equipment.rarity), equipment.GetName(), trailingSpace);
}

std::string ChatLinks::SenderLink(const std::string& username) {
    // The id is fixed, since a message has one sender and there is no list to index.
    return "<link=\"4_0\"><#FFFFFF>" + StringExtensions::Colorful(username, ChatMsgItem::SELF_NAME_COLOR) +
           "</color></link>";
}

std::string ChatLinks::MoonCakeText(int moonCakeId, engine::Color rarityColor, const std::string& itemName) {
    // The number after "3_" is the moon cake id itself, 12 giving 3_12, not a position in the
    // record's lists.
    return "分享了一个<color=#" + HexColor(rarityColor) + ">" + itemName + "</color>，中秋快乐！\n<link=\"3_" +
           std::to_string(moonCakeId) + "\"><#" + HexColor(MOON_CAKE_LINK_COLOR) + ">点击领取</color></link>";
}

}  // namespace game

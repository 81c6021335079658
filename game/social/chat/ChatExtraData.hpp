// The record a chat message carries in ChatMsg.extraData: shared members and equipment (the "2_" and
// "1_" links point into them), the sender's attribute context for them, and a free identifier (a
// moon-cake share's uuid, or a red-packet announcement's packet as JSON). The link texts are built
// here too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

struct CharacterData;
struct EquipmentDataBase;
struct AttributeOverrideData;

struct ChatExtraData {
    ChatExtraData();
    ChatExtraData(const ChatExtraData& other);
    ChatExtraData& operator=(const ChatExtraData& other);
    ~ChatExtraData();

    // Both lists empty and no identifier; the attribute context does not count.
    bool isEmpty() const;
    // Empties the lists and the identifier; the attribute context stays (the sender refreshes it).
    void Clear();

    // The record of `json`; none for text that is no such record (the error is logged).
    static std::optional<ChatExtraData> Parse(const std::string& json);
    std::string ToJson() const;

    std::vector<std::shared_ptr<EquipmentDataBase>> equipments;
    std::vector<std::shared_ptr<CharacterData>> characters;
    std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    std::optional<std::string> data;
};

// The link texts of chat messages; colours as six uppercase hex digits.
struct ChatLinks {
    static constexpr engine::Color MOON_CAKE_LINK_COLOR{1.0f, 162.0f / 255.0f, 7.0f / 255.0f, 1.0f};

    static std::string HexColor(engine::Color color);
    // `<link="2_i"><#RRGGBB>[name]</color></link>` (prefix "1_" for equipment), a trailing space for shares.
    static std::string ItemLink(const char* prefix, int index, engine::Color rarityColor, const std::string& name,
                                bool trailingSpace);
    static std::string MemberLink(const CharacterData& member, int index, bool trailingSpace);
    static std::string EquipmentLink(const EquipmentDataBase& equipment, int index, bool trailingSpace);
    // The announcement's link to the sender's profile.
    static std::string SenderLink(const std::string& username);
    static std::string MoonCakeText(int moonCakeId, engine::Color rarityColor, const std::string& itemName);
};

}  // namespace game

// The regiment's records: the player's own (GameData.regimentData), a regiment as the "regiment"
// document holds it, its buildings and the level table.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Math.hpp"
#include "engine/json/Json.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/regiment/battleline/RegimentBattlelineData.hpp"
#include "game/regiment/supply/RegimentSupplyInfo.hpp"

namespace game::Proto {
// Members are also JSON records of the regiment document and of cloud results.
BOOST_DESCRIBE_STRUCT(RegimentMemberInfo, (), (uid, role, userInfo, commanderLevel, activity, onlineStatus))
}  // namespace game::Proto

namespace game {

struct RegimentData {
    std::optional<std::string> regimentId;     // none or empty: in no regiment
    bool isSigned = false;                     // today's resource sign-in is done
    int battlelineChallengeCount = 0;          // battle-line challenges made today
    std::map<int, int> battlelineWaveRecords;  // battle-line monster index to best wave
    int activity = 0;                          // the player's activity; claimed daily missions add to it

    bool isJoined() const { return regimentId && !regimentId->empty(); }
};
BOOST_DESCRIBE_STRUCT(RegimentData, (), (regimentId, isSigned, battlelineChallengeCount, battlelineWaveRecords, activity))

// The eight buildings; each name is also its display key.
enum class RegimentBuild : int { 远程通讯, 战线推进, 徽章补给, 货币补给, 职业规划, 专家指导, 经济建设, 训练计划 };
BOOST_DESCRIBE_ENUM(RegimentBuild, 远程通讯, 战线推进, 徽章补给, 货币补给, 职业规划, 专家指导, 经济建设, 训练计划)

// One row per level, the first for level 1.
struct RegimentLevelConfig {
    int level = 0;
    int activity = 0;                 // the base of a building's level-up cost at this level
    std::vector<int> buildAdditions;  // by RegimentBuild
    int GetBuildAddition(RegimentBuild build) const;
};
BOOST_DESCRIBE_STRUCT(RegimentLevelConfig, (), (level, activity, buildAdditions))

// A regiment's emblem: an icon shifted in hue over a tinted texture; the defaults are the first of each.
struct RegimentAvatar {
    static constexpr engine::Color DEFAULT_TEXTURE_COLOR = {0.0f, 6 / 255.0f, 14 / 255.0f, 1.0f};
    static constexpr const char* DEFAULT_ICON = "Regiment_Icon01";
    static constexpr const char* DEFAULT_TEXTURE = "Regiment_Texture01";

    int icon = 0;             // index of the icon, 0 first
    int iconHue = 0;          // the icon's hue shift in degrees, 0 to 360
    int texture = 0;          // index of the texture, 0 first
    std::string textureColor;  // the texture's tint, "#" and eight hex digits RGBA

    // "Regiment_Icon01" for an index below 1, else the sprite numbered index + 1 ("Regiment_Icon12" for 11).
    std::string GetIconPath() const;
    std::string GetTexturePath() const;
    // DEFAULT_TEXTURE_COLOR when the text is empty or unreadable.
    engine::Color GetTextureColor() const;
    void SetTextureColor(engine::Color color);
};
BOOST_DESCRIBE_STRUCT(RegimentAvatar, (), (icon, iconHue, texture, textureColor))

// Building levels keyed by the building's number or name.
class RegimentBuildDictConverter {
public:
    static void Write(engine::json::Writer& w, const std::map<RegimentBuild, int>& value);
    static bool Read(engine::json::Reader& r, engine::json::Value v, std::map<RegimentBuild, int>& out);
};

// One regiment: the format of the "regiment" documents. Members are shared, so records that point
// at one stay valid while the list changes.
struct RegimentInfo {
    std::string id;  // key "_id"
    std::string name;
    std::vector<std::string> renameHistory;
    RegimentAvatar avatar;
    std::vector<std::shared_ptr<Proto::RegimentMemberInfo>> members;
    std::vector<std::string> applications;  // uids of pending applicants
    int activity = 0;
    int activityPoint = 0;
    std::string recruitNotice;
    std::string internalNotice;
    std::map<RegimentBuild, int> buildLevelDict;
    std::vector<RegimentBattlelineMonsterInfo> battlelineMonsterInfos;
    RegimentSupplyInfo supplyInfo;

    // 1 for a building missing or stored as 0.
    int GetBuildLevel(RegimentBuild build) const;
    int GetBuildAddition(RegimentBuild build) const;
    // 1 plus each stored level above 1, less one.
    int level() const;
    int memberCapacity() const { return GetBuildAddition(RegimentBuild::远程通讯); }
    std::string GetLevelString() const;
    std::string GetRecruitNotice() const;
    std::string GetInternalNotice() const;
    // The first member with `uid`; null when none.
    std::shared_ptr<Proto::RegimentMemberInfo> FindMember(const std::string& uid) const;
};
BOOST_DESCRIBE_STRUCT(RegimentInfo, (),
                      (id, name, renameHistory, avatar, members, applications, activity, activityPoint, recruitNotice,
                       internalNotice, buildLevelDict, battlelineMonsterInfos, supplyInfo))
ENGINE_JSON_FIELDS(RegimentInfo, engine::json::Key(&RegimentInfo::id, "_id"),
                   engine::json::With<RegimentBuildDictConverter>(&RegimentInfo::buildLevelDict))

}  // namespace game

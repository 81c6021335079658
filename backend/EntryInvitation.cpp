// The entry service's "data" "invitationCode": each player's own code, made once and kept in their
// stored state, and the invitee reward for another player's code, taken once while the player's top
// progress is below chapter 5 level 20. The code taken is kept as "inviterCode" beside the state and
// the inviter's "invitees" gain the player.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::size_t INVITATION_CODE_LENGTH = 6;
constexpr std::size_t INVITATION_MAX_CODE = 16;
constexpr std::int64_t INVITATION_LIMIT_CHAPTER = 5;
constexpr std::int64_t INVITATION_LIMIT_LEVEL = 20;
// Placeholder invitee reward: 100 snow-fox badges.
constexpr int INVITATION_REWARD_TYPE = 1;
constexpr std::int64_t INVITATION_REWARD_COUNT = 100;
constexpr const char* INVITATION_EMPTY = "邀请码不能为空";
constexpr const char* INVITATION_UNKNOWN = "邀请码不存在";
constexpr const char* INVITATION_OWN = "不能使用自己的邀请码";
constexpr const char* INVITATION_TAKEN = "已领取过受邀奖励";
constexpr const char* INVITATION_PROGRESS = "邀请码奖励领取限制";
// Letters and digits that read apart (no 0/O, 1/I).
constexpr const char* INVITATION_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

std::string InvitationText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// A code drawn from the uid and the attempt, so a run is reproducible.
std::string InvitationCodeFor(const std::string& uid, std::uint64_t attempt) {
    std::uint64_t h = std::hash<std::string>{}(uid) ^ (attempt * 0x9E3779B97F4A7C15ull);
    std::string code;
    for (std::size_t i = 0; i < INVITATION_CODE_LENGTH; ++i) {
        code += INVITATION_ALPHABET[h % 32];
        h = h / 32 + attempt * 31 + i;
    }
    return code;
}

// The top chapter counted with its timeline, as the client counts it.
bool InvitationProgressPast(json::object& state) {
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    const std::int64_t top = StoredInt(state, "topChapter", 0) +
                             100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
    return top > INVITATION_LIMIT_CHAPTER ||
           (top == INVITATION_LIMIT_CHAPTER && StoredInt(state, "topLevel", 0) >= INVITATION_LIMIT_LEVEL);
}

}  // namespace

void EntryService::RegisterInvitation() {
    // Every known player: the stored ones and the fixture players not yet stored.
    auto players = [this] {
        std::vector<std::string> uids;
        for (const auto& [uid, data] : m_GameData) uids.push_back(uid);
        for (const auto& [uid, data] : m_PlayerTemplates)
            if (!m_GameData.contains(uid)) uids.push_back(uid);
        return uids;
    };
    // The holder of `code`, or none; m_Mutex held.
    auto holderOf = [this, players](const std::string& code) -> std::optional<std::string> {
        for (const std::string& uid : players()) {
            const json::value v = json::parse(m_GameData.contains(uid) ? m_GameData.at(uid) : TemplateOf(uid));
            if (v.is_object() && InvitationText(v.as_object(), "invitationCode") == code) return uid;
        }
        return std::nullopt;
    };

    ServeOperation("data", "invitationCode", "generate", [this, holderOf](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        if (params->size() != 2) return BadParameter("operation");
        std::lock_guard lock(m_Mutex);
        std::string& stored = GameDataOf(c.uid);
        json::value v = json::parse(stored);
        if (!v.is_object()) v.emplace_object();
        json::object& o = v.as_object();
        // One code per player: a second request gets the kept one.
        if (std::string kept = InvitationText(o, "invitationCode"); !kept.empty()) return Ok(json::string(kept));
        std::string code;
        for (std::uint64_t attempt = 0; code.empty() || holderOf(code); ++attempt) code = InvitationCodeFor(c.uid, attempt);
        o["invitationCode"] = code;
        if (!o.contains("invitees") || !o["invitees"].is_array()) o["invitees"] = json::array{};
        stored = json::serialize(v);
        return Ok(json::string(code));
    });

    ServeOperation("data", "invitationCode", "receiveReward", [this, holderOf](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        const json::value* codeParam = params->if_contains("invitationCode");
        if (!codeParam || !codeParam->is_string() || params->size() != 3) return BadParameter("invitationCode");
        const std::string code(codeParam->as_string());
        if (code.empty()) return Refuse(INVITATION_EMPTY);
        if (code.size() > INVITATION_MAX_CODE) return BadParameter("invitationCode");
        std::lock_guard lock(m_Mutex);
        json::value own = json::parse(GameDataOf(c.uid));
        if (!own.is_object()) own.emplace_object();
        json::object& o = own.as_object();
        if (!InvitationText(o, "inviterCode").empty()) return Refuse(INVITATION_TAKEN);
        if (InvitationText(o, "invitationCode") == code) return Refuse(INVITATION_OWN);
        if (InvitationProgressPast(o)) return Refuse(INVITATION_PROGRESS);
        const std::optional<std::string> inviter = holderOf(code);
        if (!inviter) return Refuse(INVITATION_UNKNOWN);
        if (*inviter == c.uid) return Refuse(INVITATION_OWN);
        json::value them = json::parse(GameDataOf(*inviter));
        json::value& invitees = them.as_object()["invitees"];
        if (!invitees.is_array()) invitees.emplace_array();
        invitees.as_array().emplace_back(c.uid);
        o["inviterCode"] = code;
        const std::vector<RewardRow> rewards{{INVITATION_REWARD_TYPE, 0, INVITATION_REWARD_COUNT}};
        json::array items = CreditRewards(rewards, o);
        json::array list;
        for (const RewardRow& r : rewards)
            list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
        GameDataOf(c.uid) = json::serialize(own);
        GameDataOf(*inviter) = json::serialize(them);
        return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}});
    });
}

std::string EntryService::InviterCodeOf(const std::string& uid) const {
    const auto it = m_GameData.find(uid);
    const json::value v = json::parse(it != m_GameData.end() ? it->second : TemplateOf(uid));
    return v.is_object() ? InvitationText(v.as_object(), "inviterCode") : std::string();
}

}  // namespace backend

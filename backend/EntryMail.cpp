// The mailbox of the entry service: "data" "mail" "fetchAll", "view", "receive", "receiveAll" and
// "deleteAll" over the mails of the stored game state, and the mails the backend sends, stored at the
// head of the list and pushed as a Mail frame. A refusal changes nothing.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Keeps a player's mails as an array in the stored state, newest first, each marked unviewed,
// viewed or received. One handler serves the client's operations, finding a single mail by uuid
// and paying out rewards through CreditMail. SendMail is the way in: it checks and completes a
// mail, stores it under the service's mutex, then pushes the same content to the user.
constexpr std::int64_t MAIL_UNVIEW = 0;
constexpr std::int64_t MAIL_VIEWED = 1;
constexpr std::int64_t MAIL_RECEIVED = 2;
constexpr std::size_t MAIL_UUID_LIMIT = 64;
constexpr const char* MAIL_NOT_HELD = "邮件不存在";
constexpr const char* MAIL_NO_REWARDS = "该邮件没有可领取的奖励";
constexpr const char* MAIL_NONE_TO_RECEIVE = "无可领取邮件";
constexpr const char* MAIL_NONE_TO_DELETE = "无可删除邮件";
constexpr const char* MAIL_BAD_REWARDS = "邮件奖励无法发放";

// Replaces a missing or mistyped list by an empty one, so callers can iterate or insert without a
// check.
json::array& MailList(json::object& state) {
    json::value& v = state["mails"];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

std::int64_t MailStatus(const json::object& mail) { return StoredInt(mail, "status", MAIL_UNVIEW); }

// Having been viewed does not matter here: a read mail with rewards still waits until they are
// received.
bool MailWaits(const json::object& mail) {
    const json::value* rewards = mail.if_contains("rewards");
    return rewards && rewards->is_array() && !rewards->as_array().empty() && MailStatus(mail) != MAIL_RECEIVED;
}

// Decides what deleteAll keeps: an unviewed mail, even without rewards, and a viewed one with
// rewards still to receive.
bool MailOperable(const json::object& mail) { return MailStatus(mail) == MAIL_UNVIEW || MailWaits(mail); }

// The held mail of the call's `uuid`; null with the refusal in `error`.
json::object* HeldMail(const json::object& p, json::object& state, std::string& error) {
    const json::value* uuid = p.if_contains("uuid");
    if (!uuid || !uuid->is_string() || uuid->as_string().empty() || uuid->as_string().size() > MAIL_UUID_LIMIT) {
        error = BadParameter("uuid");
        return nullptr;
    }
    // The returned pointer leads into the list itself, so a status set through it changes state.
    for (json::value& mail : MailList(state))
        if (mail.is_object()) {
            const json::value* id = mail.as_object().if_contains("uuid");
            if (id && id->is_string() && id->as_string() == uuid->as_string()) return &mail.as_object();
        }
    error = Refuse(MAIL_NOT_HELD);
    return nullptr;
}

// Credits the mail's rewards, appending the item records; false (nothing credited) for rewards the
// backend cannot grant.
bool CreditMail(const json::object& mail, json::object& state, json::array& granted) {
    std::vector<EntryService::RewardRow> rows;
    try {
        // All rows are read before the first is credited, so rewards that throw here leave state
        // and granted untouched.
        rows = EntryService::RewardsOfRow(mail, "mail");
    } catch (const std::runtime_error&) {
        return false;
    }
    for (json::value& record : EntryService::CreditRewards(rows, state)) granted.push_back(std::move(record));
    return true;
}

std::vector<std::uint8_t> MailPushFrame(const std::string& data) {
    // The id of "Proto.Mail", low byte first, then field 1 (the mail's JSON) as length-delimited bytes.
    std::vector<std::uint8_t> frame{0x05, 0xAD, 0x0A};
    // Base-128 length, low seven bits first, with the high bit set on every byte but the last: 300
    // becomes 0xAC 0x02.
    std::uint64_t size = data.size();
    while (size >= 0x80) {
        frame.push_back(static_cast<std::uint8_t>(size | 0x80));
        size >>= 7;
    }
    frame.push_back(static_cast<std::uint8_t>(size));
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

// Keeps generated uuids apart when two mails read the same clock value; atomic because SendMail
// raises it before taking the lock.
std::atomic<std::uint64_t> s_MailSerial{0};

}  // namespace

void EntryService::RegisterMail() {
    RegisterEdit("data", "mail", [](const json::object& p, json::object& state) -> std::string {
        const json::value* operation = p.if_contains("operation");
        const std::string op = operation && operation->is_string() ? std::string(operation->as_string()) : "";
        std::string error;
        if (op == "fetchAll") return Ok(MailList(state));
        if (op == "view") {
            json::object* mail = HeldMail(p, state, error);
            if (!mail) return error;
            // Only an unviewed mail changes, so viewing a received one again cannot make its
            // rewards claimable.
            if (MailStatus(*mail) == MAIL_UNVIEW) (*mail)["status"] = MAIL_VIEWED;
            return Ok("");
        }
        if (op == "receive") {
            json::object* mail = HeldMail(p, state, error);
            if (!mail) return error;
            if (!MailWaits(*mail)) return Refuse(MAIL_NO_REWARDS);
            json::array granted;
            if (!CreditMail(*mail, state, granted)) return Refuse(MAIL_BAD_REWARDS);
            (*mail)["status"] = MAIL_RECEIVED;
            return Ok(granted);
        }
        if (op == "receiveAll") {
            json::array granted;
            bool any = false;
            for (json::value& v : MailList(state)) {
                if (!v.is_object() || !MailWaits(v.as_object())) continue;
                // A refusal returns before the edit is stored, so a bad mail leaves every mail as it was.
                if (!CreditMail(v.as_object(), state, granted)) return Refuse(MAIL_BAD_REWARDS);
                v.as_object()["status"] = MAIL_RECEIVED;
                any = true;
            }
            if (!any) return Refuse(MAIL_NONE_TO_RECEIVE);
            return Ok(granted);
        }
        if (op == "deleteAll") {
            json::array& mails = MailList(state);
            json::array kept;
            // An entry that is no object is kept, as it has no status to judge by. An equal size
            // afterwards means nothing was deletable.
            for (json::value& v : mails)
                if (!v.is_object() || MailOperable(v.as_object())) kept.push_back(v);
            if (kept.size() == mails.size()) return Refuse(MAIL_NONE_TO_DELETE);
            mails = std::move(kept);
            return Ok("");
        }
        return BadParameter("operation");
    });
}

std::string EntryService::SendMail(const std::string& uid, const std::string& mailJson) {
    json::value parsed = json::parse(mailJson);
    if (!parsed.is_object()) throw std::invalid_argument("a mail is a JSON object");
    json::object& mail = parsed.as_object();
    // The result is dropped; the call serves as a check before anything is stored or pushed.
    RewardsOfRow(mail, "mail");  // throws for rewards the backend could not grant
    // Fields given by the sender stay; only missing ones are filled in.
    if (!mail.contains("uuid"))
        mail["uuid"] = "mail-" + std::to_string(Now().time_since_epoch().count()) + "-" + std::to_string(++s_MailSerial);
    if (!mail.contains("time")) mail["time"] = IsoText(Now());
    if (!mail.contains("status")) mail["status"] = MAIL_UNVIEW;
    if (!mail.contains("rewards")) mail["rewards"] = json::array();
    const std::string text = json::serialize(mail);
    {
        std::lock_guard lock(m_Mutex);
        StoreMailLocked(uid, mail);
    }
    // Pushed after the store, so a client that fetches on the frame can find the mail, and outside
    // the block, so the lock is released before sending.
    m_Server.PushToUser(uid, MailPushFrame(text));
    return text;
}

// The caller holds m_Mutex. The text is parsed, changed and written back whole; a parse that
// throws leaves the stored text as it was.
void EntryService::StoreMailLocked(const std::string& uid, const json::object& mail) {
    std::string& stored = GameDataOf(uid);
    json::value state = json::parse(stored);
    if (!state.is_object()) state.emplace_object();
    json::array& mails = MailList(state.as_object());
    mails.insert(mails.begin(), mail);
    stored = json::serialize(state);
}

}  // namespace backend

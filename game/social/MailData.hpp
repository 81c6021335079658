// One mail of the player (GameData.mails): its text with format arguments, send time, state and
// attachments, and the rules the mailbox lists, claims and prunes it by.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

struct MailData {
    enum class Status : int { Unview = 0, Viewed = 1, Received = 2 };
    using TimePoint = std::chrono::system_clock::time_point;
    // A claimed mail leaves the list once its send time is more than this far past.
    static constexpr std::chrono::hours EXPIRY{24 * 7};

    // `content` formatted with `contentParams`; `content` itself without arguments or when they
    // do not fit its placeholders.
    std::string GetContent() const;
    // Attachments wait: there is at least one and the mail is not Received.
    bool CheckRewards() const;
    // The mail still needs the player: Unview, or attachments waiting.
    bool CheckOperable() const;
    // Received and sent more than 7 days before `now` (strictly).
    bool CheckExpired(TimePoint now) const;
    bool CheckExpired() const;
    // Below 0 when this mail is listed first: newer time first, then the lower status.
    int CompareTo(const MailData& other) const;

    std::string uuid;
    std::string title;
    std::string content;
    std::optional<std::vector<std::string>> contentParams;
    DateTimeOffset time{};
    Status status = Status::Unview;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_ENUM(MailData::Status, Unview, Viewed, Received)
BOOST_DESCRIBE_STRUCT(MailData, (), (uuid, title, content, contentParams, time, status, rewards))

}  // namespace game

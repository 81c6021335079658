/*
 * Answers what the mailbox asks of a single mail: its filled-in text, whether it can be claimed or
 * still needs attention, whether it has expired and where it sorts.
 */
#include "game/social/MailData.hpp"

#include <exception>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"

namespace game {

std::string MailData::GetContent() const {
    if (!contentParams) return content;
    try {
        std::vector<engine::text::FormatArg> args(contentParams->begin(), contentParams->end());
        return engine::text::FormatArgs(content, args);
    } catch (const std::exception&) {
        // Parameters that do not fit the template leave the raw text on show.
        return content;
    }
}

bool MailData::CheckRewards() const { return !rewards.empty() && status != Status::Received; }

bool MailData::CheckOperable() const { return status == Status::Unview || CheckRewards(); }

// Unclaimed mails do not expire, however old. The age counts from the mail's time, not from the
// claim.
bool MailData::CheckExpired(TimePoint now) const { return status == Status::Received && now - time > EXPIRY; }

bool MailData::CheckExpired() const { return CheckExpired(engine::Clock::UtcNow()); }

// Newer mails sort first; equal times fall back to the lower status value.
int MailData::CompareTo(const MailData& other) const {
    if (time != other.time) return time > other.time ? -1 : 1;
    if (status != other.status) return status < other.status ? -1 : 1;
    return 0;
}

}  // namespace game

// The duration of a dated event, as the backend's "fetchDuration" gives it: two date-times with
// their own offsets. Comparisons are between instants; the offsets only decide the calendar days shown.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "engine/text/Time.hpp"

namespace game {

struct DateTimeDuration {
    engine::text::DateTime startTime{};  // the first instant of the event
    engine::text::DateTime endTime{};    // the last instant of the event
};
BOOST_DESCRIBE_STRUCT(DateTimeDuration, (), (startTime, endTime))

}  // namespace game

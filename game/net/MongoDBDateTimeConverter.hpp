// Dates of the document database: {"$date": milliseconds since 1970} read as an instant at offset
// zero. A field converter that only reads; such fields are written in the serializer's own form.
#pragma once

#include <chrono>

#include "engine/json/Json.hpp"

namespace game {

// An instant; its offset is always zero (UTC).
using DateTimeOffset = std::chrono::system_clock::time_point;

class MongoDBDateTimeConverter {
public:
    static bool Read(engine::json::Reader& r, engine::json::Value v, DateTimeOffset& out);
};

}  // namespace game

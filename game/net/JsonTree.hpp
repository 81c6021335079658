// A JSON value kept as text: carried through a record unparsed, written back as it was read.
#pragma once

#include <string>

#include "engine/json/Json.hpp"

namespace game {

struct JsonTree {
    bool IsNull() const { return text.empty() || text == "null"; }

    std::string text;  // compact JSON text; empty for none
};

}  // namespace game

namespace engine::json {

template <>
struct Converter<game::JsonTree> {
    static void Write(Writer& w, const game::JsonTree& value);
    static bool Read(Reader& r, Value v, game::JsonTree& out);
};

}  // namespace engine::json

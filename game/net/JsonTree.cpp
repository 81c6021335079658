/*
 * Keeps a JSON value as text inside records: reading stores a compact copy of it, writing parses
 * the text again, and null or unparsable text comes out as null.
 */
#include "game/net/JsonTree.hpp"

namespace engine::json {

void Converter<game::JsonTree>::Write(Writer& w, const game::JsonTree& value) {
    Document document;
    std::string error;
    if (value.IsNull() || !document.Parse(value.text, w.GetOptions().maxDepth, error)) return w.Null();
    CopyValue(w, document.Root());
}

bool Converter<game::JsonTree>::Read(Reader& r, Value v, game::JsonTree& out) {
    out.text.clear();
    Options compact = r.GetOptions();
    compact.indented = false;
    Writer w(out.text, compact);
    CopyValue(w, v);
    return true;
}

}  // namespace engine::json

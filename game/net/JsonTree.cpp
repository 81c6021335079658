#include "game/net/JsonTree.hpp"

namespace engine::json {

namespace {
// Copies one parsed value to a writer, keeping number texts exactly as they were written.
void Copy(Writer& w, Value v) {
    switch (v.GetKind()) {
        case Kind::Null:
            w.Null();
            break;
        case Kind::Bool:
            w.Bool(v.AsBool());
            break;
        case Kind::Number:
            w.Number(v.Text());
            break;
        case Kind::String:
            w.String(v.Text());
            break;
        case Kind::Array:
            w.BeginArray();
            for (std::size_t i = 0; i < v.Size(); ++i) Copy(w, v[i]);
            w.EndArray();
            break;
        case Kind::Object:
            w.BeginObject();
            for (std::size_t i = 0; i < v.Size(); ++i) {
                w.Key(v[i].Key());
                Copy(w, v[i]);
            }
            w.EndObject();
            break;
    }
}
}  // namespace

void Converter<game::JsonTree>::Write(Writer& w, const game::JsonTree& value) {
    Document document;
    std::string error;
    if (value.IsNull() || !document.Parse(value.text, w.GetOptions().maxDepth, error)) return w.Null();
    Copy(w, document.Root());
}

bool Converter<game::JsonTree>::Read(Reader& r, Value v, game::JsonTree& out) {
    out.text.clear();
    Options compact = r.GetOptions();
    compact.indented = false;
    Writer w(out.text, compact);
    Copy(w, v);
    return true;
}

}  // namespace engine::json

// The debug dump of any record: its JSON text under the backend's default settings.
#pragma once

#include <string>

#include "engine/json/Json.hpp"
#include "game/net/CustomSerializationBinder.hpp"

namespace game {

class ObjectExtensions {
public:
    template <class T>
    static std::string GetDebugMessage(const T& obj, bool prettyFormat) {
        return engine::json::ToJson(obj, prettyFormat ? JsonDefaults::Indented() : JsonDefaults::Settings());
    }
};

}  // namespace game

// The record types that may be named under "$type" in backend JSON, by their bare class names.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/json/Json.hpp"

namespace game {

class CustomSerializationBinder {
public:
    // The six item records, in this order: WeaponData, ArmorData, OrnamentData, MaterialData,
    // PropData, ExclusiveData.
    CustomSerializationBinder();
    static const CustomSerializationBinder& Instance();

    // The bare class name of a bindable runtime type; empty for any other type.
    std::string BindToName(const std::type_info& serializedType) const;
    // The first bindable type named `typeName` (the assembly name is ignored), or null.
    const std::type_info* BindToType(std::string_view assemblyName, std::string_view typeName) const;
    const engine::json::TypeBinder& Binder() const { return m_Binder; }

private:
    engine::json::TypeBinder m_Binder;
};

// The process-wide serializer settings of backend JSON: type names through the binder above,
// enumeration-keyed maps keyed by the decimal value (the serializer's own rule).
class JsonDefaults {
public:
    static const engine::json::Options& Settings();
    static const engine::json::Options& Indented();
};

}  // namespace game

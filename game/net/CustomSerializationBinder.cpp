#include "game/net/CustomSerializationBinder.hpp"

#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/ExclusiveData.hpp"

namespace game {

CustomSerializationBinder::CustomSerializationBinder() {
    m_Binder.Add<WeaponData>("WeaponData");
    m_Binder.Add<ArmorData>("ArmorData");
    m_Binder.Add<OrnamentData>("OrnamentData");
    m_Binder.Add<MaterialData>("MaterialData");
    m_Binder.Add<PropData>("PropData");
    m_Binder.Add<ExclusiveData>("ExclusiveData");
}

const CustomSerializationBinder& CustomSerializationBinder::Instance() {
    static const CustomSerializationBinder binder;
    return binder;
}

std::string CustomSerializationBinder::BindToName(const std::type_info& serializedType) const {
    const std::string* name = m_Binder.NameOf(serializedType);
    return name ? *name : std::string();
}

const std::type_info* CustomSerializationBinder::BindToType(std::string_view, std::string_view typeName) const {
    static const std::type_info* const TYPES[] = {&typeid(WeaponData),   &typeid(ArmorData), &typeid(OrnamentData),
                                                  &typeid(MaterialData), &typeid(PropData),  &typeid(ExclusiveData)};
    for (const std::type_info* type : TYPES)
        if (BindToName(*type) == typeName) return type;
    return nullptr;
}

const engine::json::Options& JsonDefaults::Settings() {
    static const engine::json::Options options{.binder = &CustomSerializationBinder::Instance().Binder()};
    return options;
}

const engine::json::Options& JsonDefaults::Indented() {
    static const engine::json::Options options{.indented = true,
                                               .binder = &CustomSerializationBinder::Instance().Binder()};
    return options;
}

}  // namespace game

#include "game/battle/EffectFactory.hpp"

#include <stdexcept>

#include "engine/content/Content.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"EffectFactory", &EffectFactory::Reset};
}

std::string EffectFactory::UIGrayscale;
std::string EffectFactory::UIAddtive;
std::string EffectFactory::UILinearDodge;

namespace {
// A material asset is registered as data holding the material's name.
engine::Task<std::string> LoadMaterialAsync(std::string address) {
    auto result = co_await engine::Content::LoadAssetAsync(address);
    if (!result.Succeeded()) throw std::runtime_error(result.error);
    const std::string* name = result.value->Data<std::string>();
    if (!name) throw std::runtime_error("'" + address + "' is not a material");
    co_return *name;
}
}  // namespace

engine::Task<void> EffectFactory::PreloadAsync() {
    UIGrayscale = co_await LoadMaterialAsync("UI-Grayscale");
    UIAddtive = co_await LoadMaterialAsync("UI-Addtive");
    UILinearDodge = co_await LoadMaterialAsync("UI-LinearDodge");
}

void EffectFactory::Reset() {
    UIGrayscale.clear();
    UIAddtive.clear();
    UILinearDodge.clear();
}

}  // namespace game

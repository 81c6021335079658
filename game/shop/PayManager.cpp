/*
 * Looks a product's price text up in the shared ProductPriceConfig table; an empty id or an
 * unknown product gives an empty string.
 */
#include "game/shop/PayManager.hpp"

#include "game/data/config/ConfigLoader.hpp"

namespace game {

std::string PayManager::GetProductPriceString(const std::string& productId) {
    if (productId.empty()) return {};
    const auto row = FirstRow(ConfigLoader::Shared<ProductPriceConfig>(),
                              [&productId](const ProductPriceConfig& c) { return c.productId == productId; });
    return row ? row->priceText : std::string();
}

}  // namespace game

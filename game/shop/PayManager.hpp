// The store's payments: product prices and purchases.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

// A product's configured price text, for when the platform's store does not give one.
struct ProductPriceConfig {
    std::string productId;
    std::string priceText;  // as shown, currency sign included
};
BOOST_DESCRIBE_STRUCT(ProductPriceConfig, (), (productId, priceText))

class PayManager {
public:
    // The localised price text of a product: the store's price when it knows one, else the
    // configured price text; empty when neither has one. This build has no platform store, so the
    // configured text (table ProductPriceConfig) is the one shown.
    static std::string GetProductPriceString(const std::string& productId);
};

}  // namespace game

// The store's payments: product prices and purchases.
#pragma once

#include <string>

namespace game {

class PayManager {
public:
    // The localised price text of a product: the store's price when it knows one, else the
    // configured price text; empty when neither has one (no store or price table is kept yet).
    static std::string GetProductPriceString(const std::string& productId) {
        (void)productId;
        return {};
    }
};

}  // namespace game

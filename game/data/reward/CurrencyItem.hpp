// A clickable currency icon: a tap opens the item information panel for that currency.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

class CurrencyItem : public engine::Component {
public:
    explicit CurrencyItem(CurrencyType type = CurrencyType::金币) : currencyType(type) {}

    engine::Task<void> OnClickAsync();

    // Content.
    CurrencyType currencyType;

protected:
    void Awake() override;

private:
    engine::Subscription m_ClickListener;
};

}  // namespace game

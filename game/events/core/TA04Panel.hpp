// The panel of event TA04: sign-in, missions and store tabs and the count of the event's currency.
// Its class also seeds the featured member's promotion mission when a panel is first created, and
// turns a friend's support push into mission progress for the whole process.
#pragma once

#include <memory>
#include <vector>

#include "game/events/core/EventCurrencyPanel.hpp"

namespace game {

struct CharacterData;
class IMessage;

class TA04Panel : public EventCurrencyPanel {
public:
    static constexpr int DIMENSION_CRISTAL = 409039;  // the event's currency
    static constexpr int CHARACTER_ID = 11001;        // the featured member
    static constexpr const char* SUPPORT = "support";

    TA04Panel() : EventCurrencyPanel(DIMENSION_CRISTAL) {}
    // The red dot of the whole event: its sign-in or mission page.
    static bool CheckRedDot();
    // The store's dot is always off.
    void RefreshRedDot() override;
    // Once at application start: adds the support handler to the push client, for the process.
    static void OnStartup();
    // The push handler: a friend's "support", once per friend, adds 1 to 好友获力.
    static void OnSupportMessage(const std::shared_ptr<IMessage>& message);

protected:
    void OnAwake() override;

private:
    // While the event runs and no counter exists: the featured member's rarity (lowest first, 0
    // for none) is sent as its promotion counter.
    void SeedPromotionMission();

    std::vector<std::shared_ptr<CharacterData>> m_Characters;
    engine::Ref<RedDot> m_SignInRedDot;
    engine::Ref<RedDot> m_MissionRedDot;
    engine::Ref<RedDot> m_StoreRedDot;
};

}  // namespace game

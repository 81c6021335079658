// The main view's entry of the mid-autumn festival: no grace day, and it stores the moon cakes
// other players share through the push channel.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

class MAFEntry : public EventEntryOf<MAFEntry> {
public:
    static constexpr Traits TRAITS{"MAF", LabelStyle::Dotted, false, false};
    // True while no entry is live.
    static bool isEnded() { return !hasLiveEntry() || EventEntryOf::isEnded(); }
    static bool isCompletelyEnded() = delete;
    static const engine::text::DateTime& completelyEndTime() = delete;
    static bool isLoaded() = delete;
    static void OpenActivityPanel() = delete;

    // Stores a shared moon cake and refreshes the dots; any other message is ignored.
    static void OnPushMessage(const std::shared_ptr<IMessage>& message);

protected:
    bool CheckPanelRedDot() const override;
    engine::Task<void> OpenPanelAsync() override;
    void AfterFetch() override;
    void OnDestroy() override;
};

}  // namespace game

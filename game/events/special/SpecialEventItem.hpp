// One cell of the special-event list: name, description, progress over the event's reward rows, the
// lock overlay with its unlock hint, and the enter button that opens the event's details.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/core/Event.hpp"
#include "game/events/special/SpecialEventConfig.hpp"

namespace game {

struct SpecialEventData;
struct SpecialEventRewardConfig;

class SpecialEventItem : public engine::Component {
public:
    virtual void Initialize();
    virtual void UpdateContent(std::shared_ptr<SpecialEventConfig> config);

    // Received rows of the event over its rows, as a float; 0 without rows or without an entry.
    static float Progress(const SpecialEventData& data, int eventId,
                          const std::vector<std::shared_ptr<SpecialEventRewardConfig>>& rewardTable);
    // The cell's tree under `parent`.
    static SpecialEventItem* Create(engine::GameObject* parent);

    const std::shared_ptr<SpecialEventConfig>& config() const { return m_Config; }

    engine::Ref<engine::Text> m_NameLabel, m_DescLabel, m_UnlockInfoLabel, m_ProgressLabel;
    engine::Ref<engine::Slider> m_Progressbar;
    // Covers the cell and takes its taps, so a locked event's enter button cannot be reached.
    engine::Ref<engine::GameObject> m_LockedObject;
    engine::Ref<engine::Button> m_EnterButton;
    engine::Ref<engine::Text> m_EnterButtonLabel;

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override;

private:
    engine::Task<void> ShowDetailAsync();

    std::shared_ptr<SpecialEventConfig> m_Config;
    engine::Subscription m_EnterListener;
    bool m_Initialized = false;
};

}  // namespace game

// The main view's entry of timed activity 02; here only what other screens ask of it.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class TimedActivity02Entry : public engine::Component {
public:
    // Asks the entry to open its activity panel; nothing when no entry exists.
    static void OpenActivityPanel();

    // Raised when the entry is asked to open its panel; the activity's own screens answer it.
    engine::Event<> onOpenActivityPanel;

protected:
    void Awake() override { s_Instance = this; }

private:
    static engine::Ref<TimedActivity02Entry> s_Instance;
};

}  // namespace game

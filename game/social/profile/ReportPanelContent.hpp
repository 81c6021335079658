// The report sub-panel's tree under a profile's "SubPanels": the reported name, the reasons, the
// free text and the confirm button.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildReportSubPanel(engine::GameObject* subPanels);

}  // namespace game

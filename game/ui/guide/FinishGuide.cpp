/*
 * Records a finished guide in the local flags first, then reports it in a task nobody waits for,
 * so the graph moves on without the reply. The component half listens to mask and level events and
 * switches its own object off and on, so that the guides beside it are evaluated again.
 */
#include "game/ui/guide/FinishGuide.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/GameData.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/guide/GuideMask.hpp"

namespace game {

void FinishGuide::OnExecute() {
    if (GameData::current) {
        FlagCollection& flags = GameData::current->flags;
        const int index = guideIndex.value();
        if (isForce.value()) {
            // Finishing forced guide 4 stores 5.
            flags.forceGuideIndex = index + 1;
            Upload({"finishGuide", true, index}).Forget();
        } else if (std::find(flags.normalGuideIndexs.begin(), flags.normalGuideIndexs.end(), index) ==
                   flags.normalGuideIndexs.end()) {
            // Reached only for an index not yet listed, so repeating a normal guide neither
            // changes the flags nor sends anything.
            flags.normalGuideIndexs.push_back(index);
            Upload({"finishGuide", false, index}).Forget();
        }
    }
    EndAction(true);
}

// Takes the parameter by value because the task can outlive the temporary that OnExecute passes.
engine::Task<void> FinishGuide::Upload(FinishGuideParam param) {
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(std::string(TCB_FUNC_NAME), param, false, false);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) engine::Log::Error(response.msg.value_or(""));
}

void NormalGuideAwaker::Awake() {
    m_LevelListener = BattleExecuter::OnNewMainLevelPassed.AddListener([this] { OnNewMainLevelPassed(); });
    m_MaskListener =
        GuideMask::OnActiveStatusChanged.AddListener([this](bool active) { GuideMask_OnActiveStatusChanged(active); });
}

void NormalGuideAwaker::OnDestroy() {
    // Both listeners capture this, so they must not outlive the component.
    m_LevelListener.Dispose();
    m_MaskListener.Dispose();
}

void NormalGuideAwaker::GuideMask_OnActiveStatusChanged(bool active) {
    if (!active) Reactive();
}

void NormalGuideAwaker::Reactive() {
    // Stopping the graph hides a mask it showed, which reports back here.
    if (m_Reacting) return;
    m_Reacting = true;
    engine::GameObject* go = GetGameObject();
    go->SetActive(false);
    go->SetActive(true);
    m_Reacting = false;
}

}  // namespace game

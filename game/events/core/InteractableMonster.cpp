#include "game/events/core/InteractableMonster.hpp"

#include <memory>

#include "engine/async/Waits.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct MonsterKillParam {
    std::string command = "timedActivity02";
    std::string operation = "killMonster";
};
BOOST_DESCRIBE_STRUCT(MonsterKillParam, (), (command, operation))

}  // namespace

engine::GameObject* InteractableMonster::icon() const { return GetGameObject()->FindChild(ICON); }

SimpleSkeletonAnimator* InteractableMonster::animator() {
    if (!m_AnimatorLooked) {
        m_AnimatorLooked = true;
        m_Animator = GetGameObject()->GetComponentInChildren<SimpleSkeletonAnimator>(true);
    }
    return m_Animator.Get();
}

void InteractableMonster::Alive() {
    if (SimpleSkeletonAnimator* a = animator()) a->Play(AnimationType::Idle, 1);
    GetGameObject()->SetActive(true);
    if (engine::GameObject* i = icon()) i->SetActive(true);
}

void InteractableMonster::Dead() { GetGameObject()->SetActive(false); }

void InteractableMonster::OnPointerClick(engine::PointerEventData&) { KillAsync().Forget(); }

engine::Task<void> InteractableMonster::KillAsync() {
    if (ApplicationManager::isNoviceGuiding() || !GetGameObject()->ActiveInHierarchy() || !GameData::current ||
        GameData::current->TA02Data.monsterInvadedCount < 1 || m_Killing)
        co_return;
    engine::Ref<InteractableMonster> self(this);
    const std::shared_ptr<GameData> state = GameData::current;
    m_Killing = true;
    UIBlocker::Active({}, 0.5f, 1.0f);
    if (SimpleSkeletonAnimator* a = animator()) a->Play(AnimationType::Dead, 1);
    if (engine::GameObject* i = icon()) i->SetActive(false);
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", MonsterKillParam{}, false, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        UIBlocker::Deactive();
        if (self) self->m_Killing = false;
        co_return;
    }
    if (self) {
        self->m_Killing = false;
        self->Dead();
        if (MainMap* map = self->GetGameObject()->GetComponentInParent<MainMap>()) {
            auto kill = map->KillMonster(self.Get());
            kill.Forget();
        }
    }
    UIBlocker::Deactive();
    auto show = UIManager::ShowAsync<RewardPanel>(false);
    RewardPanel* shown = co_await show;
    engine::Ref<RewardPanel> panel(shown);
    if (panel) {
        panel->SetRewards(reply.data.rewards);
        // Until it starts hiding; a panel destroyed or released ends the wait as well.
        auto hiding = std::make_shared<bool>(false);
        engine::Subscription listener = panel->OnHiding.AddListener([hiding] { *hiding = true; });
        auto closed = engine::WaitUntilAsync([panel, hiding] { return *hiding || !panel || !panel->IsShow(); });
        co_await closed;
    }
    if (state != GameData::current) co_return;
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
}

}  // namespace game

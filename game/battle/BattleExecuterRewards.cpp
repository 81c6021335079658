// Reward drops of a battle: the rewards of a wave come from the backend when its last monster dies and
// drop as pieces the player picks; they add up in the totals until the player leaves.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/progression/battle_end/BattleRewardPanel.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

struct CalculateRewardsRequest {
    std::string command = "calculateRewards";
    int scene = 0;
    bool isInBattle = true;
    bool commanderEnergyOnly = false;
    int battleFieldType = 0;
};
BOOST_DESCRIBE_STRUCT(CalculateRewardsRequest, (), (command, scene, isInBattle, commanderEnergyOnly, battleFieldType))

// Pieces are for show: however large a count the backend sends, one reward never floods the ground.
constexpr std::uint64_t MAX_PIECES_PER_REWARD = 20;
constexpr float PICK_FLIGHT_SECONDS = 0.75f;
constexpr float PICKED_SCALE = 0.2f;

BattleRewardScene SceneOf(MonsterWaveType type) {
    switch (type) {
        case MonsterWaveType::Elite:
            return BattleRewardScene::精英战;
        case MonsterWaveType::Boss:
            return BattleRewardScene::Boss战;
        // Every wave type other than elite and boss counts as a normal battle.
        default:
            return BattleRewardScene::普通战;
    }
}

// Both ends are included, so 0 to 99 has 100 equally likely results; from must not exceed to.
int UniformInt(std::mt19937_64& rng, int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }

}  // namespace

void BattleExecuter::DropWaveBattleRewards(bool commanderEnergyOnly) {
    if (!m_CanDropWaveBattleRewards) return;
    // Lowered before the request starts, so a second call while the backend is still answering
    // drops nothing. The flag has to be raised again before another drop.
    m_CanDropWaveBattleRewards = false;
    m_WaveRewardsTask = DropWaveBattleRewardsAsync(commanderEnergyOnly);
    m_WaveRewardsTask.Forget();
}

// For coins and training books the number of pieces follows the chapter, not the reward's count:
// chapter 5 drops 5 to 7 coin pieces, whatever they are worth. Chapter 30 would draw 30 to 32 and
// is cut to 20.
std::uint64_t BattleExecuter::PieceCount(const BattleReward& reward) {
    std::uint64_t pieces = 0;
    switch (reward.rewardType) {
        case BattleRewardType::金币:
            pieces = static_cast<std::uint64_t>(
                UniformInt(m_Simulation->Random(), currentChapter.Value(), currentChapter.Value() + 2));
            break;
        case BattleRewardType::训练书:
            pieces = static_cast<std::uint64_t>(
                UniformInt(m_Simulation->Random(), currentChapter.Value(), currentChapter.Value() + 3));
            break;
        case BattleRewardType::指挥官能量: {
            // Every ball gives at least 1: balls beyond the room left under the cap give nothing.
            const int room = std::max(0, GameDefine::MAX_COMMANDER_ENERGY - commanderEnergy.Value());
            // Returns before the general limit, since each ball carries real energy: with room for
            // 3, a reward of 10 drops 3 balls, and with full energy it drops none.
            return std::min(reward.count, static_cast<std::uint64_t>(room));
        }
        default:
            pieces = reward.count;
            break;
    }
    return std::min(pieces, MAX_PIECES_PER_REWARD);
}

void BattleExecuter::DropPieces(const BattleReward& reward, std::uint64_t pieces) {
    // Without a red team root the pieces scatter around the origin.
    const engine::Vector3 centre = m_RedTeamRoot ? m_RedTeamRoot->Position() : engine::Vector3{};
    std::uniform_real_distribution<float> offset(-0.5f, 0.5f);
    for (std::uint64_t i = 0; i < pieces; ++i) {
        // Two draws per piece, x before y, from the simulation's generator. An extra draw here
        // would shift every later value taken from it.
        const float dx = offset(m_Simulation->Random());
        const float dy = offset(m_Simulation->Random());
        DropBattleReward({centre.x + dx, centre.y + dy, centre.z}, reward);
    }
}

engine::Task<void> BattleExecuter::DropWaveBattleRewardsAsync(bool commanderEnergyOnly) {
    // The TA02 boss's first rewarded waves drop the page's own pieces; the backend is not asked.
    const TimedActivity02Data* ta02 = GameData::current ? &GameData::current->TA02Data : nullptr;
    // Both the mode and the wave have to match; a later wave of this mode goes through the backend
    // like any other.
    if (battleFieldType == BattleFieldType::仲夏之火 && ta02 &&
        TA02BossPage::IsRewardedWave(currentWave.Value(), ta02->challengeRewardCount)) {
        for (const BattleReward& reward : TA02BossPage::battleRewards) DropPieces(reward, 1);
        BattleReward::Append(totalRewards, TA02BossPage::battleRewards);
        co_return;
    }
    CalculateRewardsRequest request;
    // The scene is worked out when the request is built, from the level and wave of that moment.
    request.scene = static_cast<int>(SceneOf(GetMonsterWaveType(currentLevel.Value(), currentWave.Value())));
    request.commanderEnergyOnly = commanderEnergyOnly;
    request.battleFieldType = static_cast<int>(battleFieldType);
    auto call = TcbUtil::CallFunctionAsync<std::vector<BattleReward>>("battle", request, false, false);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    m_CurrentWaveRewards = std::move(reply.data);
    for (const BattleReward& reward : m_CurrentWaveRewards) {
        // Needed because PieceCount ignores the count for coins and books: a reward of 0 would
        // still put pieces on the ground.
        if (reward.count == 0) continue;
        DropPieces(reward, PieceCount(reward));
        if (MAFPanel::IsMoonCake(reward.itemId) && GameData::current) {
            int& moonCakes = GameData::current->MAFData.moonCakeCount;
            // Added in 64 bits and capped before narrowing, so 2147483640 plus 20 ends at
            // 2147483647 instead of overflowing. A negative stored count is taken as 0.
            moonCakes = static_cast<int>(
                std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(moonCakes, 0)) + reward.count, INT32_MAX));
        }
    }
    // Energy is taken by picking the balls, never claimed.
    std::erase_if(m_CurrentWaveRewards,
                  [](const BattleReward& reward) { return reward.rewardType == BattleRewardType::指挥官能量; });
    // Appended after the energy has been removed, so the totals hold only rewards that can be
    // claimed. The balls themselves were already dropped by the loop above.
    BattleReward::Append(totalRewards, m_CurrentWaveRewards);
}

void BattleExecuter::DropBattleReward(engine::Vector3 position, const BattleReward& reward) {
    engine::Transform* piece =
        EntityFactory::Spawn(BATTLE_REWARD_PREFAB_NAME, position, std::nullopt, m_RewardDropContainer.Get());
    if (!piece) return;
    auto* entity = piece->GetGameObject()->GetComponent<BattleRewardEntity>();
    if (!entity) {
        EntityFactory::Despawn(piece);
        return;
    }
    // Listed before the drop starts, so PickAllRewards and ClearBattleScene can find the piece
    // while it is still bouncing.
    m_BattleRewardEntities.emplace_back(entity);
    entity->SetReward(reward);
    ApplyLayer(piece->GetGameObject());
    // The callback holds a plain pointer to this executer, which therefore has to outlive the
    // piece's drop.
    entity->Drop(
        position, [this](BattleRewardEntity* picked) { PickBattleRewardEntity(picked); }, m_Simulation->Random(),
        timeScale);
}

void BattleExecuter::PickBattleRewardEntity(BattleRewardEntity* entity) {
    if (!entity || entity->hasPicked) return;
    // Set before the flight begins, so picking the same piece again, by hand or through
    // PickAllRewards, cannot pay its energy twice.
    entity->hasPicked = true;
    PickBattleRewardEntityAsync(entity).Forget();
}

int BattleExecuter::PickedCommanderEnergy(int energy, float surveyAddition, int roll) {
    // The roll runs from 0 to 99, so an addition of 30 lets the rolls 0 to 29 give 2 energy, a
    // chance of 30 %; an addition of 0 always gives 1. The cap below cuts a gain of 2 to 1 when
    // only one is missing.
    const int gain = static_cast<float>(roll) < surveyAddition ? 2 : 1;
    return std::min(energy + gain, GameDefine::MAX_COMMANDER_ENERGY);
}

engine::Task<void> BattleExecuter::PickBattleRewardEntityAsync(engine::Ref<BattleRewardEntity> entity) {
    if (!entity || !m_BattleUI) co_return;
    // Read before the flight, because the piece is despawned when it lands and must not be asked
    // afterwards.
    const bool energyBall = entity->isEnergyBall();
    engine::Component* target = energyBall
                                    ? static_cast<engine::Component*>(m_BattleUI->commanderEnergyProgressbar.Get())
                                    : static_cast<engine::Component*>(m_BattleUI->rewardButton.Get());
    engine::Ref<engine::Graphic> graphic = target ? target->GetGameObject()->GetComponent<engine::Graphic>() : nullptr;

    engine::Vector2 aim{};
    if (target) {
        const auto corners = target->GetGameObject()->GetRectTransform()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (10, 20) and
        // (30, 40) give (20, 30).
        const engine::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                     (corners[0].z + corners[2].z) / 2};
        const engine::Vector3 local = m_BattleUI->GetTransform()->InverseTransformPoint(centre);
        const float scroll = m_RewardDropContainer ? m_RewardDropContainer->AnchoredPosition().x : 0.0f;
        // The piece is a child of the drop container, so the container's own shift is taken off: a
        // local x of 300 with the container at -120 gives 420.
        aim = {local.x - scroll, local.y};
    }
    engine::Transform* piece = entity->GetTransform();
    // The flight replaces a bounce still running.
    engine::Tweens::Kill(entity.Get());
    engine::Tweens::Scale(piece, PICKED_SCALE, PICK_FLIGHT_SECONDS)
        .SetEase(engine::Ease::InBack)
        .SetTimeScale(timeScale)
        .SetTarget(entity.Get());
    engine::Tween move = engine::Tweens::AnchorPos(entity->rectTransform(), aim, PICK_FLIGHT_SECONDS);
    move.SetEase(engine::Ease::InBack).SetTimeScale(timeScale).SetTarget(entity.Get()).OnComplete([entity] {
        if (entity) EntityFactory::Despawn(entity->GetTransform());
    });
    auto flight = move.AwaitCompletionAsync();
    co_await flight;

    if (energyBall) {
        const float chance = SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::无主怀表);
        const int roll = UniformInt(m_Simulation->Random(), 0, 99);
        // Energy is credited on landing and read at that moment, so several balls in the air each
        // add to the latest value instead of overwriting one another.
        commanderEnergy.SetValue(PickedCommanderEnergy(commanderEnergy.Value(), chance, roll));
    }
    if (graphic) {
        graphic->SetMaterialName(m_GlowMaterial);
        auto glow = Delay(100);
        co_await glow;
        // Tested again, since the graphic may be gone by the end of the delay.
        if (graphic) graphic->SetMaterialName({});
    }
}

void BattleExecuter::PickAllRewards() {
    if (m_BattleUI && m_BattleUI->rewardPanel) m_BattleUI->rewardPanel->RefreshRewards();
    // Pieces already on their way are skipped through hasPicked. Each flight holds its own
    // reference, so emptying the list afterwards does not stop it.
    for (const engine::Ref<BattleRewardEntity>& entity : m_BattleRewardEntities) PickBattleRewardEntity(entity.Get());
    m_BattleRewardEntities.clear();
}

}  // namespace game

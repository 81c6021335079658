/*
 * Keeps the battle screen in step with its BattleExecuter: Init finds the executer and subscribes
 * to its wave, level, speed and energy values, and the handlers redraw labels, bars and locks.
 * Input runs the other way: the speed button asks the server and passes its answer to the
 * executer, and the engine switch sets a static flag there. Wave markers need both a prefab that
 * loads asynchronously and a bar with its range set, so either arrival can trigger building them.
 * The avatar queue, round banner, warning and special attribute are redrawn on call, not by
 * subscription.
 */
#include "game/battle/ui/BattleUI.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleRewardPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/SliderStepper.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// The member names are part of the description that BOOST_DESCRIBE_STRUCT exposes, so renaming one
// changes what a reader of that description sees.
struct ChangeBattleSpeedParam {
    std::string command = "changeBattleSpeed";
    int speed = 1;
};
BOOST_DESCRIBE_STRUCT(ChangeBattleSpeedParam, (), (command, speed))

constexpr engine::Color RGBA(int r, int g, int b, int a) {
    // Brings channels of 0 to 255 into the range 0 to 1: 51 becomes 0.2.
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            static_cast<float>(a) / 255};
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// Looked up or added on first use, then kept; Init calls it once so that the group exists from the
// start.
engine::CanvasGroup* BattleUI::canvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

// Null when there is no stepper, so callers check the result before use.
engine::Slider* BattleUI::waveProgressbar() const {
    return waveProgressbarStepper ? waveProgressbarStepper->targetSlider() : nullptr;
}

void BattleUI::Init() {
    if (m_Initialized) return;
    // Set before the executer is looked up: an Init that finds none is not repeated by a later
    // call.
    m_Initialized = true;
    canvasGroup();
    m_BattleExecuter = GetComponentInParent<BattleExecuter>();
    BattleExecuter* executer = m_BattleExecuter.Get();
    if (!executer) {
        engine::Log::Error("BattleUI without a battle executer");
        return;
    }
    if (speedButton) {
        m_SpeedClick = speedButton->onClick.AddListener([this] { SwitchBattleSpeed(); });
        m_SpeedLockableItem = speedButton->GetGameObject()->GetComponent<LockableUIItem>();
        if (m_SpeedLockableItem) {
            m_SpeedLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::二倍速));
            m_SpeedLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::二倍速));
        }
    }
    if (rewardButton) m_RewardLockableItem = rewardButton->GetGameObject()->GetComponent<LockableUIItem>();

    // These callbacks capture this, so each subscription goes into m_Subscriptions, which
    // OnDestroy disposes.
    executer->initWave.Subscribe([this](const int& wave) { OnInitWaveChanged(wave); }).AddTo(m_Subscriptions);
    executer->currentLevel.Subscribe([this](const int& level) { OnBattleLevelChanged(level); }).AddTo(m_Subscriptions);
    executer->currentWave.Subscribe([this](const int& wave) { OnWaveChanged(wave); }).AddTo(m_Subscriptions);

    m_Avatars.clear();
    if (avatarContainer) {
        engine::GameObject* container = avatarContainer->GetGameObject();
        for (int i = 0; i < container->ChildCount(); ++i) {
            engine::GameObject* child = container->GetChild(i);
            if (!child->ActiveSelf()) continue;
            if (auto* avatar = child->GetComponent<UnitAvatar>()) m_Avatars.emplace_back(avatar);
        }
        // Reversed so that m_Avatars[0] is the last active child, the slot RefreshUnitAvatars
        // fills first.
        std::reverse(m_Avatars.begin(), m_Avatars.end());
    }

    executer->battleSpeed.Subscribe([this](const int& speed) { OnBattleSpeedChanged(speed); }).AddTo(m_Subscriptions);

    // Gathered before the energy and commander level subscriptions below, whose callbacks walk
    // this list.
    if (commanderSkillItemContainer) {
        engine::GameObject* container = commanderSkillItemContainer->GetGameObject();
        for (int i = 0; i < container->ChildCount(); ++i)
            if (auto* item = container->GetChild(i)->GetComponent<CommanderSkillItem>())
                m_CommanderSkillItems.emplace_back(item);
    }
    // The bar is put at the current energy without a tween. When OnCommanderEnergyChanged brings
    // the same number, it finds the bar already there and starts none.
    if (commanderEnergyProgressbar) {
        commanderEnergyProgressbar->SetMaxValue(static_cast<float>(GameDefine::MAX_COMMANDER_ENERGY));
        commanderEnergyProgressbar->SetValue(static_cast<float>(executer->commanderEnergy.Value()));
    }
    executer->commanderEnergy.Subscribe([this](const int& energy) { OnCommanderEnergyChanged(energy); })
        .AddTo(m_Subscriptions);
    DataBridge::commanderLevel
        .Subscribe([this](const int&) {
            for (auto& item : m_CommanderSkillItems)
                if (item) item->RefreshLockStatus();
        })
        .AddTo(m_Subscriptions);

    if (rewardButton) m_RewardClick = rewardButton->onClick.AddListener([this] { OnRewardButton(); });

    // The stored time counts as a full bar. It is read before the subscription to the remaining
    // time, as RefreshSpeedEngineLabel divides by it.
    m_InitSpeedEngineTime = GameData::current ? GameData::current->speedEngineRemainTime : 0;
    if (speedEngineSwitch) {
        m_SwitchChange =
            speedEngineSwitch->onValueChanged.AddListener([this](bool on) { OnSpeedEngineSwitchChange(on); });
        m_SpeedEngineLabel = speedEngineSwitch->GetGameObject()->GetComponentInChildren<engine::Text>(true);
        // Every new screen starts with the engine off.
        speedEngineSwitch->SetIsOnWithoutNotify(false);
    }
    // Called directly because the switch was set without notifying, and so that the static flag is
    // cleared even on a screen that has no switch.
    OnSpeedEngineSwitchChange(false);

    SetActive(m_RoundInfoObject, false);
    if (m_RoundInfoObject) m_RoundInfoAnimator = m_RoundInfoObject->GetComponent<engine::Animator>();
    SetActive(m_SpecialAttributeObject, false);
    SetWarningIconActive(false);

    BattleExecuter::speedEngineRemainTime
        .Subscribe([this](const int& remaining) { RefreshSpeedEngineLabel(remaining); })
        .AddTo(m_Subscriptions);

    // This item comes from rewardButton, so the button exists whenever the item does. In the two
    // fields named below the button is blocked whatever the player has unlocked; elsewhere the
    // lock follows the unlock state.
    if (m_RewardLockableItem) {
        const BattleFieldType field = executer->battleFieldType;
        if (field == BattleFieldType::联合训练 || field == BattleFieldType::时空风暴) {
            rewardButton->SetInteractable(false);
            m_RewardLockableItem->SetIsLocked(true);
            m_RewardLockableItem->SetLockedInfo(StringExtensions::Translate("当前战斗无法使用"));
        } else {
            m_RewardLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::强制引导结束));
            m_RewardLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::强制引导结束));
        }
    }
    LoadStepItemAsync().Forget();
}

// The commander level and the remaining engine time are static sources that outlive this screen.
// Without the dispose their callbacks would run on a destroyed object.
void BattleUI::OnDestroy() { m_Subscriptions.Dispose(); }

// Until the prefab is set, GenerateSteps returns without building. If the bar was shown in the
// meantime, its markers are built here; otherwise OnInitWaveChanged builds them when it shows the
// bar. A missing asset leaves the bar without markers.
engine::Task<void> BattleUI::LoadStepItemAsync() {
    if (!waveProgressbarStepper || !waveProgressbarStepper->m_StepItemSpawner) co_return;
    if (!engine::Content::Has(STEP_ITEM_ADDRESS)) co_return;
    auto load = engine::Content::LoadAssetAsync(STEP_ITEM_ADDRESS);
    auto result = co_await load;
    if (!result.value) co_return;
    waveProgressbarStepper->m_StepItemSpawner->SetPrefab(result.value);
    m_StepItemLoaded = true;
    if (waveProgressbar() && waveProgressbar()->GetGameObject()->ActiveSelf()) GenerateSteps();
}

void BattleUI::GenerateSteps() {
    SliderStepper* stepper = waveProgressbarStepper.Get();
    // Without the marker template the stepper would take the count and never build its markers.
    if (!stepper || !stepper->m_StepItemSpawner || !m_StepItemLoaded) return;
    stepper->Generate();
    // Passes the current value on to the new markers, which would otherwise wait for the next
    // change to learn it.
    stepper->OnValueChanged(stepper->value());
}

// ---- wave bar ----

void BattleUI::OnInitWaveChanged(int initWave) {
    engine::Slider* bar = waveProgressbar();
    if (!bar || !m_BattleExecuter) return;
    bar->SetMinValue(static_cast<float>(initWave));
    // Defaults for the label, set again on each call because some cases below enlarge the font or
    // switch the label off.
    if (waveLabel) {
        waveLabel->SetEnabled(true);
        waveLabel->SetFontSize(20);
    }
    bool shown = true;
    switch (m_BattleExecuter->battleFieldType) {
        case BattleFieldType::主战场:
            bar->SetMaxValue(10);
            break;
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            // Area 1 stands in when there is no game data, no entry for the current zone or an
            // empty list; otherwise the first number of the list decides the wave count.
            int area = 1;
            if (GameData::current) {
                const auto& progress = GameData::current->flags.edgeZoneProgressDict;
                auto it = progress.find(EdgeZonePanel::currentZoneType);
                if (it != progress.end() && !it->second.empty()) area = it->second.front();
            }
            bar->SetMaxValue(static_cast<float>(ConfigLoader::GetColdAreaWaveCount(area)));
            break;
        }
        case BattleFieldType::精英悬赏:
            bar->SetMaxValue(2);
            break;
        case BattleFieldType::战线推进:
        case BattleFieldType::仲夏之火:
        case BattleFieldType::异元入侵:
            // These fields show the wave as a larger number with no bar, while the default case
            // hides both.
            if (waveLabel) waveLabel->SetFontSize(35);
            shown = false;
            break;
        default:
            if (waveLabel) waveLabel->SetEnabled(false);
            shown = false;
            break;
    }
    bar->GetGameObject()->SetActive(shown);
    if (!shown) return;
    // Keeps the range from being empty. A start at wave 10 in 主战场 gives 10 to 10, which becomes 9
    // to 10, so wave 10 is drawn as a full bar.
    if (bar->MinValue() == bar->MaxValue()) bar->SetMinValue(bar->MinValue() - 1);
    GenerateSteps();
}

void BattleUI::OnWaveChanged(int wave) {
    if (!m_BattleExecuter) return;
    if (engine::Slider* bar = waveProgressbar()) {
        // The first wave is placed at once, as there is nothing to slide from; later waves glide
        // there in one second.
        if (bar->MinValue() == static_cast<float>(wave)) {
            bar->SetValue(static_cast<float>(wave));
        } else {
            // Ends a slide still running on this bar, so that two tweens do not pull it to
            // different waves.
            engine::Tweens::Kill(bar);
            engine::Tweens::Value(bar, static_cast<float>(wave), 1).SetEase(engine::Ease::Linear);
        }
    }
    int shown = wave;
    // The label alone leaves out the extra waves: with 5 of them, wave 7 is shown as 2 while the
    // bar stands at 7.
    if (m_BattleExecuter->extraInitWave > 0) shown -= m_BattleExecuter->extraInitWave;
    if (waveLabel) waveLabel->SetText(StringExtensions::TranslateFormat("第几波", shown));
}

void BattleUI::OnCommanderEnergyChanged(int energy) {
    if (engine::Slider* bar = commanderEnergyProgressbar.Get(); bar && bar->Value() != static_cast<float>(energy)) {
        engine::Tweens::Kill(bar);
        engine::Tweens::Value(bar, static_cast<float>(energy), 0.5f).SetEase(engine::Ease::OutQuart);
    }
    // The number jumps to the new energy at once, while the bar takes half a second. The skill
    // items are refreshed on each change because their availability is tied to it.
    if (commanderEnergyLabel) commanderEnergyLabel->SetText(std::to_string(energy));
    for (auto& item : m_CommanderSkillItems)
        if (item) item->RefreshAvailableStatus();
}

// ---- stage ----

void BattleUI::OnBattleLevelChanged(int /*level*/) {
    if (!m_BattleExecuter) return;
    if (levelLabel) levelLabel->SetText(m_BattleExecuter->GetLevelString());
    // Leaving here also keeps the reward lock that Init sets for 联合训练 and 时空风暴: the unlock checks
    // below would otherwise open it.
    if (m_BattleExecuter->battleFieldType != BattleFieldType::主战场) {
        if (timelineLevelLabel) timelineLevelLabel->GetGameObject()->SetActive(false);
        return;
    }
    // Locks only open here; they are never closed again.
    if (m_SpeedLockableItem && m_SpeedLockableItem->isLocked())
        m_SpeedLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::二倍速));
    if (m_RewardLockableItem && m_RewardLockableItem->isLocked())
        m_RewardLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::强制引导结束));
    if (timelineLevelLabel) {
        const int timeline = GameData::current ? GameData::current->currentTimelineLevel() : 0;
        // The label is hidden at timeline 0; timeline 3 reads as +3.
        timelineLevelLabel->GetGameObject()->SetActive(timeline > 0);
        if (timeline > 0) timelineLevelLabel->SetText(engine::text::Format("+{0}", timeline));
    }
}

// ---- speed ----

void BattleUI::OnBattleSpeedChanged(int speed) {
    if (speedLabel) speedLabel->SetText(StringExtensions::Translate("速度", {}, ":" + std::to_string(speed)));
    // The empty list is ruled out first, since clamp needs an upper bound that is not below the
    // lower one. With three sprites, speed 1 takes index 0 and speed 5 is held at index 2.
    if (m_SpeedIconImage && !speedSprites.empty()) {
        const int index = std::clamp(speed - 1, 0, static_cast<int>(speedSprites.size()) - 1);
        m_SpeedIconImage->SetSprite(speedSprites[static_cast<std::size_t>(index)]);
    }
}

void BattleUI::SwitchBattleSpeed() { SwitchBattleSpeedAsync().Forget(); }

engine::Task<void> BattleUI::SwitchBattleSpeedAsync() {
    // Steps through 1, 2, 3 and back to 1, starting from the stored speed rather than the
    // executer's. Speed 3 needs the server flag, the unlock or the logistics service. Without one
    // of them, a press at speed 2 shows the unlock hint and requests speed 1.
    const int stored = GameData::current ? GameData::current->battleSpeed : 1;
    int next = 1;
    if (stored == 1) {
        next = 2;
    } else if (stored == 2) {
        if (GlobalDefine::isBTServer || !UnlockManager::CheckIsLocked(UnlockType::三倍速) ||
            LogisticsServicePage::HasLogisticsCoordination()) {
            next = 3;
        } else {
            HintMessagePanel::Show(
                UnlockManager::GetUnlockDescription(UnlockType::三倍速) + StringExtensions::Translate("速度") + "：3",
                HintLevel::Info);
        }
    }
    auto call =
        TcbUtil::CallFunctionAsync<int>(std::string("battle"), ChangeBattleSpeedParam{.speed = next}, true, true);
    JsonResponse<int> response = co_await call;
    // On failure nothing local has changed yet, so the screen keeps its old speed.
    if (!response.succeed()) {
        engine::Log::Error("战斗速度变更失败：" + response.msg.value_or(""));
        co_return;
    }
    // The server's answer is taken, not the requested number. GameData::current is tested again
    // because it may have changed during the wait. Setting the executer's value then leads to
    // OnBattleSpeedChanged, which redraws the label and icon.
    if (GameData::current) GameData::current->battleSpeed = response.data;
    if (m_BattleExecuter) m_BattleExecuter->battleSpeed.SetValue(response.data);
}

// ---- speed engine ----

void BattleUI::OnSpeedEngineSwitchChange(bool isOn) {
    // The flag is written before RefreshBattleSpeed is called at the end, so the executer already
    // sees the new state.
    BattleExecuter::isSpeedEngineOn = isOn;
    if (m_SpeedEngineLabel) {
        m_SpeedEngineLabel->SetText(StringExtensions::Translate("超速引擎") + (isOn ? ":ON" : ":OFF"));
        m_SpeedEngineLabel->SetColor(isOn ? RGBA(255, 151, 33, 255) : RGBA(182, 249, 255, 255));
    }
    if (m_SpeedIconImage) m_SpeedIconImage->SetColor(isOn ? RGBA(255, 131, 45, 255) : engine::Color{1, 1, 1, 1});
    if (m_BattleExecuter) m_BattleExecuter->RefreshBattleSpeed();
}

void BattleUI::RefreshSpeedEngineStatus() {
    // Takes the time stored now as the new full length of the bar, then brings the switch in line
    // with the static flag.
    m_InitSpeedEngineTime = GameData::current ? GameData::current->speedEngineRemainTime : 0;
    if (speedEngineSwitch) speedEngineSwitch->SetIsOn(BattleExecuter::isSpeedEngineOn);
}

// Splits seconds into minutes and seconds of two digits: 125 gives 02 and 05. Against a starting
// time of 250 the bar stands at 0.5.
void BattleUI::RefreshSpeedEngineLabel(int remaining) {
    SetActive(speedEngine, false);
    if (speedEngineLabel)
        speedEngineLabel->SetText(engine::text::Format("{0:00}{1}{2:00}{3}", remaining / 60,
                                                       StringExtensions::Translate("分"), remaining % 60,
                                                       StringExtensions::Translate("秒")));
    // No stored time yet: an empty bar rather than a division by zero.
    if (speedEngineTimeProcess)
        speedEngineTimeProcess->SetValue(m_InitSpeedEngineTime > 0
                                             ? static_cast<float>(remaining) / static_cast<float>(m_InitSpeedEngineTime)
                                             : 0.0f);
    // When the time has run out, the executer refreshes its speed and the switch goes off.
    if (remaining < 1) {
        if (m_BattleExecuter) m_BattleExecuter->RefreshBattleSpeed();
        if (speedEngineSwitch) speedEngineSwitch->SetIsOn(false);
    }
}

// ---- avatar queue ----

void BattleUI::RefreshUnitAvatars() {
    if (!m_BattleExecuter) return;
    const std::vector<BattleUnit*> units = m_BattleExecuter->allUnits();
    // With no living unit the queue stays as it was. This return also guarantees that the filling
    // loop below ends, because each of its passes then adds at least one unit.
    if (std::all_of(units.begin(), units.end(), [](BattleUnit* u) { return !u || u->isDead(); })) return;
    m_ActionableUnits.clear();
    m_InactionableUnits.clear();
    // Splits the living units by whether they can still act, keeping the executer's order within
    // each group.
    for (BattleUnit* unit : units) {
        if (!unit || unit->isDead()) continue;
        (unit->isActionable ? m_ActionableUnits : m_InactionableUnits).push_back(unit);
    }
    const std::size_t count = m_Avatars.size();
    std::size_t i = 0;
    for (; i < count && i < m_ActionableUnits.size(); ++i)
        if (m_Avatars[i]) m_Avatars[i]->Init(m_ActionableUnits[i]);
    // Units able to act fill every slot, so there is no room for the mark of the next round.
    if (i >= count) {
        if (roundIcon) roundIcon->GetGameObject()->SetActive(false);
        return;
    }
    // The mark separates this round from the next, hence the count plus one. It is hidden when no
    // unit can act. With 8 avatars and 3 units able to act it takes sibling index 5; the avatars
    // were reversed in Init, so the index counts from the other end.
    if (roundLabel) roundLabel->SetText(std::to_string(m_BattleExecuter->roundCount.Value() + 1));
    if (roundIcon) {
        roundIcon->GetGameObject()->SetActive(i > 0);
        roundIcon->GetGameObject()->SetSiblingIndex(static_cast<int>(count - i));
    }
    m_LeftUnits.clear();
    // Repeats the units until the free slots are covered, those that cannot act first. With 7
    // slots left, 2 such units and 3 able to act, two passes give 10 entries, of which the first 7
    // are used.
    while (m_LeftUnits.size() < count - i) {
        m_LeftUnits.insert(m_LeftUnits.end(), m_InactionableUnits.begin(), m_InactionableUnits.end());
        m_LeftUnits.insert(m_LeftUnits.end(), m_ActionableUnits.begin(), m_ActionableUnits.end());
    }
    for (std::size_t left = 0; i < count; ++i, ++left)
        if (m_Avatars[i]) m_Avatars[i]->Init(m_LeftUnits[left]);
}

// ---- banner, warning, special attribute ----

void BattleUI::ShowRoundInfo() { ShowRoundInfoAsync().Forget(); }

engine::Task<void> BattleUI::ShowRoundInfoAsync() {
    if (!m_BattleExecuter) co_return;
    SetActive(m_RoundInfoObject, true);
    const int round = m_BattleExecuter->roundCount.Value();
    if (m_RoundLabel) m_RoundLabel->SetText(engine::text::Format("Round {0}", round));
    if (m_LeftRoundCountLabel) {
        const int maxRound = m_BattleExecuter->maxRound;
        // A maximum below 1 means no countdown is shown. With a maximum of 20, round 3 shows 17
        // rounds left.
        m_LeftRoundCountLabel->GetGameObject()->SetActive(maxRound >= 1);
        if (maxRound >= 1)
            m_LeftRoundCountLabel->SetText(StringExtensions::Translate("剩余回合数") +
                                           engine::text::Format("：{0}", maxRound - round));
    }
    // Starts at time 0, so the animation begins anew even if the animator is still in that state.
    if (m_RoundInfoAnimator) m_RoundInfoAnimator->Play("Show", 0, 0);
    // The delay runs on scaled time, so the banner goes sooner at a higher time scale.
    co_await engine::DelayScaledAsync(2);
    SetActive(m_RoundInfoObject, false);
}

void BattleUI::SetWarningIconActive(bool active) { SetActive(m_WarningIcon, active); }

void BattleUI::SetSpecialAttribute(const MonsterSpawnConfig* spawn, const MonsterSpecialConfig* special, int chapter) {
    // Hidden first, so a call without a spawn or special config also clears what an earlier wave
    // has shown.
    SetActive(m_SpecialAttributeObject, false);
    if (!spawn || !special) return;
    SetActive(m_SpecialAttributeObject, true);
    float rate = spawn->attrRate;
    // From chapter 12 on, 主战场 takes its rate from the chapter instead of the spawn row: chapter 12
    // gives 7 and chapter 20 gives 15. The computed value is a fraction, shown as a percentage, so
    // 0.125 reads +12.5%.
    if (m_BattleExecuter && m_BattleExecuter->battleFieldType == BattleFieldType::主战场 && chapter >= 12)
        rate = static_cast<float>(chapter - 11 + 6);
    if (m_SpecialAttributeLabel)
        m_SpecialAttributeLabel->SetText(engine::text::Format("{0} : +{1:0.0}%",
                                                              StringExtensions::Translate(EnumName(special->type)),
                                                              special->CalculateSpeicalValue(rate) * 100));
}

void BattleUI::OnRewardButton() {
    // In 测试场景 the button also quits the battle, before the reward panel is shown.
    if (m_BattleExecuter && m_BattleExecuter->battleFieldType == BattleFieldType::测试场景) m_BattleExecuter->Quit();
    if (rewardPanel) rewardPanel->Show();
}

}  // namespace game

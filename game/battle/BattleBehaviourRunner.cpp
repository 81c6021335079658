/*
 * Plays one unit's actions and keeps its on-screen pips in step with its resources. Init builds
 * the behaviour for the unit's career and sets up one of two modes: anger, where a full gauge
 * turns the action into the skill, or a magazine, where the special bullet does. Run then performs
 * one action between the behaviour's OnActionStarted and OnActionEnded hooks. Emptying the
 * magazine starts a reload in the background, and the next Run waits for it. Init must come before
 * Run, and Clear ends the use of a unit.
 */
#include "game/battle/BattleBehaviourRunner.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/async/Waits.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/actors/EngineerBehaviour.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// The same length as RELOAD_SECONDS: this one paces the pips and the other fills the icon, so
// change both together or they drift apart.
constexpr int RELOAD_MILLISECONDS = 600;
constexpr float RELOAD_SECONDS = 0.6f;
constexpr int SECOND_SHOT_RARITY = 10;
constexpr int SECOND_SHOT_WAIT_MS = 150;
constexpr float SECOND_SHOT_TEXT_HEIGHT = 80;
constexpr int SECOND_SHOT_FONT_SIZE = 50;

void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}
}  // namespace

void AngerItem::SetIsFilled(bool value) {
    m_IsFilled = value;
    SetShown(m_FilledImage.Get(), value);
}

void AngerItem::SetIsExtra(bool value) {
    m_IsExtra = value;
    SetShown(m_ExtraImage.Get(), value);
}

// Tints whichever of the two images belongs to the bullet's current kind.
void BulletItem::SetIsFilled(bool value) {
    m_IsFilled = value;
    engine::Image* image = m_IsSpecial ? m_SpecialImage.Get() : m_NormalImage.Get();
    if (image) image->SetColor(value ? m_FilledColor : m_EmptyColor);
}

void BulletItem::SetIsSpecial(bool value) {
    m_IsSpecial = value;
    SetShown(m_NormalImage.Get(), !value);
    SetShown(m_SpecialImage.Get(), value);
}

BattleBehaviourRunner::BattleBehaviourRunner() = default;
BattleBehaviourRunner::~BattleBehaviourRunner() = default;

void BattleBehaviourRunner::Init(BattleUnit* unit) {
    m_User = unit;
    // Dropped before the check, so after a failed Init the runner has no behaviour and Run throws
    // instead of acting for an earlier unit.
    m_BattleBehaviour.reset();
    if (!unit || !unit->careerConfig) throw std::invalid_argument("BattleBehaviourRunner: the unit has no career");
    m_BattleBehaviour = CharacterFactory::CreateBattleBehaviour(unit->careerConfig->baseCareer);
    m_BattleBehaviour->Init(this);
    skill = unit->unitConfig() ? SkillFactory::FindSkill(unit->unitConfig()->skill) : SkillFactory::FindSkill({});
    // Units of the red force are mirrored along x.
    GetTransform()->SetLocalScale(unit->unitForce() == UnitForce::Red ? engine::Vector3{-1, 1, 1}
                                                                      : engine::Vector3{1, 1, 1});
    // The pips must be spawned and the special index set before Reload, which fills every pip and
    // marks the special one. Without animation the reload reaches no wait.
    if (auto* reload = dynamic_cast<BB_ReloadBase*>(m_BattleBehaviour.get())) {
        SetShown(m_AngerSpawner.Get(), false);
        SetShown(m_BulletSpawner.Get(), true);
        SetTotalBulletCount(reload->bulletCount);
        specialBulletIndex = reload->specialBulletIndex;
        Reload(false);
    } else if (auto* anger = dynamic_cast<BB_AngerBase*>(m_BattleBehaviour.get())) {
        SetShown(m_AngerSpawner.Get(), true);
        SetShown(m_BulletSpawner.Get(), false);
        // The maximum comes first because SetAnger and SetExtraAnger clamp to it; the other way
        // round they would use the previous maximum.
        SetMaxAnger(anger->maxAnger());
        SetAnger(anger->initAnger());
        SetExtraAnger(anger->initAnger());
    }
    m_IsInited = true;
}

void BattleBehaviourRunner::UnInit() {
    if (m_IsInited && m_BattleBehaviour) m_BattleBehaviour->UnInit();
}

// Lets the behaviour undo its setup while it still exists, then drops it. UnInit alone keeps the
// behaviour.
void BattleBehaviourRunner::Clear() {
    UnInit();
    m_IsInited = false;
    m_BattleBehaviour.reset();
}

engine::Task<void> BattleBehaviourRunner::Run() {
    if (!m_BattleBehaviour) throw std::logic_error("BattleBehaviourRunner: not initialised");
    bool isSkill = false;
    if (m_BattleBehaviour->battleMode() == BattleMode::怒气) {
        // Decided before the start hook, so anger changed by that hook does not alter the kind of
        // this action.
        isSkill = m_Anger >= m_MaxAnger;
        auto started = m_BattleBehaviour->OnActionStarted(isSkill);
        co_await started;
        if (isSkill) {
            // Emptied before the cast, so anger gained during the skill counts towards the next
            // one. The extra marks stay up until the cast is over.
            SetAnger(0);
            auto cast = skill->Execute(m_User, true);
            co_await cast;
            SetExtraAnger(0);
        } else {
            auto* engineer = dynamic_cast<BB_工程兵*>(m_BattleBehaviour.get());
            // True just for an engineer behaviour that has at least one entity; other units pass
            // false.
            const bool skipDead = engineer && engineer->entityCount() > 0;
            auto attack = 普通攻击::Execute(m_User, 1.0f, skipDead, false, false);
            co_await attack;
        }
    } else {
        // Reload runs unawaited, so this action can begin before it has finished. Until then
        // currentBulletIndex still points past the last pip and currentBullet would throw.
        while (m_IsReloading) {
            auto frame = engine::NextFrameAsync();
            co_await frame;
        }
        isSkill = currentBullet()->isSpecial();
        auto started = m_BattleBehaviour->OnActionStarted(isSkill);
        co_await started;
        if (isSkill) {
            currentBullet()->SetIsFilled(false);
            auto cast = skill->Execute(m_User, true);
            co_await cast;
            currentBulletIndex += 1;
        } else {
            auto first = DoNormalAttack(false);
            co_await first;
            // The second shot looks at the magazine afresh and may find no normal bullet left, in
            // which case it ends without text or attack.
            if (m_User->unitConfig() && m_User->unitConfig()->rarity == SECOND_SHOT_RARITY) {
                auto second = DoNormalAttack(true);
                co_await second;
            }
        }
        // Checked once after both shots, so a reload never starts between them. It is not awaited:
        // OnActionEnded runs while the pips are still filling.
        if (currentBulletIndex >= m_TotalBulletCount) Reload(true);
    }
    auto ended = m_BattleBehaviour->OnActionEnded(isSkill);
    co_await ended;
}

engine::Task<void> BattleBehaviourRunner::DoNormalAttack(bool isBoss) {
    auto* behaviour = dynamic_cast<BB_ReloadBase*>(m_BattleBehaviour.get());
    if (!behaviour) throw std::logic_error("BattleBehaviourRunner: a normal bullet outside reload mode");
    // The normal bullets left before the next special bullet or the end of the magazine.
    const bool specialAhead = currentBulletIndex <= behaviour->specialBulletIndex;
    int normalBulletLeftCount = 0;
    for (int i = currentBulletIndex; i < behaviour->bulletCount; ++i) {
        if (specialAhead && i == behaviour->specialBulletIndex) break;
        ++normalBulletLeftCount;
    }
    if (normalBulletLeftCount < 1) co_return;
    if (isBoss) {
        FloatingText* text =
            FloatingText::Create(m_User->GetTransform(), ColorDefine::SKILL_COLOR, SECOND_SHOT_TEXT_HEIGHT);
        text->SetFontSize(SECOND_SHOT_FONT_SIZE);
        // With an executer, both the text and the pause go through it, and the text takes its time
        // scale. Without one the shot follows at once.
        if (BattleExecuter* executer = m_User->battleExecuter) {
            text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
            text->Show(StringExtensions::Translate("再次行动"));
            auto wait = executer->Delay(SECOND_SHOT_WAIT_MS);
            co_await wait;
        } else {
            text->Show(StringExtensions::Translate("再次行动"));
        }
    }
    // A volley needs a cost other than 1 and more than one bullet left; a last single bullet is
    // fired as an ordinary shot.
    if (behaviour->normalBulletCost != 1 && normalBulletLeftCount != 1) {
        SkillExtraInfo extraInfo = 普通攻击::GetSkillExtraInfo(m_User->damageType(), 1.0f);
        // A cost of 3 with 2 bullets left fires 2, so the volley never reaches into the special
        // bullet.
        const int targetCount = std::min(behaviour->normalBulletCost, normalBulletLeftCount);
        for (int i = currentBulletIndex; i < currentBulletIndex + targetCount; ++i)
            if (i >= 0 && i < static_cast<int>(m_BulletItems.size())) m_BulletItems[i]->SetIsFilled(false);
        auto volley = 多重普通攻击::Execute(m_User, targetCount, extraInfo);
        co_await volley;
        // Advanced once the attack is over, so during it the index still names the first bullet of
        // the volley.
        currentBulletIndex += targetCount;
    } else {
        currentBullet()->SetIsFilled(false);
        // With the level 2 bonus of this suit, the special shell replaces the normal attack; it
        // still costs one bullet.
        if (m_User->characterData &&
            m_User->characterData->CheckSuitAvailable(EquipmentSuitName::碎裂弹, EquipmentSuitBuffLevel::Level2)) {
            auto shell = 碎裂弹::Execute(m_User);
            co_await shell;
        } else {
            auto attack = 普通攻击::Execute(m_User, 1.0f, false, false, false);
            co_await attack;
        }
        currentBulletIndex += 1;
    }
}

void BattleBehaviourRunner::Reload(bool useAnimation) { ReloadAsync(useAnimation).Forget(); }

engine::Task<void> BattleBehaviourRunner::ReloadAsync(bool useAnimation) {
    // The hook is called on every reload, including the silent first fill from Init.
    if (auto* behaviour = dynamic_cast<BB_ReloadBase*>(m_BattleBehaviour.get())) behaviour->OnReload();
    m_IsReloading = true;
    engine::Image* icon = m_ReloadingIcon.Get();
    if (useAnimation && icon) {
        SetShown(icon, true);
        icon->SetFillAmount(0);
        engine::Tweens::FillAmount(icon, 1.0f, RELOAD_SECONDS);
    }
    const int pipCount = static_cast<int>(m_BulletItems.size());
    // Whole milliseconds: 6 pips wait 100 each, 7 wait 85, for 595 in all. An empty magazine takes
    // 0 and avoids dividing by zero.
    const int reloadInterval = pipCount > 0 ? RELOAD_MILLISECONDS / pipCount : 0;
    // Filled from the last pip to the first, so the bullet fired next comes back last.
    for (int i = pipCount - 1; i >= 0; --i) {
        m_BulletItems[i]->SetIsFilled(true);
        m_BulletItems[i]->SetIsSpecial(i == specialBulletIndex);
        if (useAnimation) {
            auto wait = engine::DelayScaledAsync(static_cast<float>(reloadInterval) / 1000.0f);
            co_await wait;
        }
    }
    if (useAnimation) SetShown(m_ReloadingIcon.Get(), false);
    // Back to the first bullet before the flag drops, since a waiting Run reads the index as soon
    // as it sees the flag lowered.
    currentBulletIndex = 0;
    m_IsReloading = false;
}

void BattleBehaviourRunner::SetAnger(int value) {
    // With a maximum of 5, a value of 7 becomes 5 and -1 becomes 0.
    m_Anger = std::max(0, std::min(value, m_MaxAnger));
    RepaintAnger();
}

void BattleBehaviourRunner::SetExtraAnger(int value) {
    m_ExtraAnger = std::max(0, std::min(value, m_MaxAnger));
    RepaintAnger();
}

void BattleBehaviourRunner::RepaintAnger() {
    // The smaller of the two counts, because without a spawner the pip list can be shorter than
    // the maximum.
    const int pips = std::min(m_MaxAnger, static_cast<int>(m_AngerItems.size()));
    for (int i = 0; i < pips; ++i) {
        m_AngerItems[i]->SetIsFilled(i < m_Anger);
        m_AngerItems[i]->SetIsExtra(i < m_ExtraAnger);
    }
}

// Neither clamps the current anger nor repaints; Init follows it with SetAnger, which does both.
void BattleBehaviourRunner::SetMaxAnger(int value) {
    m_MaxAnger = value;
    if (m_AngerSpawner) m_AngerSpawner->Spawn(std::max(0, value), &m_AngerItems);
}

void BattleBehaviourRunner::SetTotalBulletCount(int value) {
    m_TotalBulletCount = value;
    // A negative count spawns no pips, though m_TotalBulletCount keeps the value as given.
    if (m_BulletSpawner) m_BulletSpawner->Spawn(std::max(0, value), &m_BulletItems);
}

// Throws rather than returning null, so callers use the result unchecked. The index equals the pip
// count between the last shot and the end of the reload.
BulletItem* BattleBehaviourRunner::currentBullet() const {
    if (currentBulletIndex < 0 || currentBulletIndex >= static_cast<int>(m_BulletItems.size()))
        throw std::out_of_range("BattleBehaviourRunner: bullet " + std::to_string(currentBulletIndex) +
                                " is outside the magazine");
    return m_BulletItems[currentBulletIndex];
}

}  // namespace game

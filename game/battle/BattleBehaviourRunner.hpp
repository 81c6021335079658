// The per-unit turn driver: owns the unit's career behaviour and active skill, and keeps and shows the
// resource that decides between skill and normal attack (an anger gauge or a magazine).
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
}

namespace game {

class BattleBehaviourBase;
class BattleUnit;
class PrefabSpawner;
class SkillBase;

// One pip of the anger gauge; extra anger is an overlay on the same pips.
class AngerItem : public engine::Component {
public:
    bool isFilled() const { return m_IsFilled; }
    void SetIsFilled(bool value);
    bool isExtra() const { return m_IsExtra; }
    void SetIsExtra(bool value);

    engine::Ref<engine::Image> m_FilledImage;
    engine::Ref<engine::Image> m_ExtraImage;

private:
    bool m_IsFilled = false;
    bool m_IsExtra = false;
};

// One pip of the magazine: normal or special, filled or spent.
class BulletItem : public engine::Component {
public:
    bool isFilled() const { return m_IsFilled; }
    void SetIsFilled(bool value);
    bool isSpecial() const { return m_IsSpecial; }
    void SetIsSpecial(bool value);

    engine::Ref<engine::Image> m_NormalImage;
    engine::Ref<engine::Image> m_SpecialImage;
    engine::Color m_FilledColor{1, 1, 1, 1};
    engine::Color m_EmptyColor{0, 0, 0, 0.8f};

private:
    bool m_IsFilled = false;
    bool m_IsSpecial = false;
};

class BattleBehaviourRunner : public engine::Component {
public:
    BattleBehaviourRunner();
    ~BattleBehaviourRunner() override;

    // Binds the unit, creates its career behaviour, finds its skill and builds the strip. Throws
    // std::invalid_argument when the base career has no behaviour.
    void Init(BattleUnit* unit);
    void UnInit();
    void Clear();
    // One turn of the unit: the skill or a normal attack.
    engine::Task<void> Run();
    // One normal attack of a reload-mode unit; `isBoss` is the second shot of a rarity-10 unit.
    engine::Task<void> DoNormalAttack(bool isBoss);
    // Fire-and-forget refill; without animation it is complete on return.
    void Reload(bool useAnimation);

    int anger() const { return m_Anger; }
    void SetAnger(int value);
    int extraAnger() const { return m_ExtraAnger; }
    void SetExtraAnger(int value);
    int maxAnger() const { return m_MaxAnger; }
    void SetMaxAnger(int value);
    int totalBulletCount() const { return m_TotalBulletCount; }
    void SetTotalBulletCount(int value);
    // Throws std::out_of_range outside the magazine.
    BulletItem* currentBullet() const;
    const std::vector<BulletItem*>& bulletItems() const { return m_BulletItems; }
    const std::vector<AngerItem*>& angerItems() const { return m_AngerItems; }
    bool isReloading() const { return m_IsReloading; }
    BattleUnit* user() const { return m_User; }
    BattleBehaviourBase* battleBehaviour() const { return m_BattleBehaviour.get(); }
    bool isInited() const { return m_IsInited; }

    int currentBulletIndex = 0;
    int specialBulletIndex = 0;
    SkillBase* skill = nullptr;

    engine::Ref<PrefabSpawner> m_AngerSpawner;
    engine::Ref<PrefabSpawner> m_BulletSpawner;
    engine::Ref<engine::Image> m_ReloadingIcon;

private:
    engine::Task<void> ReloadAsync(bool useAnimation);
    void RepaintAnger();

    std::vector<AngerItem*> m_AngerItems;
    int m_Anger = 0;
    int m_ExtraAnger = 0;
    int m_MaxAnger = 0;
    std::vector<BulletItem*> m_BulletItems;
    int m_TotalBulletCount = 0;
    BattleUnit* m_User = nullptr;
    std::unique_ptr<BattleBehaviourBase> m_BattleBehaviour;
    bool m_IsInited = false;
    bool m_IsReloading = false;
};

}  // namespace game

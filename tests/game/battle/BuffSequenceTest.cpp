// Seeded sequences of additions, refreshes, removals and ticks of the buffs that move attributes,
// with stats at the edges of their ranges and values of both signs: at the end, with every buff
// gone, the carrier's attributes are exactly what they were.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include "game/battle/buffs/Concealment.hpp"
#include "game/battle/buffs/DataShareAmplification.hpp"
#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/buffs/FireThief.hpp"
#include "game/battle/buffs/HoldFormation.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/RecoveryFormation.hpp"
#include "tests/game/battle/BuffFamilyFixture.hpp"

using game::BattleUnit;
using game::BuffBase;
using game::BuffType;
using game::UnitAttribute;

namespace {

// Field by field, floats compared exactly: the values used keep every float sum exact.
std::string Differences(const UnitAttribute& a, const UnitAttribute& b) {
    // Boost.Describe supplies the list, so a field that isn't described there as public goes
    // uncompared. Writing the test as a negated == also reports a NaN, which never equals itself,
    // even when both sides hold one.
    std::ostringstream out;
    using Members = boost::describe::describe_members<UnitAttribute, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        if (!(a.*member.pointer == b.*member.pointer))
            out << member.name << ": " << a.*member.pointer << " became " << b.*member.pointer << "; ";
    });
    return out.str();
}

// Every addition, removal and tick goes to `enemy`, whose attributes are the ones compared. The
// ally, frost and sharer act as sources, and their levels or member data change during a sequence
// while buffs made from them are still carried.
class BuffSequenceTest : public bufftest::BuffFamilyTest {
protected:
    void SetUp() override {
        BuffFamilyTest::SetUp();
        frost = Unit(game::UnitForce::Blue, 1);
        sharer = Unit(game::UnitForce::Blue, 2);
    }

    template <class T>
    T Pick(std::initializer_list<T> values) {
        // Each call takes its draw from the shared rng, so adding, dropping or moving a Pick
        // changes what every later step of the same seed does.
        std::vector<T> list(values);
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng)];
    }

    // The carried buff of that type and stackability, or a new one made by `make`; then added.
    void AddOrRefresh(BuffType type, bool stackable, const std::function<std::shared_ptr<BuffBase>()>& make,
                      std::int64_t value) {
        // A carried buff goes back to AddBuff as the same object, which takes the refresh path.
        // `make` then never runs, so whatever it would have set (the thief's two values, the
        // recovery rate, the source) stays as it was at the first addition.
        std::shared_ptr<BuffBase> buff;
        for (const auto& held : enemy->buffs())
            if (held->buffType == type && held->stackable == stackable) buff = held;
        if (!buff) buff = make();
        enemy->AddBuff(buff, Pick({1, 2, 3, BuffBase::ENDLESS_ROUND}), value, Pick({false, true})).Forget();
    }

    template <class T>
    std::function<std::shared_ptr<BuffBase>()> Made(BattleUnit* source, bool stackable) {
        // `source` and `stackable` are copied into the callable, because both may be locals of the
        // step that asked for it; `enemy` is read through `this` when the buff is made.
        return [this, source, stackable] { return Bound<T>(source, enemy, stackable, 3); };
    }

    // Thirteen equally likely outcomes: ten named cases and three that fall to the default, so
    // about 3 steps in 13 are ticks and short buffs also run out in mid-sequence.
    void Step() {
        const bool stackable = Pick({false, true});
        // Values above 100 ask for more than the whole stat and negative ones turn a gain into a
        // loss. In both cases the restore must return what was really applied, not what was asked
        // for.
        const std::int64_t value = Pick<std::int64_t>({-150, -20, 0, 7, 20, 60, 100, 150, 1000});
        switch (std::uniform_int_distribution<int>(0, 12)(rng)) {
            case 0:
                AddOrRefresh(BuffType::极寒, false, Made<game::极寒>(frost, false), 0);
                break;
            case 1:
                ally->careerRarityPassiveLevel = Pick({0, 1, 2, 3, 4, 5});
                AddOrRefresh(BuffType::标记, stackable, Made<game::标记>(ally, stackable), value);
                break;
            case 2: {
                const std::uint64_t p = Pick<std::uint64_t>({0, 40, 100000, UINT64_MAX});
                const std::uint64_t e = Pick<std::uint64_t>({0, 40, 100000, UINT64_MAX});
                // The thief may be the carrier itself, so the source and the target of this buff
                // can be one unit.
                BattleUnit* thief = Pick({ally, enemy});
                AddOrRefresh(BuffType::盗火者, false, [=, this] {
                    auto buff = Bound<game::盗火者>(thief, enemy);
                    buff->SetValues(p, e);
                    return buff;
                }, 0);
                break;
            }
            case 3:
                AddOrRefresh(BuffType::坚守阵型, stackable, [stackable] { return std::make_shared<game::坚守阵型>(stackable, 3); },
                             value);
                break;
            case 4: {
                // The rate travels in hpRecover and the added value stays 0. Whole numbers up to
                // 1000 are exact in a float, so adding and subtracting them leaves no rounding
                // behind.
                const float rate = static_cast<float>(value);
                AddOrRefresh(BuffType::恢复阵型, false, [rate] {
                    auto buff = std::make_shared<game::恢复阵型>();
                    buff->hpRecover = rate;
                    return buff;
                }, 0);
                break;
            }
            case 5:
                AddOrRefresh(BuffType::隐蔽, false, [] { return std::make_shared<game::隐蔽>(); }, 0);
                break;
            case 6:
                sharer->careerRarityPassiveLevel = Pick({0, 1, 3, 5});
                AddOrRefresh(BuffType::数据分享增幅, false, Made<game::数据分享增幅>(sharer, false), value);
                break;
            case 7:
                // These go through the overload that makes the buff from its type. The limit of 0
                // means no cap, so stackable ones keep growing at each addition.
                enemy->AddBuff(Pick({BuffType::物理防御削弱, BuffType::能量防御增幅, BuffType::速度下降,
                                     BuffType::物理伤害削弱}),
                               Pick({1, 2}), value, false, stackable, 0)
                    .Forget();
                break;
            case 8:
                // The sources change behind the buffs' backs; their restores still give back what they took.
                frost->characterData = MemberWith(game::极寒::FROST_MEMBER_ID, Pick({0.0f, 20.0f, 150.0f}));
                ally->careerRarityPassiveLevel = Pick({0, 5});
                break;
            case 9:
                // The drawn type may not be carried at all, so removals that find nothing are part
                // of the mix.
                enemy->RemoveBuff(Pick({BuffType::极寒, BuffType::标记, BuffType::盗火者, BuffType::坚守阵型,
                                        BuffType::恢复阵型, BuffType::隐蔽, BuffType::数据分享增幅,
                                        BuffType::速度下降}),
                                  stackable);
                break;
            default:
                enemy->UpdateBuffs();
                break;
        }
    }

    BattleUnit* frost = nullptr;
    BattleUnit* sharer = nullptr;
    std::mt19937 rng;
};

TEST_F(BuffSequenceTest, AnySequenceOfAdditionsAndRemovalsLeavesTheAttributesAsTheyWere) {
    struct Start {
        std::uint64_t physicalDef, energyDef, physicalDamage, energyDamage;
        int speed;
    };
    // The extremes leave no room to move: UINT64_MAX and INT_MAX can't rise, 0 and INT_MIN can't
    // fall. A buff that applied less than its full amount must give back just that much.
    const Start starts[] = {
        {500, 300, 1000, 800, 100},
        {0, 1, 3, 0, -7},
        {UINT64_MAX, UINT64_MAX - 5, UINT64_MAX, UINT64_MAX / 3, INT_MAX},
        {UINT64_MAX / 2, 7, 99, UINT64_MAX - 1, INT_MIN},
    };
    int sequence = 0;
    for (const Start& start : starts) {
        for (std::uint32_t seed = 1; seed <= 25; ++seed, ++sequence) {
            rng.seed(seed);
            // Step may have left frost with another member in the sequence before, so the starting
            // one is set again.
            frost->characterData = MemberWith(game::极寒::FROST_MEMBER_ID, 20);
            UnitAttribute& a = enemy->attribute();
            a.physicalDef = start.physicalDef;
            a.energyDef = start.energyDef;
            a.physicalDamage = start.physicalDamage;
            a.energyDamage = start.energyDamage;
            a.speed = start.speed;
            a.dodge = 3;
            a.cri = 4;
            a.hpRecover = 5;
            a.physicalDamageAddition = 6;
            a.energyDamageAddition = 7;
            // `a` refers to the live attributes, so this has to be a copy taken before the first
            // step.
            const UnitAttribute before = a;
            for (int step = 0; step < 40; ++step) Step();
            // Whatever still has rounds left, endless buffs included, is restored here; the
            // comparison means nothing before that.
            enemy->ClearBuffs();
            EXPECT_EQ(Differences(before, enemy->attribute()), "") << "start " << start.physicalDef << " seed " << seed;
            RunFor(0.5);
        }
    }
    // 4 starts x 25 seeds; a loop that ran short would otherwise pass unnoticed.
    EXPECT_EQ(sequence, 100);
}

}  // namespace

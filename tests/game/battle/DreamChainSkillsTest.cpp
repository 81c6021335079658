/*
 * Checks the skills 梦见 and 疾绞连环: which enemies they hit, the debuffs they leave, the gear bonus
 * and what happens when a config row is too short. The fixture builds casters and enemies, Record
 * collects the hits a unit takes, and Cast runs a skill to its end and then half a second more for
 * the hits and buffs that outlast it. Both skills are shared objects refreshed per caster, so
 * several tests refresh them for another rarity and check that per-cast values do not mix.
 * Expected numbers are sums of the base row and the additions up to the level.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/Dream.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/StranglingChain.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;

namespace {

// 梦见 configured physical, to see its hits labelled mixed; its chance is 30 below level 2 and 100 at it.
constexpr const char* DREAM_CHAIN_SKILL_ROWS = R"([
    {"skillType": 1006, "damageType": 0, "values": [50, 40, 30, 2],
     "addition1": {"keys": ["a", "b", "c"], "values": [10, 10, 0]},
     "addition2": {"keys": ["a", "b", "c"], "values": [10, 10, 70]}},
    {"skillType": 1007, "damageType": 1, "values": [120, 20, 2, 5, 2],
     "addition1": {"keys": ["a", "b"], "values": [10, 2]},
     "addition2": {"keys": ["a", "b"], "values": [15, 3]}}])";

class DreamChainSkillsTest : public testsupport::BattleSandbox {
protected:
    // A derived fixture passes other rows here, since SetUp writes whatever the pointer refers to.
    // The text is not copied, so it must outlive the fixture; string literals do.
    explicit DreamChainSkillsTest(const char* skillRows = DREAM_CHAIN_SKILL_ROWS) : m_SkillRows(skillRows) {}
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", m_SkillRows);
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
    }

    // A member whose own exclusive gear adds `exclusive`; none for 0.
    static std::shared_ptr<game::CharacterData> Holder(int id, float exclusive) {
        // The bonus decides whether the member owns the gear at all, so 0 means no gear and not
        // gear worth nothing.
        std::shared_ptr<game::CharacterData> member = Member(id, exclusive > 0);
        if (exclusive > 0) {
            auto* gear =
                dynamic_cast<game::ExclusiveData*>(member->equipments[game::CharacterData::EXCLUSIVE_SLOT].get());
            gear->additionValues = {exclusive};
        }
        return member;
    }

    BattleUnit* Caster(SkillType skill, int rarity, float exclusive = 0) {
        BattleUnit* user = SpawnActingUnit(executer, game::UnitForce::Blue, 1, game::Career::突击兵, skill, 1,
                                           Holder(50001, exclusive));
        user->rarity = rarity;
        GiveFigure(user, skill == SkillType::梦见);
        user->attackAnimation = skill == SkillType::梦见 ? game::AnimationType::Shoot : game::AnimationType::Attack;
        user->attribute().physicalDamage = 100;
        // Both damage attributes are set so that a mixed hit has two parts above zero, and an
        // energy hit can be told from a physical one.
        user->attribute().energyDamage = 100;
        // The high hit value keeps ordinary enemies from dodging by chance. Tests that want a miss
        // raise the enemy's dodge to 100000.
        user->attribute().hit = 1000;
        executer->AddUnit(user);
        return user;
    }

    // The result keeps the order of the given slots, so enemies[i] stands in the i-th slot listed.
    std::vector<BattleUnit*> Enemies(std::initializer_list<int> slots) {
        std::vector<BattleUnit*> enemies;
        for (int slot : slots) {
            BattleUnit* enemy =
                SpawnActingUnit(executer, game::UnitForce::Red, slot, game::Career::突击兵, SkillType::普通攻击, 1);
            GiveFigure(enemy, false);
            executer->AddUnit(enemy);
            enemies.push_back(enemy);
        }
        return enemies;
    }

    // Every hit each unit takes.
    struct Hits {
        std::vector<game::DamageInfo> taken;
        // Members are destroyed in reverse order, so the subscription goes before the vector that
        // its listener writes to.
        engine::Subscription subscription;
    };
    static std::unique_ptr<Hits> Record(BattleUnit* unit) {
        auto hits = std::make_unique<Hits>();
        // The listener holds the plain address of the heap object, which stays the same when the
        // unique_ptr is moved into a vector. The caller must keep the result for as long as hits
        // can arrive.
        Hits* raw = hits.get();
        hits->subscription =
            unit->onInjured.AddListener([raw](BattleUnit*, game::DamageInfo& hit) { raw->taken.push_back(hit); });
        return hits;
    }

    void Cast(BattleUnit* user, SkillType skill) {
        auto cast = game::SkillFactory::FindSkill(skill)->Execute(user, false);
        // A failed assertion leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
        ASSERT_TRUE(cast.IsCompletedSuccessfully());
        RunFor(0.5, 0.02f);  // the detached hits and buffs end
    }

    // Counts how often the pool built the effect, not how often it was shown, because a reused
    // effect adds no entry.
    int Spawned(const std::string& name) const {
        return static_cast<int>(std::count(spawnedEffects.begin(), spawnedEffects.end(), name));
    }

    game::BattleExecuter* executer = nullptr;

private:
    const char* m_SkillRows;
};

// Rows one value short each.
class ShortSkillRowsTest : public DreamChainSkillsTest {
protected:
    // The full rows have four and five values; these have three and four, so the last round count
    // is missing in both.
    ShortSkillRowsTest()
        : DreamChainSkillsTest(R"([{"skillType": 1006, "values": [50, 40, 30]},
                                   {"skillType": 1007, "values": [120, 20, 2, 5]}])") {}
};

TEST_F(DreamChainSkillsTest, DreamShootsTheOnlyRowStandingAndHitsEveryoneInIt) {
    BattleUnit* user = Caster(SkillType::梦见, 9);
    // Slots 2 and 5 share a row and the other rows are empty, so the choice of rows has one
    // possible outcome and a single trail.
    const std::vector<BattleUnit*> enemies = Enemies({2, 5});
    auto first = Record(enemies[0]), second = Record(enemies[1]);
    Cast(user, SkillType::梦见);
    EXPECT_EQ(Spawned("PowerShotFX"), 1);
    for (const Hits* hits : {first.get(), second.get()}) {
        ASSERT_EQ(hits->taken.size(), 1u);
        // The row configures damage type 0, yet the hit is labelled mixed: the label comes from
        // the skill and not from the table.
        EXPECT_EQ(hits->taken[0].damageType, game::DamageType::混合);
        EXPECT_GT(hits->taken[0].physicalDamage, 0u);
        EXPECT_GT(hits->taken[0].energyDamage, 0u);
    }
    // Both hits belong to one shot, and a common id ties them together.
    EXPECT_EQ(first->taken[0].uuid, second->taken[0].uuid);
}

TEST_F(DreamChainSkillsTest, DreamAgainstThreeRowsShootsAndHitsExactlyTwoOfThem) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        // The old battle is released and given time to go before the next is seeded and created,
        // so each pass starts on an empty field with its own random sequence.
        game::BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(0.5, 0.05f);
        game::BattleExecuter::SetNextSeed(seed);
        executer = ExecuterOnPhoneScale();
        spawnedEffects.clear();
        BattleUnit* user = Caster(SkillType::梦见, 9);
        const std::vector<BattleUnit*> enemies = Enemies({0, 1, 2, 3});  // slot 3 stands in row 0 too
        std::vector<std::unique_ptr<Hits>> hits;
        for (BattleUnit* enemy : enemies) hits.push_back(Record(enemy));
        Cast(user, SkillType::梦见);
        if (seed == 1) {
            EXPECT_EQ(Spawned("PowerShotFX"), 2);  // later seeds reuse the pooled trails
        }
        // A set, because the enemies in slots 0 and 3 share a row and must count as one.
        std::set<int> rowsHit;
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (!hits[i]->taken.empty()) rowsHit.insert(enemies[i]->location().y);
        EXPECT_EQ(rowsHit.size(), 2u) << seed;
        // The count is 1 for a row that was hit and 0 otherwise. If row 0 is chosen, the enemies
        // in slots 0 and 3 take one hit each; an enemy in the spared row takes none.
        for (std::size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(hits[i]->taken.size(), rowsHit.count(enemies[i]->location().y)) << seed << " " << i;
    }
}

TEST_F(DreamChainSkillsTest, ExclusiveGearRaisesTheCastsChanceAndRoundsOnly) {
    BattleUnit* geared = Caster(SkillType::梦见, 7, 15);
    BattleUnit* plain = Caster(SkillType::梦见, 7);
    auto* dream = dynamic_cast<game::梦见*>(game::SkillFactory::FindSkill(SkillType::梦见));
    ASSERT_NE(dream, nullptr);
    // The refresh sets the shared values for level 1, and NightmareFor then adds what the given
    // unit's gear brings, without changing them.
    dream->RefreshData(7);
    const game::梦见::Nightmare boosted = dream->NightmareFor(*geared);
    // Level 1 adds 0 to the base chance, so it is 30, and the gear makes it 30 + 15 = 45. The gear
    // also lengthens the nightmare from 2 rounds to 3.
    EXPECT_EQ(boosted.prob, 45);
    EXPECT_EQ(boosted.round, 3);
    const game::梦见::Nightmare unboosted = dream->NightmareFor(*plain);
    EXPECT_EQ(unboosted.prob, 30);
    EXPECT_EQ(unboosted.round, 2);
}

TEST_F(DreamChainSkillsTest, DetachedHitsRollWithTheirOwnCastsChanceAndAMissNever) {
    // At rarity 9 the chance is 30 + 0 + 70 = 100 before the gear, so an enemy that is hit is sure
    // to get the nightmare, and the test does not depend on the seed.
    BattleUnit* user = Caster(SkillType::梦见, 9, 15);
    const std::vector<BattleUnit*> enemies = Enemies({0, 3});
    enemies[1]->attribute().dodge = 100000;
    auto dodging = Record(enemies[1]);
    // The cast is started directly, because the Cast helper would wait for its end and leave no
    // moment to refresh the skill in between.
    auto cast = game::SkillFactory::FindSkill(SkillType::梦见)->Execute(user, false);
    // Another caster of rarity 1 refreshes the shared instance to a chance of 0 before the hits land.
    RunFor(0.3, 0.01f);
    game::SkillFactory::FindSkill(SkillType::梦见)->RefreshData(1);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
    RunFor(0.5, 0.02f);
    const game::BuffBase* nightmare = enemies[0]->FindBuff(BuffType::噩梦, false);
    ASSERT_NE(nightmare, nullptr);
    // The third round comes from this caster's gear, so it shows that the hit used the values of
    // its own cast and not those of the refreshed skill.
    EXPECT_EQ(nightmare->leftRound, 3);
    ASSERT_EQ(dodging->taken.size(), 0u);  // a miss raises no hit taken
    // The enemy in slot 3 stands in the row that was shot at. What spares it the nightmare is the
    // dodge, not its place.
    EXPECT_FALSE(enemies[1]->HasBuff(BuffType::噩梦, false));
    EXPECT_EQ(enemies[1]->hp, ACTING_UNIT_HP);
}

TEST_F(DreamChainSkillsTest, SkillsWithoutEnemiesEndAtOnce) {
    for (SkillType skill : {SkillType::梦见, SkillType::疾绞连环}) {
        BattleUnit* user = Caster(skill, 9);
        auto idle = game::SkillFactory::FindSkill(skill)->Execute(user, false);
        // The task is already done when Execute returns: no frame is stepped here, and the cast
        // effect must not have been built.
        EXPECT_TRUE(idle.IsDone());
        EXPECT_EQ(Spawned("CastFX01"), 0);
    }
}

TEST_F(ShortSkillRowsTest, ACastFailsWithAnErrorNamingTheSkillAndHitsNobody) {
    BattleUnit* user = Caster(SkillType::梦见, 9);
    const std::vector<BattleUnit*> enemies = Enemies({0});
    for (SkillType skill : {SkillType::梦见, SkillType::疾绞连环}) {
        // Cast also asserts that the task completed successfully, so a row that is too short shows
        // up in the log and not as a failed task.
        Cast(user, skill);
        const std::string name(game::SkillTypeName(skill));
        const auto& entries = log.Entries();
        // The log keeps the entries of both passes, so the message must carry the skill's name to
        // count for this one.
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.message.find("skill " + name) != std::string::npos &&
                   entry.message.find("values") != std::string::npos;
        })) << name;
    }
    EXPECT_EQ(enemies[0]->hp, ACTING_UNIT_HP);
    auto* chain = dynamic_cast<game::疾绞连环*>(game::SkillFactory::FindSkill(SkillType::疾绞连环));
    // Called directly, the hook throws to its caller; the log entry belongs to the cast.
    EXPECT_THROW(chain->ApplyBuff(user), std::invalid_argument);
}

TEST_F(DreamChainSkillsTest, ChainStrikesEveryEnemyAndSlowsEachOneHit) {
    BattleUnit* user = Caster(SkillType::疾绞连环, 9, 7.9f);
    const std::vector<BattleUnit*> enemies = Enemies({0, 1, 4});
    // The third enemy dodges, so it stands for the case of a strike that misses and must not slow.
    enemies[2]->attribute().dodge = 100000;
    auto* chain = dynamic_cast<game::疾绞连环*>(game::SkillFactory::FindSkill(SkillType::疾绞连环));
    ASSERT_NE(chain, nullptr);
    chain->RefreshData(9);
    const game::疾绞连环::Cast values = chain->CastFor(*user);
    // The power is 120 + 10 + 15 = 145 at level 2, and the gear's 7.9 counts as 7, which gives
    // 152. The gear also adds a round to the slowing, 2 + 1 = 3, but leaves its strength at 20.
    EXPECT_EQ(values.edp, 120 + 10 + 15 + 7);
    EXPECT_EQ(values.debuffRound, 3);
    EXPECT_EQ(values.debuffValue, 20);
    std::vector<std::unique_ptr<Hits>> hits;
    for (BattleUnit* enemy : enemies) hits.push_back(Record(enemy));
    Cast(user, SkillType::疾绞连环);
    // One effect covers the whole cast, although three enemies are struck.
    EXPECT_EQ(Spawned("SwiftlyTwisteFX"), 1);
    // Stops before the third enemy, whose dodge is checked after the loop.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(hits[i]->taken.size(), 1u) << i;
        EXPECT_EQ(hits[i]->taken[0].physicalDamage, 0u);
        EXPECT_GT(hits[i]->taken[0].energyDamage, 0u);
        const game::BuffBase* slow = enemies[i]->FindBuff(BuffType::速度下降, false);
        ASSERT_NE(slow, nullptr) << i;
        EXPECT_EQ(slow->value, 20);
        EXPECT_EQ(slow->leftRound, 3);
    }
    EXPECT_FALSE(enemies[2]->HasBuff(BuffType::速度下降, false));
    // Without gear the debuff keeps its configured rounds.
    EXPECT_EQ(chain->CastFor(*enemies[0]).debuffRound, 2);
}

TEST_F(DreamChainSkillsTest, ChainDodgeHookValuesForTheMembersRarityAndLeavesTheSharedFields) {
    auto* chain = dynamic_cast<game::疾绞连环*>(game::SkillFactory::FindSkill(SkillType::疾绞连环));
    ASSERT_NE(chain, nullptr);
    BattleUnit* member = Caster(SkillType::疾绞连环, 7);
    // The shared skill is set to level 2 while the member is at level 1, so a value taken from the
    // wrong place would differ.
    chain->RefreshData(9);
    const std::string before = chain->GetDescription();
    chain->ApplyBuff(member);
    chain->ApplyBuff(member);
    RunFor(0.5, 0.05f);
    const game::BuffBase* dodge = member->FindBuff(BuffType::闪避率上升, true);
    ASSERT_NE(dodge, nullptr);
    // One application is worth 5 + 2 = 7 at the member's level and two add up to 14; the shared
    // level 2 fields would give 2 * (5 + 2 + 3) = 20. The rounds do not add up and stay at 2.
    EXPECT_EQ(dodge->value, 2 * (5 + 2));
    EXPECT_EQ(dodge->leftRound, 2);
    // An equal text and level show that the hook worked out the member's values without refreshing
    // the shared skill.
    EXPECT_EQ(chain->GetDescription(), before);
    EXPECT_EQ(chain->skillLevel, 2);
}

TEST_F(DreamChainSkillsTest, DescriptionsShowTheRefreshedValues) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-梦见":"{0} {1} {2} {3}","技能说明-疾绞连环":"{0} {1} {2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    game::SkillBase* dream = game::SkillFactory::FindSkill(SkillType::梦见);
    game::SkillBase* chain = game::SkillFactory::FindSkill(SkillType::疾绞连环);
    // At level 2 the values are 50 + 10 + 10 = 70, 40 + 10 + 10 = 60 and 30 + 0 + 70 = 100. The
    // chain is refreshed at level 1, which gives 120 + 10 = 130 and 5 + 2 = 7, with the slowing
    // still at 20.
    dream->RefreshData(9);
    chain->RefreshData(7);
    EXPECT_EQ(dream->GetDescription(), StringExtensions::Colorful("70%", ColorDefine::PHYSICAL_DAMAGE_COLOR) + " " +
                                           StringExtensions::Colorful("60%", ColorDefine::ENERGY_DAMAGE_COLOR) + " " +
                                           StringExtensions::Colorful("100%", ColorDefine::SKILL_COLOR) + " 2");
    EXPECT_EQ(chain->GetDescription(), StringExtensions::Colorful("130%", ColorDefine::MIX_DAMAGE_COLOR) + " " +
                                           StringExtensions::Colorful("20%", ColorDefine::DEBUFF_COLOR) + " " +
                                           StringExtensions::Colorful("7%", ColorDefine::BUFF_COLOR));
}

TEST_F(DreamChainSkillsTest, ThePackagedTableHoldsBothRowsLongEnough) {
    struct PackagedFolder {
        // The old folder is saved before the constructor body switches to the packaged one. The
        // destructor restores it however the test ends, so later tests read their own tables.
        std::string before = engine::Resources::BaseFolder();
        PackagedFolder() { engine::Resources::SetBaseFolder("assets"); }
        ~PackagedFolder() { engine::Resources::SetBaseFolder(before); }
    } packaged;
    struct Row {
        SkillType type;
        std::size_t values, additions;
    };
    // 梦见 needs an addition for each value except its rounds, hence 4 and 3. 疾绞连环 raises only its
    // power and its dodge bonus, hence 5 and 2.
    for (Row expected : {Row{SkillType::梦见, 4, 3}, Row{SkillType::疾绞连环, 5, 2}}) {
        const SkillType type = expected.type;
        const auto row = game::SkillFactory::FindConfig(type);
        ASSERT_NE(row, nullptr) << static_cast<int>(type);
        // The sizes must match exactly, so adding a value to a packaged row means changing the
        // expected counts as well.
        EXPECT_EQ(row->values.size(), expected.values);
        EXPECT_EQ(row->addition1.values.size(), expected.additions);
        EXPECT_EQ(row->addition2.values.size(), expected.additions);
    }
}

}  // namespace

// Combat power of member records: base stats grown by level and rarity, the personality bonus of
// rare members, then the single-precision combat-power formula, for 100,000 members; and the same
// members through the record's own pipeline (every bonus source, the suits, the rarity factor), also
// with a garage of ten owned cars and four levelled system parts, and with every space-time research
// and survey type levelled.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"

namespace {
constexpr int MEMBER_COUNT = 100000;
constexpr int PERSONALITY_MIN_RARITY = 5;

struct Member {
    game::CharacterData data;
    std::shared_ptr<game::CareerConfig> careerConfig;
};

// Members of every shipped character row, at levels 1 to 200 and rarities 1 to 12.
std::vector<Member> MakeMembers() {
    std::vector<Member> members;
    const auto& rows = game::CharacterFactory::characterConfigs();
    if (rows.empty()) return members;
    members.reserve(MEMBER_COUNT);
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        Member m{game::CharacterData(rows[static_cast<std::size_t>(i) % rows.size()]), nullptr};
        m.data.level = 1 + i % 200;
        m.data.rarity = 1 + i % 12;
        m.careerConfig = m.data.config()->careerConfig();
        if (!m.careerConfig) return {};
        members.push_back(std::move(m));
    }
    return members;
}

game::BigInteger CombatPower(const Member& member, game::UnitAttribute& attribute) {
    game::UnitAttribute::CalculateAttributeGrowth(member.careerConfig->baseAttribute, member.data.level,
                                                  member.data.rarity, attribute);
    if (member.data.rarity >= PERSONALITY_MIN_RARITY) member.data.config()->ApplyPersonalityAddition(attribute);
    return member.careerConfig->damageType == game::DamageType::混合 ? attribute.CalculateMixedCE()
                                                                     : attribute.CalculateCE();
}

// The records' own combat power of every member, once per iteration.
void RecordsCalculateCE(benchmark::State& state, const std::vector<Member>& members) {
    for (auto _ : state) {
        game::BigInteger total = 0;
        for (const Member& member : members) total += member.data.CalculateCE();
        benchmark::DoNotOptimize(total);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * MEMBER_COUNT, benchmark::Counter::kIsRate);
}

void BM_MemberCombatPower(benchmark::State& state) {
    const std::vector<Member> members = MakeMembers();
    if (members.empty()) {
        state.SkipWithError("no shipped character and career tables found; run from the source folder");
        return;
    }
    game::UnitAttribute attribute;  // refilled per member, as member records do
    for (auto _ : state) {
        game::BigInteger total = 0;
        for (const Member& member : members) total += CombatPower(member, attribute);
        benchmark::DoNotOptimize(total);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * MEMBER_COUNT, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemberCombatPower)->Unit(benchmark::kMillisecond);

void BM_MemberRecordCalculateCE(benchmark::State& state) {
    const std::vector<Member> members = MakeMembers();
    if (members.empty()) {
        state.SkipWithError("no shipped character and career tables found; run from the source folder");
        return;
    }
    RecordsCalculateCE(state, members);
}
BENCHMARK(BM_MemberRecordCalculateCE)->Unit(benchmark::kMillisecond);

// The player owns cars 1 to 10 at levels 2 to 11 beside car 0, and the four parts stand at 40, 59,
// 60 and 100: every member's attributes add eleven car rows and the part percentages.
void BM_MemberRecordCalculateCEWithGarage(benchmark::State& state) {
    const std::vector<Member> members = MakeMembers();
    if (members.empty()) {
        state.SkipWithError("no shipped character and career tables found; run from the source folder");
        return;
    }
    auto data = std::make_shared<game::GameData>();
    game::CarRefitData& refit = data->garageData.refitData;
    for (int car = 1; car <= 10; ++car) {
        refit.collection.push_back(car);
        refit.expDict[car] = 5 * car * (car + 1);  // levels 1 to car at 10 x level each: level car + 1
    }
    data->garageData.systemUpgradeDict = {{game::SystemUpgradePart::车身, 40},
                                          {game::SystemUpgradePart::动力系统, 59},
                                          {game::SystemUpgradePart::悬架系统, 60},
                                          {game::SystemUpgradePart::辅助系统, 100}};
    game::GameData::LoadCurrent(data);
    RecordsCalculateCE(state, members);
    game::GameData::LoadCurrent(nullptr);
}
BENCHMARK(BM_MemberRecordCalculateCEWithGarage)->Unit(benchmark::kMillisecond);

// Every research at level 20 and every survey type at its maximum experience: each member and each
// worn item reads its bonuses from the four shipped tables.
void BM_MemberRecordCalculateCEWithSpaceTime(benchmark::State& state) {
    const std::vector<Member> members = MakeMembers();
    if (members.empty()) {
        state.SkipWithError("no shipped character and career tables found; run from the source folder");
        return;
    }
    auto data = std::make_shared<game::GameData>();
    game::GameData::LoadCurrent(data);
    const int fullExp = game::SpaceTimePageSurvey::maxExp();
    for (int research = 0; research <= 16; ++research)
        data->spaceTimeIncreaseLevelDict[static_cast<game::SpaceTimeIncreaseNameType>(research)] = 20;
    for (int type = 0; type <= 12; ++type) data->spaceTimeSurveyDict[static_cast<game::SpaceTimeSurveyType>(type)] = fullExp;
    RecordsCalculateCE(state, members);
    game::GameData::LoadCurrent(nullptr);
}
BENCHMARK(BM_MemberRecordCalculateCEWithSpaceTime)->Unit(benchmark::kMillisecond);

}  // namespace

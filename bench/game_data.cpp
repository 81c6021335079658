// Reading a realistic `fetchGameData` reply of about 1 MB (500 members, 2,000 warehouse items, each
// filled from the shipped item tables) into GameData, beside the engine's plain parse of the same
// text, in MB/s. Run from the source folder so the shipped tables are found.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/json/Json.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/CustomSerializationBinder.hpp"

namespace {
using game::GameData;

constexpr int MEMBERS = 500;
constexpr int ITEMS = 2000;

template <class T>
std::shared_ptr<T> Equipment(int id, std::mt19937& rng, int serial) {
    auto item = std::make_shared<T>();
    item->id = id;
    item->rarity = 1 + static_cast<int>(rng() % 6);
    item->rank = 1 + static_cast<int>(rng() % 10);
    item->exp = static_cast<int>(rng() % 20000);
    item->diamondRank = static_cast<int>(rng() % 3);
    item->uuid = "eq-" + std::to_string(rng()) + "-" + std::to_string(serial);
    item->isLocked = rng() % 4 == 0;
    for (int e = 0; e < 6; ++e) {
        auto entry = static_cast<game::EntryType>(rng() % 19);
        item->sourceEntryDict[entry] = static_cast<float>(rng() % 1000) / 100.0f;
        if (e >= 4) item->subEntries.push_back(entry);
    }
    for (const auto& [entry, value] : item->sourceEntryDict) item->entryDict[entry] = 2 * value;  // sent too
    return item;
}

std::shared_ptr<game::EquipmentDataBase> RandomEquipment(std::mt19937& rng, int serial) {
    switch (rng() % 3) {
        case 0:
            return Equipment<game::WeaponData>(
                100001 + 100 * static_cast<int>(rng() % 14) + static_cast<int>(rng() % 2), rng, serial);
        case 1:
            return Equipment<game::ArmorData>(200001 + 100 * static_cast<int>(rng() % 6) + static_cast<int>(rng() % 2),
                                              rng, serial);
        default:
            return Equipment<game::OrnamentData>(
                300001 + 100 * static_cast<int>(rng() % 3) + static_cast<int>(rng() % 2), rng, serial);
    }
}

// The reply as the backend writes it: the record with type tags and the backend's keys.
std::string MakeReply() {
    std::mt19937 rng(2024);
    GameData data;
    data.uid = "6f1e0c2a9b7d4e3f8a5c1b0d";
    data.userInfo.uid = data.uid;
    data.userInfo.username = "指挥官";
    data.userInfo.avatar = "Avatar03";
    data.gold = boost::multiprecision::cpp_int("98765432109876543210");
    data.snowFoxBadge = 12345;
    data.commanderLevel = 87;
    for (int i = 0; i < MEMBERS; ++i) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = "member-" + std::to_string(rng()) + "-" + std::to_string(i);
        member->id = 1001 + static_cast<int>(rng() % 120);
        member->level = 1 + static_cast<int>(rng() % 300);
        member->rarity = 1 + static_cast<int>(rng() % 15);
        member->career = game::Career::突击兵;
        for (int slot = 0; slot < 5; ++slot)
            if (rng() % 5 != 0)
                member->equipments[static_cast<std::size_t>(slot)] = RandomEquipment(rng, i * 10 + slot);
        if (i % 5 == 0) member->promoteConsumes.push_back({member->id, member->rarity - 1});
        data.characterDatas.push_back(std::move(member));
    }
    for (int i = 0; i < ITEMS; ++i) {
        if (i % 4 == 3) {
            auto material = std::make_shared<game::MaterialData>();
            material->id = i % 8 == 3 ? 400001 + static_cast<int>(rng() % 5) : 408001 + static_cast<int>(rng() % 2);
            material->count = static_cast<int>(rng() % 5000);
            data.itemDataDict[game::ItemType::材料].push_back(material);
        } else if (i % 20 == 2) {
            auto prop = std::make_shared<game::PropData>();
            prop->id = 500001 + static_cast<int>(rng() % 2);
            prop->count = static_cast<int>(rng() % 50);
            data.itemDataDict[game::ItemType::道具].push_back(prop);
        } else {
            auto item = RandomEquipment(rng, 100000 + i);
            data.itemDataDict[item->type()].push_back(item);
        }
    }
    for (int i = 0; i < 200; ++i) data.flags.memberRecordDict[1001 + i] = static_cast<int>(rng() % 15);
    for (int field = 0; field < 8; ++field) {
        auto& team = data.battleTeamDict[static_cast<game::BattleFieldType>(field)];
        for (std::size_t slot = 0; slot < team.size(); ++slot)
            if (slot % 3 != 2) team[slot] = data.characterDatas[rng() % MEMBERS]->uuid;
    }
    for (int i = 0; i < 60; ++i) data.blacklist.push_back("player-" + std::to_string(rng()));
    return engine::json::ToJson(data, game::JsonDefaults::Settings());
}

const std::string& Reply() {
    static const std::string text = MakeReply();
    return text;
}

bool TablesFound() { return game::ConfigLoader::FindItemConfig(100001) != nullptr; }

void Report(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
    state.counters["reply_MiB"] = static_cast<double>(Reply().size()) / (1024.0 * 1024.0);
}

void BM_ReadGameData(benchmark::State& state) {
    if (!TablesFound()) state.SkipWithError("no shipped item tables found; run from the source folder");
    auto sample = engine::json::FromJson<GameData>(Reply(), game::JsonDefaults::Settings());
    if (!sample || sample.Get().itemDataDict.at(game::ItemType::材料).front()->name.empty())
        state.SkipWithError("the warehouse records were not filled from their rows");
    for (auto _ : state) {
        auto data = engine::json::FromJson<GameData>(Reply(), game::JsonDefaults::Settings());
        if (!data) state.SkipWithError(data.Error().c_str());
        benchmark::DoNotOptimize(data.Get().characterDatas.data());
    }
    Report(state);
}
BENCHMARK(BM_ReadGameData)->Unit(benchmark::kMillisecond);

// The engine's plain parse of the same text, without the records or their filling.
void BM_ParseGameDataDocument(benchmark::State& state) {
    for (auto _ : state) {
        engine::json::Document document;
        std::string error;
        if (!document.Parse(Reply(), 64, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(document.Root().Size());
    }
    Report(state);
}
BENCHMARK(BM_ParseGameDataDocument)->Unit(benchmark::kMillisecond);

}  // namespace

// The regiment list's read of a collection of 10,000 "regiment" documents from the local backend's
// document store in its pages of 1,000, each page read into records, then the keyword filter, the
// random choice of 10 and their order: in lists per wall second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/DocumentStore.hpp"
#include "engine/json/Json.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace {

// Fills an in-memory document store once, outside the timed loop, then repeats the list's read
// path: pages into records, optional keyword filter, random choice, sort. Argument 0 runs without
// the keyword and 1 with it, so the two timings differ by the filter and by the pool drawn from.
// The documents depend on their index alone, which keeps the input the same between runs.
constexpr int REGIMENT_BENCH_DOCUMENTS = 10000;

// Document 27 gets its role 2 member c27 plus 27 % 20 = 7 others, activity 27 * 37 % 1000 = 999
// and build level 1 + 27 % 3 = 1. Member counts vary from 1 to 20, so the records differ in size.
std::string RegimentBenchDocument(int i) {
    std::string members = R"({"uid":"c)" + std::to_string(i) + R"(","role":2,"userInfo":{"username":"指挥)" + std::to_string(i) + R"("}})";
    for (int m = 0; m < i % 20; ++m) members += R"(,{"uid":"m)" + std::to_string(i) + "_" + std::to_string(m) + R"(","role":0})";
    return R"({"_id":"r)" + std::to_string(i) + R"(","name":"雪原战团)" + std::to_string(i) + R"(","members":[)" + members +
           R"(],"applications":[],"activity":)" + std::to_string(i * 37 % 1000) + R"(,"buildLevelDict":{"0":)" + std::to_string(1 + i % 3) +
           R"(},"recruitNotice":"欢迎加入"})";
}

void BM_RegimentListRead(benchmark::State& state) {
    backend::DocumentStore store(":memory:");
    for (int i = 0; i < REGIMENT_BENCH_DOCUMENTS; ++i) store.Add("game", "regiment", RegimentBenchDocument(i));
    // The keyword occurs in the names whose number starts with 7: 1 + 10 + 100 + 1,000 = 1,111 of
    // the 10,000.
    const std::string keyword = state.range(0) ? "战团7" : "";
    std::size_t shown = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<game::RegimentInfo>> regiments;
        for (std::int64_t skip = 0;; skip += game::RegimentListPanel::PAGE_SIZE) {
            backend::DocumentQuery query;
            query.skip = skip;
            query.limit = game::RegimentListPanel::PAGE_SIZE;
            std::string error;
            const std::optional<std::string> page = store.Find("game", "regiment", query, error);
            auto records = engine::json::FromJson<std::vector<game::RegimentInfo>>(page.value_or("[]"));
            if (!records.Ok()) {
                state.SkipWithError(records.Error().c_str());
                return;
            }
            for (game::RegimentInfo& r : records.Get()) regiments.push_back(std::make_shared<game::RegimentInfo>(std::move(r)));
            // A short page ends the read. With pages of 1,000 the tenth is still full, so an
            // eleventh, empty one is read. The elements were moved from, but the vector keeps its
            // size.
            if (records.Get().size() < static_cast<std::size_t>(game::RegimentListPanel::PAGE_SIZE)) break;
        }
        const auto pool = keyword.empty() ? regiments : game::RegimentListPanel::FilterByKeyword(regiments, keyword);
        auto chosen = game::CollectionExtensions::RandomSubList(pool, game::RegimentListPanel::ENTRY_PER_PAGE);
        game::RegimentListPanel::SortShown(chosen);
        shown = chosen.size();
        benchmark::DoNotOptimize(chosen.data());
    }
    state.counters["lists/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_RegimentListRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

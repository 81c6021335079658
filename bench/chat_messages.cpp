// 10,000 pushed chat lines through the chat's AddMessage, the list recycling its items at 100, in
// a mix of own, others' Local lines, System notices and a Private line every tenth; in batches of
// 10,000 lines per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/social/chat/ChatService.hpp"

namespace {
// Large enough beside the list's cap of 100 that nearly the whole batch runs with the list full,
// where each new line has to push out an old item.
constexpr int CHAT_BENCH_LINES = 10'000;

// The uid given here has to stay "me", the name used for own lines and as the target of Private
// ones below. Sending and hints do nothing, so no network or UI cost enters the figure.
game::ChatService::Environment ChatBenchEnv() {
    game::ChatService::Environment e;
    e.identified = [] { return true; };
    e.regimentJoined = [] { return false; };
    e.regimentId = [] { return std::string(); };
    e.uid = [] { return std::string("me"); };
    e.userInfo = [] { return game::Proto::UserInfo{}; };
    e.silentTime = [] { return std::chrono::system_clock::time_point{}; };
    e.isBlacklisted = [](const std::string&) { return false; };
    e.now = [] { return 0.0; };
    e.utcNow = [] { return std::chrono::system_clock::now(); };
    e.send = [](const game::Proto::ChatMsg&) {};
    e.hint = [](const std::string&) {};
    e.translate = [](std::string_view k) { return std::string(k); };
    e.takeExtraData = [] { return std::string(); };
    e.clearExtraData = [] {};
    return e;
}

void BM_ChatAddMessage(benchmark::State& state) {
    std::vector<game::Proto::ChatMsg> lines(CHAT_BENCH_LINES);
    for (int i = 0; i < CHAT_BENCH_LINES; ++i) {
        auto& m = lines[static_cast<std::size_t>(i)];
        m.user.uid = i % 7 == 0 ? "me" : "p" + std::to_string(i % 13);
        m.user.username = "name" + std::to_string(i % 13);
        m.msg = "line " + std::to_string(i) + " of the benchmark chat";
        m.channel = i % 10 == 9 ? game::Proto::ChatChannel::Private
                    : i % 5 == 0 ? game::Proto::ChatChannel::System
                                 : game::Proto::ChatChannel::Local;
        if (m.channel == game::Proto::ChatChannel::Private) m.targetUid = "me";
    }
    // One chat serves all iterations, so only the first batch starts from an empty list.
    game::ChatService chat(ChatBenchEnv());
    for (auto _ : state) {
        for (const auto& m : lines) chat.AddMessage(m);
        benchmark::DoNotOptimize(chat.items().size());
    }
    if (chat.items().size() != static_cast<std::size_t>(game::ChatService::MAX_MSG_COUNT))
        state.SkipWithError("the list did not stay at 100 items");
    // A plain total over the whole run, not divided by iterations; if items are recycled it does
    // not grow with the number of batches.
    int created = 0;
    for (auto kind : {game::ChatItemKind::Left, game::ChatItemKind::Right, game::ChatItemKind::System})
        created += chat.pools().Created(kind);
    state.counters["items_created"] = created;
    state.SetItemsProcessed(state.iterations() * CHAT_BENCH_LINES);
}
BENCHMARK(BM_ChatAddMessage)->Unit(benchmark::kMillisecond);
}  // namespace

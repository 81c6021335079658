// The one way the synchro page and its slots call the backend: function "member" with the input
// blocked and repeats refused; a refusal shows the reply's message as an error hint.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

// The reply's data on success, none (after the hint) on a refusal. `params` is written before the
// first wait. Callers keep the task in a variable before awaiting it: GCC 12 mishandles temporaries
// in an awaited expression.
template <class T = std::string, class P>
engine::Task<std::optional<T>> CallSynchroAsync(const P& params) {
    auto call = TcbUtil::CallFunctionAsync<T>("member", params, true, true);
    JsonResponse<T> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return std::nullopt;
    }
    co_return std::move(response.data);
}

}  // namespace game

// A result that arrives later on the main thread: loads, requests and other engine operations
// hand one out; tasks can await it (engine/async), callers can also listen for completion.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Operation {
public:
    using Ptr = std::shared_ptr<Operation<T>>;
    static Ptr Create() { return std::make_shared<Operation<T>>(); }
    static Ptr Completed(T value) {
        auto op = Create();
        op->Complete(std::move(value));
        return op;
    }

    bool IsDone() const { return m_Value.has_value(); }
    // Valid once IsDone().
    const T& Result() const {
        assert(IsDone());
        return *m_Value;
    }
    T& Result() {
        assert(IsDone());
        return *m_Value;
    }
    float Progress() const { return IsDone() ? 1.0f : m_Progress; }
    void SetProgress(float p) { m_Progress = p; }

    // Runs `fn` when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(const T&)> fn) {
        if (IsDone()) fn(*m_Value);
        else m_Callbacks.push_back(std::move(fn));
    }

    // Completes once; later calls are ignored. Call on the main thread.
    void Complete(T value) {
        if (IsDone()) return;
        m_Value.emplace(std::move(value));
        auto cbs = std::move(m_Callbacks);
        m_Callbacks.clear();
        for (auto& cb : cbs) cb(*m_Value);
    }

private:
    std::optional<T> m_Value;
    float m_Progress = 0;
    std::vector<std::function<void(const T&)>> m_Callbacks;
};

}  // namespace engine

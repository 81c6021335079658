// Blackboards of the behaviour-graph runner: named variables a graph's tasks read and write, and the
// parameters through which a task reaches them.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Blackboard {
public:
    template <class T>
    void SetVariable(const std::string& name, T value) {
        m_Variables[name] = std::move(value);
    }
    // The value, or nothing when the variable is missing or of another type.
    template <class T>
    std::optional<T> GetVariable(const std::string& name) const {
        auto it = m_Variables.find(name);
        if (it == m_Variables.end()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return std::nullopt;
    }
    bool HasVariable(const std::string& name) const { return m_Variables.contains(name); }
    void RemoveVariable(const std::string& name) { m_Variables.erase(name); }

private:
    std::map<std::string, std::any> m_Variables;
};

// What a parameter reads its blackboard through: the task that owns it.
class BlackboardSource {
public:
    virtual ~BlackboardSource() = default;
    virtual Blackboard* blackboard() const = 0;
};

// A task parameter: bound to a blackboard variable by name, or set on the node, or unset (neither).
// An unset or unresolved parameter reads as T{}.
template <class T>
class BBParameter {
public:
    explicit BBParameter(const BlackboardSource* owner) : m_Owner(owner) {}
    BBParameter(const BlackboardSource* owner, T value) : m_Owner(owner), m_Value(std::move(value)) {}

    bool isNone() const { return m_Name.empty() && !m_Value.has_value(); }
    bool isBound() const { return !m_Name.empty(); }
    const std::string& name() const { return m_Name; }
    void BindTo(std::string variableName) { m_Name = std::move(variableName); }

    T value() const {
        if (isBound()) {
            Blackboard* board = m_Owner ? m_Owner->blackboard() : nullptr;
            if (!board) return T{};
            return board->GetVariable<T>(m_Name).value_or(T{});
        }
        return m_Value.value_or(T{});
    }
    // Writes the bound variable (an output), or the node's own value.
    void SetValue(T v) {
        if (isBound()) {
            if (Blackboard* board = m_Owner ? m_Owner->blackboard() : nullptr) board->SetVariable(m_Name, std::move(v));
            return;
        }
        m_Value = std::move(v);
    }
    BBParameter& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }

private:
    const BlackboardSource* m_Owner;
    std::string m_Name;
    std::optional<T> m_Value;
};

}  // namespace engine

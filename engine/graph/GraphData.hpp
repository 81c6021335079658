// The data form of a behaviour graph: a JSON tree of nodes that name their tasks, read into a runnable
// graph against a registry of the tasks a program offers.
//
//   {"type": "sequencer", "children": [ ... ]}   its children in order until one fails
//   {"type": "selector",  "children": [ ... ]}   its children in order until one succeeds
//   {"type": "condition", "task": "CheckX", "params": {"index": 2}}   succeeds when the check holds
//   {"type": "wait",      "task": "CheckX", "params": { ... }}        runs until the check holds
//   {"type": "action",    "task": "DoY",    "params": {"UIPath": "Panel/Child", "penetrable": false}}
//
// Every node may carry a "name", which the errors use. A parameter takes a literal of its type
// (number, true/false, text) or {"bind": "variable"}, a variable of the graph's blackboard. Unknown
// node types, tasks, parameters and keys are errors, so a misspelt file is refused whole.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/graph/Graph.hpp"
#include "engine/json/Value.hpp"

namespace engine {

// Sets one parameter of a task from its data: an error text, or nothing when it was taken.
using GraphParamSetter = std::function<std::optional<std::string>(GraphTask& task, const json::Value& value)>;

struct GraphTaskType {
    bool isCondition = false;
    std::function<std::unique_ptr<GraphTask>()> make;
    std::map<std::string, GraphParamSetter, std::less<>> params;
};

// The literal readers of the parameter types: an error text, or nothing with `out` set.
std::optional<std::string> ReadGraphLiteral(const json::Value& v, int& out);
std::optional<std::string> ReadGraphLiteral(const json::Value& v, bool& out);
std::optional<std::string> ReadGraphLiteral(const json::Value& v, float& out);
std::optional<std::string> ReadGraphLiteral(const json::Value& v, std::string& out);
// {"bind": "name"}: the variable's name; nothing for any other value.
std::optional<std::string> BoundGraphVariable(const json::Value& v);

template <class T>
concept GraphLiteral = std::is_enum_v<T> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                       std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// Reads a literal into a value of type T (an enumeration from its number).
template <class T>
std::optional<std::string> ReadGraphValue(const json::Value& v, T& out) {
    if constexpr (std::is_enum_v<T>) {
        int n = 0;
        if (auto error = ReadGraphLiteral(v, n)) return error;
        out = static_cast<T>(n);
        return std::nullopt;
    } else {
        return ReadGraphLiteral(v, out);
    }
}

// The parameters of one task type, declared against its members.
template <class Task>
class GraphTaskParams {
public:
    explicit GraphTaskParams(GraphTaskType& type) : m_Type(type) {}

    // A blackboard parameter: a literal of its type, or bound to a variable. Parameters of other
    // types (objects, sprites) can only be bound.
    template <class T>
    GraphTaskParams& Param(const std::string& name, BBParameter<T> Task::*member) {
        m_Type.params[name] = [member](GraphTask& task, const json::Value& v) -> std::optional<std::string> {
            BBParameter<T>& p = static_cast<Task&>(task).*member;
            if (auto variable = BoundGraphVariable(v)) {
                p.BindTo(*variable);
                return std::nullopt;
            }
            if constexpr (GraphLiteral<T>) {
                T value{};
                if (auto error = ReadGraphValue(v, value)) return error;
                p = std::move(value);
                return std::nullopt;
            } else {
                return std::string("takes only {\"bind\": variable}");
            }
        };
        return *this;
    }
    // A plain field set on the node: a literal only.
    template <class T>
        requires GraphLiteral<T>
    GraphTaskParams& Field(const std::string& name, T Task::*member) {
        m_Type.params[name] = [member](GraphTask& task, const json::Value& v) -> std::optional<std::string> {
            return ReadGraphValue(v, static_cast<Task&>(task).*member);
        };
        return *this;
    }

private:
    GraphTaskType& m_Type;
};

// The tasks a graph's data may name.
class GraphTaskRegistry {
public:
    template <class Task>
    GraphTaskParams<Task> Add(const std::string& name) {
        GraphTaskType& type = m_Types[name];
        type.isCondition = std::is_base_of_v<ConditionTask, Task>;
        type.make = [] { return std::make_unique<Task>(); };
        return GraphTaskParams<Task>(type);
    }
    const GraphTaskType* Find(std::string_view name) const;

private:
    std::map<std::string, GraphTaskType, std::less<>> m_Types;
};

// Builds the graph that `root` describes; on a fault returns null and sets `error` to the node's
// path ("sequencer/2:ShowGuideMask" or the nodes' names) and what is wrong with it.
std::unique_ptr<GraphNode> LoadGraph(const json::Value& root, const GraphTaskRegistry& registry, std::string& error);

// Runs until its condition holds, then succeeds; checked each time it is ticked.
class WaitNode final : public GraphNode {
public:
    explicit WaitNode(std::unique_ptr<ConditionTask> task) : m_Task(std::move(task)) {}
    ConditionTask* task() const { return m_Task.get(); }
    GraphStatus Tick(float) override { return m_Task->Check() ? GraphStatus::Success : GraphStatus::Running; }
    void Reset() override {}
    void Setup(Blackboard* board) override;

private:
    std::unique_ptr<ConditionTask> m_Task;
};

}  // namespace engine

/*
 * Builds a graph from JSON. LoadGraph hands the root to a reader that recurses through composites,
 * looks up each task by name in the registry, makes it and lets the registered setters fill in its
 * parameters. Reading is strict: an unknown key, task or parameter, or a value of the wrong kind,
 * gives up the whole graph. The literal readers and the bind reader turn single JSON values into
 * what a parameter can hold.
 */
#include "engine/graph/GraphData.hpp"

#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class GraphReader {
public:
    explicit GraphReader(const GraphTaskRegistry& registry) : m_Registry(registry) {}
    // Empty as long as nothing has failed; LoadGraph judges success by it.
    std::string error;

    std::unique_ptr<GraphNode> Read(const json::Value& node, const std::string& where) {
        if (!node.IsObject()) return Fail(where, "a node is an object");
        const std::optional<json::Value> type = node.Find("type");
        if (!type || !type->IsString()) return Fail(where, "needs a \"type\"");
        const std::string kind(type->Text());
        std::string path = where;
        // The path grows on the way down, so an error tells where it arose: under a root named
        // "intro", the second child with task Say is reported as node 0 "intro"/1:Say.
        if (std::optional<json::Value> name = node.Find("name"); name && name->IsString()) path += " " + Quoted(name->Text());
        if (kind == "sequencer" || kind == "selector") return ReadComposite(node, kind, path);
        if (kind == "condition" || kind == "wait" || kind == "action") return ReadTask(node, kind, path);
        return Fail(path, "unknown node type " + Quoted(kind));
    }

private:
    std::unique_ptr<GraphNode> Fail(const std::string& where, const std::string& what) {
        // The first error is kept, as it is the one nearest the cause.
        if (error.empty()) error = "node " + where + ": " + what;
        return nullptr;
    }

    // Turns a misspelt key into an error instead of silently ignoring it.
    bool OnlyKeys(const json::Value& node, const std::set<std::string_view>& keys, const std::string& where) {
        for (std::size_t i = 0; i < node.Size(); ++i)
            if (!keys.contains(node[i].Key())) {
                Fail(where, "unknown key " + Quoted(node[i].Key()));
                return false;
            }
        return true;
    }

    std::unique_ptr<GraphNode> ReadComposite(const json::Value& node, const std::string& kind, const std::string& path) {
        if (!OnlyKeys(node, {"type", "name", "children"}, path)) return nullptr;
        const std::optional<json::Value> children = node.Find("children");
        if (!children || !children->IsArray() || children->Size() == 0)
            return Fail(path, "a " + kind + " needs a non-empty \"children\" list");
        std::unique_ptr<CompositeNode> composite;
        if (kind == "sequencer") composite = std::make_unique<Sequencer>();
        else composite = std::make_unique<Selector>();
        for (std::size_t i = 0; i < children->Size(); ++i) {
            std::unique_ptr<GraphNode> child = Read((*children)[i], path + "/" + std::to_string(i));
            // One bad child drops the composite, which frees the children it already owns.
            if (!child) return nullptr;
            composite->Add(std::move(child));
        }
        return composite;
    }

    std::unique_ptr<GraphNode> ReadTask(const json::Value& node, const std::string& kind, const std::string& where) {
        const std::optional<json::Value> taskName = node.Find("task");
        if (!taskName || !taskName->IsString()) return Fail(where, "a " + kind + " needs a \"task\"");
        const std::string path = where + ":" + std::string(taskName->Text());
        if (!OnlyKeys(node, {"type", "name", "task", "params"}, path)) return nullptr;
        const GraphTaskType* type = m_Registry.Find(taskName->Text());
        if (!type) return Fail(path, "unknown task " + Quoted(taskName->Text()));
        // Condition and wait nodes both need a condition task, an action node an action task. The
        // casts below rely on this check, and so on isCondition matching what make returns.
        if (type->isCondition != (kind != "action"))
            return Fail(path, type->isCondition ? "a condition task in an action node" : "an action task in a " + kind + " node");
        std::unique_ptr<GraphTask> task = type->make();
        if (const std::optional<json::Value> params = node.Find("params")) {
            if (!params->IsObject()) return Fail(path, "\"params\" is an object");
            for (std::size_t i = 0; i < params->Size(); ++i) {
                const json::Value value = (*params)[i];
                auto setter = type->params.find(value.Key());
                if (setter == type->params.end()) return Fail(path, "unknown parameter " + Quoted(value.Key()));
                // A setter returns nothing on success, else the end of a sentence, as in:
                // parameter "count" is a 32-bit integer.
                if (auto bad = setter->second(*task, value)) return Fail(path, "parameter " + Quoted(value.Key()) + " " + *bad);
            }
        }
        // The cast comes before the new owner takes over; release gives up the old ownership, so
        // the task is not deleted twice.
        if (kind == "action")
            return std::make_unique<ActionNode>(std::unique_ptr<ActionTask>(static_cast<ActionTask*>(task.release())));
        std::unique_ptr<ConditionTask> condition(static_cast<ConditionTask*>(task.release()));
        if (kind == "wait") return std::make_unique<WaitNode>(std::move(condition));
        return std::make_unique<ConditionNode>(std::move(condition));
    }

    const GraphTaskRegistry& m_Registry;
};

}  // namespace

std::optional<std::string> ReadGraphLiteral(const json::Value& v, int& out) {
    std::int64_t n = 0;
    // Parsed as 64 bits first, so that 3000000000 is read in full and then refused for exceeding
    // 2147483647, not cut down to a wrong int.
    if (!v.IsNumber() || json::ParseInteger(v.Text(), n) != json::NumberStatus::Ok ||
        n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::string("is a 32-bit integer");
    out = static_cast<int>(n);
    return std::nullopt;
}

std::optional<std::string> ReadGraphLiteral(const json::Value& v, bool& out) {
    if (!v.IsBool()) return std::string("is true or false");
    out = v.AsBool();
    return std::nullopt;
}

std::optional<std::string> ReadGraphLiteral(const json::Value& v, float& out) {
    if (!v.IsNumber() || json::ParseFloat(v.Text(), out) != json::NumberStatus::Ok) return std::string("is a number");
    return std::nullopt;
}

std::optional<std::string> ReadGraphLiteral(const json::Value& v, std::string& out) {
    if (!v.IsString()) return std::string("is a text");
    out = std::string(v.Text());
    return std::nullopt;
}

// An object whose one key is "bind" names a variable: {"bind": "PlotId"} gives PlotId. An extra
// key or an empty name gives nothing; BBParameter takes an empty name as not bound.
std::optional<std::string> BoundGraphVariable(const json::Value& v) {
    if (!v.IsObject() || v.Size() != 1) return std::nullopt;
    const std::optional<json::Value> name = v.Find("bind");
    if (!name || !name->IsString() || name->Text().empty()) return std::nullopt;
    return std::string(name->Text());
}

// Null for an unregistered name; otherwise a pointer to the registry's own entry, not a copy.
const GraphTaskType* GraphTaskRegistry::Find(std::string_view name) const {
    auto it = m_Types.find(name);
    return it == m_Types.end() ? nullptr : &it->second;
}

std::unique_ptr<GraphNode> LoadGraph(const json::Value& root, const GraphTaskRegistry& registry, std::string& error) {
    GraphReader reader(registry);
    std::unique_ptr<GraphNode> graph = reader.Read(root, "0");
    // Overwritten on success too, so a text left from an earlier load does not linger.
    error = reader.error;
    return error.empty() ? std::move(graph) : nullptr;
}

void WaitNode::Setup(Blackboard* board) {
    // The board goes in before Init, whose checks may read bound parameters; an error is logged
    // and the node stays in the graph.
    m_Task->SetBlackboard(board);
    if (auto error = m_Task->Init()) Log::Error(*error);
}

}  // namespace engine

// The guide graphs of the packaged content: every "Guides/*.json" file is one guide, read once and
// checked whole; a refused file is logged with its name and node and that guide is left out.
//
//   {"index": 2, "isForce": true, "owner": "MainViewPanel", "about": "what it teaches",
//    "graph": { a node in the data form of engine/graph/GraphData.hpp }}
//
// "owner" is where the guide runs: "CommanderManualPanel" (the manual's first start) or
// "MainViewPanel" (the main view). The forced guides of an owner run one after the other as the
// player's progress reaches them; the normal guides of an owner are evaluated again whenever the
// guide mask hides or a new main-line level is passed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/graph/GraphData.hpp"

namespace game {

struct GuideFile {
    std::string file;  // below the assets folder
    int index = 0;
    bool isForce = true;
    std::string owner;
    std::string text;  // the file, for building the graph again
};

class GuideLibrary {
public:
    static constexpr const char* FOLDER = "Guides";

    static const std::vector<GuideFile>& Guides();
    static const engine::GraphTaskRegistry& Tasks();
    // A selector over the guides of `owner` and kind; null when there is none.
    static std::unique_ptr<engine::GraphNode> BuildGraph(const std::string& owner, bool isForce);
    // Reads one guide file's text; an error text naming the node, or nothing with `guide` filled.
    static std::optional<std::string> Read(const std::string& text, GuideFile& guide);
    // Puts the runners of `owner` on `go`: the forced chain on a child "ForceGuide", the normal
    // guides on a child "NormalGuide" with its awaker. Children without guides are not made.
    static void Place(engine::GameObject* go, const std::string& owner);
    static void Reset();
};

}  // namespace game

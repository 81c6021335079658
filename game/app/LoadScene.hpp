// The guide task that changes scene; it never ends itself (the scene change ends the graph).
#pragma once

#include <string>

#include "engine/graph/Graph.hpp"

namespace game {

class LoadScene : public engine::ActionTask {
public:
    engine::BBParameter<std::string> sceneName{this};

protected:
    void OnExecute() override;
};

}  // namespace game

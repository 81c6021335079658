// The guide task that finds where an equipment is: in the warehouse, or worn by which member.
#pragma once

#include <string>

#include "engine/graph/Graph.hpp"

namespace game {

class GetEquipmentPosition : public engine::ActionTask {
public:
    engine::BBParameter<int> equipId{this};
    engine::BBParameter<bool> isInWarehouse{this};    // output
    engine::BBParameter<std::string> memberId{this};  // output: a member uuid

protected:
    void OnExecute() override;
};

}  // namespace game

/*
 * Keeps the shared boards in one map, whose entries never move, so a returned reference holds
 * until the reset.
 */
#include "engine/graph/GlobalBlackboard.hpp"

#include <map>

#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {
std::map<std::string, Blackboard> s_Boards;
const ResetHook s_GlobalBlackboardReset{"GlobalBlackboard", [] { s_Boards.clear(); }};
}  // namespace

Blackboard& GlobalBlackboard::Find(const std::string& name) { return s_Boards[name]; }

}  // namespace engine

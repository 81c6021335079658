// The index of the content: every address registered, for tools and tests that go over all of it.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The addresses whose factories build object trees, in registration order.
std::vector<std::string> RegisteredObjectAddresses();

}  // namespace engine

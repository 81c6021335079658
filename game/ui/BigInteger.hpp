// The arbitrary-precision integer of combat power and of big counts.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace game {

using BigInteger = boost::multiprecision::cpp_int;

}  // namespace game

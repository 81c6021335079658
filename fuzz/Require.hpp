// The fuzz targets' check: a broken rule ends the run as a crash, so libFuzzer keeps the input.
#pragma once

#include <cstdlib>

namespace fuzzsupport {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzzsupport

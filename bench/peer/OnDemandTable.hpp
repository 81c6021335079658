// The peer of the typed table load: simdjson's On-Demand reader filling weapon rank rows from the
// same bytes, each member found by its key as a typed reader does. Its own translation unit, built
// for the SIMD kernel simdjson's run-time dispatch picks on the build machine (the one our DOM
// parse runs), not the portable one a plain x86-64 build falls back to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/config/WeaponRankAttributeConfig.hpp"

namespace bench {

class OnDemandTable {
public:
    explicit OnDemandTable(std::string_view text);  // copied once, with simdjson's padding
    ~OnDemandTable();

    // Fills `rows` from the text; empty on success, else simdjson's error.
    std::string Load(std::vector<std::shared_ptr<game::WeaponRankAttributeConfig>>& rows);
    // The On-Demand kernel this unit was built for.
    static std::string Kernel();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace bench

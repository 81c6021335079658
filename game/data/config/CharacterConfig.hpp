// A character that can be recruited as a member.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/battle/UnitConfigBase.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct CharacterConfig : UnitConfigBase {
    // The thousands digit of the id is 1.
    bool isRare() const { return (id / 1000) % 10 == 1; }
    // "Portrait_" + name, computed on first use and kept.
    const std::string& portraitPath() const;

    std::string title;  // translation key of the title
    Sex sex{};
    std::vector<int> images;  // empty for a character without images

private:
    mutable std::optional<std::string> m_PortraitPath;
};
BOOST_DESCRIBE_STRUCT(CharacterConfig, (UnitConfigBase), (title, sex, images))

}  // namespace game

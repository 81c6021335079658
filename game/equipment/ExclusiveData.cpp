#include "game/equipment/ExclusiveData.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string ExclusiveData::GetBuffDescription(int atLevel) const {
    return StringExtensions::TranslateFormat(name + "效果描述",
                                             engine::text::Format("{0:0.##}", GetAdditionValue(atLevel)));
}

}  // namespace game

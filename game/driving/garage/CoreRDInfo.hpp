// A core research project in one slot of the garage.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "engine/text/Time.hpp"

namespace game {

enum class CoreRDType : int { 初级研发 = 0, 中级研发 = 1, 高级研发 = 2 };
BOOST_DESCRIBE_ENUM(CoreRDType, 初级研发, 中级研发, 高级研发)

struct CoreRDInfo {
    // Finished from `finishTime` on.
    bool IsFinished(const engine::text::DateTime& now) const { return !(now < finishTime); }

    CoreRDType type = CoreRDType::初级研发;
    engine::text::DateTime finishTime;
};
BOOST_DESCRIBE_STRUCT(CoreRDInfo, (), (type, finishTime))

}  // namespace game

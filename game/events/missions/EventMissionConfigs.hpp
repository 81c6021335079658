// One row of an event's mission table: a threshold of one counter, the points it pays. A member row
// stands for one mission per target member; its id and key name the mission in the event's record.
#pragma once

#include <array>

#include <boost/describe/class.hpp>

#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

// The position of `memberId` in `ids`, -1 when absent (so -1 gives -1).
template <std::size_t N>
constexpr int MemberIndex(const std::array<int, N>& ids, int memberId) {
    for (std::size_t i = 0; i < N; ++i)
        if (ids[i] == memberId) return static_cast<int>(i);
    return -1;
}

// TA01 and TA02: (type + 1) x 10000 + progress, plus (index + 1) x 100000 for a target member.
constexpr int MemberMissionId(int type, int progress, int index) {
    return (type + 1) * 10000 + progress + (index < 0 ? 0 : (index + 1) * 100000);
}

// Some row of `rows` has `type` and exactly the threshold `progress`.
template <class Rows, class Type>
bool HasThreshold(const Rows& rows, Type type, int progress) {
    for (const auto& row : rows)
        if (row && row->type == type && row->progress == progress) return true;
    return false;
}

struct TA01MissionConfig {
    TA01MissionType type = TA01MissionType::等级提升;
    int progress = 0;
    int point = 0;
    int CalculateID(int memberId) const;  // MemberMissionId over the TA01 members
};
BOOST_DESCRIBE_STRUCT(TA01MissionConfig, (), (type, progress, point))

struct TA02MissionConfig {
    TA02MissionType type = TA02MissionType::众人拾柴;
    int progress = 0;
    int point = 0;
    int CalculateID(int memberId) const;  // as for TA01 over the TA02 members
};
BOOST_DESCRIBE_STRUCT(TA02MissionConfig, (), (type, progress, point))

struct TA03MissionConfig {
    static constexpr std::array<int, 3> targetMemberIds{10008, 20008, 61001};
    TA03MissionType type = TA03MissionType::车辆升级;
    int progress = 0;
    int point = 0;
    // type x 10 + index + 11 (type x 10 + 10 without a member).
    static constexpr int CalculateKey(TA03MissionType type, int memberId) {
        return static_cast<int>(type) * 10 + MemberIndex(targetMemberIds, memberId) + 11;
    }
    int CalculateID(int memberId) const { return CalculateKey(type, memberId) * 100000 + progress; }
};
BOOST_DESCRIBE_STRUCT(TA03MissionConfig, (), (type, progress, point))

struct TA04MissionConfig {
    static constexpr std::array<int, 3> targetMemberIds{40008, 50008, 11001};
    TA04MissionType type = TA04MissionType::异元入侵;
    int progress = 0;
    int point = 0;
    bool isDaily = false;
    // type x 100 + 10 for a daily counter + index + 101 (type x 100 + 10 x daily + 100 without a member).
    static constexpr int CalculateKey(TA04MissionType type, int memberId, bool isDaily) {
        return static_cast<int>(type) * 100 + (isDaily ? 10 : 0) + MemberIndex(targetMemberIds, memberId) + 101;
    }
    int CalculateID(int memberId) const { return CalculateKey(type, memberId, isDaily) * 100000 + progress; }
};
BOOST_DESCRIBE_STRUCT(TA04MissionConfig, (), (type, progress, point, isDaily))

}  // namespace game

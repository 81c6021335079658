// The rules the server-opening hire project and server missions share: the id of a threshold, its
// status for a count, the threshold a row shows first and the state of a threshold cell. Pure, so
// a test calls them without a scene.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

enum class SOAMissionStatus : int { Unreached = 0, Reached = 1, Received = 2 };
enum class SOAMissionItemState : int { CantGet = 0, CanGet = 1, Got = 2 };

namespace soamission {

// (type + 1) x 10000 + progress: how a claimed threshold is remembered.
constexpr int ThresholdId(int type, int progress) { return (type + 1) * 10000 + progress; }

inline bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Unreached below the threshold, else Received once its id is claimed, else Reached.
inline SOAMissionStatus StatusOf(int count, int progress, int id, const std::vector<int>& received) {
    if (count < progress) return SOAMissionStatus::Unreached;
    return Holds(received, id) ? SOAMissionStatus::Received : SOAMissionStatus::Reached;
}

// A cell's state from its bar: CantGet while the bar is below its top, else Got or CanGet.
inline SOAMissionItemState CellState(float value, float max, bool got) {
    if (value < max) return SOAMissionItemState::CantGet;
    return got ? SOAMissionItemState::Got : SOAMissionItemState::CanGet;
}

// The row (of ascending thresholds) whose threshold is `progress`, or null.
template <class Row>
const Row* RowAt(const std::vector<std::shared_ptr<Row>>& rows, int progress) {
    for (const auto& row : rows)
        if (row && row->progress == progress) return row.get();
    return nullptr;
}

// The first threshold reached and not claimed; else the first above the count; else the last when
// the count has reached it, otherwise the first. 0 without rows.
template <class Row>
int DefaultShowingProgress(const std::vector<std::shared_ptr<Row>>& rows, int count, const std::vector<int>& received) {
    if (rows.empty()) return 0;
    for (const auto& row : rows)
        if (count >= row->progress && !Holds(received, row->CalculateID())) return row->progress;
    for (const auto& row : rows)
        if (row->progress > count) return row->progress;
    return count >= rows.back()->progress ? rows.back()->progress : rows.front()->progress;
}

// The rows of `all` with type t, one list per type 0 .. typeCount - 1, each by ascending threshold.
template <class Row>
std::vector<std::vector<std::shared_ptr<Row>>> ListsByType(const std::vector<std::shared_ptr<Row>>& all, int typeCount) {
    std::vector<std::vector<std::shared_ptr<Row>>> lists(static_cast<std::size_t>(typeCount));
    for (const auto& row : all) {
        const int t = row ? static_cast<int>(row->type) : -1;
        if (t >= 0 && t < typeCount) lists[static_cast<std::size_t>(t)].push_back(row);
    }
    for (auto& list : lists)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->progress < b->progress; });
    return lists;
}

}  // namespace soamission

}  // namespace game

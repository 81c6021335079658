/*
 * Derives building levels, the regiment's overall level and its display texts from the stored
 * record, putting defaults in place of absent values, and converts the building dictionary to and
 * from JSON. A building's addition starts from its effective level, so GetBuildAddition depends on
 * the fallback in GetBuildLevel.
 */
#include "game/regiment/RegimentData.hpp"

#include <boost/describe/enum_from_string.hpp>

#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// A building outside the row's list adds 0: with three entries, index 2 is the last that gives a
// value.
int RegimentLevelConfig::GetBuildAddition(RegimentBuild build) const {
    const int index = static_cast<int>(build);
    return index < 0 || index >= static_cast<int>(buildAdditions.size()) ? 0 : buildAdditions[static_cast<std::size_t>(index)];
}

void RegimentBuildDictConverter::Write(engine::json::Writer& w, const std::map<RegimentBuild, int>& value) {
    engine::json::WriteValue(w, value);
}

// A key is tried as a number first, then as an enumerator name, so "1" and "战线推进" reach the same
// entry and the later one wins. A failure part way leaves the entries read so far in `out`.
bool RegimentBuildDictConverter::Read(engine::json::Reader& r, engine::json::Value v, std::map<RegimentBuild, int>& out) {
    if (!v.IsObject()) return r.Expected("object", v.GetKind());
    out.clear();
    for (std::size_t i = 0; i < v.Size(); ++i) {
        const engine::json::Value item = v[i];
        const std::string key(item.Key());
        RegimentBuild build{};
        int number = 0;
        if (engine::json::detail::KeyFromText(key, number)) build = static_cast<RegimentBuild>(number);
        else if (!boost::describe::enum_from_string(key.c_str(), build))
            return r.Fail("unknown building \"" + key + "\"");
        int level = 0;
        if (!engine::json::ReadValue(r, item, level)) return r.AtKey(key);
        out[build] = level;
    }
    return true;
}

int RegimentInfo::GetBuildLevel(RegimentBuild build) const {
    auto it = buildLevelDict.find(build);
    return it == buildLevelDict.end() || it->second == 0 ? 1 : it->second;
}

int RegimentInfo::GetBuildAddition(RegimentBuild build) const {
    return RegimentPanel::GetBuildAdditionByLevel(build, GetBuildLevel(build));
}

// Stored levels 3, 1, 0 and 2 give 1 + 2 + 1 = 4; the 1 and the 0 add nothing.
int RegimentInfo::level() const {
    int total = 1;
    for (const auto& [build, value] : buildLevelDict)
        if (value >= 2) total += value - 1;
    return total;
}

std::string RegimentInfo::GetLevelString() const { return Tr("战团等级") + " " + std::to_string(level()); }

std::string RegimentInfo::GetRecruitNotice() const { return recruitNotice.empty() ? Tr("欢迎加入") : recruitNotice; }

std::string RegimentInfo::GetInternalNotice() const { return internalNotice.empty() ? Tr("欢迎新成员") : internalNotice; }

std::shared_ptr<Proto::RegimentMemberInfo> RegimentInfo::FindMember(const std::string& uid) const {
    for (const auto& member : members)
        if (member && member->uid == uid) return member;
    return nullptr;
}

}  // namespace game

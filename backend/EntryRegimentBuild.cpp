// The entry service's "data" "regiment" of the chief commander: "levelUpBuild" raises a building for
// the regiment's activity points, "modifyInfo" "avatar" changes the emblem and "modifyInfo" "name"
// renames the regiment for 200 snow-fox badges. Each writes the caller's "regiment" document and
// tells the other members by a RegimentMsg push.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/FriendMsgFrame.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Buildings are numbered 0 to 7. The number indexes the factors, the names and each level row's
// additions, so their order must stay the same.
constexpr int BUILD_COUNT = 8;
// Multiplies the activity of the current level's row: where the row says 100, building 1 costs 300
// and building 0 costs 100.
constexpr std::int64_t BUILD_COST_FACTORS[BUILD_COUNT] = {1, 3, 1, 1, 2, 2, 2, 2};
// Also used as keys: a regiment's buildLevelDict may hold a level under the building's name
// instead of its number.
constexpr const char* BUILD_NAMES[BUILD_COUNT] = {"远程通讯", "战线推进", "徽章补给", "货币补给",
                                                  "职业规划", "专家指导", "经济建设", "训练计划"};
// The emblem sets of the client's content.
constexpr std::int64_t BUILD_AVATAR_ICONS = 12;
constexpr std::int64_t BUILD_AVATAR_TEXTURES = 6;
constexpr std::int64_t BUILD_RENAME_COST = 200;
constexpr std::size_t BUILD_NAME_MAX_CHARS = 12;
// The role value in a member record that chiefEdit demands.
constexpr std::int64_t BUILD_CHIEF = 2;
constexpr std::size_t BUILD_MAX_FIXTURE_BYTES = 1 << 20;

constexpr const char* BUILD_NOT_JOINED = "您还没有加入战团";
constexpr const char* BUILD_NO_RIGHT = "只有总指挥可以进行此操作";
constexpr const char* BUILD_MAX_LEVEL = "该建筑已满级";
constexpr const char* BUILD_POINTS_SHORT = "战团活跃点余额不足";
constexpr const char* BUILD_NAME_SAME = "新名称与当前名称相同";
constexpr const char* BUILD_NAME_SENSITIVE = "名称中包含敏感词汇";
constexpr const char* BUILD_NAME_TAKEN = "该战团名称已被使用";
constexpr const char* BUILD_LEVEL_UP_DONE = "建筑升级成功";
constexpr const char* BUILD_AVATAR_DONE = "战团徽章修改成功";
constexpr const char* BUILD_NAME_DONE = "战团名称修改成功";

// The RegimentMsg frame: a FriendMsg frame's fields under RegimentMsg's message id (0x02E4).
std::vector<std::uint8_t> BuildRegimentFrame(const std::string& command, const std::string& data) {
    std::vector<std::uint8_t> frame = FriendMsgFrame(command, data);
    // The id goes low byte first, so 0x02E4 becomes E4 02. The rest of the frame stays as
    // FriendMsgFrame made it.
    frame[0] = 0xE4;
    frame[1] = 0x02;
    return frame;
}

std::string BuildText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// One word per line. A file that cannot be opened yields an empty list, which the registration
// uses to try a second place.
std::vector<std::string> BuildWords(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Blank lines must be dropped: an empty word is found in every text, so a single one would
        // make every new name count as sensitive.
        if (!line.empty()) words.push_back(line);
    }
    return words;
}

// Changes only the bytes A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters
// stay intact.
std::string BuildLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Counts code points by leaving out UTF-8 continuation bytes (10xxxxxx): "战团" has six bytes and
// counts as 2. The result is only meaningful for text that BuildPlainText accepts.
std::size_t BuildCharCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A well-formed UTF-8 text without control characters.
bool BuildPlainText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is
        // 4. Anything else, such as a continuation byte in lead position, gives 0 and is refused.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test must precede the loop below, which would otherwise read past the end of
        // a truncated character.
        if (n == 0 || i + n > text.size() || (n == 1 && (c < 0x20 || c == 0x7F))) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Takes a "#" and exactly eight hex digits, as in "#FF8800CC"; the six-digit form is refused. The
// cast is needed because isxdigit is undefined for negative char values.
bool BuildHexColor(const std::string& text) {
    return text.size() == 9 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The stored level of a building, by its number or its name; 1 when missing or below 1.
std::int64_t BuildLevelOf(const json::object& regiment, int build) {
    const json::value* dict = regiment.if_contains("buildLevelDict");
    if (!dict || !dict->is_object()) return 1;
    // The number wins when both keys are present. The number must be 0 to 7, as the name lookup
    // does no range check.
    const json::value* v = dict->as_object().if_contains(std::to_string(build));
    if (!v) v = dict->as_object().if_contains(BUILD_NAMES[build]);
    const std::int64_t level = v && v->is_int64() ? v->as_int64() : 1;
    return level < 1 ? 1 : level;
}

// One row of RegimentLevelConfig. The activity is the base price for leaving this level, and
// additions holds one value per building number, where 0 means that the building does not reach
// the level.
struct BuildLevelRow {
    std::int64_t level = 0;
    std::int64_t activity = 0;
    std::vector<std::int64_t> additions;
};

// The members' uids, `except` left out.
std::vector<std::string> BuildOthers(const json::object& regiment, const std::string& except) {
    // Stays empty when the document has no members list, so that nobody is pushed to.
    std::vector<std::string> uids;
    const json::value* members = regiment.if_contains("members");
    if (!members || !members->is_array()) return uids;
    for (const json::value& m : members->as_array())
        if (m.is_object() && BuildText(m.as_object(), "uid") != except) uids.push_back(BuildText(m.as_object(), "uid"));
    return uids;
}

}  // namespace

// Adds more seed documents to the "regiment" collection, loads the level table and the word list
// once, and registers three operations. Each checks its parameters first and then hands an edit to
// chiefEdit, which does the locking, the rights check, the storing and the pushing.
void EntryService::RegisterRegimentBuild(const std::string& configDir, const std::string& fixtureDir) {
    // The regiment of the fixture's chief "local-warlord"; without the file none is seeded.
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/regiment/build.json", BUILD_MAX_FIXTURE_BYTES);
    const json::value seeded = file ? json::parse(file.text) : json::value(json::array{});
    if (!seeded.is_array()) throw std::runtime_error("regiment/build.json is no JSON array");
    for (const Server& s : m_Servers)
        for (const json::value& document : seeded.as_array()) {
            // Tried one by one, so a document that is refused does not keep the following ones
            // out.
            try {
                m_Server.AddDocument(s.envId, "regiment", json::serialize(document));
            } catch (const std::exception&) {
                // A stored database keeps the documents of an earlier run.
            }
        }
    // Shared, because the registered handlers keep using the table after this function has
    // returned.
    auto rows = std::make_shared<std::vector<BuildLevelRow>>();
    for (const json::value& row : ReadTable(configDir, "RegimentLevelConfig")) {
        if (!row.is_object()) continue;
        BuildLevelRow r;
        r.level = StoredInt(row.as_object(), "level", 0);
        r.activity = StoredInt(row.as_object(), "activity", 0);
        // A value that is no integer becomes 0 instead of being skipped, since skipping it would
        // shift the later buildings to wrong numbers.
        if (const json::value* a = row.as_object().if_contains("buildAdditions"); a && a->is_array())
            for (const json::value& v : a->as_array()) r.additions.push_back(v.is_int64() ? v.as_int64() : 0);
        rows->push_back(std::move(r));
    }
    // The word list is looked for in the config directory first, then in its parent when the first
    // gave no words.
    std::vector<std::string> list = BuildWords(configDir + "/IllegalWords.txt");
    if (list.empty()) list = BuildWords(configDir + "/../IllegalWords.txt");
    // Lowered like the name it is compared with, so the match ignores ASCII case.
    for (std::string& w : list) w = BuildLowerAscii(std::move(w));
    const auto words = std::make_shared<const std::vector<std::string>>(std::move(list));

    // The highest level of a building, as the client computes it.
    auto maxLevel = [rows](int build) -> std::int64_t {
        // The first row whose addition for the building is 0 ends the search, and the level before
        // it is the maximum: with levels 1 to 10 and a 0 at level 6 the result is 5. A building
        // beyond the end of a row's additions counts as 0.
        std::int64_t max = 0;
        for (const BuildLevelRow& r : *rows) {
            const std::int64_t addition = build < static_cast<int>(r.additions.size()) ? r.additions[static_cast<std::size_t>(build)] : 0;
            if (addition == 0) {
                max = r.level - 1;
                break;
            }
        }
        // Without a zero row, or when it gives nothing above 0, the last row's level applies; an
        // empty table gives 1, so no building can be raised.
        return max > 0 ? max : (rows->empty() ? 1 : rows->back().level);
    };

    // The working copies that an edit may change. Nothing in here reaches the store until
    // chiefEdit writes it back after a successful reply.
    struct Work {
        std::string env, uid;
        json::object regiment;
        json::object state;
        // Recipient uid and finished frame. An edit only queues them, as it can still be followed
        // by a failed store.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pushes;
    };
    // Runs `edit` on the caller's regiment, the caller being its chief; the edit refuses (a text) or
    // changes the regiment (and the state when `writesState`), which are then stored and pushed.
    auto chiefEdit = [this](const CallContext& c, bool writesState, const std::function<std::string(Work&)>& edit) -> std::string {
        // Declared outside the locked block, so that the frames outlast the lock and are sent
        // after its release.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pushes;
        std::string reply;
        {
            std::lock_guard lock(m_Mutex);
            // A reference into the stored game data, used again for the write below, so both have
            // to happen under the same lock.
            std::string& stored = GameDataOf(c.uid);
            json::value stateValue = json::parse(stored);
            if (!stateValue.is_object()) return Refuse(BUILD_NOT_JOINED);
            // The state is moved out of the parsed value, which is not used afterwards; the stored
            // text itself is still unchanged.
            Work w{c.envId, c.uid, {}, std::move(stateValue.as_object()), {}};
            const json::value* data = w.state.if_contains("regimentData");
            const std::string id = data && data->is_object() ? BuildText(data->as_object(), "regimentId") : std::string();
            if (id.empty()) return Refuse(BUILD_NOT_JOINED);
            const json::value all = json::parse(m_Server.AllDocuments(c.envId, "regiment"));
            const json::object* found = nullptr;
            if (all.is_array())
                for (const json::value& d : all.as_array())
                    if (d.is_object() && BuildText(d.as_object(), "_id") == id) found = &d.as_object();
            if (!found) return Refuse(BUILD_NOT_JOINED);
            const json::value* members = found->if_contains("members");
            const json::object* self = nullptr;
            if (members && members->is_array())
                for (const json::value& m : members->as_array())
                    if (m.is_object() && BuildText(m.as_object(), "uid") == c.uid) self = &m.as_object();
            // Membership is tested before the role, so a player whom the document does not list
            // hears that they have not joined, and a member who is not chief hears that they lack
            // the right.
            if (!self) return Refuse(BUILD_NOT_JOINED);
            if (StoredInt(*self, "role", 0) != BUILD_CHIEF) return Refuse(BUILD_NO_RIGHT);
            w.regiment = *found;
            reply = edit(w);
            // A refusal from the edit ends here: the working copies are dropped, and neither store
            // nor push takes place.
            if (!Succeeded(reply)) return reply;
            // The regiment is replaced before the state is written. When the replacement fails the
            // state text stays as it was, so a rename that was not stored costs no badges.
            if (!m_Server.ReplaceDocument(c.envId, "regiment", json::serialize(w.regiment))) return Refuse(BUILD_NOT_JOINED);
            if (writesState) stored = json::serialize(w.state);
            pushes = std::move(w.pushes);
        }
        for (auto& [who, frame] : pushes) m_Server.PushToUser(who, std::move(frame));
        return reply;
    };

    ServeOperation("data", "regiment", "levelUpBuild", [chiefEdit, rows, maxLevel](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        if (params->size() != 3) return BadParameter("operation");
        const std::optional<std::int64_t> build = IntIn(*params, "build", 0, BUILD_COUNT - 1);
        if (!build) return BadParameter("build");
        const int b = static_cast<int>(*build);
        // Capturing by reference is fine, as chiefEdit runs the edit before it returns. The edit
        // already runs with m_Mutex held.
        return chiefEdit(c, false, [&](Work& w) {
            const std::int64_t level = BuildLevelOf(w.regiment, b);
            if (level >= maxLevel(b)) return Refuse(BUILD_MAX_LEVEL);
            // Guards the index below, for a table whose level numbers run higher than its count of
            // rows.
            if (level > static_cast<std::int64_t>(rows->size())) return Refuse(BUILD_MAX_LEVEL);
            // The row at index level - 1 prices the step from level to level + 1, so rows must be
            // ordered from level 1 upwards. At level 2 with an activity of 500 in the second row,
            // building 1 costs 500 * 3 = 1500.
            const std::int64_t cost = (*rows)[static_cast<std::size_t>(level - 1)].activity * BUILD_COST_FACTORS[b];
            const std::int64_t points = StoredInt(w.regiment, "activityPoint", 0);
            if (points < cost) return Refuse(BUILD_POINTS_SHORT);
            json::object& dict = ObjectMember(w.regiment, "buildLevelDict");
            // A level kept under the building's name is moved to the number key, which leaves one
            // entry per building.
            dict.erase(BUILD_NAMES[b]);
            dict[std::to_string(b)] = level + 1;
            w.regiment["activityPoint"] = points - cost;
            // The other members get only the changed values, while the chief's reply carries the
            // whole regiment. The chief is left out of the pushes.
            const std::string data = json::serialize(json::object{{"build", b}, {"level", level + 1}, {"activityPoint", points - cost}});
            for (const std::string& uid : BuildOthers(w.regiment, w.uid)) w.pushes.emplace_back(uid, BuildRegimentFrame("levelUpBuild", data));
            return json::serialize(json::object{{"code", 1}, {"msg", BUILD_LEVEL_UP_DONE}, {"data", w.regiment}});
        });
    });

    ServeOperation("data", "regiment", "modifyInfo/avatar", [chiefEdit](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        if (params->size() != 4) return BadParameter("operation");
        const json::value* avatar = params->if_contains("avatar");
        // Exactly four fields are allowed and each of the four is checked below, so an unknown
        // field cannot slip in.
        if (!avatar || !avatar->is_object() || avatar->as_object().size() != 4) return BadParameter("avatar");
        const json::object& a = avatar->as_object();
        const std::optional<std::int64_t> icon = IntIn(a, "icon", 0, BUILD_AVATAR_ICONS - 1);
        if (!icon) return BadParameter("avatar.icon");
        const std::optional<std::int64_t> texture = IntIn(a, "texture", 0, BUILD_AVATAR_TEXTURES - 1);
        if (!texture) return BadParameter("avatar.texture");
        // Both ends are valid: 0 and 360 are accepted, 361 is refused.
        const std::optional<std::int64_t> hue = IntIn(a, "iconHue", 0, 360);
        if (!hue) return BadParameter("avatar.iconHue");
        const json::value* color = a.if_contains("textureColor");
        if (!color || !color->is_string() || !BuildHexColor(std::string(color->as_string()))) return BadParameter("avatar.textureColor");
        // Built anew from the checked values; this object is what gets stored and pushed, not the
        // one the caller sent.
        const json::object stored{{"icon", *icon}, {"iconHue", *hue}, {"texture", *texture}, {"textureColor", color->as_string()}};
        return chiefEdit(c, false, [&](Work& w) {
            w.regiment["avatar"] = stored;
            const std::string data = json::serialize(stored);
            for (const std::string& uid : BuildOthers(w.regiment, w.uid)) w.pushes.emplace_back(uid, BuildRegimentFrame("modifyAvatar", data));
            return json::serialize(json::object{{"code", 1}, {"msg", BUILD_AVATAR_DONE}, {"data", w.regiment}});
        });
    });

    ServeOperation("data", "regiment", "modifyInfo/name", [this, chiefEdit, words](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        if (params->size() != 4) return BadParameter("operation");
        const json::value* given = params->if_contains("newName");
        if (!given || !given->is_string()) return BadParameter("newName");
        const std::string name(given->as_string());
        // The order matters: counting characters relies on the UTF-8 check before it. Twelve
        // characters can take up to 48 bytes.
        if (name.empty() || !BuildPlainText(name) || BuildCharCount(name) > BUILD_NAME_MAX_CHARS) return BadParameter("newName");
        // Size tags are taken out by the client; one that comes anyway is refused.
        if (BuildLowerAscii(name).find("<size") != std::string::npos) return BadParameter("newName");
        const std::string lower = BuildLowerAscii(name);
        // A listed word is refused anywhere within the name, not only when it is the whole name.
        if (std::any_of(words->begin(), words->end(), [&lower](const std::string& w) { return lower.find(w) != std::string::npos; }))
            return Refuse(BUILD_NAME_SENSITIVE);
        // The only edit that writes the state too, because the badges are the chief's own and not
        // the regiment's.
        return chiefEdit(c, true, [&](Work& w) {
            const std::string current = BuildText(w.regiment, "name");
            if (name == current) return Refuse(BUILD_NAME_SAME);
            // Read within the edit, so the comparison sees the documents as they are while the
            // lock is held. Names are compared exactly, so one differing only in case counts as
            // free.
            const json::value all = json::parse(m_Server.AllDocuments(w.env, "regiment"));
            if (all.is_array())
                for (const json::value& d : all.as_array())
                    if (d.is_object() && BuildText(d.as_object(), "_id") != BuildText(w.regiment, "_id") && BuildText(d.as_object(), "name") == name)
                        return Refuse(BUILD_NAME_TAKEN);
            // The price is checked after the name tests, so a chief short of badges still learns
            // first that a name is taken. With 250 badges 50 remain; 199 are refused.
            const std::int64_t badges = StoredInt(w.state, "snowFoxBadge", 0);
            if (badges < BUILD_RENAME_COST) return Refuse(BADGES_SHORT);
            w.state["snowFoxBadge"] = badges - BUILD_RENAME_COST;
            json::value& history = w.regiment["renameHistory"];
            // operator[] inserts a null for a missing key, so this covers a regiment that was
            // never renamed as well as a value of another type.
            if (!history.is_array()) history = json::array{};
            // The old name is added before "name" is assigned below: an insertion into the object
            // may move its values and invalidate the history reference.
            history.as_array().push_back(json::string(current));
            w.regiment["name"] = name;
            // Here the push data is the bare name, unlike the JSON text sent for buildings and
            // emblems.
            for (const std::string& uid : BuildOthers(w.regiment, w.uid)) w.pushes.emplace_back(uid, BuildRegimentFrame("modifyName", name));
            return json::serialize(json::object{{"code", 1}, {"msg", BUILD_NAME_DONE}, {"data", w.regiment}});
        });
    });
}

}  // namespace backend

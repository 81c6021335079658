// The commander manual, the map figures' daily gift and the renaming of the entry service: "data"
// "uploadCMInfo", "receiveCMReward", "receiveDialogGift" and "userInfo" "rename", over the stored
// game state, the client's CommanderManualConfig and its word list.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Caps both the chapter number a request may name (0 to 10) and the result of OpenChapters.
constexpr int LAST_CHAPTER = 10;
constexpr int LEVELS_PER_CHAPTER = 20;
constexpr int TIMELINE_CHAPTERS = 100;
constexpr int GIFTS_A_DAY = 2;
constexpr int SECOND_GIFT_HOUR = 15;
constexpr std::int64_t RENAME_COST = 100;
constexpr std::size_t MAX_NAME_CODE_POINTS = 12;

// What the handlers need of one chapter: its page count bounds uploads and decides when it is read
// through, its badges are the reward for that.
struct Chapter {
    int pages = 0;
    std::int64_t badges = 0;  // of its page-1 row
};

// The table has one row per page, so the page count is the number of rows with that chapter. This
// relies on pages being numbered from 1 without gaps. A row without a chapter lands under -1,
// which no request can name.
std::map<int, Chapter> ReadChapters(const std::string& dir) {
    std::map<int, Chapter> chapters;
    for (const json::value& row : ReadTable(dir, "CommanderManualConfig")) {
        if (!row.is_object()) throw std::runtime_error("table CommanderManualConfig: a row is no object");
        const json::object& o = row.as_object();
        Chapter& c = chapters[static_cast<int>(StoredInt(o, "chapter", -1))];
        ++c.pages;
        if (StoredInt(o, "page", 0) == 1) c.badges = StoredInt(o, "snowFoxBadge", 0);
    }
    return chapters;
}

// A file that cannot be opened yields an empty list, just as an empty file does, and that is how
// the caller knows to try the next path.
std::vector<std::string> ReadWords(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream in(path, std::ios::binary);
    // Binary mode leaves the '\r' of Windows line ends in place, so it is stripped here; a word
    // still carrying it would match no name.
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Empty lines must not get in: an empty word is found in every string and would refuse
        // every rename.
        if (!line.empty()) words.push_back(line);
    }
    return words;
}

// The highest chapter the directory lists: the top chapter across timelines (1 when none), one more
// once its last level is passed, at most the last chapter.
std::int64_t OpenChapters(const json::object& state) {
    std::int64_t timeline = 0;
    if (const json::value* dict = state.if_contains("timelineTopLevelDict"); dict && dict->is_object())
        timeline = StoredInt(dict->as_object(), std::to_string(StoredInt(state, "currentTimeline", 0)).c_str(), 0);
    // Each timeline counts as 100 chapters. Timeline 0 with chapter 4 and level 20 passed gives 4,
    // then 5 below; timeline 1 with chapter 2 gives 102, which the final cap turns into 10.
    std::int64_t top = StoredInt(state, "topChapter", 0) + TIMELINE_CHAPTERS * timeline;
    if (top == 0) top = 1;
    if (StoredInt(state, "topLevel", 0) >= LEVELS_PER_CHAPTER) ++top;
    return std::min<std::int64_t>(top, LAST_CHAPTER);
}

bool Holds(const json::object& flags, const char* key, std::int64_t value) {
    if (const json::value* list = flags.if_contains(key); list && list->is_array())
        for (const json::value& v : list->as_array())
            if (v.is_int64() && v.as_int64() == value) return true;
    return false;
}

// The highest page uploaded for the chapter, 0 when none was, so a single number per chapter holds
// the reading progress.
std::int64_t Viewed(const json::object& flags, int chapter) {
    const json::value* dict = flags.if_contains("CMViewedDict");
    return dict && dict->is_object() ? StoredInt(dict->as_object(), std::to_string(chapter).c_str(), 0) : 0;
}

// The day and hour at UTC+8, where the game's days fall.
std::pair<std::int64_t, int> DayAndHour(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The shift comes before the division into days, so the date changes at 16:00 UTC. For
    // example, 17:30 UTC on day 0 is 25.5 shifted hours: day 1, hour 1.
    const auto t = now.time_since_epoch() + hours(8);
    return {duration_cast<days>(t).count(), static_cast<int>(duration_cast<hours>(t).count() % 24)};
}

// Counts the bytes that start a UTF-8 character by skipping continuation bytes (binary 10xxxxxx).
// Three Chinese characters of three bytes each count as 3, not 9.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool HasControl(const std::string& s) {
    // The bytes are read as unsigned because, where char is signed, those from 0x80 up would be
    // negative, pass the < 0x20 test and refuse every non-ASCII name.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

// Reads the table and word list once and registers handlers that share them through captured
// pointers, so the data outlives this call and later file changes have no effect. Uploading pages
// raises CMViewedDict, which the chapter reward then checks.
void EntryService::RegisterManual(const std::string& configDir) {
    const auto chapters = std::make_shared<const std::map<int, Chapter>>(ReadChapters(configDir));
    // The client's word list sits beside its tables folder; a list inside it takes precedence.
    std::vector<std::string> list = ReadWords(configDir + "/IllegalWords.txt");
    if (list.empty()) list = ReadWords(configDir + "/../IllegalWords.txt");
    const auto words = std::make_shared<const std::vector<std::string>>(std::move(list));
    // The handler holds a pointer to the generator, so successive gifts continue one random
    // sequence, even if the handler itself is copied.
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    RegisterEdit("data", "uploadCMInfo", [chapters](const json::object& p, json::object& state) -> std::string {
        const auto chapter = IntIn(p, "chapter", 0, LAST_CHAPTER);
        if (!chapter) return BadParameter("chapter");
        const auto row = chapters->find(static_cast<int>(*chapter));
        // A chapter absent from the table gets the range 1 to 0, which no page satisfies, so it is
        // refused here.
        const auto page = IntIn(p, "page", 1, row == chapters->end() ? 0 : row->second.pages);
        if (!page) return BadParameter("page");
        if (*chapter > OpenChapters(state)) return Refuse("章节未解锁");
        json::object& flags = ObjectMember(state, "flags");
        // Progress only rises: uploading page 2 after page 5 still succeeds but leaves 5 stored.
        if (*page > Viewed(flags, static_cast<int>(*chapter)))
            ObjectMember(flags, "CMViewedDict")[std::to_string(*chapter)] = *page;
        return Ok("");
    });

    RegisterEdit("data", "receiveCMReward", [chapters](const json::object& p, json::object& state) -> std::string {
        const auto chapter = IntIn(p, "chapter", 0, LAST_CHAPTER);
        if (!chapter) return BadParameter("chapter");
        const auto row = chapters->find(static_cast<int>(*chapter));
        if (row == chapters->end()) return BadParameter("chapter");
        if (*chapter > OpenChapters(state)) return Refuse("章节未解锁");
        json::object& flags = ObjectMember(state, "flags");
        if (Viewed(flags, static_cast<int>(*chapter)) < row->second.pages) return Refuse("章节尚未读完");
        if (Holds(flags, "CMReceivedRewards", *chapter)) return Refuse("已领取");
        json::value& received = flags["CMReceivedRewards"];
        // Indexing creates a null for a missing key, and as_array would throw on it, so anything
        // but a list is replaced first.
        if (!received.is_array()) received = json::array();
        received.as_array().push_back(*chapter);
        state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) + row->second.badges;
        return Ok("");
    });

    // The day's two gifts: the first at any hour, the second from 15:00; a first gift taken from
    // 15:00 uses both, counted as the client counts (2 from 15:00, else 1).
    RegisterEdit("data", "receiveDialogGift", [this, random](const json::object&, json::object& state) -> std::string {
        const auto [today, hour] = DayAndHour(Now());
        json::object& flags = ObjectMember(state, "flags");
        // The count holds only for the day stored beside it. On another day it starts from 0 here,
        // so nothing has to reset it at midnight.
        std::int64_t times = StoredInt(flags, "dialogGiftDay", -1) == today ? StoredInt(flags, "dialogGiftTimes", 0) : 0;
        // Taken at 10:00, the count goes from 0 to 1 and a try at 14:00 is refused. At 15:00 the
        // second gift makes it 1 + 2 = 3, which is why the limit is tested with >= and not ==.
        if (times >= GIFTS_A_DAY || (times == 1 && hour < SECOND_GIFT_HOUR)) return Refuse("今日礼物已领取");
        times += hour >= SECOND_GIFT_HOUR ? 2 : 1;
        flags["dialogGiftTimes"] = times;
        flags["dialogGiftDay"] = today;
        // The four gifts are equally likely, and the number drawn is also the reply, so the cases
        // below must keep matching what the client shows for 0 to 3.
        const int kind = static_cast<int>(std::uniform_int_distribution<int>(0, 3)(*random));
        switch (kind) {
            case 0: StackItem(state, 501001, 1, "PropData"); break;
            case 1: StackItem(state, 502001, 1, "PropData"); break;
            case 2: state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) + 20; break;
            default: StackItem(state, 505001, 5, "PropData"); break;
        }
        return Ok(kind);
    });

    // A free rename only for the first signature (no name yet); otherwise it costs badges.
    m_Rename = EditHandler([words](const json::object& p, json::object& state) -> std::string {
        const json::value* name = p.if_contains("newName");
        if (!name || !name->is_string()) return BadParameter("newName");
        const std::string newName(name->as_string());
        // An empty name counts as blank too, so it gets this refusal and never reaches the checks
        // below.
        if (Blank(newName)) return Refuse("昵称不能为空");
        if (CodePoints(newName) > MAX_NAME_CODE_POINTS || HasControl(newName)) return BadParameter("newName");
        for (const std::string& w : *words)
            if (newName.find(w) != std::string::npos) return Refuse("昵称中包含敏感词汇");
        const json::value* isFree = p.if_contains("isFree");
        if (!isFree || !isFree->is_bool()) return BadParameter("isFree");
        json::object& user = ObjectMember(state, "userInfo");
        const json::value* old = user.if_contains("username");
        // A stored name that is missing, empty or not a string counts as unnamed, which keeps the
        // free rename available.
        const bool named = old && old->is_string() && !old->as_string().empty();
        if (isFree->as_bool() && named) return Refuse("免费改名已使用");
        // The price is taken only after the name has passed every check, so a refused rename costs
        // nothing. An unnamed player who sends isFree as false pays as well.
        if (!isFree->as_bool()) {
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < RENAME_COST) return Refuse(BADGES_SHORT);
            state["snowFoxBadge"] = badges - RENAME_COST;
        }
        user["username"] = newName;
        return Ok(json::string(newName));
    });
}

}  // namespace backend

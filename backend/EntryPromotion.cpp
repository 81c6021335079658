// Promotion and rollback of members in the entry service: "member" "promote" (several promotions at
// once, each checked against the promotion table), "generatePromoteConsumes" and "rollback" over the
// stored game state. Every promotion of a call is checked before any is applied; a refusal changes
// nothing.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using Big = boost::multiprecision::cpp_int;

namespace {

// Used in three places that must agree: the rarity a rollback returns to, the rarity of the
// members handed back, and the first rarity whose promotions record their materials.
constexpr std::int64_t ROLLBACK_RARITY = 5;
constexpr std::int64_t MIN_ROLLBACK_RARITY = 6;
constexpr std::int64_t MAX_ROLLBACK_RARITY = 10;
// Rarities 6 and 7 use the daily rollback, 8 to 10 the limited one.
constexpr std::int64_t DAILY_ROLLBACK_TOP = 7;  // above it a rollback is the limited one
constexpr std::int64_t DAILY_PRICE = 200;       // rarity 6
constexpr std::int64_t LIMITED_PRICE = 500;     // every other rarity
constexpr std::size_t SLOT_COUNT = 6;
// Limits the promotions of one call; the materials of each are counted against its rule instead.
constexpr std::size_t MAX_PROMOTIONS = 200;

constexpr const char* NO_MEMBER = "队员不存在";
constexpr const char* NO_RULE = "不可进阶";
constexpr const char* AT_TOP = "已是最高阶";
constexpr const char* MEMBER_TWICE = "同一队员不能使用两次";
constexpr const char* MATERIAL_COUNT = "进阶材料数量不符";
constexpr const char* MATERIAL_WRONG = "进阶材料不符";
constexpr const char* MATERIAL_SYNCHRO = "时空同步占用提示";
constexpr const char* MATERIAL_COLLECT = "专属收集占用提示";
constexpr const char* NOT_ROLLBACK = "该队员不可回退";
constexpr const char* DAILY_USED = "今日回退次数已用完";
constexpr const char* LIMITED_USED = "限定回退次数已用完";

// needRarity is the exact rarity of every material. normalCount + selfCount is how many are
// needed, and at least selfCount of them must share the target's id. With counts 2 and 1, three
// materials are given, one or more of them copies of the target.
struct PromotionRule {
    std::int64_t needRarity = 0, normalCount = 0, selfCount = 0;
};

// Filled once at registration, then shared read-only by the handlers.
struct Tables {
    std::map<std::int64_t, PromotionRule> rules;                               // by current rarity
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> characters;  // id: base rarity, career
    std::map<std::int64_t, std::int64_t> baseCareers;                          // career: its base career
    // No level is read from the rows, so the table must list them in level order: index 0 holds
    // the cost of going from level 1 to 2.
    std::vector<std::pair<Big, Big>> levelCosts;                               // gold and books, by level - 1
};

// Throwing stops the registration, so the service doesn't run on a table it could read only in
// part.
const json::object& RowObject(const json::value& row, const char* table) {
    if (!row.is_object()) throw std::runtime_error(std::string("table ") + table + ": a row is no object");
    return row.as_object();
}

// In the three maps a later row with the same key replaces the earlier one; the level costs keep
// every row.
Tables ReadTables(const std::string& dir) {
    Tables t;
    for (const json::value& v : ReadTable(dir, "CharacterPromotionConfig")) {
        const json::object& row = RowObject(v, "CharacterPromotionConfig");
        t.rules[StoredInt(row, "rarity", 0)] = {StoredInt(row, "needRarity", 0), StoredInt(row, "normalCount", 0),
                                                StoredInt(row, "selfCount", 0)};
    }
    for (const json::value& v : ReadTable(dir, "CharacterConfig")) {
        const json::object& row = RowObject(v, "CharacterConfig");
        t.characters[StoredInt(row, "id", 0)] = {StoredInt(row, "rarity", 1), StoredInt(row, "career", 0)};
    }
    for (const json::value& v : ReadTable(dir, "CareerConfig")) {
        const json::object& row = RowObject(v, "CareerConfig");
        t.baseCareers[StoredInt(row, "career", 0)] = StoredInt(row, "baseCareer", 0);
    }
    for (const json::value& v : ReadTable(dir, "LevelUpConsumeConfig")) {
        const json::object& row = RowObject(v, "LevelUpConsumeConfig");
        // Made from decimal text so that costs beyond 64 bits keep all their digits.
        t.levelCosts.emplace_back(Big(TableDecimal(row, "gold", "LevelUpConsumeConfig")),
                                  Big(TableDecimal(row, "expBook", "LevelUpConsumeConfig")));
    }
    return t;
}

// An id missing from the table counts as base rarity 1, which lets AtTop stop it at 5.
std::int64_t BaseRarity(const Tables& t, std::int64_t id) {
    const auto it = t.characters.find(id);
    return it == t.characters.end() ? 1 : it->second.first;
}

// A career without a row is its own base, so two such careers match only when they are equal.
std::int64_t BaseCareer(const Tables& t, std::int64_t career) {
    const auto it = t.baseCareers.find(career);
    return it == t.baseCareers.end() ? career : it->second;
}

// Base rarity 4 ends at 15, 3 or less at 5.
bool AtTop(const Tables& t, std::int64_t id, std::int64_t rarity) {
    // For base 4, rarity 14 may still rise and 15 may not. A base above 4 matches neither half, so
    // there only a missing rule row ends the promotions.
    const std::int64_t base = BaseRarity(t, id);
    return (base == 4 && rarity > 14) || (base <= 3 && rarity > 4);
}

bool Is(const json::value& v, const std::string& uuid) { return v.is_string() && v.as_string() == uuid; }

// Entries that are no objects simply don't match, so a stray value in the roster breaks no lookup.
bool HasUuid(const json::value& member, const std::string& uuid) {
    const json::value* u = member.is_object() ? member.as_object().if_contains("uuid") : nullptr;
    return u && Is(*u, uuid);
}

// A missing roster is added and one of another type is replaced by an empty array, so even a
// lookup may write to the state. Adding the key can move the state's other entries, which ends
// references to them.
json::array& Roster(json::object& state) {
    json::value& roster = state["characterDatas"];
    return roster.is_array() ? roster.as_array() : roster.emplace_array();
}

// The first match, as a pointer into the roster array. Erasing from or appending to the roster may
// leave it dangling, so look the member up again after either.
json::object* FindMember(json::object& state, const std::string& uuid) {
    for (json::value& m : Roster(state))
        if (HasUuid(m, uuid)) return &m.as_object();
    return nullptr;
}

// Takes both shapes a list may have. In an object the values are compared and the keys ignored:
// {"1": "a"} contains "a" but not "1".
bool Contains(const json::value* list, const std::string& uuid) {
    if (!list) return false;
    if (list->is_object())
        return std::any_of(list->as_object().begin(), list->as_object().end(),
                           [&](const json::key_value_pair& e) { return Is(e.value(), uuid); });
    if (list->is_array())
        return std::any_of(list->as_array().begin(), list->as_array().end(),
                           [&](const json::value& e) { return Is(e, uuid); });
    return false;
}

bool InSynchro(const json::object& state, const std::string& uuid) {
    return Contains(state.if_contains("synchroMembers"), uuid);
}

// Missing or odd-shaped data means that the member is not in use there.
bool InCollection(const json::object& state, const std::string& uuid) {
    const json::value* data = state.if_contains("exclusiveCollectData");
    return data && data->is_object() && Contains(data->as_object().if_contains("memberUids"), uuid);
}

// Accepts 1 to 64 bytes of text; whether a member bears that uuid is for FindMember to say.
std::optional<std::string> Text(const json::value& v) {
    if (!v.is_string() || v.as_string().empty() || v.as_string().size() > 64) return std::nullopt;
    return std::string(v.as_string());
}

struct Promotion {
    std::string target;
    std::vector<std::string> materials;
};

// One malformed entry rejects the whole list, so no promotion of such a call is applied. An empty
// list of materials passes here, since the number needed depends on the target's rarity and is
// checked in CheckPromotion.
std::optional<std::vector<Promotion>> ReadPromotions(const json::object& p) {
    const json::value* datas = p.if_contains("datas");
    if (!datas || !datas->is_array() || datas->as_array().empty() || datas->as_array().size() > MAX_PROMOTIONS)
        return std::nullopt;
    std::vector<Promotion> out;
    for (const json::value& d : datas->as_array()) {
        if (!d.is_object()) return std::nullopt;
        const json::value* target = d.as_object().if_contains("target");
        const json::value* materials = d.as_object().if_contains("materials");
        if (!target || !materials || !materials->is_array()) return std::nullopt;
        Promotion promotion;
        if (auto t = Text(*target)) promotion.target = *t;
        else return std::nullopt;
        for (const json::value& m : materials->as_array()) {
            auto uuid = Text(m);
            if (!uuid) return std::nullopt;
            promotion.materials.push_back(*uuid);
        }
        out.push_back(std::move(promotion));
    }
    return out;
}

// Empty when the promotion follows its row; the refusal otherwise.
std::string CheckPromotion(const Tables& t, json::object& state, const Promotion& promotion) {
    // The state isn't const because FindMember may create the roster; nothing else is changed
    // here. The order of the checks decides which refusal a player sees when several apply.
    json::object* target = FindMember(state, promotion.target);
    if (!target) return NO_MEMBER;
    const std::int64_t id = StoredInt(*target, "id", 0), rarity = StoredInt(*target, "rarity", 1);
    const auto rule = t.rules.find(rarity);
    if (rule == t.rules.end()) return NO_RULE;
    if (AtTop(t, id, rarity)) return AT_TOP;
    const PromotionRule& r = rule->second;
    // Checked before the materials are looked at, so too many are refused just as too few are.
    if (std::ssize(promotion.materials) != r.normalCount + r.selfCount) return MATERIAL_COUNT;
    // Careers are compared by their base, so a target and a material of different careers with the
    // same base fit together.
    const std::int64_t career = BaseCareer(t, StoredInt(*target, "career", 0));
    std::int64_t selves = 0;
    for (const std::string& uuid : promotion.materials) {
        json::object* m = FindMember(state, uuid);
        if (!m) return NO_MEMBER;
        // This and the next check apply to materials, which would vanish while in use; a target
        // may be promoted while it is in either place.
        if (InCollection(state, uuid)) return MATERIAL_COLLECT;
        if (InSynchro(state, uuid)) return MATERIAL_SYNCHRO;
        if (StoredInt(*m, "rarity", 1) != r.needRarity || BaseCareer(t, StoredInt(*m, "career", 0)) != career)
            return MATERIAL_WRONG;
        if (StoredInt(*m, "id", 0) == id) ++selves;
    }
    // selfCount is a minimum: extra copies of the target may fill normal places too, as they have
    // passed the same rarity and career test.
    return selves < r.selfCount ? MATERIAL_WRONG : "";
}

// The member leaves the roster; its pieces go back to the warehouse and its levels' gold and books
// are refunded, as the client does.
void Consume(const Tables& t, json::object& state, const std::string& uuid) {
    // The uuid must be in the roster, as the iterator is used without a test; CheckPromotion has
    // made sure of it.
    json::array& roster = Roster(state);
    const auto it = std::find_if(roster.begin(), roster.end(), [&](const json::value& m) { return HasUuid(m, uuid); });
    // Copied first, because erasing destroys the entry and moves those after it. Pointers from
    // FindMember end here.
    json::object member = it->as_object();
    roster.erase(it);
    // Empty slots are null and are skipped. Integer division of the piece's id picks its warehouse
    // list: 1200345 goes to list 12.
    if (json::value* slots = member.if_contains("equipments"); slots && slots->is_array())
        for (json::value& piece : slots->as_array())
            if (piece.is_object()) ItemList(state, StoredInt(piece.as_object(), "id", 0) / 100000).push_back(piece);
    Big gold, books;
    const std::int64_t level = StoredInt(member, "level", 1);
    // Level 4 refunds the rows at indexes 0, 1 and 2; level 1 refunds nothing. Past the end of the
    // table the last row repeats: with three rows, level 6 adds indexes 0, 1, 2, 2, 2.
    for (std::int64_t l = 1; l < level && !t.levelCosts.empty(); ++l) {
        const auto& row =
            t.levelCosts[static_cast<std::size_t>(std::min<std::int64_t>(l, std::ssize(t.levelCosts)) - 1)];
        gold += row.first;
        books += row.second;
    }
    // The counters are written back as decimal text, since a sum may exceed what a JSON integer
    // holds.
    state["gold"] = Big(Big(CounterText(state, "gold")) + gold).str();
    state["expBook"] = Big(Big(CounterText(state, "expBook")) + books).str();
}

// Keeps the highest rarity an id has reached: a lower one is ignored, and a rollback doesn't touch
// the record.
void RecordRarity(json::object& state, std::int64_t id, std::int64_t rarity) {
    json::object& record = ObjectMember(ObjectMember(state, "flags"), "memberRecordDict");
    const std::string key = std::to_string(id);
    if (StoredInt(record, key.c_str(), 0) < rarity) record[key] = rarity;
}

// The entries the promotions of a member from rarity 5 up to its own consumed.
std::int64_t ExpectedConsumes(const Tables& t, std::int64_t rarity) {
    // For rarity 7 it adds the rows of 5 and 6. A rarity without a row adds nothing, just as
    // GenerateConsumes skips it, so a list made there has the length expected here.
    std::int64_t count = 0;
    for (std::int64_t r = ROLLBACK_RARITY; r < rarity; ++r)
        if (const auto rule = t.rules.find(r); rule != t.rules.end())
            count += rule->second.normalCount + rule->second.selfCount;
    return count;
}

// The stored consumes when there are as many as the member's promotions took; otherwise made anew
// from the rows: copies of the member for the self slots, the first low-tier character of its base
// career (the member itself when there is none) for the normal ones. The list is stored.
json::array GenerateConsumes(const Tables& t, json::object& member) {
    const std::int64_t id = StoredInt(member, "id", 0), rarity = StoredInt(member, "rarity", 1);
    // Adds a null when the member has no list, which then fails the array test and is made anew.
    json::value& stored = member["promoteConsumes"];
    // The length alone is compared; the ids in a stored list are taken as they are.
    if (stored.is_array() && std::ssize(stored.as_array()) == ExpectedConsumes(t, rarity)) return stored.as_array();
    const std::int64_t career = BaseCareer(t, StoredInt(member, "career", 0));
    // The map runs in ascending order of id, so the lowest fitting id is chosen and the same
    // tables give the same list each time.
    std::int64_t normalId = id;
    for (const auto& [otherId, row] : t.characters)
        if (row.first < 4 && BaseCareer(t, row.second) == career) {
            normalId = otherId;
            break;
        }
    json::array consumes;
    for (std::int64_t r = ROLLBACK_RARITY; r < rarity; ++r) {
        const auto rule = t.rules.find(r);
        if (rule == t.rules.end()) continue;
        // Self entries come before normal ones within each rarity. A row with selfCount 1 and
        // normalCount 2 adds the member's id once and normalId twice.
        for (std::int64_t i = 0; i < rule->second.selfCount; ++i)
            consumes.push_back(json::object{{"id", id}, {"rarity", rule->second.needRarity}});
        for (std::int64_t i = 0; i < rule->second.normalCount; ++i)
            consumes.push_back(json::object{{"id", normalId}, {"rarity", rule->second.needRarity}});
    }
    // Stored so that the next call finds the expected length and returns the same list: what
    // "generatePromoteConsumes" shows is what a rollback then hands back.
    stored = consumes;
    return consumes;
}

// 32 lower-case hex digits, drawn again if the roster already has them. 16 divides the generator's
// range evenly, so each digit is equally likely.
std::string NewUuid(std::mt19937_64& random, json::object& state) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (;;) {
        std::string uuid;
        for (int i = 0; i < 32; ++i) uuid.push_back(HEX[random() % 16]);
        if (!FindMember(state, uuid)) return uuid;
    }
}

// The member the call's `uuid` names, when its rarity may be rolled back; else the refusal.
std::string RollbackMember(const json::object& p, json::object& state, json::object*& member) {
    // An empty result means success. Otherwise the text is a finished answer, unlike that of
    // CheckPromotion, which the handler still has to wrap in Refuse.
    const json::value* uuid = p.if_contains("uuid");
    const std::optional<std::string> text = uuid ? Text(*uuid) : std::nullopt;
    if (!text) return BadParameter("uuid");
    // Set before the rarity is checked, so the caller may rely on it only after an empty result.
    member = FindMember(state, *text);
    if (!member) return Refuse(NO_MEMBER);
    const std::int64_t rarity = StoredInt(*member, "rarity", 1);
    if (rarity < MIN_ROLLBACK_RARITY || rarity > MAX_ROLLBACK_RARITY) return Refuse(NOT_ROLLBACK);
    return "";
}

}  // namespace

// A table row that is no object throws before any handler is registered.
void EntryService::RegisterPromotion(const std::string& configDir) {
    // Shared ownership, because the handlers outlive this call.
    auto tables = std::make_shared<const Tables>(ReadTables(configDir));
    // Held by pointer so that a const handler can advance it; successive rollbacks continue one
    // sequence instead of starting over.
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    // Works in two passes: the first checks every promotion and the second applies them.
    RegisterEdit("member", "promote", [tables](const json::object& p, json::object& state) -> std::string {
        const std::optional<std::vector<Promotion>> promotions = ReadPromotions(p);
        if (!promotions) return BadParameter("datas");
        // Spans targets and materials of all promotions in the call. As no uuid occurs twice,
        // applying one promotion can't remove another's target or material, and the checks of the
        // first pass still hold in the second.
        std::set<std::string> used;
        for (const Promotion& promotion : *promotions) {
            if (!used.insert(promotion.target).second) return Refuse(MEMBER_TWICE);
            for (const std::string& m : promotion.materials)
                if (!used.insert(m).second) return Refuse(MEMBER_TWICE);
            if (const std::string refusal = CheckPromotion(*tables, state, promotion); !refusal.empty())
                return Refuse(refusal);
        }
        for (const Promotion& promotion : *promotions) {
            json::object& target = *FindMember(state, promotion.target);
            // Kept by value, since `target` is no longer valid after the first Consume.
            const std::int64_t rarity = StoredInt(target, "rarity", 1);
            json::array consumed;
            for (const std::string& uuid : promotion.materials) {
                // Its id and rarity are noted before Consume, which removes the entry this refers
                // to.
                const json::object& m = *FindMember(state, uuid);
                consumed.push_back(json::object{{"id", StoredInt(m, "id", 0)}, {"rarity", StoredInt(m, "rarity", 1)}});
                Consume(*tables, state, uuid);
            }
            // Consuming moved the roster's entries: the target is looked up again.
            json::object& promoted = *FindMember(state, promotion.target);
            // A step from 4 to 5 is not recorded; ExpectedConsumes starts at 5 as well, and the
            // two must agree or stored lists would be replaced by generated ones.
            if (rarity >= ROLLBACK_RARITY) {
                json::value& list = promoted["promoteConsumes"];
                // Appended to what earlier promotions recorded, so the list grows over all steps
                // from rarity 5 upward.
                json::array& consumes = list.is_array() ? list.as_array() : list.emplace_array();
                for (json::value& c : consumed) consumes.push_back(std::move(c));
            }
            promoted["rarity"] = rarity + 1;
            RecordRarity(state, StoredInt(promoted, "id", 0), rarity + 1);
        }
        // The refunded items: the level costs come back as counters and the materials' pieces go to
        // the warehouse as the client mirrors them, so no item is refunded.
        return Ok(json::array{});
    });

    // Charges nothing and leaves the rarity alone, but may store the generated list in the member.
    RegisterEdit("member", "generatePromoteConsumes",
                 [tables](const json::object& p, json::object& state) -> std::string {
                     json::object* member = nullptr;
                     if (std::string refusal = RollbackMember(p, state, member); !refusal.empty()) return refusal;
                     return Ok(GenerateConsumes(*tables, *member));
                 });

    // Every refusal comes before the badges are taken, so a refused rollback costs nothing.
    RegisterEdit("member", "rollback", [tables, random](const json::object& p, json::object& state) -> std::string {
        json::object* member = nullptr;
        if (std::string refusal = RollbackMember(p, state, member); !refusal.empty()) return refusal;
        const std::int64_t rarity = StoredInt(*member, "rarity", 1);
        json::object& flags = ObjectMember(state, "flags");
        const bool limited = rarity > DAILY_ROLLBACK_TOP;
        // One flag for each kind, shared by all members: a daily rollback of one member uses up
        // that of the others while the flag is set.
        const char* flag = limited ? "limitedMemberRollback" : "dailyMemberRollback";
        if (const json::value* f = flags.if_contains(flag); f && f->is_bool() && f->as_bool())
            return Refuse(limited ? LIMITED_USED : DAILY_USED);
        // Price and flag divide at different rarities: 6 costs 200 and 7 costs 500, though both
        // count as daily.
        const std::int64_t price = rarity == MIN_ROLLBACK_RARITY ? DAILY_PRICE : LIMITED_PRICE;
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < price) return Refuse(BADGES_SHORT);
        // Must come before the rarity is reset, because the list is worked out from it: at 5 it
        // would be empty. It is a copy, so clearing the member's own list below doesn't affect it.
        const json::array consumes = GenerateConsumes(*tables, *member);
        // The key exists, since a missing one reads as 0 and was refused above. Nothing is
        // inserted, so the reference `flags` stays valid.
        state["snowFoxBadge"] = badges - price;
        (*member)["rarity"] = ROLLBACK_RARITY;
        (*member)["level"] = 1;
        // Cleared: the members it names come back now, and a later promotion starts a new list.
        (*member)["promoteConsumes"] = json::array();
        flags[flag] = true;
        json::array returned;
        // The id is all that is used of each entry: the members come back at level 1 and rarity 5
        // with six empty slots.
        for (const json::value& c : consumes) {
            const std::int64_t id = StoredInt(c.as_object(), "id", 0);
            // An id the table lacks still comes back, with career 0.
            const auto row = tables->characters.find(id);
            json::object back{{"uuid", NewUuid(*random, state)},
                              {"id", id},
                              {"level", 1},
                              {"rarity", ROLLBACK_RARITY},
                              {"career", row == tables->characters.end() ? 0 : row->second.second},
                              {"equipments", json::array(SLOT_COUNT)},
                              {"promoteConsumes", json::array()}};
            // Added before the next round, so that NewUuid also sees the uuids just given out. The
            // append may move the roster, which is why `member` is changed before this loop and
            // not used after it.
            Roster(state).push_back(back);
            returned.push_back(std::move(back));
        }
        return Ok(returned);
    });
}

}  // namespace backend

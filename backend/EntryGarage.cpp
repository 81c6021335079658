// The entry service's garage: "data" "garage" with the operation systemUpgrade (a system part 0 to
// 3 raised one level below 100, paid with level x 2 + 2 of item 409016) and refit (the current car,
// car levels and promotions, performance values and their restore, research projects), over the
// stored game state's garageData and warehouse and the client's car tables.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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
using boost::multiprecision::cpp_int;

namespace {

// Pays for three things: system part levels, the performance restore and research projects, which
// therefore draw on one stock.
constexpr int UPGRADE_ITEM_ID = 409016;
constexpr std::int64_t MAX_PART_LEVEL = 100;
constexpr int BLUEPRINT_BASE = 411001;  // + car id
// Rarity 0 gives 412003, which is also the speed material below, so promoting such a car and
// raising speed use the same stock.
constexpr int CORE_BASE = 412003;       // + car rarity
constexpr int UNIVERSAL_CORE = 412001;
// Indexed by the request's "index" together with PERFORMANCE_KEYS and Performance::values, so the
// three must keep the same order.
constexpr int PERFORMANCE_MATERIALS[] = {412005, 412003, 412002, 412004};  // hp, speed, acceleration, controllability
constexpr const char* PERFORMANCE_KEYS[] = {"hp", "speed", "acceleration", "controllability"};
// Weight of one hp in the point budget; one step of the other three values weighs 1.
constexpr std::int64_t HP_POINTS = 20;
constexpr std::int64_t RESTORE_COST = 600;
// Charged on all the experience the chosen materials give, including the part above the car's cap.
constexpr std::int64_t GOLD_PER_EXP = 10000;
constexpr std::int64_t LEVELS_PER_PROMOTION = 20;
constexpr std::int64_t RD_SLOTS = 3;
// Bounds the count of one material before it is multiplied by its experience.
constexpr std::int64_t MAX_MATERIAL_COUNT = 1000000;

constexpr const char* NOT_OWNED = "未拥有该车辆";
constexpr const char* ITEMS_SHORT = "所需材料不足";
constexpr const char* GOLD_SHORT = "金币不足";

// Values are in PERFORMANCE_KEYS order. Points() is what counts against a car's totalPoint: 3 hp
// with 100 in the others is 3 x 20 + 300 = 360.
struct Performance {
    std::int64_t values[4] = {0, 100, 100, 100};
    std::int64_t Points() const { return values[0] * HP_POINTS + values[1] + values[2] + values[3]; }
};

// init holds until a car has a stored performance record, max bounds each value by itself, and
// totalPoint bounds the weighted sum of all four.
struct Car {
    int rarity = 0;
    Performance init, max;
    std::int64_t totalPoint = 0;
};

struct RDGrade {
    double hours = 0;
    std::int64_t cost = 0;
};

// Filled once when the operation is registered and only read afterwards, so the requests can share
// one copy.
struct GarageTables {
    std::map<int, Car> cars;
    std::vector<std::int64_t> levelExp;  // the upgrade table's exp, in table order
    std::map<int, std::int64_t> materialExp;
    std::map<int, RDGrade> grades;                                  // the first row of each type
    std::map<int, std::vector<EntryService::RewardRow>> rdRewards;  // by type
};

// A missing or non-text member becomes the empty string, which matches no known operation or
// action and so ends as a bad parameter.
std::string OperationOf(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : "";
}

// An absent key counts as 0, but a key with another type, null included, throws, so a malformed
// table stops registration instead of running with a wrong price.
std::int64_t RowInt(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (!v) return 0;
    if (!v->is_int64()) throw std::runtime_error(std::string("table ") + table + ": " + key + " is no integer");
    return v->as_int64();
}

// Each key takes the fallback's value as its own default, so a partial record still yields four
// values.
Performance PerformanceOf(const json::value* v, Performance fallback) {
    if (!v || !v->is_object()) return fallback;
    Performance p = fallback;
    for (int i = 0; i < 4; ++i) p.values[i] = StoredInt(v->as_object(), PERFORMANCE_KEYS[i], p.values[i]);
    return p;
}

// CarConfig rows must be objects, while the other config tables skip rows that are not. Because
// emplace keeps the first entry, a repeated car id, material or research type in these tables does
// not replace the earlier row.
GarageTables ReadGarageTables(const std::string& configDir, const std::string& fixtureDir) {
    GarageTables t;
    for (const json::value& row : ReadTable(configDir, "CarConfig")) {
        if (!row.is_object()) throw std::runtime_error("table CarConfig: a row is no object");
        const json::object& o = row.as_object();
        Car car;
        car.rarity = static_cast<int>(RowInt(o, "rarity", "CarConfig"));
        car.init = PerformanceOf(o.if_contains("initPerformanceData"), Performance{});
        car.max = PerformanceOf(o.if_contains("maxPerformanceData"), Performance{});
        car.totalPoint = RowInt(o, "totalPoint", "CarConfig");
        t.cars.emplace(static_cast<int>(RowInt(o, "id", "CarConfig")), car);
    }
    // Position carries the meaning here: entry 0 is the experience from level 1 to 2. Reordering
    // the rows would change every car's level caps.
    for (const json::value& row : ReadTable(configDir, "CarUpgradeConfig"))
        if (row.is_object()) t.levelExp.push_back(RowInt(row.as_object(), "exp", "CarUpgradeConfig"));
    for (const json::value& row : ReadTable(configDir, "CarUpgradeMaterialConfig"))
        if (row.is_object())
            t.materialExp.emplace(static_cast<int>(RowInt(row.as_object(), "itemId", "CarUpgradeMaterialConfig")),
                                  RowInt(row.as_object(), "exp", "CarUpgradeMaterialConfig"));
    for (const json::value& row : ReadTable(configDir, "CoreRDConfig")) {
        if (!row.is_object()) continue;
        const json::object& o = row.as_object();
        const json::value* hours = o.if_contains("hours");
        // Hours may be whole or fractional, so any JSON number is accepted; StartRD turns them
        // into seconds.
        RDGrade grade{hours && hours->is_number() ? hours->to_number<double>() : 0.0, RowInt(o, "cost", "CoreRDConfig")};
        t.grades.emplace(static_cast<int>(RowInt(o, "type", "CoreRDConfig")), grade);
    }
    // The rewards file is optional: without it rdRewards stays empty and a finished project frees
    // its slot but pays nothing. A file that is there but malformed throws.
    std::ifstream in(std::filesystem::path(fixtureDir) / "garage" / "coreRDRewards.json", std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        const json::value v = json::parse(text.str());
        if (!v.is_array()) throw std::runtime_error("garage/coreRDRewards.json: no list of grades");
        for (const json::value& grade : v.as_array()) {
            if (!grade.is_object()) throw std::runtime_error("garage/coreRDRewards.json: a grade is no object");
            t.rdRewards[static_cast<int>(RowInt(grade.as_object(), "type", "coreRDRewards"))] =
                EntryService::RewardsOfRow(grade.as_object(), "coreRDRewards");
        }
    }
    return t;
}

// Part and level are checked and the price is compared with the stock before anything is taken, so
// a refusal costs no items.
std::string UpgradeSystemPart(const json::object& p, json::object& state) {
    const auto part = IntIn(p, "part", 0, 3);
    if (!part) return BadParameter("part");
    json::object& levels = ObjectMember(ObjectMember(state, "garageData"), "systemUpgradeDict");
    const std::string key = std::to_string(*part);
    // A negative stored level counts as 0, which keeps the price below positive.
    const std::int64_t level = std::max<std::int64_t>(StoredInt(levels, key.c_str(), 0), 0);
    if (level >= MAX_PART_LEVEL) return Refuse("已满级");
    // Raising level 0 costs 2 and raising level 99, the last step allowed, costs 99 x 2 + 2 = 200.
    const std::int64_t cost = level * 2 + 2;
    if (HeldCount(state, UPGRADE_ITEM_ID) < cost) return Refuse("物品数量不足");
    TakeItems(state, UPGRADE_ITEM_ID, cost);
    levels[key] = level + 1;
    return Ok("");
}

// One refit request over the stored refit record; a refusal returns before anything is written.
class RefitEdit {
public:
    // refit is bound through ObjectMember, so garageData and refitData are reached inside the
    // stored state itself and edits through refit need no copying back.
    RefitEdit(const GarageTables& tables, json::object& stored, std::chrono::system_clock::time_point at)
        : t(tables), state(stored), refit(ObjectMember(ObjectMember(stored, "garageData"), "refitData")), now(at) {}

    // The feature flag and the research actions concern no single car and are handled first. The
    // other actions pass the id and ownership checks here, so the car steps below don't repeat
    // them.
    std::string Run(const json::object& p) {
        const std::string action = OperationOf(p, "action");
        if (action == "useFeature") {
            refit["isNewFeature"] = false;
            return Ok("");
        }
        if (action == "startRD") return StartRD(p);
        if (action == "finishRD") return FinishRD(p);
        using Step = std::string (RefitEdit::*)(int);
        // Holds only the steps that need nothing but the car id; upgrade and upgradePerformance
        // also read the request and are called by name.
        static const std::map<std::string, Step> carSteps{{"changeCar", &RefitEdit::ChangeCar},
                                                          {"promote", &RefitEdit::Promote},
                                                          {"restore", &RefitEdit::Restore}};
        // An unknown action must be turned away here, because the at() at the end would throw for
        // it.
        const bool carAction = carSteps.contains(action) || action == "upgrade" || action == "upgradePerformance";
        if (!carAction) return BadParameter("action");
        // The upper bound makes the narrowing to int below lossless.
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id) return BadParameter("id");
        const int car = static_cast<int>(*id);
        if (!Owns(car)) return Refuse(NOT_OWNED);
        if (action == "upgrade") return Upgrade(car, p);
        if (action == "upgradePerformance") return UpgradePerformance(car, p);
        return (this->*carSteps.at(action))(car);
    }

private:
    // JSON object keys are text, so car ids and slot numbers are stored in decimal form.
    static std::string Key(std::int64_t n) { return std::to_string(n); }
    json::object& Dict(const char* name) { return ObjectMember(refit, name); }
    // A missing entry reads as 0 and a negative one is raised to 0, so the level and experience
    // sums never start below zero.
    std::int64_t DictInt(const char* name, int car) { return std::max<std::int64_t>(StoredInt(Dict(name), Key(car).c_str(), 0), 0); }
    // Absent or not a boolean reads as false; for isDefaultCarRestored that means not yet
    // restored.
    bool Flag(const char* name) const {
        const json::value* v = refit.if_contains(name);
        return v && v->is_bool() && v->as_bool();
    }

    // Car 0 is the default car and is owned without being listed. Other cars must appear as
    // integers in the collection; a missing list means none is owned.
    bool Owns(int car) {
        if (car == 0) return true;
        const json::value* list = refit.if_contains("collection");
        if (!list || !list->is_array()) return false;
        return std::any_of(list->as_array().begin(), list->as_array().end(),
                           [car](const json::value& v) { return v.is_int64() && v.as_int64() == car; });
    }
    // A car without a row borrows the row with the lowest id, since the map is ordered. Null comes
    // back only when the table is empty, so callers still have to check.
    const Car* CarRow(int car) const {
        auto it = t.cars.find(car);
        if (it != t.cars.end()) return &it->second;
        return t.cars.empty() ? nullptr : &t.cars.begin()->second;
    }
    // The experience from level 1 to the car's cap.
    std::int64_t MaxLevelExp(std::int64_t maxLevel) const {
        std::int64_t sum = 0;
        // Adds the first maxLevel - 1 entries: for cap 20 these are entries 0 to 18, the 19 steps
        // from level 1 to 20. A shorter table simply ends the sum early.
        for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(std::max<std::int64_t>(maxLevel, 1)) && i < t.levelExp.size(); ++i)
            sum += t.levelExp[i];
        return sum;
    }
    // No promotion gives cap 20, two promotions give 2 x 20 + 20 = 60.
    std::int64_t MaxLevel(int car) { return DictInt("promoteDict", car) * LEVELS_PER_PROMOTION + LEVELS_PER_PROMOTION; }
    // Order matters: a stored record wins, then the default car's worn state until it is restored,
    // then the table's initial values. Restore relies on this by only deleting the record and
    // setting the flag.
    Performance CurrentPerformance(int car) {
        if (const json::value* stored = Dict("performanceDict").if_contains(Key(car)))
            return PerformanceOf(stored, Performance{});
        if (car == 0 && !Flag("isDefaultCarRestored")) return Performance{{3, 100, 100, 100}};
        const Car* row = CarRow(car);
        return row ? row->init : Performance{};
    }

    std::string ChangeCar(int car) {
        refit["id"] = car;
        return Ok("");
    }

    // The loop checks every chosen material before anything is written, then cap and gold are
    // checked, and only then are items and gold taken. Example: with 950 experience, a cap of 1000
    // and materials worth 80, the car gains 50, the price is 80 x 10000 = 800000 gold, and 30
    // comes back as universal cores.
    std::string Upgrade(int car, const json::object& p) {
        const json::value* dict = p.if_contains("materialDict");
        if (!dict || !dict->is_object() || dict->as_object().empty()) return BadParameter("materialDict");
        std::map<int, std::int64_t> chosen;
        std::int64_t added = 0;
        for (const auto& [key, count] : dict->as_object()) {
            int item = 0;
            try {
                std::size_t used = 0;
                item = std::stoi(std::string(key), &used);
                // stoi stops at the first character that is no digit, so without this test a key
                // such as "412001x" would pass as 412001. Text without a number or beyond int
                // range throws and is caught below.
                if (used != key.size()) return BadParameter("materialDict");
            } catch (const std::exception&) {
                return BadParameter("materialDict");
            }
            auto row = t.materialExp.find(item);
            // Only items listed in the material table can be spent on experience.
            if (row == t.materialExp.end()) return BadParameter("materialDict");
            if (!count.is_int64() || count.as_int64() < 1 || count.as_int64() > MAX_MATERIAL_COUNT)
                return BadParameter("materialDict");
            if (HeldCount(state, item) < count.as_int64()) return Refuse(ITEMS_SHORT);
            chosen[item] = count.as_int64();
            added += count.as_int64() * row->second;
        }
        const std::int64_t current = DictInt("expDict", car);
        const std::int64_t cap = MaxLevelExp(MaxLevel(car));
        if (current >= cap) return Refuse("已达到最大等级");
        // Wide integers keep the product with 10000 from overflowing, and the gold counter is read
        // and written back as decimal text.
        const cpp_int cost = cpp_int(added) * GOLD_PER_EXP;
        const cpp_int gold(CounterText(state, "gold"));
        if (gold < cost) return Refuse(GOLD_SHORT);
        const std::int64_t gained = std::min(added, cap - current);
        for (const auto& [item, count] : chosen) TakeItems(state, item, count);
        // The materials are used up whole, so experience above the cap is returned as universal
        // cores, one for each point.
        if (added > gained) StackItem(state, UNIVERSAL_CORE, added - gained, "MaterialData");
        state["gold"] = cpp_int(gold - cost).str();
        Dict("expDict")[Key(car)] = current + gained;
        return Ok(gained);
    }

    // The car must have reached its present cap before the cap is raised; its experience stays as
    // it is, so levelling goes on from there.
    std::string Promote(int car) {
        const std::int64_t maxLevel = MaxLevel(car);
        // The cap may not go past the table. With 100 rows, a car with 3 promotions (cap 80) can
        // still be promoted, one with 4 (cap 100) can't.
        if (maxLevel >= static_cast<std::int64_t>(t.levelExp.size())) return Refuse("已满级");
        if (DictInt("expDict", car) < MaxLevelExp(maxLevel)) return Refuse("未达到等级上限");
        const Car* row = CarRow(car);
        const int blueprint = BLUEPRINT_BASE + car;
        const int core = CORE_BASE + (row ? row->rarity : 0);
        // Both stocks are tested before either is reduced, so a missing core doesn't cost the
        // blueprint.
        if (HeldCount(state, blueprint) < 1 || HeldCount(state, core) < 1) return Refuse(ITEMS_SHORT);
        TakeItems(state, blueprint, 1);
        TakeItems(state, core, 1);
        const std::int64_t promotions = DictInt("promoteDict", car) + 1;
        Dict("promoteDict")[Key(car)] = promotions;
        return Ok(promotions);
    }

    // There is something to restore only if a record is stored or the default car is still in its
    // worn state; otherwise the request is refused before the price is looked at.
    std::string Restore(int car) {
        const bool stored = Dict("performanceDict").contains(Key(car));
        if (!stored && !(car == 0 && !Flag("isDefaultCarRestored"))) return Refuse("无需还原");
        if (HeldCount(state, UPGRADE_ITEM_ID) < RESTORE_COST) return Refuse(ITEMS_SHORT);
        TakeItems(state, UPGRADE_ITEM_ID, RESTORE_COST);
        Dict("performanceDict").erase(Key(car));
        // Without the flag, CurrentPerformance would put the default car back to 3 hp once its
        // record is gone.
        if (car == 0) refit["isDefaultCarRestored"] = true;
        return Ok("");
    }

    // A step needs one material, room below the car's own maximum for that value, and enough
    // points left in the car's total.
    std::string UpgradePerformance(int car, const json::object& p) {
        const auto index = IntIn(p, "index", 0, 3);
        if (!index) return BadParameter("index");
        const auto i = static_cast<std::size_t>(*index);
        const int material = PERFORMANCE_MATERIALS[i];
        if (HeldCount(state, material) < 1) return Refuse(ITEMS_SHORT);
        const Car* row = CarRow(car);
        if (!row) return Refuse(NOT_OWNED);
        Performance data = CurrentPerformance(car);
        if (data.values[i] >= row->max.values[i]) return Refuse("已提升至最大值");
        // With totalPoint 380 and 360 points in use, 20 are left: one more hp just fits, and after
        // it no value can rise.
        if (row->totalPoint - data.Points() < (i == 0 ? HP_POINTS : 1)) return Refuse("超出车辆极限");
        TakeItems(state, material, 1);
        ++data.values[i];
        json::object record;
        // All four values are stored, not just the raised one, since the record replaces the
        // initial values from now on.
        for (std::size_t k = 0; k < 4; ++k) record[PERFORMANCE_KEYS[k]] = data.values[k];
        Dict("performanceDict")[Key(car)] = record;
        return Ok(record);
    }

    // The price is taken at the start and the finish time is stored as text, which FinishRD later
    // parses to decide whether the project is done.
    std::string StartRD(const json::object& p) {
        const auto type = IntIn(p, "type", 0, 2);
        if (!type) return BadParameter("type");
        const auto index = IntIn(p, "index", 0, RD_SLOTS - 1);
        if (!index) return BadParameter("index");
        auto grade = t.grades.find(static_cast<int>(*type));
        if (grade == t.grades.end()) return BadParameter("type");
        // Any entry under the slot's key blocks it, even a finished project, until FinishRD
        // removes it.
        if (Dict("coreRDInfoDict").contains(Key(*index))) return Refuse("该研发位已有项目");
        if (HeldCount(state, UPGRADE_ITEM_ID) < grade->second.cost) return Refuse(ITEMS_SHORT);
        TakeItems(state, UPGRADE_ITEM_ID, grade->second.cost);
        // The start is cut to whole seconds and the length rounded to them: 1.5 hours becomes 5400
        // seconds.
        const auto finish = std::chrono::time_point_cast<std::chrono::seconds>(now) +
                            std::chrono::seconds(std::llround(grade->second.hours * 3600.0));
        const std::string finishTime = IsoText(finish);
        Dict("coreRDInfoDict")[Key(*index)] = json::object{{"type", *type}, {"finishTime", finishTime}};
        return Ok(json::string(finishTime));
    }

    // Finishing is allowed from the stored instant on. A finish time that can't be parsed is
    // answered as still in progress.
    std::string FinishRD(const json::object& p) {
        const auto index = IntIn(p, "index", 0, RD_SLOTS - 1);
        if (!index) return BadParameter("index");
        json::object& slots = Dict("coreRDInfoDict");
        const json::value* slot = slots.if_contains(Key(*index));
        if (!slot || !slot->is_object()) return Refuse("该研发位没有项目");
        const auto finish = ParseIso(slot->as_object().if_contains("finishTime"));
        if (!finish || now < *finish) return Refuse("研发中");
        const int type = static_cast<int>(StoredInt(slot->as_object(), "type", 0));
        // Type and rewards are copied out before the erase below, because slot points into the
        // entry being removed.
        std::vector<EntryService::RewardRow> rewards;
        if (auto it = t.rdRewards.find(type); it != t.rdRewards.end()) rewards = it->second;
        slots.erase(Key(*index));
        // Crediting changes the state and returns the item data for the reply; the list built next
        // only tells the client which reward rows were paid.
        json::array items = EntryService::CreditRewards(rewards, state);
        json::array list;
        for (const EntryService::RewardRow& r : rewards)
            list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
        return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}});
    }

    // The references make this object valid for one request only: tables and state must outlive
    // it, and refit lies inside state.
    const GarageTables& t;
    json::object& state;
    json::object& refit;
    // Taken once, so every time check in a request uses the same instant.
    std::chrono::system_clock::time_point now;
};

}  // namespace

// Tables are read once here, so a bad one fails at registration. The handler shares ownership of
// them, which keeps them alive after this function returns.
void EntryService::RegisterGarage(const std::string& configDir, const std::string& fixtureDir) {
    const auto tables = std::make_shared<const GarageTables>(ReadGarageTables(configDir, fixtureDir));
    RegisterEdit("data", "garage", [this, tables](const json::object& p, json::object& state) -> std::string {
        const std::string operation = OperationOf(p, "operation");
        if (operation == "systemUpgrade") return UpgradeSystemPart(p, state);
        // A refusal is not stored, so members a refused step made on the way are dropped.
        if (operation == "refit") return RefitEdit(*tables, state, Now()).Run(p);
        return BadParameter("operation");
    });
}

}  // namespace backend

#!/usr/bin/env python3
"""Content invariants over the game's tables (assets/Configs): ranges covered, references resolved,
growth and costs that never shrink.

usage: check.py [ASSETS]   (default: the repository's assets); prints each problem, exits 1 on any.
Every check takes the tables (name: rows) and returns its problems as texts.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

MAX_MEMBER_LEVEL = 300
MAX_RARITY = 15
MAX_COMMANDER_LEVEL = 200
MAX_RANK = 10
CAREERS = [100 * line + n for line in range(1, 10) for n in range(1, 8)]
WEAPON_TYPES, ARMOR_TYPES, ORNAMENT_TYPES = 14, 6, 3
SPECIAL_EVENTS = range(1, 8)
FLOORS_PER_CHAPTER = 200
ITEM_TABLES = ("PropData", "MaterialData", "WeaponData", "ArmorData", "OrnamentData", "ExclusiveData")
EQUIPMENT_TABLES = ("WeaponData", "ArmorData", "OrnamentData")
REWARD_TYPES = range(0, 10)
ITEM_REWARD, VEHICLE_REWARD = 4, 8
SPAWN_TABLES = ("MonsterSpawnConfig", "SpecialEventMonsterConfig", "TA04TravelBattleSpawnConfig",
                "RegimentBattlelineMonsterConfig")
POSITIONS = tuple(f"position{i}" for i in range(1, 7))
# Members from this rarity on have an exclusive piece.
EXCLUSIVE_RARITY = 4
# Every skill type but the plain attacks (0 and 69) has its row.
SKILL_TYPES = [k for k in range(1, 72) if k != 69] + list(range(1001, 1010))
# Props whose parameters name members: one member's intelligence, a member to pick.
MEMBER_PROPS = (1, 7)
MEMBER_INTELLIGENCE = 1
INTELLIGENCE_IDS = (500001, 500098)  # the props an intelligence collection draws
ATTRIBUTES = ("hp", "physicalDamage", "physicalDef", "energyDamage", "energyDef", "speed", "cri", "criDamage",
              "hit", "dodge")


def load(assets):
    tables = {}
    folder = os.path.join(assets, "Configs")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                tables[name[:-5]] = json.load(f)
    return tables


def rows(tables, name):
    return tables.get(name, [])


def ids(tables, *names):
    return {r["id"] for name in names for r in rows(tables, name) if "id" in r}


def covers(label, present, wanted):
    missing = sorted(set(wanted) - set(present))
    return [f"{label}: no row for {', '.join(map(str, missing[:10]))}{' ...' if len(missing) > 10 else ''}"] if missing else []


def never_lower(label, ordered, keys):
    """ordered: (position, row) in range order; each key must not fall from one to the next."""
    problems = []
    for (pa, a), (pb, b) in zip(ordered, ordered[1:]):
        for key in keys:
            if key in a and key in b and float(b[key]) < float(a[key]):
                problems.append(f"{label}: {key} falls from {a[key]} at {pa} to {b[key]} at {pb}")
    return problems


def number(v):
    return float(v) if isinstance(v, (int, float)) or (isinstance(v, str) and re.fullmatch(r"-?\d+(\.\d+)?", v)) else None


# Ranges -------------------------------------------------------------------------------------------

def check_ranges(t):
    p = []
    spawned = [r["level"] for table in SPAWN_TABLES for r in rows(t, table)]
    p += covers("LevelGrowth levels", [r["level"] for r in rows(t, "LevelGrowth")],
                range(1, max(spawned + [MAX_MEMBER_LEVEL]) + 1))
    p += covers("LevelUpConsumeConfig levels", [r["level"] for r in rows(t, "LevelUpConsumeConfig")],
                range(1, MAX_MEMBER_LEVEL + 1))
    p += covers("RarityGrowth rarities", [r["rarity"] for r in rows(t, "RarityGrowth")], range(1, MAX_RARITY + 1))
    p += covers("CommanderConfig levels", [r["level"] for r in rows(t, "CommanderConfig")],
                range(1, MAX_COMMANDER_LEVEL + 1))
    p += covers("CareerConfig careers", [r["career"] for r in rows(t, "CareerConfig")], CAREERS)
    for table, key, count in (("WeaponRankAttributeConfig", "weaponType", WEAPON_TYPES),
                              ("ArmorRankAttributeConfig", "armorType", ARMOR_TYPES),
                              ("OrnamentRankAttributeConfig", "ornamentType", ORNAMENT_TYPES)):
        present = {(r[key], r["rank"]) for r in rows(t, table)}
        p += covers(f"{table} (type, rank)", present, [(k, r) for k in range(count) for r in range(1, MAX_RANK + 1)])
    for r in rows(t, "LevelUpConsumeConfig"):
        if not isinstance(r.get("gold"), int) or not isinstance(r.get("expBook"), int):
            p.append(f"LevelUpConsumeConfig level {r.get('level')}: gold and expBook are whole numbers")
    top = max([r["unlockLevel"] for r in rows(t, "CommanderSkillConfig")] or [0])
    if top > max([r["level"] for r in rows(t, "CommanderConfig")] or [0]):
        p.append(f"CommanderSkillConfig: a skill unlocks at level {top}, past the last commander level")
    portal = [r["level"] for r in rows(t, "TimePortalConfig")]
    named = [r["progress"] for r in rows(t, "SOAServerMissionConfig") if r.get("type") == 3]
    named += [r["missionParams"][0] for r in rows(t, "MainMissionConfig") if r.get("type") == 8 and r.get("missionParams")]
    named += [r["progress"] for r in rows(t, "CommanderMissionConfig") if r.get("type") == 11]
    p += covers("TimePortalConfig levels", portal, range(1, max(named + [1]) + 1))
    return p


def check_special_events(t):
    p = covers("SpecialEventConfig events", [r["eventId"] for r in rows(t, "SpecialEventConfig")], SPECIAL_EVENTS)
    casts = {event: {r[pos] for r in rows(t, "SpecialEventMonsterConfig") if r["eventId"] == event
                     for pos in POSITIONS if r.get(pos)} for event in SPECIAL_EVENTS}
    for event, cast in casts.items():
        shared = cast & set().union(*(c for e, c in casts.items() if e != event))
        if shared:
            p.append(f"SpecialEventMonsterConfig event {event}: monsters {sorted(shared)} fight in another event too")
    for chapter in range(len(rows(t, "MonsterSpawnConfig")) // FLOORS_PER_CHAPTER):
        floors = rows(t, "MonsterSpawnConfig")[chapter * FLOORS_PER_CHAPTER:(chapter + 1) * FLOORS_PER_CHAPTER]
        cast = {r[pos] for r in floors for pos in POSITIONS if r.get(pos)}
        if len(cast) < 4:
            p.append(f"MonsterSpawnConfig chapter {chapter + 1}: {len(cast)} monsters, at least 4 wanted")
    for event in SPECIAL_EVENTS:
        monsters = sorted(r["index"] for r in rows(t, "SpecialEventMonsterConfig") if r["eventId"] == event)
        if len(monsters) < 3:
            p.append(f"SpecialEventMonsterConfig event {event}: {len(monsters)} monster rows, at least 3 wanted")
        for table in ("SpecialEventRewardConfig", "SpecialEventRepeatModeRewardConfig"):
            p += covers(f"{table} event {event} indices",
                        [r["index"] for r in rows(t, table) if r["eventId"] == event], monsters)
    return p


# Growth -------------------------------------------------------------------------------------------

def check_growth(t):
    p = []
    for table, key, fields in (("LevelGrowth", "level", ("growth",)), ("RarityGrowth", "rarity", ("growth",)),
                               ("LevelUpConsumeConfig", "level", ("gold", "expBook")),
                               ("CommanderConfig", "level", ("exp",)), ("TimePortalConfig", "level", ("exp", "rate"))):
        ordered = sorted(((r[key], r) for r in rows(t, table)), key=lambda x: x[0])
        p += never_lower(table, ordered, fields)
        if fields == ("growth",):
            p += [f"{table}: growth does not rise from {a} to {b}" for (a, ra), (b, rb) in zip(ordered, ordered[1:])
                  if rb["growth"] <= ra["growth"]]
    for table, key in (("WeaponRankAttributeConfig", "weaponType"), ("ArmorRankAttributeConfig", "armorType"),
                       ("OrnamentRankAttributeConfig", "ornamentType")):
        for kind in sorted({r[key] for r in rows(t, table)}):
            ordered = sorted(((r["rank"], r["baseAttribute"]) for r in rows(t, table) if r[key] == kind),
                             key=lambda x: x[0])
            p += never_lower(f"{table} type {kind} rank", ordered, ATTRIBUTES)
    # A later career never lowers an attribute of its preCareer; a line's branch from its base (stage
    # 2) may trade one attribute for another, but never lowers hp nor the sum of damage and defence.
    careers = {r["career"]: r for r in rows(t, "CareerConfig")}
    for value, r in sorted(careers.items()):
        pre = careers.get(r.get("preCareer", -1))
        if not pre:
            continue
        a, b = pre["baseAttribute"], r["baseAttribute"]
        if r.get("stage") == 2:
            a, b = ({"hp": x.get("hp", 0), "damage and defence": sum(x.get(k, 0) for k in ATTRIBUTES[1:5])}
                    for x in (a, b))
        p += never_lower("CareerConfig promotion", [(pre["career"], a), (value, b)], a.keys())
    return p


# References ---------------------------------------------------------------------------------------

def check_careers(t):
    p = []
    careers = {r["career"]: r for r in rows(t, "CareerConfig")}
    for value, r in sorted(careers.items()):
        base = careers.get(r.get("baseCareer"))
        if not base or base.get("baseCareer") != base["career"] or base.get("stage") != 1:
            p.append(f"CareerConfig {value}: baseCareer {r.get('baseCareer')} is no stage-1 base career")
        if r.get("stage") == 1:
            if "preCareer" in r:
                p.append(f"CareerConfig {value}: a stage-1 career has no preCareer")
            continue
        pre = careers.get(r.get("preCareer"))
        if not pre:
            p.append(f"CareerConfig {value}: preCareer {r.get('preCareer')} names no career")
        elif pre.get("stage") != r.get("stage", 0) - 1 or pre.get("baseCareer") != r.get("baseCareer"):
            p.append(f"CareerConfig {value}: preCareer {pre['career']} is not the stage before in its line")
    for table in ("CharacterConfig", "MonsterConfig"):
        for r in rows(t, table):
            if r.get("career") not in careers:
                p.append(f"{table} {r.get('id')}: career {r.get('career')} names no career")
    bases = [r for r in careers.values() if r.get("baseCareer") == r["career"]]
    for kind in range(WEAPON_TYPES):
        if not any(kind in (b.get("primaryWeaponFilter"), b.get("secondaryWeaponFilter")) for b in bases):
            p.append(f"weapon type {kind} fits no base career")
    for kind in range(ORNAMENT_TYPES):
        if not any(b.get("ornamentFilter") == kind for b in bases):
            p.append(f"ornament type {kind} fits no base career")
    for kind in range(ARMOR_TYPES):
        if not any(kind in (b.get("armorFilter"), b.get("helmetFilter")) for b in bases):
            p.append(f"armour type {kind} fits no base career")
    return p


def monster_figures():
    """How many monster figures the battle registers (Monster_1 to Monster_<count>)."""
    with open(os.path.join(ROOT, "game", "battle", "BattleFigureContent.cpp"), encoding="utf-8") as f:
        return int(re.search(r"MONSTER_FIGURE_COUNT = (\d+);", f.read()).group(1))


def check_references(t):
    p = []
    members, monsters = ids(t, "CharacterConfig"), ids(t, "MonsterConfig")
    items, equipment, materials = ids(t, *ITEM_TABLES), ids(t, *EQUIPMENT_TABLES), ids(t, "MaterialData")
    figures = monster_figures()
    p += [f"MonsterConfig {r['id']}: resPath {r.get('resPath')!r} has no figure (Monster_1 to Monster_{figures})"
          for r in rows(t, "MonsterConfig")
          if not re.fullmatch(r"Monster_(\d+)", r.get("resPath", "")) or not 1 <= int(r["resPath"][8:]) <= figures]
    for r in rows(t, "ExclusiveData"):
        if r.get("characterId") not in members:
            p.append(f"ExclusiveData {r['id']}: characterId {r.get('characterId')} names no member")
    for table in ("MonsterSpawnConfig", "SpecialEventMonsterConfig", "TA04TravelBattleSpawnConfig"):
        for i, r in enumerate(rows(t, table)):
            for pos in POSITIONS:
                if r.get(pos, 0) != 0 and r[pos] not in monsters:
                    p.append(f"{table} row {i + 1}: {pos} {r[pos]} names no monster")
    for table in ("EliteMonsterConfig", "BattleTestEnemyConfig"):
        for r in rows(t, table):
            if r.get("characterId") not in members | monsters:
                p.append(f"{table} {r.get('index')}: characterId {r.get('characterId')} names no member or monster")
            p += [f"{table} {r.get('index')}: equipment {e} names no piece" for e in r.get("equipmentIds", [])
                  if e not in equipment]
    for r in rows(t, "EquipmentSuitConfig"):
        p += [f"EquipmentSuitConfig {r['suitName']}: piece {e} names no equipment" for e in r["equipments"]
              if e != 0 and e not in equipment]
        if r.get("materialId") not in materials:
            p.append(f"EquipmentSuitConfig {r['suitName']}: material {r.get('materialId')} names no material")
    for r in rows(t, "PropData"):
        if r.get("propType") in MEMBER_PROPS:
            if not r.get("useParams"):
                p.append(f"PropData {r['id']}: names no member")
            p += [f"PropData {r['id']}: member {m} names no member" for m in r.get("useParams", []) if m not in members]
    # Every member's own intelligence, in the range the collection draws from.
    intelligence = {r["useParams"][0] for r in rows(t, "PropData") if r.get("propType") == MEMBER_INTELLIGENCE
                    and INTELLIGENCE_IDS[0] <= r["id"] <= INTELLIGENCE_IDS[1] and r.get("useParams")}
    p += [f"CharacterConfig {r['id']}: the member has no intelligence prop" for r in rows(t, "CharacterConfig")
          if r["id"] not in intelligence]
    exclusive = {r.get("characterId") for r in rows(t, "ExclusiveData")}
    p += [f"CharacterConfig {r['id']}: a member of rarity {r['rarity']} has no exclusive piece"
          for r in rows(t, "CharacterConfig") if r.get("rarity", 0) >= EXCLUSIVE_RARITY and r["id"] not in exclusive]
    skills = {r["skillType"] for r in rows(t, "SkillConfig")}
    p += covers("SkillConfig skill types", skills, SKILL_TYPES)
    p += [f"{table} {r['id']}: skill {r.get('skill')} has no SkillConfig row" for table in ("CharacterConfig",)
          for r in rows(t, table) if r.get("skill", 0) not in skills]
    rarities = {r["rarity"] for r in rows(t, "EquipmentRarityConfig")}
    p += [f"{table} {r['id']}: rarity {r['rarity']} has no EquipmentRarityConfig row" for table in EQUIPMENT_TABLES
          for r in rows(t, table) if r["rarity"] not in rarities]
    for r in rows(t, "StoreConfig"):
        p += [f"StoreConfig {r['index']}: item {g['id']} names no item" for g in r.get("generateInfos", [])
              if g["id"] != 0 and g["id"] not in items]
    return p


def check_workshop(t):
    p = []
    materials = ids(t, "MaterialData")
    ranks = {kind: {r["rank"] for r in rows(t, table)} for kind, table in enumerate(EQUIPMENT_TABLES)}
    made = {r["level"] for r in rows(t, "WorkshopManufactureConfig")}
    for r in rows(t, "WorkshopManufactureConfig"):
        if r["rank"] not in ranks.get(r["type"], set()):
            p.append(f"WorkshopManufactureConfig level {r['level']} type {r['type']}: no equipment of rank {r['rank']}")
        p += [f"WorkshopManufactureConfig level {r['level']}: material {m} names no material" for m in r["materials"]
              if m not in materials]
    for r in rows(t, "ManufactureLevelConfig"):
        if r["level"] not in made:
            p.append(f"ManufactureLevelConfig level {r['level']}: no WorkshopManufactureConfig row makes anything")
    return p


def rewards_in(value):
    if isinstance(value, dict):
        if "rewardType" in value:
            yield value
        for v in value.values():
            yield from rewards_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from rewards_in(v)


def check_rewards(t):
    p = []
    items, cars = ids(t, *ITEM_TABLES), ids(t, "CarConfig")
    for name, table in sorted(t.items()):
        for reward in rewards_in(table):
            kind, item = reward.get("rewardType"), reward.get("itemId", 0)
            if kind not in REWARD_TYPES:
                p.append(f"{name}: reward type {kind} is none of the game's")
            elif kind == ITEM_REWARD and item not in items:
                p.append(f"{name}: reward item {item} names no item")
            elif kind == VEHICLE_REWARD and item not in cars:
                p.append(f"{name}: reward vehicle {item} names no vehicle")
    return p


# Names --------------------------------------------------------------------------------------------

PLACEHOLDER = re.compile(r"^[^\d]+\d+-\d+$")


def check_names(t):
    p = []
    for table in ITEM_TABLES + ("CharacterConfig", "MonsterConfig"):
        for r in rows(t, table):
            if not r.get("name") or PLACEHOLDER.match(r["name"]):
                p.append(f"{table} {r.get('id')}: name {r.get('name')!r} is a placeholder")
    return p


CHECKS = (check_ranges, check_special_events, check_growth, check_careers, check_references, check_workshop,
          check_rewards, check_names)


def main(argv):
    tables = load(argv[0] if argv else os.path.join(ROOT, "assets"))
    failed = 0
    for check in CHECKS:
        problems = check(tables)
        failed += bool(problems)
        for problem in problems:
            print(f"{check.__name__}: {problem}")
    print(f"{len(CHECKS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Writes the large tables of assets/Configs from the formulas below, the same bytes on every run.

usage: generate.py [--out DIR] [--check]
  --out DIR   the assets folder written (default: the repository's assets): DIR/Configs/<table>.json
  --check     regenerates into a temporary folder and lists every file that differs from the
              repository's; exits 1 if any does

Each table's rows follow one formula over its whole range; the formulas continue the first rows the
game shipped with, so those rows come out as they were.
"""
import argparse
import filecmp
import json
import os
import shutil
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

MAX_MEMBER_LEVEL = 300
MAX_RARITY = 15
MAX_COMMANDER_LEVEL = 200
MAX_RANK = 10
# As far as any mission names a time-portal level (20), and a chapter beyond.
MAX_TIME_PORTAL_LEVEL = 40
WEAPON_TYPES = 14
ARMOR_TYPES = 6
ORNAMENT_TYPES = 3


def level_growth():
    # growth(L) = 1 + 0.1 (L - 1)
    return [{"level": l, "growth": round(1 + 0.1 * (l - 1), 2)} for l in range(1, MAX_MEMBER_LEVEL + 1)]


def level_up_consume():
    # Cost of the step from level L to L + 1: gold 1000 + 150 (L - 1), books 10 + 3 (L - 1); gold is a
    # number throughout.
    return [{"level": l, "gold": 1000 + 150 * (l - 1), "expBook": 10 + 3 * (l - 1)}
            for l in range(1, MAX_MEMBER_LEVEL + 1)]


def rarity_growth():
    # growth(r) = 1 + (r - 1)(r + 2) / 20: 1, 1.2, 1.5, 1.9, 2.4, ... 12.9
    return [{"rarity": r, "growth": round(1 + (r - 1) * (r + 2) / 20, 2)} for r in range(1, MAX_RARITY + 1)]


def commander():
    # Experience of level L: 100 L^2; its reward 10 L diamonds.
    return [{"level": l, "exp": 100 * l * l, "rewards": [{"rewardType": 1, "itemId": 0, "count": 10 * l}]}
            for l in range(1, MAX_COMMANDER_LEVEL + 1)]


def time_portal():
    # exp(L) = 5 L (L + 1); rate(L) = 5 L + 5 max(0, L - 4).
    return [{"level": l, "exp": 5 * l * (l + 1), "rate": 5 * l + 5 * max(0, l - 4)}
            for l in range(1, MAX_TIME_PORTAL_LEVEL + 1)]


def weapon_rank():
    # Type t, rank r: physical damage 40 r + 5 t, energy damage 30 r, critical rate 1.0 r.
    return [{"weaponType": t, "rank": r, "baseAttribute": {
        "hp": 0, "physicalDamage": 40 * r + 5 * t, "physicalDef": 0, "energyDamage": 30 * r, "energyDef": 0,
        "speed": 0, "cri": float(r)}} for t in range(WEAPON_TYPES) for r in range(1, MAX_RANK + 1)]


def armor_rank():
    # Rank r: hp 200 r, physical defence 20 r, energy defence 15 r.
    return [{"armorType": t, "rank": r, "baseAttribute": {
        "hp": 200 * r, "physicalDamage": 0, "physicalDef": 20 * r, "energyDamage": 0, "energyDef": 15 * r,
        "speed": 0}} for t in range(ARMOR_TYPES) for r in range(1, MAX_RANK + 1)]


def ornament_rank():
    # Rank r: hp 100 r, speed 2 r, dodge 0.5 r.
    return [{"ornamentType": t, "rank": r, "baseAttribute": {
        "hp": 100 * r, "physicalDamage": 0, "physicalDef": 0, "energyDamage": 0, "energyDef": 0,
        "speed": 2 * r, "dodge": 0.5 * r}} for t in range(ORNAMENT_TYPES) for r in range(1, MAX_RANK + 1)]


# Career lines: value 100 x line + n. n = 1 is the line's base (stage 1); 2 and 4 are its stage-2
# careers, 3 and 5 their stage-3 successors, 6 and 7 the stage-4 ones.
STAGE = {1: 1, 2: 2, 4: 2, 3: 3, 5: 3, 6: 4, 7: 4}
PRE = {2: 1, 4: 1, 3: 2, 5: 4, 6: 3, 7: 5}
# Per line: damage type, primary and secondary weapon (None: no secondary), armour, helmet, ornament,
# and the base's hp, physical damage, physical defence, energy damage, energy defence, speed, critical
# rate, critical damage, hit. Every weapon type is some line's primary or secondary one.
LINES = {
    1: (0, 0, 1, 2, 5, 0, (1200, 90, 60, 0, 40, 100, 5.0, 150.0, 95.0)),
    2: (0, 2, 3, 1, 4, 2, (950, 110, 40, 0, 35, 106, 8.0, 160.0, 97.0)),
    3: (1, 4, 5, 0, 3, 2, (1000, 0, 40, 95, 55, 102, 4.0, 150.0, 95.0)),
    4: (0, 6, 9, 2, 5, 1, (1300, 100, 70, 0, 45, 101, 6.0, 155.0, 95.0)),
    5: (1, 7, 13, 1, 4, 2, (900, 0, 35, 120, 35, 98, 6.0, 160.0, 94.0)),
    6: (2, 8, None, 1, 3, 0, (1050, 60, 45, 60, 45, 103, 5.0, 150.0, 95.0)),
    7: (1, 10, 11, 0, 3, 1, (1000, 0, 45, 85, 50, 104, 5.0, 150.0, 96.0)),
    8: (2, 12, 3, 1, 4, 0, (1100, 70, 50, 70, 50, 105, 6.0, 155.0, 96.0)),
    9: (0, 2, 13, 0, 4, 1, (980, 115, 40, 0, 35, 110, 9.0, 165.0, 97.0)),
}
# Rows the game shipped before the lines were complete, kept as they were.
SHIPPED_CAREERS = {
    102: {"physicalDamage": 120, "physicalDef": 75, "energyDef": 50, "hp": 1500, "speed": 104, "cri": 6.0},
    104: {"primaryWeaponFilter": 1, "secondaryWeaponFilter": None, "ornamentFilter": 1,
          "hp": 1800, "physicalDamage": 80, "physicalDef": 110, "energyDef": 70, "speed": 96, "cri": 3.0},
}
ATTRIBUTES = ("hp", "physicalDamage", "physicalDef", "energyDamage", "energyDef", "speed", "cri", "criDamage", "hit")


def career():
    # A career of stage s has its base's hp, damage and defence x (1 + 0.25 (s - 1)) (rounded), speed
    # + 4 (s - 1), critical rate + (s - 1); its critical damage and hit are its base's.
    rows = []
    for line, (damage, primary, secondary, armor, helmet, ornament, base) in LINES.items():
        for n in range(1, 8):
            value = 100 * line + n
            s = STAGE[n]
            attribute = dict(zip(ATTRIBUTES, base))
            for key in ("hp", "physicalDamage", "physicalDef", "energyDamage", "energyDef"):
                attribute[key] = int(round(attribute[key] * (1 + 0.25 * (s - 1))))
            attribute["speed"] += 4 * (s - 1)
            attribute["cri"] = float(attribute["cri"] + (s - 1))
            filters = {"primaryWeaponFilter": primary, "secondaryWeaponFilter": secondary, "ornamentFilter": ornament}
            for key, v in SHIPPED_CAREERS.get(value, {}).items():
                (filters if key.endswith("Filter") else attribute)[key] = v
            row = {"career": value, "stage": s}
            if n in PRE:
                row["preCareer"] = 100 * line + PRE[n]
            row.update({"baseCareer": 100 * line + 1, "damageType": damage,
                        "primaryWeaponFilter": filters["primaryWeaponFilter"]})
            if filters["secondaryWeaponFilter"] is not None:
                row["secondaryWeaponFilter"] = filters["secondaryWeaponFilter"]
            row.update({"armorFilter": armor, "helmetFilter": helmet, "ornamentFilter": filters["ornamentFilter"],
                        "baseAttribute": attribute})
            rows.append(row)
    return rows


TABLES = {
    "LevelGrowth": level_growth,
    "LevelUpConsumeConfig": level_up_consume,
    "RarityGrowth": rarity_growth,
    "CommanderConfig": commander,
    "TimePortalConfig": time_portal,
    "WeaponRankAttributeConfig": weapon_rank,
    "ArmorRankAttributeConfig": armor_rank,
    "OrnamentRankAttributeConfig": ornament_rank,
    "CareerConfig": career,
}


def render(rows):
    """One row a line, as the hand-written tables are laid out."""
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


def outputs():
    """Every generated file: its path under the assets folder and its text."""
    for name, make in TABLES.items():
        yield os.path.join("Configs", name + ".json"), render(make())


def write(assets):
    written = []
    for path, text in outputs():
        target = os.path.join(assets, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        written.append(path)
    return written


def check(assets):
    scratch = tempfile.mkdtemp(prefix="tables.")
    try:
        differing = [p for p in write(scratch)
                     if not os.path.exists(os.path.join(assets, p))
                     or not filecmp.cmp(os.path.join(scratch, p), os.path.join(assets, p), shallow=False)]
    finally:
        shutil.rmtree(scratch)
    for path in differing:
        print(f"{path}: differs from what scripts/tables/generate.py writes; run it and commit the result")
    print(f"{len(differing)} of the generated tables differ")
    return 1 if differing else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    if args.check:
        return check(args.out)
    write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

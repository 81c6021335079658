#!/usr/bin/env python3
"""Writes the large tables of assets/Configs from the formulas below, the same bytes on every run,
and the names, titles and descriptions of their rows and of the hand-written items in both languages.

usage: generate.py [--out DIR] [--check]
  --out DIR   the assets folder written (default: the repository's assets): DIR/Configs/<table>.json
              and DIR/Localization/Tables/<language>.json
  --check     regenerates into a temporary folder and lists every file that differs from the
              repository's; exits 1 if any does

Each table's rows follow one formula over its whole range; the formulas continue the first rows the
game shipped with, so those rows come out as they were (the few that no formula continues are kept
as shipped, named beside their formula). The spawn table keeps its wave layouts from the checked-in
file and sets each chapter's cast.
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
MAX_UNIT_LEVEL = 2300
MAX_RARITY = 15
MAX_COMMANDER_LEVEL = 200
MAX_RANK = 10
# As far as any mission names a time-portal level (20), and a chapter beyond.
MAX_TIME_PORTAL_LEVEL = 40
WEAPON_TYPES = 14
ARMOR_TYPES = 6
ORNAMENT_TYPES = 3


def level_growth():
    # growth(L) = 1 + 0.1 (L - 1), for members (to 300) and for the monsters of the spawn tables, whose
    # levels run to 2203 on the main field's last floors.
    return [{"level": l, "growth": round(1 + 0.1 * (l - 1), 2)} for l in range(1, MAX_UNIT_LEVEL + 1)]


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
    # A stage-1 career has its line's base attributes. A later one has its preCareer's hp, damage and
    # defence x (1 + 0.25 (s - 1)) / (1 + 0.25 (s - 2)) (rounded), speed + 4 and critical rate + 1; its
    # critical damage and hit are its preCareer's.
    rows = []
    for line, (damage, primary, secondary, armor, helmet, ornament, base) in LINES.items():
        made = {}
        for n in (1, 2, 4, 3, 5, 6, 7):
            value = 100 * line + n
            s = STAGE[n]
            if n == 1:
                attribute = dict(zip(ATTRIBUTES, base))
                attribute["cri"] = float(attribute["cri"])
            else:
                attribute = dict(made[100 * line + PRE[n]]["baseAttribute"])
                for key in ("hp", "physicalDamage", "physicalDef", "energyDamage", "energyDef"):
                    attribute[key] = int(round(attribute[key] * (1 + 0.25 * (s - 1)) / (1 + 0.25 * (s - 2))))
                attribute["speed"] += 4
                attribute["cri"] = float(attribute["cri"] + 1)
            filters = {"primaryWeaponFilter": primary, "secondaryWeaponFilter": secondary, "ornamentFilter": ornament}
            for key, v in SHIPPED_CAREERS.get(value, {}).items():
                (filters if key.endswith("Filter") else attribute)[key] = v
            if n in PRE:
                pre = made[100 * line + PRE[n]]
                for key in ("primaryWeaponFilter", "secondaryWeaponFilter", "ornamentFilter"):
                    filters[key] = SHIPPED_CAREERS.get(value, {}).get(key, pre.get(key))
            row = {"career": value, "stage": s}
            if n in PRE:
                row["preCareer"] = 100 * line + PRE[n]
            row.update({"baseCareer": 100 * line + 1, "damageType": damage,
                        "primaryWeaponFilter": filters["primaryWeaponFilter"]})
            if filters["secondaryWeaponFilter"] is not None:
                row["secondaryWeaponFilter"] = filters["secondaryWeaponFilter"]
            row.update({"armorFilter": armor, "helmetFilter": helmet, "ornamentFilter": filters["ornamentFilter"],
                        "baseAttribute": attribute})
            made[value] = row
        rows += [made[100 * line + n] for n in range(1, 8)]
    return rows


# Equipment ------------------------------------------------------------------------------------------
# A piece of type t and rank r has the id base + 100 t + r for ranks 1 and 2 (the shipped ones) and
# base + 100 t + 10 + r from rank 3 on; its rarity is min(5, r + 1), its price the kind's price x r.
# Its name is the rank's prefix and the type's name.
RANK_PREFIXES = [("训练", "Training", "新兵训练时配发", "issued to recruits in training"),
                 ("制式", "Standard", "部队统一配发", "issued to every squad"),
                 ("改良", "Improved", "在前线改良过", "improved on the front line"),
                 ("精工", "Finework", "工坊精心打造", "carefully made in the workshop"),
                 ("先锋", "Vanguard", "先锋小队信赖", "trusted by vanguard squads"),
                 ("极地", "Polar", "为极地作战特制", "made for polar warfare"),
                 ("寒霜", "Frost", "经寒霜淬炼", "tempered in the frost"),
                 ("风暴", "Storm", "能在风暴中稳定运作", "steady inside a storm"),
                 ("极光", "Aurora", "以极光晶体强化", "reinforced with aurora crystals"),
                 ("永冻", "Permafrost", "以永冻核心铸成", "forged around a permafrost core")]
WEAPONS = [("机械剑", "Mech Sword", "AttackPoint"), ("机械盾", "Mech Shield", "AttackPoint"),
           ("步枪", "Rifle", "ShootPoint"), ("手枪", "Pistol", "ShootPoint"),
           ("医疗器", "Medical Device", "AttackPoint"), ("药剂箱", "Serum Case", "ShootPoint"),
           ("能量剑", "Energy Sword", "AttackPoint"), ("重炮", "Heavy Cannon", "ShootPoint"),
           ("通讯器", "Communicator", "AttackPoint"), ("能量盾", "Energy Shield", "AttackPoint"),
           ("工程器械", "Engineering Rig", "AttackPoint"), ("小工具", "Gadget", "ShootPoint"),
           ("重型枪", "Heavy Gun", "ShootPoint"), ("发射器", "Launcher", "ShootPoint")]
ARMORS = [("外套", "Coat"), ("作战服", "Combat Suit"), ("装甲", "Armour"), ("头饰", "Headgear"),
          ("轻质盔", "Light Helmet"), ("重型盔", "Heavy Helmet")]
ORNAMENTS = [("徽章", "Badge"), ("手套", "Gloves"), ("配件", "Attachment")]
# The suit pieces the game shipped beside the ranks (ids, rarities and prices kept), by id: type, rank,
# rarity, price, name prefix.
SUIT_PREFIXES = {6: ("雪狐", "Snow Fox", "雪狐小队的套装部件", "a piece of the Snow Fox squad's suit"),
                 5: ("老兵", "Veteran", "老兵传下来的套装部件", "a suit piece handed down by veterans")}
SHIPPED_WEAPONS = {100203: (2, 5, 6, 2000), 100205: (2, 5, 5, 1500)}
SHIPPED_ARMORS = {200103: (1, 5, 6, 1600), 200403: (4, 5, 6, 1600), 200405: (4, 5, 5, 1200)}
SHIPPED_ORNAMENTS = {300203: (2, 5, 6, 1800)}
TEXTS = {"zh-CN": {}, "en": {}}


def name_texts(zh, en, description_zh, description_en):
    TEXTS["en"][zh] = en
    TEXTS["zh-CN"][zh + "描述"] = description_zh
    TEXTS["en"][zh + "描述"] = description_en


def equipment(base, kinds, price, shipped, fields):
    rows = []
    for t, kind in enumerate(kinds):
        for r in range(1, MAX_RANK + 1):
            prefix, prefix_en, text_zh, text_en = RANK_PREFIXES[r - 1]
            index = r if r <= 2 else 10 + r
            zh, en = prefix + kind[0], prefix_en + " " + kind[1]
            name_texts(zh, en, f"{r}阶{kind[0]}，{text_zh}。", f"A rank-{r} {kind[1].lower()}, {text_en}.")
            rows.append(fields(base + 100 * t + index, zh, min(5, r + 1), str(price * r), r, t, index))
    for id_, (t, r, rarity, cost) in shipped.items():
        prefix, prefix_en, text_zh, text_en = SUIT_PREFIXES[rarity]
        kind = kinds[t]
        zh, en = prefix + kind[0], prefix_en + " " + kind[1]
        name_texts(zh, en, f"{r}阶{kind[0]}，{text_zh}。", f"A rank-{r} {kind[1].lower()}, {text_en}.")
        rows.append(fields(id_, zh, rarity, str(cost), r, t, id_ % 100))
    return sorted(rows, key=lambda row: row["id"])


def weapon_data():
    return equipment(100000, WEAPONS, 500, SHIPPED_WEAPONS, lambda id_, name, rarity, cost, r, t, index: {
        "id": id_, "name": name, "rarity": rarity, "buyPriceGold": cost, "buyPriceBadge": 0, "rank": r,
        "spritePath": f"Weapon_{t}_{index}", "weaponType": t, "skeletonPoint": WEAPONS[t][2]})


def armor_data():
    return equipment(200000, ARMORS, 400, SHIPPED_ARMORS, lambda id_, name, rarity, cost, r, t, index: {
        "id": id_, "name": name, "rarity": rarity, "buyPriceGold": cost, "rank": r, "armorType": t})


def ornament_data():
    return equipment(300000, ORNAMENTS, 450, SHIPPED_ORNAMENTS, lambda id_, name, rarity, cost, r, t, index: {
        "id": id_, "name": name, "rarity": rarity, "buyPriceGold": cost, "rank": r, "ornamentType": t})


EQUIPMENT_RARITY_GROWTH = {1: 1.0, 2: 1.15, 3: 1.3, 4: 1.5, 5: 1.8}


def equipment_rarity():
    # Rarities 1-6 (the suit pieces reach 6): max level 5 r + 5; growth as shipped for 1-5, then
    # + 0.1 (r - 2) a rarity.
    growth = dict(EQUIPMENT_RARITY_GROWTH)
    for r in range(6, 7):
        growth[r] = round(growth[r - 1] + 0.1 * (r - 2), 2)
    return [{"rarity": r, "growth": growth[r], "maxLevel": 5 * r + 5} for r in range(1, 7)]


def workshop_manufacture():
    # Level L (1-4) makes rank L of each kind from energy stones and metal, 5 L and 3 L of them (the
    # first weapon row as shipped, 1 and 1), with rarity weights 60 - 10 L, 30, 10 L (the first weapon
    # row as shipped, 50, 30, 20).
    rows = []
    for level in range(1, 5):
        for kind in range(3):
            first = level == 1 and kind == 0
            rows.append({"level": level, "type": kind, "materials": [400001, 400002],
                         "materialsCount": [1, 1] if first else [5 * level, 3 * level], "rank": level,
                         "rarityWeights": [50, 30, 20] if first else [60 - 10 * level, 30, 10 * level]})
    return rows


# Members ------------------------------------------------------------------------------------------
# The six the game shipped (rows kept), then one or two for every career line. A new member's skill is
# the first of its line (6 (line - 1) + 1), its images [1]; line 8 (仿生人) is of the machine race.
MEMBERS = [  # id, name, English, title, English title, rarity, career, personality, sex (0 male, 1 female)
    (1001, "艾琳", "Aileen", "冰原先锋", "Vanguard of the Ice Field", 4, 101, 12, 1),
    (1002, "卡尔", "Karl", "钢铁壁垒", "The Iron Bulwark", 5, 104, 15, 0),
    (2001, "米娅", "Mia", "战地天使", "Angel of the Field", 3, 301, 13, 1),
    (2002, "零号", "Zero", "沉默信使", "The Silent Courier", 3, 601, 8, 0),
    (2003, "阿福", "Afu", "憨厚新兵", "The Honest Recruit", 1, 101, 0, 0),
    (2004, "小雅", "Xiaoya", "见习护士", "Trainee Nurse", 2, 301, 1, 1),
    (2005, "莉娜", "Lina", "雪原神射", "Sharpshooter of the Snowfield", 3, 201, 16, 1),
    (2006, "铁砧", "Anvil", "不动的壁垒", "The Unmoving Wall", 4, 401, 21, 0),
    (2007, "诺娃", "Nova", "火力覆盖", "Blanket Fire", 4, 501, 19, 1),
    (2008, "齿轮", "Cog", "修理狂人", "The Repair Maniac", 2, 701, 5, 0),
    (2009, "艾可", "Echo", "仿生新星", "Rising Synthetic", 3, 801, 22, 1),
    (2010, "雪鸮", "Snowy Owl", "极夜猎手", "Hunter of the Polar Night", 5, 901, 18, 1),
    (2011, "伊万", "Ivan", "冰原老兵", "Veteran of the Tundra", 2, 101, 9, 0),
    (2012, "薇拉", "Vera", "白衣天使", "The Angel in White", 4, 301, 10, 1),
    (2013, "格雷", "Grey", "战地之声", "Voice of the Battlefield", 3, 601, 7, 0),
    (2014, "卡莉", "Kali", "双刃舞者", "The Twin-Blade Dancer", 5, 401, 23, 1),
    (2015, "瑞克", "Rick", "新兵蛋子", "The Greenhorn", 1, 201, 6, 0),
    (2016, "奥拉", "Aura", "数据先知", "Oracle of Data", 5, 801, 17, 1),
]
SHIPPED_MEMBERS = {1001: (1, [1, 2]), 1002: (2, [1]), 2001: (3, [1]), 2002: (4, None), 2003: (1, None),
                   2004: (3, None)}  # skill and images as shipped


def character():
    rows = []
    for id_, name, en, title, title_en, rarity, career_value, personality, sex in MEMBERS:
        line = career_value // 100
        skill, images = SHIPPED_MEMBERS.get(id_, (6 * (line - 1) + 1, [1]))
        TEXTS["en"][name] = en
        TEXTS["zh-CN"][name + "称号"] = title
        TEXTS["en"][name + "称号"] = title_en
        # The member's intelligence prop (PropData "<name>情报").
        TEXTS["en"][name + "情报"] = en + " Intel"
        TEXTS["zh-CN"][name + "情报描述"] = f"关于{name}的情报，可用于招募与晋升{name}。"
        TEXTS["en"][name + "情报描述"] = f"Intelligence on {en}, used to recruit and promote {en}."
        row = {"id": id_, "name": name, "rarity": rarity, "career": career_value, "raceType": 1 if line == 8 or
               id_ == 2002 else 0, "personality": personality, "skill": skill, "title": name + "称号", "sex": sex}
        if images:
            row["images"] = images
        rows.append(row)
    return rows


# Every member of rarity 4 or 5 has an exclusive piece: 600000 + n in the members' order, rank 1, its
# member's rarity, and additionValues of 8 steps at rarity 4 (5 to 14) and 10 at rarity 5 (4 to 15) as
# the first two shipped.
EXCLUSIVE_NAMES = {1001: ("专属之刃", "Exclusive Blade", "艾琳从不离身的利刃", "the blade Aileen never puts down"),
                   1002: ("专属之盾", "Exclusive Shield", "卡尔用来守护队友的盾", "the shield Karl guards his squad with"),
                   2006: ("铁砧重锤", "Anvil's Hammer", "铁砧亲手锻造的重锤", "a hammer Anvil forged himself"),
                   2007: ("新星火控", "Nova Fire Control", "诺娃改装的火控核心", "the fire-control core Nova rebuilt"),
                   2010: ("雪鸮之翼", "Wings of the Snowy Owl", "雪鸮在极夜中展开的飞翼", "the wings the Snowy Owl spreads in the polar night"),
                   2012: ("薇拉药典", "Vera's Pharmacopoeia", "薇拉记满药方的手册", "Vera's handbook full of remedies"),
                   2014: ("双月刃", "Twin Moon Blades", "卡莉形影不离的一对短刃", "Kali's inseparable pair of blades"),
                   2016: ("先知矩阵", "Oracle Matrix", "奥拉推演战局的数据矩阵", "the data matrix Aura reads battles in")}
EXCLUSIVE_VALUES = {4: [5, 6, 7, 8, 10, 11, 12, 14], 5: [4, 5, 6, 7, 9, 10, 11, 12, 13, 15]}


def exclusive():
    rows = []
    for id_, _, _, _, _, rarity, _, _, _ in MEMBERS:
        if rarity < 4:
            continue
        name, en, text_zh, text_en = EXCLUSIVE_NAMES[id_]
        name_texts(name, en, f"专属装备，{text_zh}。", f"An exclusive piece, {text_en}.")
        rows.append({"id": 600001 + len(rows), "name": name, "rarity": rarity, "rank": 1, "characterId": id_,
                     "additionValues": EXCLUSIVE_VALUES[rarity]})
    return rows


# Monsters and special events ------------------------------------------------------------------------
# Monster 2000 + k: hp 900 + 100 (k - 1), the damage of its career's kind 75 + 5 (k - 1), defences
# 30 + 2 (k - 1) (the first four as shipped), speed 96 + (k - 1) mod 8, hit 90.
MONSTERS = [  # name, English, rarity, career, race (0 living, 1 machine)
    ("冰原狼", "Tundra Wolf", 2, 101, 0), ("机械哨兵", "Mech Sentry", 3, 201, 1), ("雪怪", "Yeti", 1, 101, 0),
    ("无人机", "Drone", 2, 201, 1),
    ("霜甲蜥", "Frostscale Lizard", 2, 401, 0), ("冰晶蝎", "Ice Crystal Scorpion", 3, 201, 0),
    ("冻土熊", "Permafrost Bear", 3, 101, 0),
    ("暴雪鹰", "Blizzard Hawk", 3, 901, 0), ("碎冰机甲", "Icebreaker Mech", 4, 501, 1),
    ("寒潮祭司", "Cold Tide Priest", 3, 301, 0),
    ("极夜蝙蝠", "Polar Night Bat", 3, 901, 0), ("冰川蠕虫", "Glacier Worm", 4, 401, 0),
    ("干扰无人机", "Jammer Drone", 3, 701, 1),
    ("雪原游荡者", "Snowfield Drifter", 4, 201, 0), ("霜狼首领", "Frost Wolf Alpha", 4, 101, 0),
    ("冰雾术士", "Ice Mist Caster", 4, 301, 0),
    ("寒霜巨像", "Frost Colossus", 5, 101, 1), ("风暴炮台", "Storm Turret", 5, 501, 1),
    ("极光幽灵", "Aurora Wraith", 5, 801, 0),
    ("冰棱刺猬", "Icicle Hedgehog", 3, 101, 0), ("雪崩傀儡", "Avalanche Golem", 4, 401, 1),
    ("霜雾水母", "Frost Mist Jellyfish", 3, 301, 0),
]
CHAPTER_MONSTERS = 15  # the chapters' casts are drawn from monsters 2005 to 2019
SHIPPED_MONSTERS = 4
ENERGY_LINES = (3, 5, 7)  # careers of these lines deal energy damage, line 8 both kinds


def monster():
    rows = []
    for k, (name, en, rarity, career_value, race) in enumerate(MONSTERS, start=1):
        line = career_value // 100
        step = k - 1
        damage = 75 + 5 * step
        TEXTS["en"][name] = en
        rows.append({"id": 2000 + k, "name": name, "rarity": rarity, "career": career_value, "raceType": race,
                     "personality": 0, "skill": 0, "resPath": f"Monster_{k}", "baseAttribute": {
                         "hp": 900 + 100 * step,
                         "physicalDamage": 0 if line in ENERGY_LINES else damage,
                         "physicalDef": 30 + (0 if k <= SHIPPED_MONSTERS else 2 * step),
                         "energyDamage": damage if line in ENERGY_LINES or line == 8 else 0,
                         "energyDef": 30 + (0 if k <= SHIPPED_MONSTERS else 2 * step),
                         "speed": 96 + step % 8, "hit": 90.0}})
    return rows


def chapter_cast(chapter):
    # Chapters 1 and 2 fight the four shipped monsters; chapter c from 3 on four of the later ones,
    # 2005 + (2 (c - 3) + i) mod 15 for i = 0..3: two of them new against the chapter before.
    if chapter <= 2:
        return tuple(range(2001, 2001 + SHIPPED_MONSTERS))
    return tuple(2001 + SHIPPED_MONSTERS + (2 * (chapter - 3) + i) % CHAPTER_MONSTERS for i in range(SHIPPED_MONSTERS))


FLOORS_PER_CHAPTER = 200


def monster_spawn():
    # Floor f: level f to floor 3, 5 at floor 4, f + 3 from floor 5; attribute rate 1 + 0.05 level;
    # rarity its chapter, at most 10. The wave layouts (which of the chapter's four stands in each
    # position) are kept from the checked-in table; each chapter's four are its cast.
    with open(os.path.join(ROOT, "assets", "Configs", "MonsterSpawnConfig.json"), encoding="utf-8") as f:
        shipped = json.load(f)
    rows = []
    for floor, old in enumerate(shipped, start=1):
        chapter = (floor - 1) // FLOORS_PER_CHAPTER + 1
        level = floor if floor <= 3 else 5 if floor == 4 else floor + 3
        row = {"attrRate": round(1 + 0.05 * level, 2), "level": level, "rarity": min(10, chapter)}
        old_cast, cast = chapter_cast(chapter), chapter_cast(chapter)
        for position in (f"position{i}" for i in range(1, 7)):
            monster_id = old[position]
            if monster_id and monster_id not in old_cast:
                monster_id = cast[(monster_id - 2001) % SHIPPED_MONSTERS]
            row[position] = monster_id
        rows.append(row)
    return rows


def event_tier(event):
    return (event + 1) // 2  # events 1-2 tier 1, 3-4 tier 2, 5-6 tier 3, 7 tier 4


def event_cast(event):
    # Event 1 fights the first monsters as shipped, event 2 monsters 2020 to 2022, each later event
    # three of 2005 to 2019: every event a cast of its own.
    if event == 1:
        return (2001, 2002, 2003)
    if event == 2:
        return (2020, 2021, 2022)
    return tuple(2000 + SHIPPED_MONSTERS + 3 * (event - 3) + i for i in (1, 2, 3))


def special_event_monster():
    # Index i of event e at tier s: level 40 + 10 (i - 1) + 20 (s - 1), attribute rate
    # 2.0 + 0.5 (i - 1) + (s - 1), rarity 3 (4 at index 3) + s - 1.
    rows = []
    for event in range(1, 8):
        s = event_tier(event)
        a, b, c = event_cast(event)
        for i in (1, 2, 3):
            rows.append({"eventId": event, "index": i, "attrRate": 2.0 + 0.5 * (i - 1) + (s - 1),
                         "level": 40 + 10 * (i - 1) + 20 * (s - 1), "rarity": (4 if i == 3 else 3) + s - 1,
                         "position1": a, "position2": b, "position3": 0, "position4": a, "position5": 0,
                         "position6": c})
    return rows


def special_event_reward():
    # Normal mode, index i of event e at tier s: 2000 i s gold and 10 i s badges.
    return [{"eventId": e, "index": i, "rewards": [{"rewardType": 0, "itemId": 0, "count": 2000 * i * event_tier(e)},
                                                   {"rewardType": 1, "itemId": 0, "count": 10 * i * event_tier(e)}]}
            for e in range(1, 8) for i in (1, 2, 3)]


# Items of the hand-written tables (PropData, MaterialData): English name, description in both languages.
ITEMS = {
    "金币袋": ("Gold Pouch", "打开获得一笔金币。", "Open it for a sum of gold."),
    "经验书箱": ("Training Book Crate", "打开获得一批训练书。", "Open it for a stack of training books."),
    "通用角色情报": ("Universal Intel", "可作为任意角色的情报使用。", "Counts as intelligence on any member."),
    "指定角色情报": ("Member Intel", "关于一名指定角色的情报。", "Intelligence on one named member."),
    "补给零件": ("Supply Parts", "后勤补给用的零件。", "Parts for the supply lines."),
    "高级补给零件": ("Advanced Supply Parts", "品质更高的后勤补给零件。", "Finer parts for the supply lines."),
    "装备材料箱": ("Equipment Material Crate", "打开获得装备制造材料。", "Open it for equipment materials."),
    "随机装备箱": ("Random Equipment Crate", "打开随机获得一件装备。", "Open it for a random piece of equipment."),
    "职业证明箱": ("Career Certificate Crate", "打开获得转职所需的证书。", "Open it for the certificates a career change needs."),
    "角色自选箱": ("Member Selection Crate", "打开后从几名角色中选择一名。", "Open it to pick one of several members."),
    "未净化的时空结晶": ("Unpurified Space-Time Crystal", "净化后可获得时空结晶。", "Purify it for space-time crystals."),
    "专属装备箱": ("Exclusive Equipment Crate", "打开获得一件专属装备。", "Open it for a piece of exclusive equipment."),
    "物资箱": ("Supply Crate", "打开获得一批物资。", "Open it for a load of supplies."),
    "套装箱": ("Suit Crate", "打开获得一件套装部件。", "Open it for a piece of a suit."),
    "能量石": ("Energy Stone", "制造装备的基础材料。", "A basic material for making equipment."),
    "金属": ("Metal", "制造装备的基础材料。", "A basic material for making equipment."),
    "晶石": ("Crystal Ore", "制造装备的基础材料。", "A basic material for making equipment."),
    "布料": ("Cloth", "制造装备的基础材料。", "A basic material for making equipment."),
    "芯片": ("Chip", "制造装备的精密材料。", "A precise material for making equipment."),
    "熔炼核心": ("Smelting Core", "熔炼装备时使用的核心。", "The core that smelting equipment uses."),
    "装备碎片": ("Equipment Fragment", "分解装备所得，可用于强化装备。", "Left by dismantled equipment; strengthens equipment."),
    "装备晶体": ("Equipment Crystal", "凝练的装备精华，可用于强化装备。", "Condensed essence of equipment; strengthens equipment."),
    "战斗证书": ("Combat Certificate", "战斗类职业转职所需的证书。", "The certificate that combat careers need to advance."),
    "技术证书": ("Technical Certificate", "技术类职业转职所需的证书。", "The certificate that technical careers need to advance."),
    "战略证书": ("Strategy Certificate", "战略类职业转职所需的证书。", "The certificate that strategy careers need to advance."),
    "巡逻车图纸": ("Patrol Car Blueprint", "集齐后可制造巡逻车。", "Collect enough to build a patrol car."),
    "越野车图纸": ("Off-Roader Blueprint", "集齐后可制造越野车。", "Collect enough to build an off-roader."),
    "装甲车图纸": ("Armoured Car Blueprint", "集齐后可制造装甲车。", "Collect enough to build an armoured car."),
    "三星车辆核心": ("3-Star Vehicle Core", "提升三星车辆所需的核心。", "The core that raises a 3-star vehicle."),
    "四星车辆核心": ("4-Star Vehicle Core", "提升四星车辆所需的核心。", "The core that raises a 4-star vehicle."),
    "五星车辆核心": ("5-Star Vehicle Core", "提升五星车辆所需的核心。", "The core that raises a 5-star vehicle."),
    "六星车辆核心": ("6-Star Vehicle Core", "提升六星车辆所需的核心。", "The core that raises a 6-star vehicle."),
    "通用核心": ("Universal Core", "可代替任意星级的车辆核心。", "Stands in for a vehicle core of any rarity."),
    "花叶": ("Petal Leaf", "活动道具，可在活动中兑换奖励。", "An event item; trade it for the event's rewards."),
    "冰玫瑰": ("Ice Rose", "活动道具，可赠予队友表达心意。", "An event item; give it to a teammate as a token."),
    "五仁月饼": ("Five-Nut Mooncake", "节日月饼，可在活动中兑换奖励。", "A festival mooncake; trade it for the event's rewards."),
    "莲蓉月饼": ("Lotus Paste Mooncake", "节日月饼，可在活动中兑换奖励。", "A festival mooncake; trade it for the event's rewards."),
    "豆沙月饼": ("Red Bean Mooncake", "节日月饼，可在活动中兑换奖励。", "A festival mooncake; trade it for the event's rewards."),
    "蛋黄月饼": ("Egg Yolk Mooncake", "节日月饼，可在活动中兑换奖励。", "A festival mooncake; trade it for the event's rewards."),
    "冰皮月饼": ("Snow Skin Mooncake", "节日月饼，可在活动中兑换奖励。", "A festival mooncake; trade it for the event's rewards."),
    "迷雾罗盘": ("Mist Compass", "在迷雾中指明方向的罗盘。", "A compass that points the way through the mist."),
    "迷雾之瓶": ("Bottle of Mist", "装着迷雾的瓶子，活动中使用。", "A bottle of mist, used in the event."),
    "可乐棒棒糖": ("Cola Lollipop", "活动道具，可在活动中兑换奖励。", "An event item; trade it for the event's rewards."),
    "冰块": ("Ice Block", "活动道具，篝火旁的冰块。", "An event item: ice to set by the bonfire."),
    "木柴": ("Firewood", "活动道具，为篝火添柴。", "An event item: wood to feed the bonfire."),
    "次元水晶": ("Dimension Crystal", "活动道具，蕴含异次元之力。", "An event item holding a power from beyond."),
    "助力点": ("Support Point", "好友助力所得的点数。", "Points that friends' support earns."),
    "活动券": ("Event Ticket", "参加活动时使用的券。", "A ticket for taking part in events."),
    "招募券": ("Recruitment Ticket", "用于招募新的角色。", "Recruits a new member."),
    "情报徽章": ("Intel Badge", "用于收集角色情报。", "Pays for collecting member intelligence."),
    "友情点": ("Friendship Point", "好友之间互赠的点数。", "Points that friends give each other."),
    "初级推进燃料": ("Basic Propulsion Fuel", "推进时使用的燃料。", "Fuel burnt by the propulsion."),
    "高级推进燃料": ("Advanced Propulsion Fuel", "推进时使用的高效燃料。", "Richer fuel burnt by the propulsion."),
    "初级改装燃料": ("Basic Refit Fuel", "改装车辆时使用的燃料。", "Fuel used when refitting a vehicle."),
    "高级改装燃料": ("Advanced Refit Fuel", "改装车辆时使用的高效燃料。", "Richer fuel used when refitting a vehicle."),
    "职业手册": ("Career Manual", "记录职业心得的手册。", "A manual of a career's craft."),
    "装备改造券": ("Equipment Refit Ticket", "用于改造装备的属性。", "Refits the attributes of a piece of equipment."),
    "时空沙漏": ("Space-Time Hourglass", "加快时空的流转。", "Speeds the flow of space-time."),
    "作战数据": ("Combat Data", "战斗中记录的数据。", "Data recorded in battle."),
    "人力资源点": ("HR Point", "可在人力资源商店中使用。", "Spent in the HR store."),
    "改装零件": ("Refit Parts", "改装车辆所需的零件。", "Parts for refitting a vehicle."),
    "专属加速器": ("Exclusive Accelerator", "加快专属装备的研发。", "Speeds the development of exclusive equipment."),
    "修车工具": ("Repair Kit", "修理受损的车辆。", "Repairs a damaged vehicle."),
    "复活装置": ("Revival Device", "让倒下的队伍重新投入战斗。", "Puts a fallen team back into the fight."),
    "探测器": ("Detector", "探测周围的情况。", "Surveys the surroundings."),
    "加速模块": ("Acceleration Module", "提升车辆加速的模块。", "A module that raises a vehicle's acceleration."),
    "速度模块": ("Speed Module", "提升车辆速度的模块。", "A module that raises a vehicle's top speed."),
    "操控模块": ("Handling Module", "提升车辆操控的模块。", "A module that raises a vehicle's handling."),
    "生命模块": ("Durability Module", "提升车辆耐久的模块。", "A module that raises a vehicle's durability."),
    "竞技币": ("Arena Coin", "可在竞技商店中使用。", "Spent in the arena store."),
    "联合训练券": ("Joint Training Ticket", "参加联合训练时使用。", "Enters a joint training."),
    "战团币": ("Regiment Coin", "可在战团商店中使用。", "Spent in the regiment store."),
    "广告券": ("Ad Skip Ticket", "可代替观看一次视频。", "Stands in for watching one video."),
}


def item_texts():
    """The names and descriptions of the hand-written item rows; a row without its texts is an error."""
    for table in ("PropData", "MaterialData"):
        with open(os.path.join(ROOT, "assets", "Configs", table + ".json"), encoding="utf-8") as f:
            for row in json.load(f):
                name = row["name"]
                if name in TEXTS["en"]:  # a member's intelligence, named with its member
                    continue
                if name not in ITEMS:
                    raise SystemExit(f"{table} {row['id']}: {name} has no texts in scripts/tables/generate.py ITEMS")
                en, description, description_en = ITEMS[name]
                name_texts(name, en, description, description_en)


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
    "WeaponData": weapon_data,
    "ArmorData": armor_data,
    "OrnamentData": ornament_data,
    "EquipmentRarityConfig": equipment_rarity,
    "WorkshopManufactureConfig": workshop_manufacture,
    "CharacterConfig": character,
    "ExclusiveData": exclusive,
    "MonsterConfig": monster,
    "MonsterSpawnConfig": monster_spawn,
    "SpecialEventMonsterConfig": special_event_monster,
    "SpecialEventRewardConfig": special_event_reward,
}


def render(rows):
    """One row a line, as the hand-written tables are laid out."""
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


def outputs():
    """Every generated file: its path under the assets folder and its text."""
    for language in TEXTS:
        TEXTS[language].clear()
    for name, make in TABLES.items():
        yield os.path.join("Configs", name + ".json"), render(make())
    item_texts()
    # The names and descriptions of the generated rows, after the hand-written texts.
    for language, texts in TEXTS.items():
        yield (os.path.join("Localization", "Tables", language + ".json"),
               json.dumps(dict(sorted(texts.items())), ensure_ascii=False, indent=2) + "\n")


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

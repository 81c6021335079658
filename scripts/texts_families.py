"""The key families the code builds from table rows and enumerations, for scripts/texts.py.

Each family yields (family, key, count): count is the number of arguments the call fills, or None
where another check counts them (the skills' descriptions: tests/game/TextCoverageTest.cpp).
A family with "zh": False holds keys that read as their own Chinese text (enumeration names, row
names): only en must hold them.
"""
import json
import os
import re

# Translations kept and filled by code of their own rather than engine::text::Format: key -> arguments.
HELD_FORMATS = {"X连击": 1}

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _family(name, zh=True):
    return {"name": name, "zh": zh}


def _backend(path):
    with open(os.path.join(ROOT, "assets", "Backend", path), encoding="utf-8") as f:
        return json.load(f)


def _description_counts(texts, pattern):
    """class name -> arguments of `Format(GetRawDescription(), ...)` in its GetDescription."""
    counts = {}
    for text in texts.values():
        for m in re.finditer(r"(\w+)::GetDescription\(\) const\s*\{(.*?)\n\}", text, re.S):
            fm = re.search(pattern, m.group(2), re.S)
            if not fm:
                continue
            depth, args, i = 0, 0, fm.end()
            body = m.group(2)
            while i < len(body):
                c = body[i]
                if c in "([{":
                    depth += 1
                elif c in ")]}":
                    if depth == 0:
                        break
                    depth -= 1
                elif c == "," and depth == 0:
                    args += 1
                i += 1
            counts[m.group(1)] = args
    return counts


def families(texts, rows, enum_values, enum_by_value):
    skills = enum_values(texts, "SkillType")
    careers = enum_by_value(texts, "Career")
    base_careers = [name for value, name in careers.items() if value % 100 == 1]

    fam = _family("技能-<skill>")
    for s in skills:
        yield fam, "技能-" + s, 0
    fam = _family("技能说明-<skill>")
    for s in skills:
        yield fam, "技能说明-" + s, None

    fam = _family("职业说明-<career>")
    described = _description_counts(texts, r"Format\(\s*GetRawDescription\(\)")
    for c in base_careers:
        yield fam, "职业说明-" + c, described.get("BB_" + c, 0)
    fam = _family("职业加成-<career><level>")
    for row in rows("CareerConfig"):
        for level in range(4):
            yield fam, "职业加成-" + careers[row["career"]] + str(level), 0
    fam = _family("职业星级加成lv<n>-<career>")
    stars = len(rows("CareerRarityConfig"))
    for c in base_careers:
        for n in range(2, stars + 1, 2):
            yield fam, f"职业星级加成lv{n}-{c}", 0
    fam = _family("<career>", zh=False)
    for row in rows("CareerConfig"):
        yield fam, careers[row["career"]], 0
    for c in base_careers:
        yield fam, c, 0

    fam = _family("<member>称号")
    for row in rows("CharacterConfig"):
        yield fam, row["title"], 0
    fam = _family("<member>故事描述")
    for row in rows("CharacterConfig"):
        yield fam, row["name"] + "故事描述", 0
    fam = _family("<member>", zh=False)
    for row in rows("CharacterConfig"):
        yield fam, row["name"], 0
    for row in rows("MonsterConfig"):
        yield fam, row["name"], 0

    item_tables = ("MaterialData", "PropData", "WeaponData", "ArmorData", "OrnamentData", "ExclusiveData")
    fam = _family("<item>", zh=False)
    for table in item_tables:
        for row in rows(table):
            yield fam, row["name"], 0
    fam = _family("<item>描述")
    for table in ("MaterialData", "PropData"):
        for row in rows(table):
            yield fam, row["name"] + "描述", 0

    currencies = enum_values(texts, "CurrencyType")
    fam = _family("<currency>描述")
    for c in currencies:
        yield fam, c + "描述", 0
    for r in enum_values(texts, "RewardType"):
        if r != "物品":
            yield fam, r + "描述", 0
    fam = _family("<currency>", zh=False)
    for c in currencies + enum_values(texts, "RewardType"):
        yield fam, c, 0

    additions = enum_by_value(texts, "TeamAdditionType")
    fam = _family("<team addition>描述<n>")
    for row in rows("TeamAdditionDescriptionConfig"):
        for n in range(len(row["descriptions"])):
            yield fam, additions[row["type"]] + "描述" + str(n + 1), 0
    fam = _family("<team addition>", zh=False)
    for name in additions.values():
        yield fam, name, 0

    commander = enum_by_value(texts, "CommanderSkillType")
    fam = _family("<commander skill>描述")
    for row in rows("CommanderSkillConfig"):
        yield fam, commander[row["skillType"]] + "描述", len(row["skillParams"])
    fam = _family("<commander skill>", zh=False)
    for row in rows("CommanderSkillConfig"):
        yield fam, commander[row["skillType"]], 0

    suits = enum_by_value(texts, "EquipmentSuitName")
    fam = _family("<suit>效果<n>")
    for row in rows("EquipmentSuitConfig"):
        yield fam, suits[row["suitName"]] + "效果1", 1
        yield fam, suits[row["suitName"]] + "效果2", 1
    fam = _family("<suit>", zh=False)
    for row in rows("EquipmentSuitConfig"):
        yield fam, suits[row["suitName"]], 0

    orders = _backend("trade/equipmentOrders.json")
    fam = _family("<trade order>需求")
    for row in orders:
        yield fam, row["name"] + "需求", 0
    fam = _family("<trade order>", zh=False)
    for row in orders:
        yield fam, row["name"], 0

    missions = enum_by_value(texts, "MissionType")
    fam = _family("任务-<mission>")
    for table in ("MainMissionConfig", "DailyMissionConfig"):
        for row in rows(table):
            name = missions[row["type"]]
            yield fam, "任务-" + name, 2 if name == "通过指定关卡" else 1

    surveys = enum_by_value(texts, "SpaceTimeSurveyType")
    fam = _family("<survey item>描述")
    for row in rows("SpaceTimeSurveyConfig"):
        yield fam, surveys[row["name"]] + "描述", 0
    fam = _family("<survey item>效果")
    for row in rows("SpaceTimeSurveyConfig"):
        yield fam, surveys[row["name"]] + "效果", 1
    fam = _family("<survey item>", zh=False)
    for row in rows("SpaceTimeSurveyConfig"):
        yield fam, surveys[row["name"]], 0

    fam = _family("手册正文/手册图注-C<chapter>-P<page>")
    for row in rows("CommanderManualConfig"):
        for term in ("手册图注", "手册正文"):
            yield fam, f"{term}-C{row['chapter']}-P{row['page']}", 0

    fam = _family("<server>", zh=False)
    names = [row["name"] for row in rows("ServerList")]
    names += re.findall(r'"name":\s*"([^"]*)"', json.dumps(_backend("account/fetchServerList.json"), ensure_ascii=False))
    for name in dict.fromkeys(names):
        yield fam, name, 0

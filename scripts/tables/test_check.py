#!/usr/bin/env python3
"""The content invariants hold on the packaged tables, and each one refuses a small bad table."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check  # noqa: E402

PACKAGED = check.load(os.path.join(check.ROOT, "assets"))


class PackagedTablesTest(unittest.TestCase):
    def test_every_invariant_holds(self):
        for invariant in check.CHECKS:
            with self.subTest(invariant.__name__):
                self.assertEqual(invariant(PACKAGED), [])


def spoiled(edit):
    tables = copy.deepcopy(PACKAGED)
    edit(tables)
    return tables


def row(tables, name, **match):
    return next(r for r in tables[name] if all(r.get(k) == v for k, v in match.items()))


class BadTablesTest(unittest.TestCase):
    def refused(self, invariant, edit, *words):
        problems = invariant(spoiled(edit))
        self.assertTrue(problems, "the bad table passed")
        self.assertTrue(any(all(w in p for w in words) for p in problems), problems)

    def test_a_gap_in_a_range(self):
        cases = [
            ("member level 150", lambda t: t["LevelGrowth"].remove(row(t, "LevelGrowth", level=150)),
             ("LevelGrowth", "150")),
            ("a monster level past the members'", lambda t: t["LevelGrowth"].__delitem__(slice(300, None)),
             ("LevelGrowth", "301")),
            ("commander level 200", lambda t: t["CommanderConfig"].pop(), ("CommanderConfig", "200")),
            ("rarity 15", lambda t: t["RarityGrowth"].pop(), ("RarityGrowth", "15")),
            ("a career", lambda t: t["CareerConfig"].remove(row(t, "CareerConfig", career=905)),
             ("CareerConfig", "905")),
            ("rank 7 of a weapon type", lambda t: t["WeaponRankAttributeConfig"].remove(
                row(t, "WeaponRankAttributeConfig", weaponType=3, rank=7)), ("(3, 7)",)),
            ("a time-portal level a mission names", lambda t: t["TimePortalConfig"].__delitem__(slice(10, None)),
             ("TimePortalConfig", "20")),
        ]
        for name, edit, words in cases:
            with self.subTest(name):
                self.refused(check.check_ranges, edit, *words)

    def test_an_incomplete_special_event(self):
        def drop(t):
            t["SpecialEventRewardConfig"] = [r for r in t["SpecialEventRewardConfig"] if r["eventId"] != 5]
        self.refused(check.check_special_events, drop, "SpecialEventRewardConfig event 5")
        self.refused(check.check_special_events,
                     lambda t: row(t, "SpecialEventMonsterConfig", eventId=6, index=2).update(position6=2001),
                     "event 6", "2001")

    def test_a_shrinking_growth(self):
        cases = [
            ("level growth", lambda t: row(t, "LevelGrowth", level=120).update(growth=1.0), ("LevelGrowth", "120")),
            ("rarity growth", lambda t: row(t, "RarityGrowth", rarity=6).update(growth=1.0), ("RarityGrowth",)),
            ("level cost", lambda t: row(t, "LevelUpConsumeConfig", level=40).update(gold=10), ("gold",)),
            ("rank attribute", lambda t: row(t, "ArmorRankAttributeConfig", armorType=2, rank=6)["baseAttribute"]
             .update(hp=1), ("ArmorRankAttributeConfig", "hp")),
            ("career promotion", lambda t: row(t, "CareerConfig", career=503)["baseAttribute"].update(hp=10),
             ("CareerConfig", "hp", "503")),
        ]
        for name, edit, words in cases:
            with self.subTest(name):
                self.refused(check.check_growth, edit, *words)

    def test_a_dangling_id(self):
        cases = [
            (check.check_references, "a spawn's monster",
             lambda t: t["MonsterSpawnConfig"][0].update(position1=2999), ("position1", "2999")),
            (check.check_references, "a monster without its figure",
             lambda t: t["MonsterConfig"][0].update(resPath="Monster_99"), ("Monster_99",)),
            (check.check_references, "an exclusive piece's member",
             lambda t: t["ExclusiveData"][0].update(characterId=9999), ("9999",)),
            (check.check_references, "a member prop", lambda t: row(t, "PropData", id=502001).update(useParams=[]),
             ("502001",)),
            (check.check_careers, "a preCareer", lambda t: row(t, "CareerConfig", career=703).update(preCareer=799),
             ("703", "799")),
            (check.check_careers, "a member's career", lambda t: t["CharacterConfig"][0].update(career=999),
             ("999",)),
            (check.check_rewards, "a reward's item", lambda t: t["CommanderConfig"][3]["rewards"].append(
                {"rewardType": 4, "itemId": 123456, "count": 1}), ("123456",)),
            (check.check_references, "a member without its exclusive piece",
             lambda t: t["ExclusiveData"].remove(row(t, "ExclusiveData", characterId=2010)), ("2010",)),
            (check.check_references, "a member without its intelligence",
             lambda t: t["PropData"].remove(row(t, "PropData", id=500020)), ("2016", "intelligence")),
            (check.check_references, "a skill type without its row",
             lambda t: t["SkillConfig"].remove(row(t, "SkillConfig", skillType=1004)), ("1004",)),
            (check.check_workshop, "a manufacture rank", lambda t: t["WorkshopManufactureConfig"][0].update(rank=11),
             ("rank 11",)),
        ]
        for invariant, name, edit, words in cases:
            with self.subTest(name):
                self.refused(invariant, edit, *words)

    def test_a_weapon_type_no_base_career_takes(self):
        def drop(t):
            for r in t["CareerConfig"]:
                if r.get("secondaryWeaponFilter") == 11:
                    del r["secondaryWeaponFilter"]
        self.refused(check.check_careers, drop, "weapon type 11")

    def test_a_placeholder_name(self):
        self.refused(check.check_names, lambda t: t["WeaponData"][0].update(name="武器2-3"), "武器2-3")


if __name__ == "__main__":
    unittest.main()

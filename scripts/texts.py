#!/usr/bin/env python3
"""The texts a player reads and the localisation tables that must hold them.

  texts.py check            every key of the code and of the tables has its entries (exit 1 if not)
  texts.py keys             lists the collected keys: key, placeholders, where it comes from
  texts.py screens [--en] [FILE]  reads client output (screen dumps) and lists texts that show a key, a
                            placeholder mark or the other language's script
  texts.py sessions [BUILD] runs the scripted sessions of the client_* ctests of the build folder
                            (build/default by default) in Chinese and in English and lists what
                            `screens` finds on their screens

Keys come from the translation calls of game/ and engine/ whose key is a literal (or a named
constant, or a choice between literals), and from the key families the code builds out of table
rows and enumerations (FAMILIES below). zh-CN must hold every key that does not read as its own
Chinese text, en every key; an entry holds exactly the placeholders {0}..{n-1} its calls fill.
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# TEXTS_LOCALIZATION names another folder of tables (the check's own test uses it).
LOCALIZATION = os.environ.get("TEXTS_LOCALIZATION") or os.path.join(ROOT, "assets", "Localization")
CONFIGS = os.path.join(ROOT, "assets", "Configs")
SOURCES = ("game", "engine")

CJK = re.compile(r"[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
PLACEHOLDER = re.compile(r"\{(\d+)(?:[,:][^{}]*)?\}")
# A key ending so names a text rather than being one.
DESCRIPTIVE = re.compile(r"(提示|描述|说明|内容|文本|标题|需求|称号|确认|效果)(-BT|\d+)?$")

CALLS = ("Tr", "Translate", "TranslateFormat", "TranslateAppend", "TranslateFormatArgs", "TryTranslate", "HasTerm")
CALL = re.compile(r"(?<![\w.])(?:(?:StringExtensions|engine::Localization|Localization)::)?(" + "|".join(CALLS) + r")\s*\(")
STRING = r'"(?:[^"\\\n]|\\.)*"'
CONSTANT = re.compile(
    r"(?:constexpr|const)\s+(?:const\s+)?(?:char\s*\*\s*(?:const\s+)?|char\s+|std::string_view\s+|std::string\s+)"
    r"(\w+)(?:\[\])?\s*(?:=\s*|\{\s*)((?:" + STRING + r"\s*)+)[;}]")


def strip_comments(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" " * 0)
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literal_value(literals):
    parts = re.findall(STRING, literals)
    return "".join(bytes(p[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
                   if "\\" in p else p[1:-1] for p in parts)


def split_args(text, start):
    """The top-level arguments of the call whose '(' is just before `start`, and the end offset."""
    depth, i, args, begin = 0, start, [], start
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append(text[begin:i].strip())
                return args, i
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[begin:i].strip())
            begin = i + 1
        i += 1
    return args, i


class Key:
    def __init__(self, key):
        self.key = key
        self.counts = set()    # numbers of arguments the calls fill (0 for a plain translation)
        self.where = set()
        self.family = None

    def needs_own_text(self):
        """False when the key reads as its own Chinese text."""
        if self.family is not None:
            return self.family.get("zh", True)
        if not CJK.search(self.key):
            return bool(re.search(r"[A-Za-z]", self.key))
        if any(self.counts) and placeholders(self.key) != set(range(max(self.counts))):
            return True
        if re.search(r"(?<![A-Za-z])(?:X|XX|x|Y)(?![A-Za-z])", self.key):
            return True
        m = DESCRIPTIVE.search(self.key)
        return bool(m and m.start() > 0)


def source_files():
    for folder in SOURCES:
        for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]pp"), recursive=True)):
            yield path


def collect_literal_keys(keys):
    texts = {}
    constants = {}
    for path in source_files():
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        texts[path] = text
        for name, literals in CONSTANT.findall(text):
            constants.setdefault(name, literal_value(literals))

    def resolve(arg):
        """The keys an argument names: literals, a ternary of them, or a named constant."""
        arg = arg.strip()
        if re.fullmatch(r"(?:" + STRING + r"\s*)+", arg):
            return [literal_value(arg)]
        m = re.fullmatch(r"[^?]+\?\s*(.+?)\s*:\s*(.+)", arg, re.S)
        if m and "+" not in arg:
            a, b = resolve(m.group(1)), resolve(m.group(2))
            return a + b if a and b else []
        m = re.fullmatch(r"(?:[\w:]*::)?(\w+)", arg)
        if m and m.group(1) in constants:
            return [constants[m.group(1)]]
        return []

    for path, text in texts.items():
        rel = os.path.relpath(path, ROOT)
        if rel.startswith("engine/i18n/") or rel.startswith("game/ui/StringExtensions"):
            continue
        for m in CALL.finditer(text):
            name = m.group(1)
            args, end = split_args(text, m.end())
            if not args or not args[0]:
                continue
            count = 0
            if name == "TranslateFormat":
                count = len(args) - 1
            elif name == "TranslateFormatArgs":
                count = None
            else:
                # A translation that is itself the format of engine::text::Format.
                before = text[max(0, m.start() - 40):m.start()]
                fm = re.search(r"Format\(\s*(?:std::string\()?\s*$", before)
                if fm:
                    outer = m.start() - (len(before) - fm.end())
                    outer_args, _ = split_args(text, outer)
                    count = len(outer_args) - 1
            if count == 0:
                # A translation kept in a variable that a later engine::text::Format fills.
                held = re.search(r"(\w+)\s*=\s*(?:StringExtensions::|engine::Localization::)?$",
                                 text[max(0, m.start() - 60):m.start()])
                if held:
                    use = re.search(r"Format\(\s*" + held.group(1) + r"\s*,", text)
                    if use:
                        count = max(0, len(split_args(text, use.start() + len("Format("))[0]) - 1)
            line = text.count("\n", 0, m.start()) + 1
            found = resolve(args[0])
            if name == "TranslateAppend" and len(args) > 1:
                found += [literal_value(s) for s in re.findall(STRING, args[1])]
            for k in found:
                if not k:
                    continue
                entry = keys.setdefault(k, Key(k))
                if count is not None:
                    entry.counts.add(count if k == found[0] or name != "TranslateAppend" else 0)
                entry.where.add(f"{rel}:{line}")
    return texts


def enum_values(texts, enum):
    """The names of a C++ enumeration's values, in declaration order."""
    for text in texts.values():
        m = re.search(r"enum\s+class\s+" + re.escape(enum) + r"\b[^{;]*\{([^}]*)\}", text)
        if m:
            return [re.sub(r"\s*=.*", "", v).strip() for v in m.group(1).split(",") if v.strip()]
    raise SystemExit(f"texts.py: enum {enum} not found in game/ or engine/")


def enum_by_value(texts, enum):
    values, names = {}, enum_values(texts, enum)
    for text in texts.values():
        m = re.search(r"enum\s+class\s+" + re.escape(enum) + r"\b[^{;]*\{([^}]*)\}", text)
        if m:
            n = -1
            for v in m.group(1).split(","):
                v = v.strip()
                if not v:
                    continue
                if "=" in v:
                    name, num = v.split("=")
                    n = int(num.strip(), 0)
                    v = name.strip()
                else:
                    n += 1
                values[n] = v
            break
    assert len(values) == len(names)
    return values


def rows(table):
    with open(os.path.join(CONFIGS, table + ".json"), encoding="utf-8") as f:
        return json.load(f)


def load_tables():
    """language -> {key: (text, file)}: the top tables first, then the sub-folders' in name order."""
    tables = {}
    files = sorted(glob.glob(os.path.join(LOCALIZATION, "*.json")))
    files += sorted(glob.glob(os.path.join(LOCALIZATION, "*", "*.json")))
    for path in files:
        language = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        target = tables.setdefault(language, {})
        for k, v in table.items():
            target.setdefault(k, (v, os.path.relpath(path, ROOT)))
    return tables


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texts_families import HELD_FORMATS, families  # noqa: E402  (the key families, next to this script)


def collect(keys=None):
    keys = {} if keys is None else keys
    texts = collect_literal_keys(keys)
    for key, count in HELD_FORMATS.items():
        if key in keys:
            keys[key].counts = {count}
    for fam, key, count in families(texts, rows, enum_values, enum_by_value):
        entry = keys.setdefault(key, Key(key))
        if entry.family is None:
            entry.family = fam
        if count is not None:
            entry.counts.add(count)
        entry.where.add("family " + fam["name"])
    return keys


def placeholders(text):
    return {int(i) for i in PLACEHOLDER.findall(text)}


def span(count):
    return "no placeholder" if not count else "{0}" if count == 1 else "{0}..{%d}" % (count - 1)


def check():
    keys = collect()
    tables = load_tables()
    problems = []
    readable = re.compile(r"[A-Za-z]|" + CJK.pattern)
    for language, needs in (("zh-CN", lambda k: k.needs_own_text()), ("en", lambda k: bool(readable.search(k.key)))):
        table = tables.get(language, {})
        target = f"assets/Localization/{language}.json"
        for key in sorted(keys.values(), key=lambda k: k.key):
            if not needs(key):
                continue
            where = sorted(key.where)[0]
            counts = sorted(key.counts)
            want = span(max(counts)) if counts else "no placeholder"
            if key.key not in table:
                problems.append(f'{language}: no entry for "{key.key}" (used at {where}, {want}): '
                                f'add it to {target}')
                continue
            text, file = table[key.key]
            if not counts:
                continue
            have = placeholders(text)
            low, high = min(counts), max(counts)
            if any(i >= low for i in have) or (high and set(range(high)) - have and low == high):
                filled = span(high)
                problems.append(f'{language}: "{key.key}" in {file} holds placeholders {sorted(have)} '
                                f'but its calls fill {filled} (at {where}): write the text with exactly those')
    for p in problems:
        print(p)
    total = {language: len(tables.get(language, {})) for language in ("zh-CN", "en")}
    families_count = len({k.family["name"] for k in keys.values() if k.family})
    print(f"texts: {len(keys)} keys ({sum(1 for k in keys.values() if not k.family)} literal, "
          f"{families_count} families), zh-CN {total['zh-CN']} entries, en {total['en']} entries, "
          f"{len(problems)} problems")
    return 1 if problems else 0


def list_keys():
    keys = collect()
    for key in sorted(keys.values(), key=lambda k: k.key):
        fam = key.family["name"] if key.family else "literal"
        own = "" if key.needs_own_text() else " (reads as itself)"
        print(f"{key.key}\t{sorted(key.counts)}\t{fam}{own}\t{sorted(key.where)[0]}")


# What a screen line shows: "  <kind> <path> "<text>" ...".
SHOWN = re.compile(r'^\s+(?:text|button|toggle|field|dropdown|slider|selectable|clickable)\s+(\S+)\s+"(.*)"')
# Written so in both languages: the battle's round label and the overdrive switch.
ALLOWED = (re.compile(r"Round \d+"), re.compile(r".*:(ON|OFF)"))
# Latin words a Chinese screen may show: units, brands, levels and the debug console's own words.
LATIN_IN_CHINESE = re.compile(r"^(Lv|LV|Boss|BOSS|UID|QQ|VIP|ID|BT|NEW|MAX|Apple|Google|WeChat|vs|km|Km|s|m|h|d|x|k|K|M|B|T|ON|OFF)$")


def screens(lines, english, keys=None, tables=None):
    """Texts of screen dumps that show a key, a placeholder mark or the other language's script."""
    keys = collect() if keys is None else keys
    tables = load_tables() if tables is None else tables
    table = tables.get("en" if english else "zh-CN", {})
    found = []
    for line in lines:
        m = SHOWN.match(line)
        if not m:
            continue
        path, shown = m.group(1), m.group(2)
        if any(a.fullmatch(shown) for a in ALLOWED):
            continue
        plain = re.sub(r"<[^<>]*>", "", shown)
        reasons = []
        key = keys.get(plain)
        if key and plain in table and table[plain][0] != plain and (english or key.needs_own_text()):
            reasons.append("a key")
        if PLACEHOLDER.search(plain) or re.search(r"(?<![A-Za-z])(X|XX|x)(?=[\u4e00-\u9fff])", plain):
            reasons.append("a placeholder mark")
        if english and CJK.search(plain):
            reasons.append("Chinese under English")
        if not english and any(not LATIN_IN_CHINESE.match(w) for w in re.findall(r"[A-Za-z]{2,}", plain)):
            reasons.append("Latin letters under Chinese")
        if reasons:
            found.append(f'{path} "{shown}": {", ".join(reasons)}')
    return found


def session_scripts(build):
    """(test name, console script) of each client_* ctest that feeds the client a script."""
    import subprocess
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                             check=True)
    out = []
    for test in json.loads(listing.stdout)["tests"]:
        if not test["name"].startswith("client_"):
            continue
        for arg in test.get("command", [])[3:]:
            if arg.startswith("wait ") and "\\n" in arg:
                out.append((test["name"], arg))
                break
    return out


def sessions(build):
    import concurrent.futures
    import shutil
    import subprocess
    import tempfile
    client = os.path.join(build, "client")
    keys, tables = collect(), load_tables()

    def run(name, script, english):
        data = tempfile.mkdtemp(prefix="texts-session-")
        try:
            if english:
                with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as f:
                    json.dump({"language": "en"}, f)
            text = subprocess.run(["sh", "-c", 'printf "$1" | timeout 120 "$0" --manual-clock', client, script],
                                  cwd=ROOT, env=dict(os.environ, GAME_DATA_DIR=data), capture_output=True,
                                  text=True).stdout
        finally:
            shutil.rmtree(data, ignore_errors=True)
        return name, english, screens(text.splitlines(), english, keys, tables)

    jobs = [(n, s, e) for n, s in session_scripts(build) for e in (False, True)]
    total = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for name, english, found in pool.map(lambda j: run(*j), jobs):
            for f in sorted(set(found)):
                print(f"{name} ({'en' if english else 'zh-CN'}): {f}")
            total += len(set(found))
    print(f"sessions: {len(jobs) // 2} scripts in 2 languages, {total} texts found")
    return 1 if total else 0


def main(argv):
    command = argv[1] if len(argv) > 1 else "check"
    if command == "check":
        return check()
    if command == "keys":
        list_keys()
        return 0
    if command == "screens":
        english = "--en" in argv[2:]
        files = [a for a in argv[2:] if a != "--en"]
        lines = open(files[0], encoding="utf-8").read().splitlines() if files else sys.stdin.read().splitlines()
        found = screens(lines, english)
        for f in found:
            print(f)
        return 1 if found else 0
    if command == "sessions":
        return sessions(os.path.abspath(argv[2]) if len(argv) > 2 else os.path.join(ROOT, "build", "default"))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Generates the DIMM wiring types and DRAM-site tables of the memory decoders.

Usage: nuvfdramsitegen.py SITES.txt OUTPUT.cpp

Reads the list (format and the rule for the texts it does not give are described
at the top of nuvfdramsites.txt), checks it, fills every table and writes them
with the per-card site maps and the wiring-type rows. Any fault in the list
stops the generator with a message naming the line, and no output is written.
"""

import os
import re
import sys

from gentools import ListError, list_lines, run

PORTS = "ABCD"
MBA_POSITIONS = 2
PORT_SELECTS = 2
MASTER_RANKS = 8
MASTER_RANKS_PER_DIMM_SLCT = 4
DQ_TEXTS = 80
DQS_PER_RANK = 72
CARD_RE = re.compile(r"^[A-Z][A-Z0-9]*$")
GROUP_RE = re.compile(r"^[0-7]+$")
WIRING_RE = re.compile(r'^wiring\s+(\d+)\s+(\S+)\s+"(..)"\s+(\d+)\s+(\S+)((?:\s+\S+)+)$')
DESIGNATOR = r"([0-9]{2}|[0-9]SP)"


def read_list(path):
    wirings = []  # dicts: value, card, name, width, dramcard, groups, where
    rows = []     # dicts: kind, card, port, group, index, text, where
    for where, line in list_lines(path):
        words = line.split()
        if words[0] == "wiring":
            m = WIRING_RE.match(line)
            if not m:
                raise ListError(f"{where}: bad wiring line {line!r}")
            value, card, name, width, dramcard, groups = m.groups()
            groups = groups.split()
            if int(value) > 255:
                raise ListError(f"{where}: value {value} above 255")
            if not CARD_RE.match(card) or not CARD_RE.match(dramcard):
                raise ListError(f"{where}: bad card name")
            if int(width) not in (4, 8):
                raise ListError(f"{where}: DRAM width {width} is neither 4 nor 8")
            seen = set()
            for g in groups:
                if not GROUP_RE.match(g) or len(set(g)) != len(g):
                    raise ListError(f"{where}: bad rank group {g!r}")
                if seen & set(g):
                    raise ListError(f"{where}: a rank stands in two groups")
                seen |= set(g)
            wirings.append({"value": int(value), "card": card, "name": name, "width": int(width),
                            "dramcard": dramcard, "groups": groups, "where": where})
        elif words[0] in ("dq", "dram") and len(words) == 6:
            try:
                index = int(words[4])
            except ValueError:
                raise ListError(f"{where}: bad index {words[4]!r}")
            rows.append({"kind": words[0], "card": words[1], "port": words[2], "group": words[3],
                         "index": index, "text": words[5], "where": where})
        else:
            raise ListError(f"{where}: unknown line {line!r}")
    return wirings, rows


def check_wirings(wirings):
    cards = {}
    values = set()
    for w in wirings:
        if w["value"] in values:
            raise ListError(f"{w['where']}: value {w['value']} given twice")
        values.add(w["value"])
        if w["card"] in cards:
            raise ListError(f"{w['where']}: card {w['card']} given twice")
        cards[w["card"]] = w
    for w in wirings:
        owner = cards.get(w["dramcard"])
        if owner is None or owner["dramcard"] != owner["card"]:
            raise ListError(f"{w['where']}: {w['dramcard']} is no card with DRAM-site tables of its own")
        if owner["width"] != w["width"]:
            raise ListError(f"{w['where']}: DRAM width differs from that of card {w['dramcard']}")
    return cards


def check_rows(cards, rows):
    """Checks every row on its own; returns the dq rows as {(card, port, group):
    {index: (dram part, pin, where)}} and the dram rows as {(card, port, group): {dram
    index: dram part}}."""
    given = {}
    drams = {}
    for r in rows:
        w = cards.get(r["card"])
        where = r["where"]
        if w is None:
            raise ListError(f"{where}: unknown card {r['card']}")
        if r["port"] not in PORTS:
            raise ListError(f"{where}: bad port {r['port']!r}")
        if r["group"] not in w["groups"]:
            raise ListError(f"{where}: card {r['card']} has no rank group {r['group']}")
        key = (r["card"], r["port"], r["group"])
        width = w["width"]
        spare = DQS_PER_RANK // width
        if r["kind"] == "dq":
            m = re.match(rf"^(D{r['port']}{DESIGNATOR})\.d([0-9])$", r["text"])
            if not m:
                raise ListError(f"{where}: bad DQ-site text {r['text']!r}")
            part, designator, pin = m.group(1), m.group(2), int(m.group(3))
            if not 0 <= r["index"] < DQS_PER_RANK + width:
                raise ListError(f"{where}: DQ index {r['index']} outside the table")
            if pin >= width:
                raise ListError(f"{where}: pin {pin} on a {width}-bit DRAM")
            dram = r["index"] // width
            table = given.setdefault(key, {})
            if r["index"] in table:
                raise ListError(f"{where}: DQ index {r['index']} given twice")
            for other, (_, other_pin, _) in table.items():
                if other // width == dram and other_pin == pin:
                    raise ListError(f"{where}: pin {pin} of the DRAM given twice")
            table[r["index"]] = (part, pin, where)
        else:
            if w["dramcard"] != r["card"]:
                raise ListError(f"{where}: card {r['card']} uses the DRAM-site tables of {w['dramcard']}")
            m = re.match(rf"^D{r['port']}{DESIGNATOR}$", r["text"])
            if not m:
                raise ListError(f"{where}: bad DRAM-site text {r['text']!r}")
            part, designator, dram = r["text"], m.group(1), r["index"]
            if not 0 <= dram <= spare:
                raise ListError(f"{where}: DRAM index {dram} outside the table")
            table = drams.setdefault(key, {})
            if dram in table:
                raise ListError(f"{where}: DRAM index {dram} given twice")
            table[dram] = part
        if designator.endswith("SP") != (dram == spare):
            raise ListError(f"{where}: only the spare DRAM (index {spare}) has an SP designator")
    return given, drams


def dram_parts(w, port, group, given, drams):
    """The DRAM parts of one DRAM-site table of a card that owns its tables, by
    DRAM index: those the rows give; else, with H the highest master rank of the
    group, the spare DRAM is "D", the port letter, H and "SP", and each regular
    DRAM in ascending index takes the lowest two-digit number from
    72 / WIDTH * (H / 4) + 1 up that no row of the table gives."""
    key = (w["card"], port, group)
    width = w["width"]
    regular = DQS_PER_RANK // width
    parts = dict(drams.get(key, {}))
    for index, (part, _, _) in sorted(given.get(key, {}).items()):
        old = parts.setdefault(index // width, part)
        if old != part:
            raise ListError(f"{w['where']}: DRAM {index // width} of {key} named {old} and {part}")
    highest = max(int(rank) for rank in group)
    first = highest // MASTER_RANKS_PER_DIMM_SLCT * regular + 1
    numbers = iter(n for n in range(first, first + regular) if f"D{port}{n:02d}" not in parts.values())
    for dram in range(regular):
        if dram not in parts:
            parts[dram] = f"D{port}{next(numbers):02d}"
    parts.setdefault(regular, f"D{port}{highest}SP")
    return [parts[dram] for dram in range(regular + 1)]


def build_tables(cards, rows):
    """Returns {(card, port, group): [80 texts]} of the DQ-site tables and
    {(card, port, group): [texts]} of the DRAM-site tables."""
    given, drams = check_rows(cards, rows)

    dram_tables = {}
    for w in cards.values():
        if w["dramcard"] != w["card"]:
            continue
        for port in PORTS:
            names = set()
            for group in w["groups"]:
                parts = dram_parts(w, port, group, given, drams)
                for part in parts:
                    if part in names:
                        raise ListError(f"{w['where']}: {part} names two DRAMs of card {w['card']}")
                    names.add(part)
                dram_tables[(w["card"], port, group)] = parts
        for group in w["groups"]:
            digits = {dram_tables[(w["card"], port, group)][-1][2:-2] for port in PORTS}
            if len(digits) != 1:
                raise ListError(f"{w['where']}: the spare DRAMs of ranks {group} differ in their digit by port")

    tables = {}
    for w in cards.values():
        width = w["width"]
        owner = cards[w["dramcard"]]
        for group in w["groups"]:
            # The DQs of these ranks lie on the DRAMs of the owner's table for them.
            owner_groups = [g for g in owner["groups"] if set(g) & set(group)]
            if len(owner_groups) != 1 or not set(group) <= set(owner_groups[0]):
                raise ListError(f"{w['where']}: ranks {group} are not those of one DRAM-site table of "
                                f"card {owner['card']}")
            owner_group = owner_groups[0]
            for port in PORTS:
                key = (w["card"], port, group)
                parts = dram_tables[(owner["card"], port, owner_group)]
                table_given = given.get(key, {})
                texts = []
                for dram, part in enumerate(parts):
                    used = {pin for idx, (_, pin, _) in table_given.items() if idx // width == dram}
                    free = iter(p for p in range(width) if p not in used)
                    for index in range(dram * width, dram * width + width):
                        if index not in table_given:
                            texts.append(f"{part}.d{next(free)}")
                            continue
                        given_part, pin, where = table_given[index]
                        if given_part != part:
                            raise ListError(f"{where}: DQ {index} lies on {part} of card {owner['card']}")
                        texts.append(f"{part}.d{pin}")
                tables[key] = texts + [""] * (DQ_TEXTS - len(texts))
    return tables, dram_tables


def table_names(card, port, group):
    return f"dramSiteCard{card}Port{port}Rank{group}", f"dramCard{card}Port{port}Rank{group}"


def render(cards, tables, dram_tables, source_name):
    out = [f"// Generated by tools/nuvfdramsitegen.py from {source_name}: do not edit.",
           "// DQ-site and DRAM-site tables of the DIMM cards, their site maps and the wiring types.",
           "",
           "#include <nuvf/nuvfdramsites.h>",
           "",
           "namespace NUVF",
           "{",
           "namespace KESTLE",
           "{",
           "",
           "namespace",
           "{",
           ""]

    def text_array(name, texts):
        out.append(f"const char* const {name}[{len(texts)}] = {{")
        for i in range(0, len(texts), 8):
            out.append("    " + " ".join(f'"{t}",' for t in texts[i:i + 8]))
        out.append("};")
        out.append("")

    ordered = sorted(cards.values(), key=lambda w: w["value"])
    for w in ordered:
        for port in PORTS:
            for group in w["groups"]:
                text_array(table_names(w["card"], port, group)[0], tables[(w["card"], port, group)])
    for w in ordered:
        if w["dramcard"] != w["card"]:
            continue
        for port in PORTS:
            for group in w["groups"]:
                texts = dram_tables[(w["card"], port, group)]
                texts = texts + [""] * (DQ_TEXTS // w["width"] - len(texts))
                text_array(table_names(w["card"], port, group)[1], texts)

    def site_map(name, card, which):
        groups = cards[card]["groups"]
        out.append(f"const DramSiteMap {name} = {{")
        for mba in range(MBA_POSITIONS):
            out.append("    {")
            for ps in range(PORT_SELECTS):
                port = PORTS[mba * PORT_SELECTS + ps]
                entries = []
                for rank in range(MASTER_RANKS):
                    group = next((g for g in groups if str(rank) in g), None)
                    entries.append("{}" if group is None
                                   else f"DramSiteTexts({table_names(card, port, group)[which]})")
                out.append("        {" + ", ".join(entries) + "},")
            out.append("    },")
        out.append("};")
        out.append("")

    for w in ordered:
        site_map(f"dqSiteMap_rc{w['card']}", w["card"], 0)
    for w in ordered:
        if w["dramcard"] == w["card"]:
            site_map(f"dramSiteMap_rc{w['card']}", w["card"], 1)

    out.append("} // namespace")
    out.append("")
    out.append("const vosk::HashItem<uint32_t, WiringTypeInfo> g_wiringTypes[] = {")
    for w in ordered:
        out.append(f"    {{{w['value']}, {{\"{w['name']}\", {w['width']}, &dqSiteMap_rc{w['card']}, "
                   f"&dramSiteMap_rc{w['dramcard']}}}}},")
    out.append("};")
    out.append("")
    out.append("const int g_wiringTypeCount = vosk::TableSize(g_wiringTypes);")
    out.append("")
    out.append("} // namespace KESTLE")
    out.append("} // namespace NUVF")
    return "\n".join(out) + "\n"


def make(source, output):
    wirings, rows = read_list(source)
    cards = check_wirings(wirings)
    return {output: render(cards, *build_tables(cards, rows), os.path.basename(source))}


def main(argv):
    return run(argv, "SITES.txt OUTPUT.cpp", make)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

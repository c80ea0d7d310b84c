#!/usr/bin/env python3
"""Generates the failure-data table of the hardware procedures.

Usage: qvfwhwpffdcgen.py FIELDS.txt GROUPS.txt ACCESS.txt OUTPUT.cpp

Reads the field rows, the register groups and the access-failure entries
(formats described at the top of each file), derives the failure-data ID of
every named entry from its names, checks the lists and writes one table
sorted by ID. Any fault stops the generator with a message naming the line,
and no output is written.
"""

import hashlib
import os
import re
import sys

from gentools import ListError, c_string, list_lines, run

# A return-code name may begin with one blank; no other name holds one.
CODE_RE = re.compile(r"^ ?[A-Z0-9_]+$")
NAME_RE = re.compile(r"^[A-Z0-9_]+$")
ID_RE = re.compile(r"^0x[0-9A-F]{8}$")
REG_KINDS = {"BRIXO": "Brixo", "CFAM": "Cfam"}
ACCESS_KINDS = {"address": "Address", "pibrc": "PibRc"}


def ffdc_id(text):
    """The first four bytes, big-endian, of the MD5 digest of the text."""
    return int.from_bytes(hashlib.md5(text.encode("ascii")).digest()[:4], "big")


def parse_block(words, where):
    if len(words) < 3:
        raise ListError(f"{where}: bad block line")
    try:
        first, second = int(words[1]), int(words[2])
    except ValueError:
        raise ListError(f"{where}: bad block line")
    return {"where": where, "expected": (first, second)}


def read_fields(path):
    rows = []
    block = None
    blocks = []
    for where, line in list_lines(path, keep="exact"):
        if line.startswith("block "):
            block = parse_block(line.split(" "), where)
            block["rows"] = []
            blocks.append(block)
            continue
        parts = line.split("\t")
        if len(parts) != 2:
            raise ListError(f"{where}: not a return-code name, a tab and a field name: {line!r}")
        code, field = parts
        if not CODE_RE.match(code):
            raise ListError(f"{where}: bad return-code name {code!r}")
        if not NAME_RE.match(field):
            raise ListError(f"{where}: bad field name {field!r}")
        if block is None:
            raise ListError(f"{where}: field row outside a block")
        row = {"kind": "Field", "name": code, "field": field, "text": f"{code}_{field}", "where": where}
        block["rows"].append(row)
        rows.append(row)
    for block in blocks:
        got = (len({r["name"] for r in block["rows"]}), len(block["rows"]))
        if got != block["expected"]:
            raise ListError(f"{block['where']}: declares {block['expected'][0]} return codes and "
                            f"{block['expected'][1]} rows, holds {got[0]} and {got[1]}")
    pairs = {}
    for row in rows:
        key = (row["name"], row["field"])
        if key in pairs:
            raise ListError(f"{row['where']}: row {row['name']!r} {row['field']!r} already stands at {pairs[key]}")
        pairs[key] = row["where"]
    return rows


def read_groups(path):
    groups = []
    blocks = []
    block = None
    group = None
    for where, line in list_lines(path, keep="exact"):
        words = line.split(" ")
        if words[0] == "block":
            block = parse_block(words, where)
            block["groups"] = []
            blocks.append(block)
            group = None
            continue
        if len(words) != 2:
            raise ListError(f"{where}: bad line {line!r}")
        keyword, name = words
        if not NAME_RE.match(name):
            raise ListError(f"{where}: bad name {name!r}")
        if keyword == "group":
            if block is None:
                raise ListError(f"{where}: group outside a block")
            group = {"kind": "Group", "name": name, "field": None, "text": name, "regs": [], "where": where}
            block["groups"].append(group)
            groups.append(group)
        elif keyword in REG_KINDS:
            if group is None:
                raise ListError(f"{where}: register entry outside a group")
            group["regs"].append((name, REG_KINDS[keyword]))
        else:
            raise ListError(f"{where}: unknown line {line!r}")
    for group in groups:
        if not group["regs"]:
            raise ListError(f"{group['where']}: group {group['name']} holds no register entry")
        if len(group["regs"]) > 0xFFFF:
            raise ListError(f"{group['where']}: group {group['name']} holds too many entries")
    for block in blocks:
        got = (len(block["groups"]), sum(len(g["regs"]) for g in block["groups"]))
        if got != block["expected"]:
            raise ListError(f"{block['where']}: declares {block['expected'][0]} groups and "
                            f"{block['expected'][1]} entries, holds {got[0]} and {got[1]}")
    names = {}
    for group in groups:
        if group["name"] in names:
            raise ListError(f"{group['where']}: group {group['name']} already stands at {names[group['name']]}")
        names[group["name"]] = group["where"]
    return groups


def read_access(path):
    entries = []
    for where, line in list_lines(path, keep="exact"):
        words = line.split(" ")
        if len(words) != 2 or words[0] not in ACCESS_KINDS:
            raise ListError(f"{where}: bad line {line!r}")
        if not ID_RE.match(words[1]):
            raise ListError(f"{where}: bad ID {words[1]!r}")
        entries.append({"kind": ACCESS_KINDS[words[0]], "id": int(words[1], 16), "name": None, "field": None,
                        "where": where})
    return entries


def build(fields_path, groups_path, access_path):
    entries = read_fields(fields_path) + read_groups(groups_path) + read_access(access_path)
    owners = {}
    for entry in entries:
        if "text" in entry:
            entry["id"] = ffdc_id(entry["text"])
        other = owners.get(entry["id"])
        if other is not None:
            raise ListError(f"{entry['where']}: ID 0x{entry['id']:08X} already belongs to {other['where']}")
        owners[entry["id"]] = entry
    return sorted(entries, key=lambda e: e["id"])


def c_text(text):
    return "nullptr" if text is None else c_string(text)


def render(entries, sources):
    out = []
    out.append(f"// Generated by tools/qvfwhwpffdcgen.py from {', '.join(sources)}: do not edit.")
    out.append("// One entry per failure-data ID, sorted by ID; the compiler checks the order.")
    out.append("")
    out.append("#include <qvfwPlatHwpErrParserFFDCTable.h>")
    out.append("")
    out.append("#include <iterator>")
    out.append("")
    out.append("namespace Gorm2")
    out.append("{")
    out.append("")
    out.append("namespace")
    out.append("{")
    out.append("constexpr QvfwHwpFfdcRegKind B = QvfwHwpFfdcRegKind::Brixo;")
    out.append("constexpr QvfwHwpFfdcRegKind C = QvfwHwpFfdcRegKind::Cfam;")
    groups = sorted((e for e in entries if e["kind"] == "Group"), key=lambda e: e["name"])
    for group in groups:
        out.append(f"constexpr QvfwHwpFfdcRegister g_{group['name']}[] = {{")
        for name, kind in group["regs"]:
            out.append(f"    {{{c_string(name)}, {'B' if kind == 'Brixo' else 'C'}}},")
        out.append("};")
    out.append("} // namespace")
    out.append("")
    out.append("constexpr QvfwHwpFfdcEntry g_qvfwHwpFfdcTable[] = {")
    for e in entries:
        regs = f"g_{e['name']}, {len(e['regs'])}" if e["kind"] == "Group" else "nullptr, 0"
        out.append(f"    {{0x{e['id']:08X}, QvfwHwpFfdcKind::{e['kind']}, {c_text(e['name'])}, "
                   f"{c_text(e['field'])}, {regs}}},")
    out.append("};")
    out.append("")
    out.append("const uint32_t g_qvfwHwpFfdcTableSize = sizeof(g_qvfwHwpFfdcTable) / sizeof(g_qvfwHwpFfdcTable[0]);")
    out.append("")
    out.append("namespace")
    out.append("{")
    out.append("constexpr bool strictlyAscending()")
    out.append("{")
    out.append("    for (const QvfwHwpFfdcEntry* l_e = g_qvfwHwpFfdcTable + 1; l_e != std::end(g_qvfwHwpFfdcTable); ++l_e)")
    out.append("        if (l_e[-1].id >= l_e->id)")
    out.append("            return false;")
    out.append("    return true;")
    out.append("}")
    out.append("static_assert(strictlyAscending(), \"the failure-data table must be sorted by ID, no ID twice\");")
    out.append("} // namespace")
    out.append("")
    out.append("} // namespace Gorm2")
    return "\n".join(out) + "\n"


def main(argv):
    return run(argv, "FIELDS.txt GROUPS.txt ACCESS.txt OUTPUT.cpp",
               lambda fields, groups, access, output: {
                   output: render(build(fields, groups, access),
                                  [os.path.basename(p) for p in (fields, groups, access)])})


if __name__ == "__main__":
    sys.exit(main(sys.argv))

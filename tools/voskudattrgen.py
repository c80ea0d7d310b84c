#!/usr/bin/env python3
"""Generates the constant attribute table of the attribute-dump parser.

Usage: voskudattrgen.py ATTRIBUTES.txt OUTPUT.cpp

Reads the attribute list (format described at the top of voskudattributes.txt),
derives the ID of every named attribute from its name, checks the list and
writes the table sorted by ID. Any fault in the list stops the generator with
a message naming the line, and no output is written.
"""

import hashlib
import os
import re
import sys

from gentools import ListError, list_lines, run

WIDTHS = (1, 2, 4, 8)
NAME_RE = re.compile(r"^[A-Za-z0-9_]+$")
DIMS_RE = re.compile(r"^(?:\[([1-9][0-9]*)\])+$")
ENUM_COUNT = 4
MAX_DIMS = 3
MAX_EXTENT = 0xFFFF
ID_BITS = 28


def attribute_id(name):
    """The first 28 bits of the MD5 digest of the name."""
    return int(hashlib.md5(name.encode("ascii")).hexdigest()[:ID_BITS // 4], 16)


def parse_dims(text, where):
    if text == "-":
        return []
    if not DIMS_RE.match(text):
        raise ListError(f"{where}: bad dimensions {text!r}")
    dims = [int(x) for x in re.findall(r"\[([0-9]+)\]", text)]
    if len(dims) > MAX_DIMS:
        raise ListError(f"{where}: more than {MAX_DIMS} dimensions")
    if any(d > MAX_EXTENT for d in dims):
        raise ListError(f"{where}: extent above {MAX_EXTENT}")
    return dims


def read_list(path):
    """Returns the rows: dicts with id, name, layout, width, dims, enum."""
    rows = []
    group = None  # the open group or enum: dict with kind, names, expected, where

    def close(group):
        if group is None:
            return
        if len(group["names"]) != group["expected"]:
            raise ListError(f"{group['where']}: declares {group['expected']} names, holds {len(group['names'])}")
        if group["kind"] == "group":
            for name in group["names"]:
                rows.append({"name": name, "layout": "NUMERIC", "width": group["width"], "dims": group["dims"]})
        else:
            rows.append({"name": group["name"], "layout": "ENUM", "enum": group["names"]})

    for where, line in list_lines(path):
        words = line.split()
        if len(words) == 1:
            if group is None:
                raise ListError(f"{where}: name outside a group")
            if not NAME_RE.match(line):
                raise ListError(f"{where}: bad name {line!r}")
            group["names"].append(line)
            continue
        close(group)
        group = None
        if words[0] == "group" and len(words) == 4:
            try:
                width = int(words[1])
                expected = int(words[3])
            except ValueError:
                raise ListError(f"{where}: bad group line")
            if width not in WIDTHS:
                raise ListError(f"{where}: bad element width {width}")
            group = {"kind": "group", "width": width, "dims": parse_dims(words[2], where),
                     "expected": expected, "names": [], "where": where}
        elif words[0] == "enum" and len(words) == 2:
            if not NAME_RE.match(words[1]):
                raise ListError(f"{where}: bad name {words[1]!r}")
            group = {"kind": "enum", "name": words[1], "expected": ENUM_COUNT, "names": [], "where": where}
        elif words[0] == "silent" and len(words) == 2:
            try:
                value = int(words[1], 16)
            except ValueError:
                raise ListError(f"{where}: bad ID {words[1]!r}")
            if value >> ID_BITS:
                raise ListError(f"{where}: ID wider than {ID_BITS} bits")
            rows.append({"id": value, "name": None, "layout": "SILENT", "where": where})
        else:
            raise ListError(f"{where}: unknown line {line!r}")
    close(group)

    names = set()
    for row in rows:
        if row["name"] is None:
            continue
        if row["name"] in names:
            raise ListError(f"{path}: duplicate name {row['name']}")
        names.add(row["name"])
        row["id"] = attribute_id(row["name"])

    owners = {}
    for row in rows:
        other = owners.get(row["id"])
        if other is not None:
            raise ListError(f"{path}: ID 0x{row['id']:08X} of {row['name'] or 'a silent row'} "
                            f"already belongs to {other['name'] or 'a silent row'}")
        owners[row["id"]] = row
    return sorted(rows, key=lambda r: r["id"])


def c_row(row, enum_arrays):
    rid = f"0x{row['id']:08X}"
    if row["layout"] == "SILENT":
        return f"    {{{rid}, nullptr, VOSKUD_ATTR_SILENT, 0, 0, {{0, 0, 0}}, nullptr}},"
    name = f"\"{row['name']}\""
    if row["layout"] == "ENUM":
        return f"    {{{rid}, {name}, VOSKUD_ATTR_ENUM, 0, 0, {{0, 0, 0}}, {enum_arrays[row['name']]}}},"
    dims = row["dims"] + [0] * (MAX_DIMS - len(row["dims"]))
    dims_text = ", ".join(str(d) for d in dims)
    return (f"    {{{rid}, {name}, VOSKUD_ATTR_NUMERIC, {row['width']}, {len(row['dims'])}, "
            f"{{{dims_text}}}, nullptr}},")


def render(rows, source_name):
    out = []
    out.append(f"// Generated by tools/voskudattrgen.py from {source_name}: do not edit.")
    out.append("// One row per attribute ID, sorted by ID.")
    out.append("")
    out.append("#include <voskudattribute.h>")
    out.append("")
    out.append("namespace ERRORLOG")
    out.append("{")
    out.append("")
    enum_arrays = {}
    enum_rows = sorted((r for r in rows if r["layout"] == "ENUM"), key=lambda r: r["name"])
    if enum_rows:
        out.append("namespace")
        out.append("{")
        for row in enum_rows:
            array = f"g_enum_{row['name']}"
            enum_arrays[row["name"]] = array
            out.append(f"const char* const {array}[{ENUM_COUNT}] = {{")
            for text in row["enum"]:
                out.append(f"    \"{text}\",")
            out.append("};")
        out.append("} // namespace")
        out.append("")
    out.append("const VoskUdAttribute g_voskudAttributes[] = {")
    for row in rows:
        out.append(c_row(row, enum_arrays))
    out.append("};")
    out.append("")
    out.append("const size_t g_voskudAttributeCount = sizeof(g_voskudAttributes) / sizeof(g_voskudAttributes[0]);")
    out.append("")
    out.append("} // namespace ERRORLOG")
    return "\n".join(out) + "\n"


def main(argv):
    return run(argv, "ATTRIBUTES.txt OUTPUT.cpp",
               lambda source, output: {output: render(read_list(source), os.path.basename(source))})


if __name__ == "__main__":
    sys.exit(main(sys.argv))

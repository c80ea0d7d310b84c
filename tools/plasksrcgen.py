#!/usr/bin/env python3
"""Generates the reference-code describers of component 0x2600.

Usage: plasksrcgen.py ROWS.txt OUTPUT.inc

Reads the row list (format described at the top of plaskSrcRows.txt), checks
it, makes every line the list does not give by the rules stated there, and
writes one printer per row and the parser table in list order. Any fault in
the list stops the generator with a message naming the line, and no output is
written.
"""

import os
import re
import sys

from gentools import ListError, c_string, list_lines, run

LABELS = ("devdesc", "moduleid", "reasoncode", "refcode", "subsys",
          "userdata1", "userdata2", "userdata3", "userdata4")
GIVEN_LABELS = ("devdesc", "refcode", "subsys", "userdata1", "userdata2", "userdata3", "userdata4")
DIFFER_LABELS = ("devdesc", "refcode", "subsys", "userdata1", "userdata2", "userdata3", "userdata4")
DEFAULTS = {"refcode": "LIC_REFCODE ", "subsys": "EPUB_FIRMWARE_SP "}
OTHERWISE = "otherwise"
COMPONENT = 0x26
NAME_RE = re.compile(r"^[A-Z][A-Z0-9_]*$")
PRINTER_RE = re.compile(r"^Parse_([A-Z0-9_]+?)_(PLASK_RC_[A-Z0-9_]+)$")
TEXT_RE = re.compile(r'^(\w+)(?:@(\S+))?\s+(?:"((?:[^"\\]|\\.)*)"|(-))$')
VALUE_RE = re.compile(r"^(?:0x[0-9A-Fa-f]+|[0-9]+)$")


def words_of(name, prefixes):
    for prefix in prefixes:
        if name.startswith(prefix):
            name = name[len(prefix):]
            break
    return name.replace("_", " ")


def variant_tag(variant):
    if variant == OTHERWISE:
        return " (other userdata4 values)"
    return f" (userdata4 = {variant})"


def read_list(path):
    reasons = {}
    rows = []
    section = None
    row = None
    for where, line in list_lines(path):
        words = line.split()
        if line == "reasons":
            section = "reasons"
            continue
        if words[0] == "row":
            section = "rows"
            if len(words) != 3:
                raise ListError(f"{where}: bad row line")
            try:
                key = int(words[1], 16)
            except ValueError:
                raise ListError(f"{where}: bad key {words[1]!r}")
            match = PRINTER_RE.match(words[2])
            if not match:
                raise ListError(f"{where}: bad printer name {words[2]!r}")
            row = {"key": key, "name": words[2], "module": match.group(1), "reason": match.group(2),
                   "values": None, "otherwise": None, "differ": None, "texts": {}, "where": where}
            rows.append(row)
            continue
        if section == "reasons":
            if len(words) != 2 or not NAME_RE.match(words[0]) or not words[0].startswith("PLASK_RC_"):
                raise ListError(f"{where}: bad reason line")
            if words[0] in reasons:
                raise ListError(f"{where}: duplicate reason {words[0]}")
            try:
                reasons[words[0]] = int(words[1], 16)
            except ValueError:
                raise ListError(f"{where}: bad reason value {words[1]!r}")
            continue
        if row is None:
            raise ListError(f"{where}: line outside a row")
        if words[0] == "choose":
            if len(words) < 4 or words[2] != OTHERWISE or row["values"] is not None:
                raise ListError(f"{where}: bad choose line")
            values = words[1].split(",")
            if not all(VALUE_RE.match(v) for v in values) or len(set(int(v, 0) for v in values)) != len(values):
                raise ListError(f"{where}: bad values {words[1]!r}")
            rest = line.split(None, 3)[3]
            if rest == "-":
                otherwise = None
            elif len(rest) >= 2 and rest[0] == '"' and rest[-1] == '"':
                otherwise = rest[1:-1]
            else:
                raise ListError(f"{where}: bad otherwise text")
            row["values"] = values
            row["otherwise"] = otherwise
            continue
        if words[0] == "differ":
            if row["differ"] is not None:
                raise ListError(f"{where}: second differ line")
            row["differ"] = {}
            for item in words[1:]:
                label, _, only = item.partition("@")
                if label not in DIFFER_LABELS or label in row["differ"]:
                    raise ListError(f"{where}: bad differ item {item!r}")
                row["differ"][label] = only.split(",") if only else None
            continue
        match = TEXT_RE.match(line)
        if not match or match.group(1) not in GIVEN_LABELS:
            raise ListError(f"{where}: unknown line {line!r}")
        label, variant, text = match.group(1), match.group(2), match.group(3)
        slot = (label, variant)
        if slot in row["texts"]:
            raise ListError(f"{where}: {label} given twice")
        row["texts"][slot] = None if match.group(4) else text
    return reasons, rows


def check(reasons, rows):
    keys = {}
    printers = set()
    modules = {}
    for row in rows:
        where = row["where"]
        key = row["key"]
        if key in keys:
            raise ListError(f"{where}: key 0x{key:06X} already belongs to {keys[key]}")
        keys[key] = row["name"]
        if row["name"] in printers:
            raise ListError(f"{where}: duplicate printer {row['name']}")
        printers.add(row["name"])
        module_id, reason_code = key >> 16, key & 0xFFFF
        if key >> 24 or module_id == 0 or (reason_code >> 8) != COMPONENT:
            raise ListError(f"{where}: key 0x{key:X} is not module << 16 | 0x26xx")
        if row["reason"] not in reasons:
            raise ListError(f"{where}: unknown reason {row['reason']}")
        if reasons[row["reason"]] != reason_code:
            raise ListError(f"{where}: {row['reason']} is 0x{reasons[row['reason']]:04X}, the key says 0x{reason_code:04X}")
        known = modules.setdefault(row["module"], module_id)
        if known != module_id:
            raise ListError(f"{where}: module {row['module']} is 0x{known:02X} in an earlier row")
        choosing = row["values"] is not None
        if choosing != (row["differ"] is not None):
            raise ListError(f"{where}: a choosing row needs both a choose and a differ line")
        variants = (row["values"] + [OTHERWISE]) if choosing else [None]
        for (label, variant) in row["texts"]:
            if variant is not None and variant not in variants:
                raise ListError(f"{where}: {label}@{variant} names no variant of the row")
        for label, only in (row["differ"] or {}).items():
            for variant in only or []:
                if variant not in variants:
                    raise ListError(f"{where}: differ {label}@{variant} names no variant of the row")
    ids = {}
    for module, module_id in modules.items():
        if module_id in ids:
            raise ListError(f"{path_of(rows)}: modules {ids[module_id]} and {module} share ID 0x{module_id:02X}")
        ids[module_id] = module


def path_of(rows):
    return rows[0]["where"].rsplit(":", 1)[0] if rows else "list"


def made_line(row, label, variant):
    """The text of a line that the list does not give, or None for no line."""
    choosing = row["values"] is not None
    differ = row["differ"] or {}
    listed = label in differ
    present = listed and (differ[label] is None or variant in differ[label])
    if label in DEFAULTS:
        return DEFAULTS[label]
    if label == "devdesc":
        text = (f"{words_of(row['reason'], ('PLASK_RC_',))} reported by "
                f"{words_of(row['module'], ('PLASK_MODID_', 'PLASK_'))}")
        return text + variant_tag(variant) if listed else text
    if label == "userdata4":
        if not choosing:
            return None
        if variant == OTHERWISE:
            return row["otherwise"]
        return f"{int(variant, 0)} "
    if choosing and present:
        return f"user data word {label[-1]}{variant_tag(variant)} "
    return None


def variant_lines(row, variant):
    lines = []
    for label in LABELS:
        if label == "moduleid":
            lines.append((label, row["module"]))
            continue
        if label == "reasoncode":
            lines.append((label, row["reason"]))
            continue
        if (label, variant) in row["texts"]:
            text = row["texts"][(label, variant)]
        elif (label, None) in row["texts"]:
            text = row["texts"][(label, None)]
        else:
            text = made_line(row, label, variant)
        if text is not None:
            lines.append((label, text))
    return lines


def build(rows):
    """Every row's variants: a list of (value or None, lines)."""
    for row in rows:
        where = row["where"]
        if row["values"] is None:
            row["variants"] = [(None, variant_lines(row, None))]
            continue
        names = row["values"] + [OTHERWISE]
        variants = [(v, variant_lines(row, v)) for v in names]
        # The lines that differ between variants are exactly those listed.
        for label in LABELS:
            texts = [dict(lines).get(label) for _, lines in variants]
            listed = label in row["differ"]
            if listed and len(set(texts)) == 1:
                raise ListError(f"{where}: {label} is listed as differing but is the same in every variant")
            if not listed and len(set(texts)) != 1:
                raise ListError(f"{where}: {label} differs between variants but is not listed")
            only = row["differ"].get(label) if listed else None
            if only is not None:
                holders = [name for name, text in zip(names, texts) if text is not None]
                if sorted(holders) != sorted(only):
                    raise ListError(f"{where}: {label} is held by {','.join(holders)}, the list says {','.join(only)}")
        row["variants"] = [(None if v == OTHERWISE else int(v, 0), lines) for v, lines in variants]


def c_lines(name, lines):
    out = [f"    static const zorv::SrcLine {name}[] = {{"]
    for label, text in lines:
        out.append(f"        {{{c_string(label)}, {c_string(text)}}},")
    out.append("        {nullptr, nullptr},")
    out.append("    };")
    return out


def render(rows, source_name):
    out = [f"// Generated by tools/plasksrcgen.py from {source_name}: do not edit.",
           "// One printer per reference code described, then the parser table.", ""]
    for row in rows:
        variants = row["variants"]
        if len(variants) == 1:
            out.append(f"void {row['name']}(VoskUsrParser& i_parser, const SrciSrc&)")
            out.append("{")
            out += c_lines("l_lines", variants[0][1])
            out.append("    zorv::printSrcLines(i_parser, l_lines);")
        else:
            out.append(f"void {row['name']}(VoskUsrParser& i_parser, const SrciSrc& i_src)")
            out.append("{")
            names = []
            for value, lines in variants:
                name = "l_otherwise" if value is None else f"l_{value:X}"
                names.append((value, name))
                out += c_lines(name, lines)
            out.append("    static const zorv::SrcVariant l_variants[] = {")
            for value, name in names[:-1]:
                out.append(f"        {{0x{value:X}, {name}}},")
            out.append("    };")
            out.append("    zorv::printSrcVariant(i_parser, get_word(i_src, 4), l_variants, l_otherwise);")
        out.append("}")
        out.append("")
    out.append("const plaskSrcParser g_ParserList[] = {")
    for row in rows:
        out.append(f"    {{0x{row['key']:06X}, {row['name']}}},")
    out.append("    {0, nullptr},")
    out.append("};")
    return "\n".join(out) + "\n"


def make(source, output):
    reasons, rows = read_list(source)
    if not rows:
        raise ListError(f"{source}: no rows")
    check(reasons, rows)
    build(rows)
    return {output: render(rows, os.path.basename(source))}


def main(argv):
    return run(argv, "ROWS.txt OUTPUT.inc", make)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Generates the reference-code describers of the embedded controller.

Usage: mirvcsrcgen.py ROWS_FILE OUTPUT_FILE

Reads ROWS_FILE (its format is described at its top), checks it and writes
OUTPUT_FILE: one printer Parse_<module>_<reason> per row with its constant
lines, and the table g_ParserList of (key, printer) rows that ends in {0,
null}. The output is included by mirvcSrcParse.cpp alone. Any fault stops the
generator with a message naming the line, and no output is written.

Texts given as "-" are made here by one rule from the words of a name (its
parts between underscores joined by one blank, without a first part "ERC"):
the variant's extended reason code for a line of a variant, the row's reason
name otherwise and for a line of the variant of MIRV_NO_EXTENDED_RC (value 0),
which names no cause of its own; devdesc is the words, userdata1 and userdata2
"Data of " and the words and a blank, userdata4 "Extended reason code of " and
the words and a blank. A variant's userdata4 line is its extended reason
code's name and a blank.
"""

import re
import sys

from gentools import ListError, c_string, list_lines, run, tokens

NAME_RE = re.compile(r"^[A-Z][A-Z0-9_]*$")
KEY_RE = re.compile(r"^0x([0-9A-F]{8})$")
REASON_RE = re.compile(r"^0x([0-9A-F]{2})$")
VALUE_RE = re.compile(r"^0x([0-9A-F]{1,6})$")
LABELS = ("devdesc", "userdata1", "userdata2", "userdata4")
COMPONENT = 0x2A
# The extended reason code that says there is none; its value is 0.
NO_EXTENDED_RC = "MIRV_NO_EXTENDED_RC"


def name(tok, where, what):
    if tok[1] or not NAME_RE.match(tok[0]):
        raise ListError(f"{where}: {what} must be a name of capitals, digits and underscores")
    return tok[0]


def words(text):
    parts = [p for p in text.split("_") if p]
    if parts and parts[0] == "ERC" and len(parts) > 1:
        parts = parts[1:]
    return " ".join(parts)


def rule_text(label, source):
    w = words(source)
    if label == "devdesc":
        return w
    if label == "userdata4":
        return f"Extended reason code of {w} "
    return f"Data of {w} "


class Variant:
    def __init__(self, value, erc, where):
        self.value = value
        self.erc = erc
        self.where = where
        self.lines = {}


class Row:
    def __init__(self, key, module, reason, where):
        self.key = key
        self.module = module
        self.reason = reason
        self.where = where
        self.lines = {}
        self.variants = []
        self.otherwise = None

    @property
    def printer(self):
        return f"Parse_{self.module}_{self.reason}"


def parse(path):
    reasons = {}
    rows = []
    row = None
    variant = None
    for where, line in list_lines(path, keep="indent"):
        toks = tokens(line, where)
        word = toks[0][0] if not toks[0][1] else None
        indent = len(line) - len(line.lstrip())
        if word == "reason":
            if rows or len(toks) != 3:
                raise ListError(f"{where}: 'reason 0xRR NAME' stands before the first row")
            m = REASON_RE.match(toks[1][0])
            if not m or toks[1][1]:
                raise ListError(f"{where}: bad reason code")
            rname = name(toks[2], where, "reason name")
            code = int(m.group(1), 16)
            if rname in reasons or code in reasons.values():
                raise ListError(f"{where}: reason {rname} declared twice")
            reasons[rname] = code
        elif word == "row":
            if len(toks) != 4 or indent:
                raise ListError(f"{where}: 'row 0xKKKKKKKK MODULE REASON' expected")
            m = KEY_RE.match(toks[1][0])
            if not m or toks[1][1]:
                raise ListError(f"{where}: bad key")
            row = Row(int(m.group(1), 16), name(toks[2], where, "module name"),
                      name(toks[3], where, "reason name"), where)
            variant = None
            rows.append(row)
        elif word in ("variant", "otherwise"):
            if row is None:
                raise ListError(f"{where}: variant outside a row")
            if row.otherwise is not None:
                raise ListError(f"{where}: the otherwise variant comes last")
            if word == "variant":
                if len(toks) != 3:
                    raise ListError(f"{where}: 'variant 0xVALUE NAME' expected")
                m = VALUE_RE.match(toks[1][0])
                if not m or toks[1][1]:
                    raise ListError(f"{where}: bad variant value")
                variant = Variant(int(m.group(1), 16), name(toks[2], where, "extended reason code"), where)
                if (variant.value == 0) != (variant.erc == NO_EXTENDED_RC):
                    raise ListError(f"{where}: the value 0 is {NO_EXTENDED_RC}, and only it")
                if any(v.value == variant.value for v in row.variants):
                    raise ListError(f"{where}: value tested twice")
                row.variants.append(variant)
            else:
                if len(toks) != 2:
                    raise ListError(f"{where}: 'otherwise NAME' expected")
                variant = Variant(None, name(toks[1], where, "extended reason code"), where)
                row.otherwise = variant
        elif word in LABELS:
            if row is None:
                raise ListError(f"{where}: line outside a row")
            if len(toks) != 2:
                raise ListError(f"{where}: 'LABEL TEXT' expected")
            text, quoted = toks[1]
            if quoted:
                if not text or any(not (32 <= ord(c) < 127) for c in text):
                    raise ListError(f"{where}: a text is printable and not empty")
            elif text != "-":
                raise ListError(f"{where}: a text is quoted or '-'")
            target = variant if (variant is not None and indent > 4) else row
            if target is row and row.variants:
                raise ListError(f"{where}: lines of the whole row come before its variants")
            if word in target.lines or (target is not row and word in row.lines):
                raise ListError(f"{where}: {word} given twice")
            if word == "userdata4" and target is not row:
                raise ListError(f"{where}: a variant's userdata4 is its extended reason code")
            target.lines[word] = text if quoted else None
        else:
            raise ListError(f"{where}: unknown line")
    return reasons, rows


def check(reasons, rows):
    keys = {}
    printers = set()
    modules = {}
    ids = {}
    for r in rows:
        if r.reason not in reasons:
            raise ListError(f"{r.where}: reason {r.reason} is not declared")
        if r.key & 0xFF != reasons[r.reason] or (r.key >> 8) & 0xFF != COMPONENT or r.key >> 24 == 0:
            raise ListError(f"{r.where}: key 0x{r.key:08X} does not hold 0x2A, the reason code and a module ID")
        if r.key in keys:
            raise ListError(f"{r.where}: key 0x{r.key:08X} repeats {keys[r.key]}")
        keys[r.key] = r.where
        if r.printer in printers:
            raise ListError(f"{r.where}: printer {r.printer} repeats")
        printers.add(r.printer)
        module_id = r.key >> 16
        if modules.setdefault(r.module, module_id) != module_id or ids.setdefault(module_id, r.module) != r.module:
            raise ListError(f"{r.where}: module {r.module} and module ID 0x{module_id:04X} disagree with an earlier row")
        if bool(r.variants) != (r.otherwise is not None):
            raise ListError(f"{r.where}: a choosing row has variants and ends with its otherwise variant")
        for v in r.variants + ([r.otherwise] if r.otherwise else []):
            if "devdesc" not in r.lines and "devdesc" not in v.lines:
                raise ListError(f"{v.where}: no devdesc line")
        if not r.variants and r.otherwise is None and "devdesc" not in r.lines:
            raise ListError(f"{r.where}: no devdesc line")


# The labels of the description lines, in the order they print.
LABELS = ("devdesc", "moduleid", "reasoncode", "userdata1", "userdata2", "userdata4")


def variant_lines(row, variant):
    """The six texts of a row (or one of its variants), None where a line is absent."""
    out = []
    for label in LABELS:
        if label == "moduleid":
            out.append(row.module)
        elif label == "reasoncode":
            out.append(row.reason)
        elif label == "userdata4" and variant is not None:
            out.append(variant.erc + " ")
        elif variant is not None and label in variant.lines:
            given = variant.lines[label]
            source = row.reason if variant.erc == NO_EXTENDED_RC else variant.erc
            out.append(given if given is not None else rule_text(label, source))
        elif label in row.lines:
            given = row.lines[label]
            out.append(given if given is not None else rule_text(label, row.reason))
        else:
            out.append(None)
    return out


def generate(rows_path, reasons, rows):
    out = []
    w = out.append
    w(f"// Generated by tools/mirvcsrcgen.py from {rows_path.split('/')[-1]}: do not edit.")
    w("// The printers of the embedded controller's reference codes and their table;")
    w("// included by mirvcSrcParse.cpp alone.")
    w("")
    w("namespace")
    w("{")
    w("")
    for r in rows:
        choosing = r.otherwise is not None
        w(f"void {r.printer}(VoskUsrParser& i_parser, const SrciSrc&{' i_src' if choosing else ''})")
        w("{")
        variants = [(v, f"l_{v.value:X}") for v in r.variants] + [(r.otherwise, "l_otherwise")] if choosing else [(None, "l_lines")]
        for v, lines_name in variants:
            w(f"    static const zorv::SrcLine {lines_name}[] = {{")
            for label, text in zip(LABELS, variant_lines(r, v)):
                if text is not None:
                    w(f"        {{{c_string(label)}, {c_string(text)}}},")
            w("        {nullptr, nullptr},")
            w("    };")
        if choosing:
            w("    static const zorv::SrcVariant l_variants[] = {")
            for v, lines_name in variants[:-1]:
                w(f"        {{0x{v.value:X}, {lines_name}}},")
            w("    };")
            w("    zorv::printSrcVariant(i_parser, get_usrword(i_src, 4) & EXT_RC_MASK, l_variants, l_otherwise);")
        else:
            w("    zorv::printSrcLines(i_parser, l_lines);")
        w("}")
        w("")
    w(f"// {len(rows)} rows, then the end row.")
    w(f"const mirvcSrcParser g_ParserList[{len(rows) + 1}] = {{")
    for r in rows:
        w(f"    {{0x{r.key:08X}, {r.printer}}},")
    w("    {0, nullptr},")
    w("};")
    w("")
    w("} // namespace")
    return "\n".join(out) + "\n"


def make(source, output):
    reasons, rows = parse(source)
    if not rows:
        raise ListError(f"{source}: no rows")
    check(reasons, rows)
    return {output: generate(source, reasons, rows)}


def main(argv):
    return run(argv, "ROWS_FILE OUTPUT_FILE", make)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

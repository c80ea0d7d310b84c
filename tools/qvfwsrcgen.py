#!/usr/bin/env python3
"""Generates the reference-code describers of the host firmware components.

Usage: qvfwsrcgen.py ROWS_DIR OUTPUT_DIR

Reads every qvfwSrcParse<NN>.txt of ROWS_DIR (format in ROWS_DIR/README.md),
checks it and writes OUTPUT_DIR/qvfwSrcParse<NN>.cpp: the constant rows of
component 0xNN00 and its registration for logs of the host firmware. Any fault
in any file stops the generator with a message naming the file and line, and
no output is written.

Texts a row leaves out ("-" or missing) are produced here by one rule:
- the words of a reason name are its runs of letters and digits after the
  last "::", without the words up to and including the first word "RC" when
  any word follows it, joined by one blank;
- a row's group is the row and the rows joined to it by "like", directly or
  through others; the group's words are the words of its reason names, each
  distinct string once, in key order, joined by " or " (a row alone: the
  words of its own reason name);
- description: the group's words;
- user-data text: "Data of " and the group's words, and on a line whose
  label the row prints more than once, " (N)" for the line's place N among
  the lines of that label;
- user-data labels: the labels the file declares for rows of that many lines
  ("labels N ..."), else those of DEFAULT_LABELS;
- a row with "like" first takes what it leaves out from that earlier row.
"""

import os
import re
import sys

from gentools import ListError, c_string, list_lines, run, tokens

FILE_RE = re.compile(r"^qvfwSrcParse([1-9A-F][0-9A-F]?)\.txt$")
RC_RE = re.compile(r"^0x([0-9A-F]{4})$")
MOD_RE = re.compile(r"^0x([0-9A-F]{2})$")
COMP_RE = re.compile(r"^0x([0-9A-F]{2})00$")
MAX_LINES = 10
RESERVED_LABELS = ("devdesc", "moduleid", "reasoncode")

DEFAULT_LABELS = {
    1: ["userdata1"],
    2: ["userdata1", "userdata2"],
    3: ["userdata1", "userdata2[0:31]", "userdata2[32:63]"],
    4: ["userdata1[0:31]", "userdata1[32:63]", "userdata2[0:31]", "userdata2[32:63]"],
    5: ["userdata1[0:31]", "userdata1[32:63]", "userdata2[0:15]", "userdata2[16:31]", "userdata2[32:63]"],
    6: ["userdata1[0:31]", "userdata1[32:63]", "userdata2[0:15]", "userdata2[16:31]", "userdata2[32:47]",
        "userdata2[48:63]"],
}


def text(tok, where, what, optional=False):
    """The text of a quoted token; None for '-' where the text may be left out."""
    if optional and not tok.quoted and tok.text == "-":
        return None
    if not tok.quoted:
        raise ListError(f"{where}: {what} must be a quoted text or '-'" if optional else
                        f"{where}: {what} must be a quoted text")
    if tok.text == "":
        raise ListError(f"{where}: empty {what}")
    if any(ord(c) < 0x20 or ord(c) > 0x7E for c in tok.text):
        raise ListError(f"{where}: {what} holds a character that is not printable ASCII")
    return tok.text


def label(tok, where, optional=False):
    value = text(tok, where, "label", optional)
    if value in RESERVED_LABELS:
        raise ListError(f"{where}: reserved label {value!r}")
    return value


def hex_field(tok, regex, where, what):
    m = regex.match(tok.text) if not tok.quoted else None
    if not m:
        raise ListError(f"{where}: bad {what} {tok.text!r}")
    return int(m.group(1), 16)


def read_rows(path, number):
    """The component and its rows as written in the file, texts left out as None."""
    comp = None
    labels = {}
    rows = []
    row = None

    def close(row):
        if row is not None and row["lines"] and len(row["lines"]) != row["count"]:
            raise ListError(f"{row['where']}: declares {row['count']} user-data lines, holds {len(row['lines'])}")

    for where, line in list_lines(path, keep="indent"):
        toks = tokens(line, where)
        word = toks[0].text if not toks[0].quoted else None
        args = toks[1:]
        if comp is None:
            if word != "component" or len(args) != 1:
                raise ListError(f"{where}: the file must begin with 'component 0xNN00'")
            comp = hex_field(args[0], COMP_RE, where, "component ID")
            if comp != number:
                raise ListError(f"{where}: component 0x{comp:02X}00 in the file of component 0x{number:02X}00")
            continue
        if word == "labels":
            if row is not None:
                raise ListError(f"{where}: 'labels' after the first row")
            if not args or args[0].quoted or not args[0].text.isdigit():
                raise ListError(f"{where}: bad labels line")
            count = int(args[0].text)
            if count < 1 or count > MAX_LINES or len(args) != count + 1:
                raise ListError(f"{where}: bad labels line")
            if count in labels:
                raise ListError(f"{where}: labels of {count} lines declared twice")
            labels[count] = [label(t, where) for t in args[1:]]
        elif word == "row":
            close(row)
            if len(args) != 5:
                raise ListError(f"{where}: a row holds reason code, module ID, module name, reason name "
                                "and the number of user-data lines")
            reason = hex_field(args[0], RC_RE, where, "reason code")
            module = hex_field(args[1], MOD_RE, where, "module ID")
            if reason >> 8 != comp:
                raise ListError(f"{where}: reason code 0x{reason:04X} does not belong to component 0x{comp:02X}00")
            if args[4].quoted or not args[4].text.isdigit():
                raise ListError(f"{where}: bad number of user-data lines {args[4].text!r}")
            count = int(args[4].text)
            if count > MAX_LINES:
                raise ListError(f"{where}: more than {MAX_LINES} user-data lines")
            row = {"key": reason << 8 | module, "module": text(args[2], where, "module name"),
                   "reason": text(args[3], where, "reason name"), "count": count, "description": None,
                   "lines": [], "like": None, "where": where}
            for other in rows:
                if other["key"] == row["key"]:
                    raise ListError(f"{where}: duplicate key 0x{row['key']:06X} (first at {other['where']})")
            if rows and rows[-1]["key"] > row["key"]:
                raise ListError(f"{where}: rows out of key order")
            rows.append(row)
        elif word in ("devdesc", "line", "like"):
            if row is None:
                raise ListError(f"{where}: '{word}' outside a row")
            if word == "devdesc":
                if len(args) != 1 or row["description"] is not None:
                    raise ListError(f"{where}: bad or second description")
                row["description"] = text(args[0], where, "description")
            elif word == "line":
                if len(args) != 2:
                    raise ListError(f"{where}: a user-data line holds a label and a text")
                if len(row["lines"]) == row["count"]:
                    raise ListError(f"{where}: more user-data lines than the row declares")
                row["lines"].append([label(args[0], where, True), text(args[1], where, "text", True)])
            else:
                if len(args) != 2 or row["like"] is not None:
                    raise ListError(f"{where}: bad or second 'like'")
                key = hex_field(args[0], RC_RE, where, "reason code") << 8 | \
                    hex_field(args[1], MOD_RE, where, "module ID")
                ref = next((r for r in rows[:-1] if r["key"] == key), None)
                if ref is None:
                    raise ListError(f"{where}: 'like' names no earlier row")
                if ref["count"] != row["count"]:
                    raise ListError(f"{where}: 'like' names a row of another number of user-data lines")
                row["like"] = ref
        else:
            raise ListError(f"{where}: unknown line")
    close(row)
    if comp is None:
        raise ListError(f"{path}: no component line")
    if not rows:
        raise ListError(f"{path}: no rows")
    return comp, labels, rows


def words(name):
    """The words of a reason name: runs of letters and digits after the last '::',
    without the words up to and including the first 'RC' when any follows it."""
    parts = re.findall(r"[A-Za-z0-9]+", name.split("::")[-1])
    if "RC" in parts:
        rest = parts[parts.index("RC") + 1:]
        if rest:
            parts = rest
    if not parts:
        parts = re.findall(r"[A-Za-z0-9]+", name)
    return " ".join(parts)


def group_words(rows):
    """The words every row's left-out texts are made of, by row key: those of the
    reason names of the row's group, i.e. the row and the rows joined to it by
    'like', directly or through others. Each distinct string of words counts
    once; they stand in key order, joined by ' or ', so that a text the group
    shares names every reason it stands for and never one row's alone."""
    root = {}
    for row in rows:
        root[row["key"]] = root[row["like"]["key"]] if row["like"] is not None else row["key"]
    found = {}
    for row in rows:
        group = found.setdefault(root[row["key"]], [])
        own = words(row["reason"])
        if own not in group:
            group.append(own)
    return {key: " or ".join(found[top]) for key, top in root.items()}


def complete(labels, rows):
    """Fills every text a row leaves out, by the rule of this module."""
    shared = group_words(rows)
    for row in rows:
        ref = row["like"]
        if not row["lines"]:
            row["lines"] = [[None, None] for _ in range(row["count"])]
        if ref is not None:
            if row["description"] is None:
                row["description"] = ref["description"]
            for mine, theirs in zip(row["lines"], ref["lines"]):
                mine[0] = mine[0] if mine[0] is not None else theirs[0]
                mine[1] = mine[1] if mine[1] is not None else theirs[1]
        own = shared[row["key"]]
        if row["description"] is None:
            row["description"] = own
        if any(lab is None for lab, _ in row["lines"]):
            names = labels.get(row["count"], DEFAULT_LABELS.get(row["count"]))
            if names is None:
                raise ListError(f"{row['where']}: no labels for rows of {row['count']} lines; give them")
            for i, line in enumerate(row["lines"]):
                if line[0] is None:
                    line[0] = names[i]
        # A label the row prints more than once tells its lines apart by number.
        row_labels = [lab for lab, _ in row["lines"]]
        for i, line in enumerate(row["lines"]):
            if line[1] is None:
                line[1] = "Data of " + own
                if row_labels.count(line[0]) > 1:
                    line[1] += f" ({row_labels[:i + 1].count(line[0])})"


def render(comp, rows, source_name, nn):
    out = []
    out.append(f"// Generated by tools/qvfwsrcgen.py from rows/{source_name}: do not edit.")
    out.append(f"// Describer of the reference codes of component 0x{comp:02X}00 in logs of the host firmware.")
    out.append("")
    out.append("#include <qvfwsrc/qvfwsrcparse.h>")
    out.append("")
    out.append("namespace")
    out.append("{")
    out.append("")
    out.append("using namespace ERRORLOG;")
    out.append("")
    # One array per distinct list of lines, named after the first row that
    # holds it; every row with the same lines points at that array.
    arrays = {}
    for row in rows:
        if not row["lines"]:
            continue
        lines = tuple(tuple(line) for line in row["lines"])
        if lines in arrays:
            continue
        arrays[lines] = f"g_lines{row['key']:06X}"
        out.append(f"const SrcParseLine {arrays[lines]}[] = {{")
        for lab, txt in lines:
            out.append(f"    {{{c_string(lab)}, {c_string(txt)}}},")
        out.append("};")
    out.append("")
    out.append("const SrcParseRows g_rows[] = {")
    for row in rows:
        lines = arrays[tuple(tuple(line) for line in row["lines"])] if row["lines"] else "nullptr"
        out.append(f"    {{0x{row['key']:06X},")
        out.append(f"     {{{c_string(row['description'])},")
        out.append(f"      {c_string(row['module'])},")
        out.append(f"      {c_string(row['reason'])},")
        out.append(f"      {lines}, {len(row['lines'])}}}}},")
    out.append("};")
    out.append("")
    out.append("bool SrcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src)")
    out.append("{")
    out.append("    return qvfwSrcPrintRow(i_parser, i_src, g_rows, vosk::TableSize(g_rows));")
    out.append("}")
    out.append("")
    out.append(f"vosk::SrcPlugin g_SrcPlugin(0x{comp:02X}00, SrcDataParse, VOSK_CID_KESTLE);")
    out.append("")
    out.append("} // namespace")
    return "\n".join(out) + "\n"


def make(rows_dir, output_dir):
    outputs = {}
    for name in sorted(os.listdir(rows_dir)):
        m = FILE_RE.match(name)
        if not m:
            if name.endswith(".txt"):
                raise ListError(f"{name}: not a rows file name (qvfwSrcParse<NN>.txt)")
            continue
        comp, labels, rows = read_rows(os.path.join(rows_dir, name), int(m.group(1), 16))
        complete(labels, rows)
        outputs[os.path.join(output_dir, f"qvfwSrcParse{m.group(1)}.cpp")] = render(comp, rows, name, m.group(1))
    if not outputs:
        raise ListError(f"{rows_dir}: no rows files")
    return outputs


def main(argv):
    return run(argv, "ROWS_DIR OUTPUT_DIR", make)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

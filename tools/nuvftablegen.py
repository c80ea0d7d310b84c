#!/usr/bin/env python3
"""Generates the register and error-signature tables of the diagnostics plug-in.

Usage: nuvftablegen.py DATADIR OUTDIR

Reads the twelve unit files DATADIR/j9_<unit>.prf (format below), expands them,
checks them and writes OUTDIR/j9_<unit>.prf.err.cpp and OUTDIR/j9_<unit>.prf.reg.cpp.
Any fault stops the generator with a message naming the file and line, and no
output is written.

Unit file format: one directive a line; '#' starts a comment line.

  unit TYPE STEM                 first line: target type (hex) and file stem
Registers, in table order:
  reg NAME [ADDR]                one register
  quartet NAME [ADDR]            NAME, NAME_MASK, NAME_ACT0, NAME_ACT1; with ADDR at ADDR, +3, +6, +7
  chiplet C BASE [ucs] [ha]      C_CHIPLET_CS_FIR (BASE), C_CHIPLET_RE_FIR (+1),
                                 C_CHIPLET_FIR_MASK (+2), with ucs C_CHIPLET_UCS_FIR (+0x18) and
                                 C_CHIPLET_UCS_FIR_MASK (+0x19), with ha C_CHIPLET_HA_FIR (+9) and
                                 C_CHIPLET_HA_FIR_MASK (+0x1A)
  address NAME ADDR              the address of a register listed before; for the first register
                                 of a quartet, the address of the whole quartet
  repeat VAR FIRST-LAST ... end  the lines between, once per value; {VAR} in a name is the value
  A name may hold one range in braces, {FIRST-LAST}: one register per value.
  ADDR is a hex number or C+OFFSET, the base of chiplet C (of this unit) plus OFFSET.
Signatures (GROUP a 16-bit hex group, RANGES low halves in decimal, as 0-23,32,40-41):
  group REG GROUP RANGES         one row per low half, named REG[low half]
  na GROUP RANGES                rows named "N/A" described "N/A"
  rows GROUP RANGES NAME         rows that all carry NAME
  rule GROUP RANGES NAME | TEXT  gives rows listed before the name NAME and the description TEXT
  brief SIGNATURE TEXT           gives a row listed before the description TEXT
  event SIGNATURE TEXT           a row with an empty name and the description TEXT

Register addresses: a unit file states an address only where it is known, either given in
full or following from a known one by the chip's register map: a chiplet's base plus the offset
of a chiplet-set member, the chiplet's LFIR quartet at its base + 0xA, the quartet offsets +3,
+6, +7. (The lane maps of the xbus unit carry the numbers 0xFFFF0001 to 0xFFFF0004, which are no
hardware address.) Every other register has address 0, which the capture report also prints
for a register id that the table lacks; a quartet whose first register has no address has 0 for
all four. A real address is added by giving it on the register's line or on an address line.

Rules for what a unit file leaves out:
  - a signature row without a stated description is described by its own name: a name
    REG[BITS] gives "REG bit BITS";
  - a register without a stated address has address 0 (unknown), see above;
  - register descriptions are not kept (empty).

Checks: register ids are the name hash XOR 0x9000; no two registers of a unit share an id or a
name; no register id equals the bare hash of a capture-block name; an address is never stated
as 0; the members of a quartet lie at +3, +6, +7 from its first register, and have no address
when it has none; no two signature rows of a unit share a signature; each unit holds the
expected numbers of rows.
"""

import os
import re
import sys

from gentools import ListError, list_lines, run

# type, stem, signature rows, register rows
UNITS = [
    (0x5, "vindra", 1409, 334),
    (0x6, "ex", 138, 27),
    (0x7, "ec", 108, 40),
    (0xB, "mcs", 27, 11),
    (0xE, "xbus", 121, 14),
    (0x21, "capp", 53, 9),
    (0x23, "eq", 51, 9),
    (0x24, "mca", 134, 36),
    (0x25, "mcbist", 96, 59),
    (0x28, "obus", 175, 25),
    (0x2D, "pec", 81, 10),
    (0x2E, "phb", 104, 13),
]

REGISTER_ID_XOR = 0x9000

UNKNOWN_ADDRESS = 0
QUARTET_OFFSETS = (("", 0), ("_MASK", 3), ("_ACT0", 6), ("_ACT1", 7))

CAPTURE_BLOCKS = [
    "MEM_UE_TABLE", "MEM_CE_TABLE", "IUE_COUNTS", "MEM_RCE_TABLE", "DRAM_REPAIRS_DATA",
    "DRAM_REPAIRS_VPD", "BAD_DQ_BITMAP", "TDCTLR_STATE_DATA_START", "TDCTLR_STATE_DATA_END",
    "TOD_ERROR_DATA", "L2_LD_COLRPR_FFDC", "L3_LD_COLRPR_FFDC",
]

NAME_RE = re.compile(r"^[A-Za-z0-9_]+$")
SIG_NAME_RE = re.compile(r"^([A-Za-z0-9_]+)\[([0-9:|,]+)\]$")
TEXT_RE = re.compile(r'^[ -~]+$')


def hash_string(text):
    """Two-sum checksum over the name's bytes taken as big-endian 16-bit words."""
    data = text.encode("ascii")
    a = b = 0
    for i in range(0, len(data), 2):
        word = data[i] << 8
        if i + 1 < len(data):
            word |= data[i + 1]
        a = (a + word) & 0xFFFFFFFF
        b = (b + a) & 0xFFFFFFFF
    if len(data) % 2 == 0:
        b = (b + a) & 0xFFFFFFFF
    return b & 0xFFFF


def parse_hex(text, where, bits):
    if not re.match(r"^0[xX][0-9A-Fa-f]+$", text):
        raise ListError(f"{where}: bad hex number {text!r}")
    value = int(text, 16)
    if value >> bits:
        raise ListError(f"{where}: {text} wider than {bits} bits")
    return value


def parse_known_addr(text, where):
    """A register address stated in a unit file: never 0, which stands for an unknown one."""
    addr = parse_hex(text, where, 64)
    if addr == UNKNOWN_ADDRESS:
        raise ListError(f"{where}: address 0 stands for an unknown address: leave it out")
    return addr


def parse_ranges(text, where):
    values = []
    for part in text.split(","):
        m = re.match(r"^([0-9]+)(?:-([0-9]+))?$", part)
        if not m:
            raise ListError(f"{where}: bad range {text!r}")
        first = int(m.group(1))
        last = int(m.group(2)) if m.group(2) else first
        if last < first or last > 0xFFFF:
            raise ListError(f"{where}: bad range {part!r}")
        values.extend(range(first, last + 1))
    if len(values) != len(set(values)):
        raise ListError(f"{where}: range {text!r} repeats a value")
    return values


def check_name(name, where):
    if not NAME_RE.match(name):
        raise ListError(f"{where}: bad register name {name!r}")
    return name


def expand_braces(name, where):
    m = re.search(r"\{([0-9]+)-([0-9]+)\}", name)
    if not m:
        if "{" in name or "}" in name:
            raise ListError(f"{where}: bad braces in {name!r}")
        return [check_name(name, where)]
    first, last = int(m.group(1)), int(m.group(2))
    if last < first:
        raise ListError(f"{where}: bad range in {name!r}")
    out = []
    for v in range(first, last + 1):
        out.extend(expand_braces(name[:m.start()] + str(v) + name[m.end():], where))
    return out


def sig_brief_rule(name):
    """The description of a row that states none, made from the row's name."""
    m = SIG_NAME_RE.match(name)
    if not m:
        return name
    return f"{m.group(1)} bit {m.group(2)}"


def expand_repeats(lines):
    """Returns (where, words) pairs with repeat blocks unrolled and variables substituted."""
    out = []

    def walk(start, env, depth):
        i = start
        while i < len(lines):
            where, words = lines[i]
            if words[0] == "end":
                if depth == 0:
                    raise ListError(f"{where}: end without repeat")
                return i
            if words[0] == "repeat":
                if len(words) != 3 or not re.match(r"^[a-z]$", words[1]):
                    raise ListError(f"{where}: bad repeat line")
                values = parse_ranges(words[2], where)
                end = None
                for v in values:
                    end = walk(i + 1, dict(env, **{words[1]: str(v)}), depth + 1)
                if end is None or end >= len(lines):
                    raise ListError(f"{where}: repeat without end")
                i = end + 1
                continue
            subst = []
            for w in words:
                for var, val in env.items():
                    w = w.replace("{" + var + "}", val)
                subst.append(w)
            out.append((where, subst))
            i += 1
        if depth:
            return len(lines)
        return i

    walk(0, {}, 0)
    return out


def read_unit(path, unit_type, stem):
    raw = [(where, line.split()) for where, line in list_lines(path)]
    if not raw or raw[0][1][0] != "unit":
        raise ListError(f"{path}: first directive is not 'unit'")
    where = raw[0][0]
    if len(raw[0][1]) != 3 or parse_hex(raw[0][1][1], where, 8) != unit_type or raw[0][1][2] != stem:
        raise ListError(f"{where}: expected 'unit 0x{unit_type:X} {stem}'")

    regs = []          # dicts: name, addr (None: not stated), where, addr_where (its address line)
    quartets = []      # name of each quartet's first register
    reg_by_name = {}
    chiplets = {}
    sigs = {}          # signature -> dict name, brief, where
    sig_order = []

    def parse_addr(text, where):
        m = re.match(r"^([A-Za-z0-9_]+)\+(0[xX][0-9A-Fa-f]+)$", text)
        if m:
            if m.group(1) not in chiplets:
                raise ListError(f"{where}: no chiplet {m.group(1)} before")
            return chiplets[m.group(1)] + int(m.group(2), 16)
        return parse_known_addr(text, where)

    def add_reg(name, addr, where):
        check_name(name, where)
        if name in reg_by_name:
            raise ListError(f"{where}: register {name} listed twice")
        row = {"name": name, "addr": addr, "where": where}
        regs.append(row)
        reg_by_name[name] = row

    def add_sig(sig, name, brief, where):
        if sig in sigs:
            raise ListError(f"{where}: signature 0x{sig:08X} listed twice")
        sigs[sig] = {"name": name, "brief": brief, "where": where}
        sig_order.append(sig)

    def text_of(words, where):
        text = " ".join(words)
        if not TEXT_RE.match(text) or '"' in text or "\\" in text:
            raise ListError(f"{where}: bad text {text!r}")
        return text

    for where, words in expand_repeats(raw[1:]):
        kind = words[0]
        if kind == "reg" and len(words) in (2, 3):
            addr = parse_addr(words[2], where) if len(words) == 3 else None
            names = expand_braces(words[1], where)
            if addr is not None and len(names) != 1:
                raise ListError(f"{where}: one address for several registers")
            for name in names:
                add_reg(name, addr, where)
        elif kind == "quartet" and len(words) in (2, 3):
            name = check_name(words[1], where)
            addr = parse_addr(words[2], where) if len(words) == 3 else None
            add_reg(name, addr, where)
            for suffix, _ in QUARTET_OFFSETS[1:]:
                add_reg(name + suffix, None, where)
            quartets.append(name)
        elif kind == "chiplet" and len(words) >= 3 and set(words[3:]) <= {"ucs", "ha"} \
                and len(set(words[3:])) == len(words[3:]):
            c = check_name(words[1], where)
            if c in chiplets:
                raise ListError(f"{where}: chiplet {c} listed twice")
            base = parse_known_addr(words[2], where)
            chiplets[c] = base
            members = [("CS_FIR", 0), ("RE_FIR", 1), ("FIR_MASK", 2)]
            if "ucs" in words[3:]:
                members += [("UCS_FIR", 0x18), ("UCS_FIR_MASK", 0x19)]
            if "ha" in words[3:]:
                members += [("HA_FIR", 9), ("HA_FIR_MASK", 0x1A)]
            for suffix, off in members:
                add_reg(f"{c}_CHIPLET_{suffix}", base + off, where)
        elif kind == "address" and len(words) == 3:
            row = reg_by_name.get(words[1])
            if row is None:
                raise ListError(f"{where}: no register {words[1]} before")
            if row["addr"] is not None:
                raise ListError(f"{where}: register {words[1]} has an address already")
            row["addr"] = parse_addr(words[2], where)
            row["addr_where"] = where
        elif kind == "group" and len(words) == 4:
            reg = check_name(words[1], where)
            group = parse_hex(words[2], where, 16)
            for low in parse_ranges(words[3], where):
                name = f"{reg}[{low}]"
                add_sig((group << 16) | low, name, sig_brief_rule(name), where)
        elif kind == "na" and len(words) == 3:
            group = parse_hex(words[1], where, 16)
            for low in parse_ranges(words[2], where):
                add_sig((group << 16) | low, "N/A", "N/A", where)
        elif kind == "rows" and len(words) == 4:
            group = parse_hex(words[1], where, 16)
            if not SIG_NAME_RE.match(words[3]):
                raise ListError(f"{where}: bad signature name {words[3]!r}")
            for low in parse_ranges(words[2], where):
                add_sig((group << 16) | low, words[3], sig_brief_rule(words[3]), where)
        elif kind == "rule" and len(words) >= 6 and words[4] == "|":
            group = parse_hex(words[1], where, 16)
            if not SIG_NAME_RE.match(words[3]):
                raise ListError(f"{where}: bad signature name {words[3]!r}")
            brief = text_of(words[5:], where)
            for low in parse_ranges(words[2], where):
                sig = (group << 16) | low
                if sig not in sigs:
                    raise ListError(f"{where}: no signature 0x{sig:08X} before")
                sigs[sig]["name"] = words[3]
                sigs[sig]["brief"] = brief
        elif kind == "brief" and len(words) >= 3:
            sig = parse_hex(words[1], where, 32)
            if sig not in sigs:
                raise ListError(f"{where}: no signature 0x{sig:08X} before")
            sigs[sig]["brief"] = text_of(words[2:], where)
        elif kind == "event" and len(words) >= 3:
            add_sig(parse_hex(words[1], where, 32), "", text_of(words[2:], where), where)
        else:
            raise ListError(f"{where}: unknown line {' '.join(words)!r}")

    for name in quartets:
        base = reg_by_name[name]["addr"]
        for suffix, off in QUARTET_OFFSETS[1:]:
            member = reg_by_name[name + suffix]
            where = member.get("addr_where", member["where"])
            if base is None and member["addr"] is not None:
                raise ListError(f"{where}: {name + suffix} has an address, but the first "
                                f"register of its quartet, {name}, has none")
            if base is not None and member["addr"] not in (None, base + off):
                raise ListError(f"{where}: {name + suffix} at 0x{member['addr']:X} breaks "
                                f"the quartet rule: {name} + {off} is 0x{base + off:X}")
            if base is not None:
                member["addr"] = base + off

    block_ids = {hash_string(n): n for n in CAPTURE_BLOCKS}
    ids = {}
    for row in regs:
        row["id"] = hash_string(row["name"]) ^ REGISTER_ID_XOR
        if row["addr"] is None:
            row["addr"] = UNKNOWN_ADDRESS
        if row["id"] in ids:
            raise ListError(f"{row['where']}: id 0x{row['id']:04X} of {row['name']} "
                            f"already belongs to {ids[row['id']]}")
        if row["id"] in block_ids:
            raise ListError(f"{row['where']}: id 0x{row['id']:04X} of {row['name']} "
                            f"is the capture block id of {block_ids[row['id']]}")
        ids[row["id"]] = row["name"]
    return regs, [dict(sigs[s], signature=s) for s in sig_order]


def class_suffix(unit_type):
    return f"0x{unit_type:x}_0x{REGISTER_ID_XOR:x}"


def render_table(unit_type, stem, kind, contents, fields, rows, end_row, obj):
    """The source of one table class of a unit (KIND "Err": signatures, "Reg": registers):
    FIELDS are its (type, name) members, ROWS its initialisers, END_ROW the terminating one;
    the static object OBJ hands the rows to the plug-in's loader when the plug-in is loaded."""
    cls = f"NuvrPlugin_{kind}Table_Reg_{class_suffix(unit_type)}"
    loader = {"Err": "loadErrorSigRows", "Reg": "loadRegisterRows"}[kind]
    out = [f"// Generated by tools/nuvftablegen.py from j9_{stem}.prf: do not edit.",
           f"// {contents}",
           "",
           "#include <nuvf/nuvftables.h>",
           "",
           "namespace NUVF::KESTLE",
           "{",
           "",
           f"class {cls}",
           "{",
           "  public:",
           "    struct __table_struct",
           "    {"]
    out += [f"        {ctype:<11} {name};" for ctype, name in fields]
    out += ["    };",
            "    static const __table_struct cv_table[];",
            f"    {cls}() {{ {loader}(0x{unit_type:X}, cv_table); }}",
            "};",
            "",
            f"const {cls}::__table_struct {cls}::cv_table[] = {{"]
    out += [f"    {{{row}}}," for row in rows]
    out += [f"    {{{end_row}}},",
            "};",
            "",
            f"static {cls} {obj}_Reg_{class_suffix(unit_type)};",
            "",
            "} // namespace NUVF::KESTLE"]
    return "\n".join(out) + "\n"


def render_err(unit_type, stem, sigs):
    return render_table(
        unit_type, stem, "Err",
        f"Error signatures of target type 0x{unit_type:X}: signature, register and bit, description.",
        [("uint32_t", "signature"), ("const char*", "name"), ("const char*", "brief")],
        [f"0x{s['signature']:08X}, \"{s['name']}\", \"{s['brief']}\"" for s in sigs],
        "0, nullptr, nullptr", "g_NuvrPlugin_errTable")


def render_reg(unit_type, stem, regs):
    return render_table(
        unit_type, stem, "Reg",
        f"Registers of target type 0x{unit_type:X}: id, name, description, address (0: not known).",
        [("uint32_t", "id"), ("const char*", "name"), ("const char*", "brief"), ("uint64_t", "address")],
        [f"0x{r['id']:04X}, \"{r['name']}\", \"\", 0x{r['addr']:X}" for r in regs],
        "0, nullptr, nullptr, 0", "g_NuvrPlugin_RegTable")


def make(data_dir, output_dir):
    outputs = {}
    for unit_type, stem, n_sigs, n_regs in UNITS:
        path = os.path.join(data_dir, f"j9_{stem}.prf")
        regs, sigs = read_unit(path, unit_type, stem)
        if len(sigs) != n_sigs:
            raise ListError(f"{path}: {len(sigs)} signature rows, expected {n_sigs}")
        if len(regs) != n_regs:
            raise ListError(f"{path}: {len(regs)} register rows, expected {n_regs}")
        outputs[os.path.join(output_dir, f"j9_{stem}.prf.err.cpp")] = render_err(unit_type, stem, sigs)
        outputs[os.path.join(output_dir, f"j9_{stem}.prf.reg.cpp")] = render_reg(unit_type, stem, regs)
    return outputs


def main(argv):
    return run(argv, "DATADIR OUTDIR", make)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

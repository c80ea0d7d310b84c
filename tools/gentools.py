"""What the table generators of this folder share.

A generator reads one or more lists, checks them and turns them into C++
sources. `run` gives every generator the same command line and the same
promise: a fault in a list stops it with a message naming the file and line,
exit status 1, and no output is written; a wrong number of operands gives the
usage line and exit status 2. Outputs are written only once every one of them
is made, each through a temporary file, and a file that already holds the
text is left untouched.
"""

import collections
import os
import re
import sys


class ListError(Exception):
    """A fault in a list; the message names the file and line."""


def list_lines(path, keep="strip", need_line_end=False):
    """Yields (where, line) for every line of the list at path that is neither
    blank nor a comment (a line whose first non-blank is '#'); where is
    "path:number".

    keep says how much of the line is kept:
    - "strip": the line without its surrounding blanks;
    - "indent": the line without its line end, so its indentation counts;
    - "exact": the line without its line end only, read without any line-end
      translation; a line that is empty or begins with '#' is skipped, so a
      blank that belongs to a name is kept and a stray one is caught.
    With need_line_end, a last line without a line end is a fault."""
    newline = "\n" if keep == "exact" else None
    with open(path, encoding="ascii", newline=newline) as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            if need_line_end and not raw.endswith("\n"):
                raise ListError(f"{where}: last line has no line end")
            if keep == "strip":
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
            elif keep == "indent":
                line = raw.rstrip("\n")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
            else:
                line = raw[:-1] if raw.endswith("\n") else raw
                if line == "" or line.startswith("#"):
                    continue
            yield where, line


Token = collections.namedtuple("Token", "text quoted")
TOKEN_RE = re.compile(r'"([^"]*)"|(\S+)')


def tokens(line, where):
    """The words of a line: Token(text, quoted=True) for a text in double
    quotes (without them), Token(word, quoted=False) for a bare word."""
    out = []
    for m in TOKEN_RE.finditer(line):
        if m.group(1) is not None:
            out.append(Token(m.group(1), True))
        elif '"' in m.group(2):
            raise ListError(f"{where}: unterminated text")
        else:
            out.append(Token(m.group(2), False))
    return out


def c_string(text):
    """text as a C++ string literal."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_if_changed(path, data):
    """Writes the bytes to path through a temporary file beside it, unless the
    file holds them already."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    temp = path + ".tmp"
    try:
        with open(temp, "wb") as f:
            f.write(data)
        os.replace(temp, path)
    except OSError:
        if os.path.exists(temp):
            os.remove(temp)
        raise


def run(argv, operands, make):
    """Runs a generator from its command line.

    operands names the operands for the usage line, e.g. "LIST.txt OUTPUT.cpp";
    make is called with the operands and returns {output path: text}. Returns
    the exit status: 0 when every output is written, 1 on a fault (nothing is
    written then), 2 on a wrong number of operands."""
    program = os.path.basename(argv[0])
    name = program[:-3] if program.endswith(".py") else program
    if len(argv) != len(operands.split()) + 1:
        sys.stderr.write(f"usage: {program} {operands}\n")
        return 2
    try:
        outputs = {path: text.encode("ascii") for path, text in make(*argv[1:]).items()}
    except (ListError, OSError, UnicodeError) as e:
        sys.stderr.write(f"{name}: {e}\n")
        return 1
    try:
        for path, data in outputs.items():
            write_if_changed(path, data)
    except OSError as e:
        sys.stderr.write(f"{name}: {e}\n")
        return 1
    return 0

#!/usr/bin/env python3
"""Writes src/highlight/MnemonicList.inc, the reserved words of the highlighter, from the
assemblers installed here: every instruction (and instruction prefix) that nasm, GNU as or
fasm accepts.

    python3 scripts/gen-mnemonics.py            # rewrites the list
    python3 scripts/gen-mnemonics.py --check    # exit 1 when the list differs

Where the names come from:
- nasm: every lower-case word that ends a printable string of the nasm binary (its name
  table, whose names the linker may store as the tails of longer strings), kept when nasm
  takes it in "times 1 WORD nop": an unknown word gives "parser: instruction expected".
  nasm's data directives and segment registers pass that test and are not instructions.
- GNU as: the words of the as binary for which as names the word itself in its complaint
  about "WORD %eax,%eax,%eax,%eax,%eax" (64-bit and 32-bit mode); then every such word with a
  size suffix (b w l q s t) that as assembles with one of the operand forms below.
- fasm: the names of fasm's instruction table (read from its binary), less its directives.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "src/highlight/MnemonicList.inc"

NASM_NOT_INSTRUCTIONS = set(
    "db dw dd dq dt do dy dz resb resw resd resq rest reso resy resz incbin equ "
    "cs ds es fs gs ss segr6 segr7".split())
GAS_PREFIXES = ("lock rep repe repne repnz repz wait xacquire xrelease bnd notrack "
                "data16 data32 addr16 addr32 rex rex64").split()
# as also takes the segment registers as prefixes, and these old names of the address and
# operand size prefixes, which are size words in Intel syntax ("mov dword [x], 1").
GAS_NOT_INSTRUCTIONS = {"aword", "dword", "cs", "ds", "es", "fs", "gs", "ss"}
FASM_DIRECTIVES = set(
    "align assert break data display else end entry err extrn format heap if label load org "
    "public repeat section segment stack store times virtual while useavx256 useavx512".split())

# Operand forms tried on a suffixed GNU as spelling (the test tries the same forms).
GAS_FORMS = [
    "", "(%rax)", "%al", "%ax", "%eax", "%rax", "$1", "*%rax", "*(%rax)",
    "$1,(%rax)", "$1,%al", "$1,%ax", "$1,%eax", "$1,%rax",
    "%al,(%rax)", "%ax,(%rax)", "%eax,(%rax)", "%rax,(%rax)",
    "(%rax),%al", "(%rax),%ax", "(%rax),%eax", "(%rax),%rax",
    "%al,%al", "%ax,%ax", "%eax,%eax", "%rax,%rax",
    "%al,%ax", "%al,%eax", "%al,%rax", "%ax,%eax", "%ax,%rax", "%eax,%rax",
    "%cl,(%rax)", "%cl,%eax", "%dx,%al", "%al,%dx", "%dx,%ax", "%ax,%dx", "%dx,%eax", "%eax,%dx",
    "(%rax),%xmm0", "%eax,%xmm0", "%rax,%xmm0", "%xmm0,%eax", "%xmm0,%rax", "%xmm0,(%rax)",
    "$1,%eax,%eax", "$1,(%rax),%eax", "%cl,%eax,(%rax)", "$1,%eax,(%rax)", "%eax,%eax,%eax",
    "(%rax),%xmm0,%xmm1", "%eax,%xmm0,%xmm1", "%rax,%xmm0,%xmm1", "$1,%xmm0,%eax",
    "%es:(%rdi),%ds:(%rsi)", "%ds:(%rsi),%es:(%rdi)",
    "(%eax)", "%eax,(%eax)", "(%eax),%eax", "$1,(%eax)", "*(%eax)", "*%eax",
]
GAS_SUFFIXES = "bwlqst"


def words_of_binary(path):
    """Every lower-case word (letter first, two characters or more) that ends a printable
    string of the file, with every such tail of it."""
    data = Path(path).read_bytes()
    found = set()
    for m in re.finditer(rb"[\x20-\x7e]{2,}", data):
        tail = re.search(rb"[a-z0-9_]+$", m.group())
        if not tail:
            continue
        t = tail.group().decode()
        for i in range(len(t) - 1):
            if t[i].isalpha():
                found.add(t[i:])
    return sorted(found)


def run(cmd, text, suffix):
    with tempfile.TemporaryDirectory() as d:
        src = Path(d) / ("probe" + suffix)
        src.write_text(text)
        r = subprocess.run(cmd + [str(src), "-o", str(Path(d) / "probe.o")], capture_output=True, text=True)
        return r.stdout + r.stderr


def messages_by_line(output, pattern=r"^[^:]*:(\d+): (.*)$"):
    lines = {}
    for line in output.splitlines():
        m = re.match(pattern, line)
        if m:
            lines.setdefault(int(m.group(1)), []).append(m.group(2))
    return lines


def nasm_words():
    cand = words_of_binary("/usr/bin/nasm")
    text = "bits 64\n" + "".join(f"times 1 {w} nop\n" for w in cand)
    msgs = messages_by_line(run(["nasm", "-f", "elf64"], text, ".asm"))
    known = [w for i, w in enumerate(cand, 2)
             if not any("instruction expected" in m for m in msgs.get(i, []))]
    return {w for w in known if w not in NASM_NOT_INSTRUCTIONS}


def gas_named(cand, mode):
    text = "".join(f"{w} %eax,%eax,%eax,%eax,%eax\n" for w in cand)
    msgs = messages_by_line(run(["as", mode], text, ".s"), r"^[^:]*:(\d+): Error: (.*)$")
    named = set()
    for i, w in enumerate(cand, 1):
        for m in msgs.get(i, []):
            n = re.search(r"`([^'` ]*)'", m)
            if n and n.group(1) == w and not m.startswith("no such instruction"):
                named.add(w)
    return named


def gas_assembles(lines, mode):
    """The lines (one instruction each) that as assembles without a message."""
    msgs = messages_by_line(run(["as", mode], "".join(l + "\n" for l in lines), ".s"))
    return {l for i, l in enumerate(lines, 1) if i not in msgs}


def gas_words():
    cand = words_of_binary("/usr/bin/x86_64-linux-gnu-as")
    bases = gas_named(cand, "--64") | gas_named(cand, "--32")
    prefixes = {p for p in GAS_PREFIXES if f"{p} nop" in gas_assembles([f"{p} nop"], "--64")
                or f"{p} nop" in gas_assembles([f"{p} nop"], "--32")}
    spellings = sorted({b + s for b in bases for s in GAS_SUFFIXES} - bases)
    lines = [f"{w} {f}".rstrip() for w in spellings for f in GAS_FORMS]
    ok = gas_assembles(lines, "--64") | gas_assembles(lines, "--32")
    suffixed = {l.split(" ")[0] for l in ok}
    return (bases | prefixes | suffixed) - GAS_NOT_INSTRUCTIONS


def fasm_words():
    """The names of fasm's instruction table: a list of (offset, count) pairs, one for each
    name length from 2 on, before the table of two-letter names ("bt" first)."""
    data = Path("/usr/bin/fasm").read_bytes()
    first = data.find(b"bt\x04")
    base = first - 0x40
    if first < 0 or int.from_bytes(data[base:base + 2], "little") != 0x40:
        sys.exit("fasm's instruction table not found")
    names = set()
    for k in range(16):
        off = int.from_bytes(data[base + 4 * k:base + 4 * k + 2], "little")
        count = int.from_bytes(data[base + 4 * k + 2:base + 4 * k + 4], "little")
        size = k + 2
        for j in range(count):
            p = base + off + j * (size + 3)
            names.add(data[p:p + size].decode("latin1"))
    return {n for n in names if n not in FASM_DIRECTIVES}


def main():
    nasm, gas, fasm = nasm_words(), gas_words(), fasm_words()
    every = sorted(nasm | gas | fasm)
    out = ["// Generated by scripts/gen-mnemonics.py from nasm 2.16.01, GNU as 2.40 and fasm 1.73.30:",
           "// every instruction and prefix that one of them accepts, with the assemblers that do",
           "// (N nasm, G GNU as, F fasm). Do not edit; run the script again.",
           ]
    for w in every:
        flags = " | ".join(f for f, s in (("N", nasm), ("G", gas), ("F", fasm)) if w in s)
        out.append(f'{{"{w}", {flags}}},')
    text = "\n".join(out) + "\n"
    if "--check" in sys.argv:
        sys.exit(0 if OUT.exists() and OUT.read_text() == text else 1)
    OUT.write_text(text)
    print(f"{len(every)} names: nasm {len(nasm)}, GNU as {len(gas)}, fasm {len(fasm)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The folders of src/ are layers: a file may include headers of its own folder and of the
folders below it, never of one above. The order is the one README.md states in its layout of
the source, in the paragraph that begins "Layers of src/, lowest first:" (each folder named
there as `name/`); a sub-folder (platform/qt/) belongs to its top folder.

Lists every include that runs against the order, with the file, its line, the include and the
rule it breaks, and the cycles of the folders' include graph; fails when there is one, and when
a folder of src/ is missing from the order or the order names one that is not there.
With --graph it prints the folders' include graph (each edge with its count and one example).

Usage: check-layers.py [--graph] SOURCE_DIR
"""

import os
import re
import sys

MARKER = "Layers of src/, lowest first:"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".inc")


def read_order(readme):
    """The folders in the order the README's paragraph names them, lowest first."""
    try:
        with open(readme, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise SystemExit(f"cannot read {readme}: {e.strerror}")
    for at, line in enumerate(lines):
        if line.lstrip("-* ").startswith(MARKER):
            paragraph = []
            for text in lines[at:]:
                if not text.strip() or (paragraph and text.lstrip().startswith("- ")):
                    break
                paragraph.append(text)
            names = re.findall(r"`([A-Za-z0-9_]+)/`", " ".join(paragraph))
            if names:
                return names
    raise SystemExit(f'{readme} states no layer order (a paragraph beginning "{MARKER}" '
                     "that names the folders as `name/`)")


def include_edges(src):
    """(file, line number, include, from folder, to folder) for every quoted include of a file
    under src/ that resolves to a file of another top folder, against src/ (the include root)
    or else the including file's own folder."""
    edges = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = rel.split("/")[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    if os.path.isfile(os.path.join(src, included)):
                        target = os.path.normpath(included)
                    elif os.path.isfile(os.path.join(folder, included)):
                        target = os.path.relpath(os.path.normpath(os.path.join(folder, included)), src)
                    else:
                        continue  # not a file of src/ (a system or generated header)
                    target = target.replace(os.sep, "/")
                    if target.startswith("../"):
                        continue
                    to = target.split("/")[0] if "/" in target else ""
                    if to and to != own:
                        edges.append((rel, number, included, own, to))
    return edges


def cycles(graph):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def main(argv):
    show_graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = args[0] if args else "."
    src = os.path.join(root, "src")
    order = read_order(os.path.join(root, "README.md"))
    rank = {name: at for at, name in enumerate(order)}
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    problems = []
    for name in sorted(set(n for n in order if order.count(n) > 1)):
        problems.append(f"README.md names {name}/ more than once in the layer order")
    for name in folders:
        if name not in rank:
            problems.append(f"src/{name}/ is not in README.md's layer order")
    for name in order:
        if name not in folders:
            problems.append(f"README.md's layer order names {name}/, which src/ does not have")

    edges = include_edges(src)
    graph = {}
    counts = {}
    for rel, number, included, own, to in edges:
        graph.setdefault(own, set()).add(to)
        counts.setdefault((own, to), []).append(f'{rel}:{number}: #include "{included}"')
        if own in rank and to in rank and rank[to] > rank[own]:
            problems.append(f'src/{rel}:{number}: #include "{included}": {own}/ comes before {to}/ '
                            "in the layer order, so it may not include it")

    if show_graph:
        for (own, to), where in sorted(counts.items()):
            print(f"{own} -> {to} ({len(where)}): {where[0]}")

    loops = cycles(graph)
    for group in loops:
        problems.append("folders that include each other in a cycle: " + ", ".join(g + "/" for g in group))

    if problems:
        print("\n".join(problems))
        return 1
    print(f"Layers of src/ ({len(folders)} folders, {len(edges)} includes across folders), "
          "lowest first: " + " < ".join(n + "/" for n in order) + "; no include runs against the order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

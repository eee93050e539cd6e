#!/usr/bin/env python3
"""Checks that the includes of the tree point down its layers.

Two rules:
  layers   A product file includes headers of its own component and of the
           components in the layers below it, never of a component beside it
           or above it. The simulator includes only what SIM_MAY_INCLUDE
           lists; tests and benchmarks include any header.
  circles  Inside any folder, the parts one level down (each sub-folder with
           everything below it, and the files that lie in the folder itself)
           include each other without a circle. Product code and the
           simulator only.

Every finding names the file, the line and the include. Exit status: 0 when
the tree is clean, 1 on a finding, 2 on a wrong command line.

  scripts/check_layers.py                   check this tree
  scripts/check_layers.py --report-only     print the findings, exit 0
  scripts/check_layers.py --root DIR        check the tree at DIR
"""

import argparse
import os
import re
import sys

# The product's layers, top to bottom. A component is a folder with all its
# sub-folders, together with the header of the same name beside it if there
# is one (platform/nlcom.h declares what platform/nlcom/ implements); a file
# belongs to the component with the longest matching path.
LAYERS = [
    ["app"],
    ["fwupdate"],
    ["reader"],
    ["nstables"],
    ["datamodel"],
    ["platform/ui/fltk"],
    ["platform/ui"],
    ["platform/nlfu"],
    ["platform/nlarl"],
    ["platform/nlcom", "platform/nlusb", "platform/nltcp"],
    ["platform/nlport"],
    ["platform/proto"],
    ["platform/os"],
]

# The simulator shares nothing with the code it tests but the pure protocol
# helpers and the port seam.
SIM = "sim"
SIM_MAY_INCLUDE = ["platform/os", "platform/proto", "platform/nlport"]

# Tests and benchmarks include any header of the tree.
FREE = ["tests", "bench"]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".cxx", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def source_files(root):
    """Every C or C++ file of the tree, as a path from the top; hidden
    folders and build folders (those with a CMakeCache.txt) are left out."""
    found = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".")
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        rel = os.path.relpath(folder, root)
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(name if rel == "." else rel + "/" + name)
    return found


def includes(root, path, known):
    """(line, written name, included file) for each include of a file of the
    tree: a quoted name is looked for beside the including file first, then
    from the top, as the compiler does; other includes are not ours."""
    here = os.path.dirname(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            candidates = [name]
            if m.group(1) == '"' and here:
                candidates.insert(0, os.path.normpath(os.path.join(here, name)))
            for candidate in candidates:
                if candidate in known:
                    yield number, name, candidate
                    break


class Layers:
    def __init__(self):
        self.rank = {}
        for rank, components in enumerate(LAYERS):
            for component in components:
                self.rank[component] = rank

    def component(self, path):
        best = None
        for component in self.rank:
            if (within(path, component) or path == component + ".h") and (
                    best is None or len(component) > len(best)):
                best = component
        return best


def check_layers(root, files):
    layers = Layers()
    known = set(files)
    findings = []
    for path in files:
        if any(within(path, free) for free in FREE):
            continue
        in_sim = within(path, SIM)
        mine = None if in_sim else layers.component(path)
        if not in_sim and mine is None:
            findings.append(f"{path}: lies in no layer (add its folder to LAYERS in scripts/check_layers.py)")
            continue
        for number, name, target in includes(root, path, known):
            theirs = layers.component(target)
            where = f'{path}:{number}: #include "{name}"'
            if in_sim:
                if not within(target, SIM) and theirs not in SIM_MAY_INCLUDE:
                    findings.append(f"{where}: the simulator may include only {', '.join(SIM_MAY_INCLUDE)} and {SIM}/")
                continue
            if theirs is None:
                findings.append(f"{where}: product code may not include {target.split('/')[0]}/")
            elif theirs == mine or layers.rank[theirs] > layers.rank[mine]:
                continue
            elif layers.rank[theirs] == layers.rank[mine]:
                findings.append(f"{where}: reaches beside its layer ({theirs} and {mine} are side by side)")
            else:
                findings.append(f"{where}: runs up a layer ({theirs} is above {mine})")
    return findings


def part(folder, path):
    """The part of `folder` one level down that holds `path`: its sub-folder,
    or the folder itself for a file that lies in it."""
    rest = path[len(folder) + 1:] if folder else path
    if "/" not in rest:
        return folder or "."
    head = rest.split("/", 1)[0]
    return folder + "/" + head if folder else head


def circles_in(edges):
    """The strongly connected parts (more than one node) of a graph given as
    {node: {successor: example}} (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    nodes = set(edges) | {s for succ in edges.values() for s in succ}
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for succ in successors:
                if succ not in index:
                    index[succ] = low[succ] = len(index)
                    stack.append(succ)
                    on_stack.add(succ)
                    work.append((succ, iter(sorted(edges.get(succ, {})))))
                    advanced = True
                    break
                if succ in on_stack:
                    low[node] = min(low[node], index[succ])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return found


def check_circles(root, files):
    product = [f for f in files if not any(within(f, free) for free in FREE)]
    known = set(files)
    folders = {""}
    for path in product:
        parts = path.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            folders.add("/".join(parts[:depth]))
    # graphs[folder][part][other part] = an include that shows the edge
    graphs = {folder: {} for folder in folders}
    for path in product:
        for number, name, target in includes(root, path, known):
            for folder in folders:
                if folder and not (within(path, folder) and within(target, folder)):
                    continue
                a, b = part(folder, path), part(folder, target)
                if a != b:
                    graphs[folder].setdefault(a, {}).setdefault(b, f'{path}:{number}: #include "{name}"')
    findings = []
    for folder in sorted(graphs):
        edges = graphs[folder]
        for members in circles_in(edges):
            lines = [f"circle between the folders {', '.join(members)}:"]
            for a in members:
                for b in members:
                    if b in edges.get(a, {}):
                        lines.append(f"  {edges[a][b]} ({a} -> {b})")
            findings.append("\n".join(lines))
    return findings


def main(argv):
    parser = argparse.ArgumentParser(description="Checks that the includes of the tree point down its layers.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the top of the tree (default: this script's tree)")
    parser.add_argument("--report-only", action="store_true", help="print the findings but exit 0")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    files = source_files(root)
    findings = check_layers(root, files) + check_circles(root, files)
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} finding(s) in {root}", file=sys.stderr)
        return 0 if args.report_only else 1
    print(f"check_layers: the includes of {len(files)} files point down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

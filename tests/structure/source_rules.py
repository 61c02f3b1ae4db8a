#!/usr/bin/env python3
"""Rules of the source tree that a compiler does not check, run by ctest over src/.

  source_rules.py layers SRC      every #include points down a layer (or stays in its folder),
                                  and only platform/ includes SDL, curl, Nettle or emscripten
  source_rules.py classes SRC     no class has its members defined in more than one .cpp file
  source_rules.py wiring SRC      nothing registers itself before main: the program's start wires
                                  scenes and dump sections explicitly (RegisterScenes and the like)
  source_rules.py selftest        every check finds the faults planted in a small tree

Each failure names the file and line and says what to do instead; the exit code is 1 on any.
"""
import os
import re
import sys
import tempfile

# The folders of src/ from the bottom up; a folder may include its own files and those of the
# layers below it, never of its own layer's other folders or of a layer above. analytics sits
# above progress (event names read the mode enumeration) and under the facades that report.
LAYERS = [
    ["platform"],
    ["progress"],
    ["kit"],
    ["analytics"],
    ["ads", "promo"],
    ["screens", "dressup", "challenges"],
    ["app"],
]
LAYER_OF = {folder: i for i, names in enumerate(LAYERS) for folder in names}

# Headers of the libraries that only the platform layer wraps.
SYSTEM_ONLY = re.compile(r'#\s*include\s*[<"](SDL|curl/|openssl/|nettle/|emscripten)')
# Files outside platform/ that may include them anyway: the page's own main.
SYSTEM_ALLOWED = {"app/PageMain.cpp"}

# Classes whose members are still spread over several files while another change splits them;
# each entry goes once its class is defined in one file (the check then says so).
SPREAD_ALLOWED = {
}

# Start-up work at namespace scope (clang-format keeps function bodies indented): a lambda run
# when the program loads ("}();" at the start of a line) or an object of a *Registrar type.
STARTUP_LAMBDA = re.compile(r'^\}\s*\(\s*\)\s*;')
REGISTRAR = re.compile(r'^(?:static\s+|const\s+)*\w*Registrar\s+\w+\s*[({]')

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# An out-of-line member definition at the start of a line: "Type Class::Name(" or
# "Class::Class(", "Class::~Class(", "Class::operator==(", with "Outer::Inner::" for nested types.
DEFINITION = re.compile(r'^(?!\s)(?!.*=.*::)(?:[^(;]*?[\s*&>])?((?:[A-Za-z_]\w*::)+)(~?[A-Za-z_]\w*|operator\W+)\s*\(')
NAMESPACE = re.compile(r'^\s*namespace\s+([A-Za-z_][\w:]*)\s*\{')


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(root, name)
                yield os.path.relpath(path, src).replace(os.sep, "/"), path


def check_layers(src):
    faults = []
    for rel, path in sources(src):
        folder = rel.split("/")[0]
        if "/" not in rel:
            continue
        if folder not in LAYER_OF:
            faults.append(f"{rel}: the folder {folder}/ has no layer; add it to LAYERS in {__file__}")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if SYSTEM_ONLY.search(line) and folder != "platform" and rel not in SYSTEM_ALLOWED:
                    faults.append(f"{rel}:{number}: only platform/ includes SDL, curl, Nettle or emscripten; "
                                  f"reach them through platform/")
                m = INCLUDE.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = m.group(1).split("/")[0]
                if target == folder or target not in LAYER_OF:
                    continue
                if LAYER_OF[target] >= LAYER_OF[folder]:
                    how = "up a layer" if LAYER_OF[target] > LAYER_OF[folder] else "across its layer"
                    faults.append(f"{rel}:{number}: includes {m.group(1)}, which points {how} ({folder}/ may include "
                                  f"only {', '.join(n + '/' for names in LAYERS[:LAYER_OF[folder]] for n in names)}"
                                  f" and its own files); move the code down or pass it in from above")
    return faults


def check_classes(src):
    namespaces = set()
    files = list(sources(src))
    for _, path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = NAMESPACE.match(line)
                if m:
                    namespaces.update(m.group(1).split("::"))
    where = {}
    for rel, path in files:
        if not rel.endswith(".cpp"):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = DEFINITION.match(line)
                if not m:
                    continue
                owner = m.group(1)[:-2]
                if owner.split("::")[0] in namespaces or owner.startswith("std::"):
                    continue
                where.setdefault(owner, {}).setdefault(rel, number)
    faults, notes = [], []
    for owner in sorted(where):
        spread = where[owner]
        if len(spread) > 1 and owner not in SPREAD_ALLOWED:
            places = ", ".join(f"{rel}:{number}" for rel, number in sorted(spread.items()))
            faults.append(f"{owner} has members defined in {len(spread)} files ({places}); "
                          f"define them in one file named after the class, or split the class")
    for owner, why in sorted(SPREAD_ALLOWED.items()):
        if len(where.get(owner, {})) <= 1:
            notes.append(f"note: {owner} is now defined in one file; remove it from SPREAD_ALLOWED ({why})")
    return faults, notes


def check_wiring(src):
    faults = []
    for rel, path in sources(src):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if STARTUP_LAMBDA.match(line) or REGISTRAR.match(line):
                    faults.append(f"{rel}:{number}: registers something before main; only the linked archive members "
                                  f"run it, so add it to an explicit Register... call made at the program's start")
    return faults


def selftest():
    planted = {
        "platform/engine/Thing.h": '#include "kit/Widget.h"\n',
        "platform/engine/Thing.cpp": '#include "platform/engine/Thing.h"\nvoid Thing::Run() {}\n',
        "platform/engine/ThingMore.cpp": "int Thing::Count() const { return 1; }\n",
        "kit/Widget.h": '#include "platform/engine/Thing.h"\n#include <SDL.h>\n',
        "kit/Widget.cpp": ("namespace Helpers {\nint Twice(int x);\n}\nint Helpers::Twice(int x) { return 2 * x; }\n"
                           "Widget::Widget() {}\nstd::string Widget::Name() const { return {}; }\n"
                           "void Widget::Nested::Go() {}\n"),
        "kit/WidgetHelpers.cpp": "int Helpers::Thrice(int x) { return 3 * x; }\n  return Widget::Name();\n",
        "screens/Menu.cpp": '#include "dressup/Look.h"\n#include "kit/Widget.h"\n',
        "extra/Odd.cpp": "",
        "app/Table.cpp": ('SceneRegistrar menu("Menu", &BuildMenu);\nconst bool g_added = [] {\n  Add();\n  return true;\n}();\n'
                          'void RegisterAll() {\n  static const int x = [] {\n    return 1;\n  }();\n}\n'),
    }
    with tempfile.TemporaryDirectory() as src:
        for rel, text in planted.items():
            os.makedirs(os.path.join(src, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
        layers = check_layers(src)
        classes, _ = check_classes(src)
        wiring = check_wiring(src)
    expected_layers = [
        "extra/Odd.cpp: the folder extra/",
        "kit/Widget.h:2: only platform/ includes SDL",
        "platform/engine/Thing.h:1: includes kit/Widget.h, which points up a layer",
        "screens/Menu.cpp:1: includes dressup/Look.h, which points across its layer",
    ]
    expected_classes = ["Thing has members defined in 2 files"]
    expected_wiring = ["app/Table.cpp:1: registers something before main", "app/Table.cpp:5: registers something"]
    ok = True
    for found, expected, what in ((layers, expected_layers, "layers"), (classes, expected_classes, "classes"),
                                  (wiring, expected_wiring, "wiring")):
        for e in expected:
            if sum(1 for f in found if f.startswith(e)) != 1:
                print(f"selftest: the {what} check did not report \"{e}\" once; it reported: {found}")
                ok = False
        if len(found) != len(expected):
            print(f"selftest: the {what} check reported {len(found)} faults, {len(expected)} planted: {found}")
            ok = False
    return ok


def main(argv):
    if len(argv) == 2 and argv[1] == "selftest":
        ok = selftest()
        print("selftest: " + ("every check finds the planted faults" if ok else "FAILED"))
        return 0 if ok else 1
    if len(argv) != 3 or argv[1] not in ("layers", "classes", "wiring"):
        print(__doc__)
        return 2
    if argv[1] == "layers":
        faults, notes = check_layers(argv[2]), []
    elif argv[1] == "wiring":
        faults, notes = check_wiring(argv[2]), []
    else:
        faults, notes = check_classes(argv[2])
    for line in notes + faults:
        print(line)
    print(f"{argv[1]}: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

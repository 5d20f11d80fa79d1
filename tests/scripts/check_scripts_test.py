#!/usr/bin/env python3
"""Plants one fault of each kind in a small tree and checks that scripts/check-layers and
scripts/check-format report it (and pass on the clean tree).
Usage: check_scripts_test.py CASE"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")

CLEAN = {
    "platform/foundation/CMakeLists.txt": "pos_library(foundation SOURCES Value.cpp)\n",
    "platform/foundation/Value.h": "#pragma once\n",
    "platform/foundation/Value.cpp": '#include "platform/foundation/Value.h"\n',
    "core/CMakeLists.txt": "pos_library(core_screens SOURCES Screen.cpp DEPS foundation)\n",
    "core/Screen.h": "#pragma once\n",
    "core/Screen.cpp": '#include "core/Screen.h"\n#include "platform/foundation/Value.h"\n',
    "reader/bt/CMakeLists.txt": "pos_library(reader_bt SOURCES Driver.cpp DEPS foundation)\n",
    "reader/bt/Driver.h": "#pragma once\n",
    "reader/bt/Driver.cpp": '#include "reader/bt/Driver.h"\n',
    "payment/CMakeLists.txt": "pos_library(payment_screens SOURCES Pay.cpp DEPS core_screens reader_bt)\n",
    "payment/Pay.h": "#pragma once\n",
    "payment/Pay.cpp": '#include "payment/Pay.h"\n#include "core/Screen.h"\n#include "reader/bt/Driver.h"\n',
    "records/CMakeLists.txt": "pos_library(records_screens SOURCES List.cpp DEPS payment_screens)\n",
    "records/List.h": "#pragma once\n",
    "records/List.cpp": '#include "records/List.h"\n#include "payment/Pay.h"\n',
}

# Each case: files changed from the clean tree, and a text the check must print.
CASES = {
    "clean": ({}, None),
    "angle_include": ({"core/Screen.cpp": '#include "core/Screen.h"\n#include <payment/Pay.h>\n'},
                      "core may not include payment"),
    "driver_below_core": ({"reader/bt/Driver.cpp": '#include "reader/bt/Driver.h"\n#include "core/Screen.h"\n',
                           "reader/bt/CMakeLists.txt":
                           "pos_library(reader_bt SOURCES Driver.cpp DEPS core_screens foundation)\n"},
                          "reader/bt may not include core"),
    "wrong_way_link": ({"core/CMakeLists.txt":
                        "pos_library(core_screens SOURCES Screen.cpp DEPS foundation)\n"
                        "target_link_libraries(core_screens PUBLIC payment_screens)\n"},
                       "core_screens links payment_screens: core may not link payment"),
    "cycle": ({"payment/CMakeLists.txt":
               "pos_library(payment_screens SOURCES Pay.cpp DEPS core_screens reader_bt records_screens)\n"},
              "library cycle: payment_screens -> records_screens -> payment_screens"),
}


def plant(root, changes):
    for rel, text in {**CLEAN, **changes}.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def layers(case):
    changes, expected = CASES[case]
    with tempfile.TemporaryDirectory() as root:
        plant(root, changes)
        run = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check-layers"), root],
                             capture_output=True, text=True)
        out = run.stdout + run.stderr
        if expected is None:
            return run.returncode == 0 or print(out)
        return (run.returncode != 0 and expected in out) or print(out)


def format_untracked():
    """An unformatted file not yet added to git fails the format check."""
    with tempfile.TemporaryDirectory() as root:
        shutil.copy(os.path.join(HERE, "..", "..", ".clang-format"), root)
        shutil.copytree(SCRIPTS, os.path.join(root, "scripts"))
        subprocess.run(["git", "init", "-q", root], check=True)
        with open(os.path.join(root, "Tidy.cpp"), "w") as f:
            f.write("int tidy() { return 1; }\n")
        clean = subprocess.run(["bash", os.path.join(root, "scripts", "check-format")],
                               capture_output=True, text=True)
        with open(os.path.join(root, "Untidy.cpp"), "w") as f:
            f.write("int   untidy( ){return 1;}\n")
        dirty = subprocess.run(["bash", os.path.join(root, "scripts", "check-format")],
                               capture_output=True, text=True)
        ok = clean.returncode == 0 and dirty.returncode != 0 and "Untidy.cpp" in dirty.stdout
        return ok or print(clean.stdout, dirty.stdout, dirty.stderr)


if __name__ == "__main__":
    case = sys.argv[1]
    ok = format_untracked() if case == "format_untracked" else layers(case)
    sys.exit(0 if ok else 1)

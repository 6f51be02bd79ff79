#!/usr/bin/python3
"""Checks the installed file-manager entries of Brixel below PREFIX: each file reads as its
file manager reads it (a key file with the groups and keys that file manager needs), names
the entry in Dutch and English, runs `brixel --convert -- %F` (paths as arguments of their
own, "--" before them), offers exactly the kinds of file the desktop entry lists; the
Dolphin service menu is executable; the Nautilus extension compiles and loads without
Nautilus. desktop-file-validate does not apply: these are not application entries (its
types are Application, Link and Directory). Prints one line per fault; exits 1 on any.

Usage: check_file_manager_menus.py PREFIX
"""
import configparser
import importlib.util
import os
import py_compile
import sys
import tempfile

prefix = sys.argv[1]
faults = []
EXEC = "brixel --convert -- %F"
RESIZE = "Verkleinen met Brixel"
RESIZE_EN = "Resize with Brixel"


def kinds(text):
    return {t for t in text.split(";") if t}


def read(relative):
    parser = configparser.ConfigParser(interpolation=None, strict=True, delimiters=("=",), comment_prefixes=("#",))
    parser.optionxform = str  # keys are case-sensitive in these formats
    try:
        with open(os.path.join(prefix, relative), encoding="utf-8") as f:
            parser.read_file(f)
    except (OSError, configparser.Error) as error:
        faults.append("%s: %s" % (relative, error))
        return None
    return parser


def expect(relative, parser, group, key, wanted):
    value = parser.get(group, key, fallback=None)
    if value != wanted:
        faults.append("%s: [%s] %s is %r, not %r" % (relative, group, key, value, wanted))


desktop = read("share/applications/nl.brixel.Brixel.desktop")
photo_kinds = kinds(desktop.get("Desktop Entry", "MimeType", fallback="")) if desktop else set()
if not photo_kinds:
    faults.append("the desktop entry lists no kinds of file")


def expect_kinds(relative, parser, group, key):
    listed = kinds(parser.get(group, key, fallback=""))
    if listed != photo_kinds:
        faults.append("%s: [%s] %s differs from the desktop entry: %s" % (relative, group, key, sorted(listed ^ photo_kinds)))


dolphin = "share/kio/servicemenus/nl.brixel.Brixel.resize.desktop"
parser = read(dolphin)
if parser:
    expect(dolphin, parser, "Desktop Entry", "Type", "Service")
    expect(dolphin, parser, "Desktop Entry", "X-KDE-ServiceTypes", "KonqPopupMenu/Plugin")
    expect_kinds(dolphin, parser, "Desktop Entry", "MimeType")
    for action in kinds(parser.get("Desktop Entry", "Actions", fallback="")) or {"<none>"}:
        group = "Desktop Action " + action
        expect(dolphin, parser, group, "Name", RESIZE)
        expect(dolphin, parser, group, "Name[en]", RESIZE_EN)
        expect(dolphin, parser, group, "Exec", EXEC)
    if not os.access(os.path.join(prefix, dolphin), os.X_OK):
        faults.append("%s is not executable (KDE Frameworks 5.85+ ignore it then)" % dolphin)

nemo = "share/nemo/actions/nl.brixel.Brixel.resize.nemo_action"
parser = read(nemo)
if parser:
    expect(nemo, parser, "Nemo Action", "Name", RESIZE)
    expect(nemo, parser, "Nemo Action", "Name[en]", RESIZE_EN)
    expect(nemo, parser, "Nemo Action", "Exec", EXEC)
    expect(nemo, parser, "Nemo Action", "Selection", "notnone")
    expect_kinds(nemo, parser, "Nemo Action", "Mimetypes")

caja = "share/file-manager/actions/nl.brixel.Brixel.resize.desktop"
parser = read(caja)
if parser:
    expect(caja, parser, "Desktop Entry", "Type", "Action")
    expect(caja, parser, "Desktop Entry", "Name", RESIZE)
    expect(caja, parser, "Desktop Entry", "Name[en]", RESIZE_EN)
    for profile in kinds(parser.get("Desktop Entry", "Profiles", fallback="")) or {"<none>"}:
        group = "X-Action-Profile " + profile
        expect(caja, parser, group, "Exec", EXEC)
        expect(caja, parser, group, "Schemes", "file;")
        expect_kinds(caja, parser, group, "MimeTypes")

nautilus = os.path.join(prefix, "share/nautilus-python/extensions/brixel.py")
try:
    with tempfile.TemporaryDirectory() as folder:
        py_compile.compile(nautilus, cfile=os.path.join(folder, "brixel.pyc"), doraise=True)
    spec = importlib.util.spec_from_file_location("brixel_nautilus", nautilus)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    if module.PHOTO_MIME_TYPES != photo_kinds:
        faults.append("brixel.py: its kinds of file differ from the desktop entry's")
except Exception as error:  # a syntax error, or a failure while loading it
    faults.append("brixel.py: %s" % error)

for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)

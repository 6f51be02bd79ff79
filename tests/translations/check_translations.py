#!/usr/bin/python3
"""Checks that every text of the program is translated.

English: a copy of translations/brixel_en.ts is brought up to date with the texts in src/ by
lupdate, in a temporary folder (the files in the
repository stay as they are); every text that then has no finished English translation is
named: new texts nobody translated yet, translations left unfinished, and translations of
texts the program no longer has. Dutch: every counted text ("%n foto's") needs its singular
and plural in the Dutch file, or the windows would say "1 foto's".

Usage: check_translations.py --lupdate PATH --root SOURCE_DIR -- LUPDATE_OPTIONS...
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def translation_file(root, language):
    return os.path.join(root, "translations", "brixel_%s.ts" % language)


def messages(ts_file):
    """(context, source, comment, message element) of every message of a .ts file."""
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            yield name, message.findtext("source", ""), message.findtext("comment", ""), message


def translated_texts(message):
    translation = message.find("translation")
    if translation is None:
        return []
    forms = translation.findall("numerusform")
    if forms:
        return [form.text or "" for form in forms]
    return [translation.text or ""]


def up_to_date_copy(args, language, extra_options, folder):
    copy = os.path.join(folder, "brixel_%s.ts" % language)
    shutil.copyfile(translation_file(args.root, language), copy)
    subprocess.run([args.lupdate, "-silent"] + args.options + extra_options
                   + [os.path.join(args.root, "src"), "-ts", copy], check=True)
    return copy


def problems_of(combined, what):
    """The texts of the program, what is wrong with their translations, and the translations
    of texts the program no longer has."""
    count = 0
    problems = []
    vanished = []
    for context, source, comment, message in messages(combined):
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "unfinished"
        texts = translated_texts(message)
        label = "%s | %r%s" % (context, source, " (%s)" % comment if comment else "")
        if kind in ("vanished", "obsolete"):
            vanished.append("%s: no longer in the program (remove it, or translate the new text)" % label)
            continue
        count += 1
        if not any(texts):
            problems.append("%s: no %s" % (label, what))
        elif kind == "unfinished" or not all(texts):
            problems.append("%s: %s unfinished" % (label, what))
    return count, problems, vanished


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    # Texts the program no longer has must show, so lupdate keeps them here (marked vanished).
    args.options = [o for o in args.options if o != "-no-obsolete"]

    failed = False
    with tempfile.TemporaryDirectory(prefix="brixel-translations-") as folder:
        count, problems, vanished = problems_of(up_to_date_copy(args, "en", [], folder), "English translation")
        for line in problems + vanished:
            print("English: " + line)
        if problems or vanished:
            print("English: %d of the program's %d texts lack a finished translation; %d translations are of "
                  "texts the program no longer has" % (len(problems), count, len(vanished)))
            failed = True
        else:
            print("English: all %d texts of the program are translated" % count)

        count, problems, vanished = problems_of(up_to_date_copy(args, "nl", ["-pluralonly"], folder),
                                                "Dutch singular and plural")
        for line in problems + vanished:
            print("Dutch: " + line)
        if problems or vanished:
            print("Dutch: %d of the program's %d counted texts lack their singular and plural; %d are of texts "
                  "the program no longer has" % (len(problems), count, len(vanished)))
            failed = True
        else:
            print("Dutch: all %d counted texts have their singular and plural" % count)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks that every text of the program is translated.

English: translations/brixel_en.ts and every translations/parts/*_en.ts together are brought
up to date with the texts in src/ by lupdate, in a temporary folder (the files in the
repository stay as they are); every text that then has no finished English translation is
named: new texts nobody translated yet, translations left unfinished, and translations of
texts the program no longer has. Dutch: every counted text ("%n foto's") needs its singular
and plural in the Dutch files, or the windows would say "1 foto's".

Usage: check_translations.py --lupdate PATH --lconvert PATH --root SOURCE_DIR -- LUPDATE_OPTIONS...
"""

import argparse
import glob
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def translation_files(root, language):
    files = [os.path.join(root, "translations", "brixel_%s.ts" % language)]
    files += sorted(glob.glob(os.path.join(root, "translations", "parts", "*_%s.ts" % language)))
    return [f for f in files if os.path.exists(f)]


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


def conflicting_translations(files):
    """Texts translated differently in two of the files: the combination would keep one."""
    seen = {}
    problems = []
    for ts_file in files:
        for context, source, comment, message in messages(ts_file):
            key = (context, source, comment)
            texts = translated_texts(message)
            if key in seen and seen[key][1] != texts and all(seen[key][1]) and all(texts):
                problems.append("%s | %r: translated differently in %s and %s"
                                % (context, source, os.path.relpath(seen[key][0]), os.path.relpath(ts_file)))
            seen.setdefault(key, (ts_file, texts))
    return problems


def up_to_date_combination(args, language, files, extra_options, folder):
    combined = os.path.join(folder, "all_%s.ts" % language)
    command = [args.lconvert, "-target-language", language, "-source-language", "nl"]
    for ts_file in files:
        command += ["-i", ts_file]
    subprocess.run(command + ["-o", combined], check=True)
    subprocess.run([args.lupdate, "-silent"] + args.options + extra_options
                   + [os.path.join(args.root, "src"), "-ts", combined], check=True)
    return combined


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
    parser.add_argument("--lconvert", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    # Texts the program no longer has must show, so lupdate keeps them here (marked vanished).
    args.options = [o for o in args.options if o != "-no-obsolete"]

    failed = False
    with tempfile.TemporaryDirectory(prefix="brixel-translations-") as folder:
        english = translation_files(args.root, "en")
        conflicts = conflicting_translations(english)
        count, problems, vanished = problems_of(up_to_date_combination(args, "en", english, [], folder),
                                                "English translation")
        for line in conflicts + problems + vanished:
            print("English: " + line)
        if conflicts or problems or vanished:
            print("English: %d of the program's %d texts lack a finished translation; %d translations are of "
                  "texts the program no longer has; %d texts are translated differently in two files"
                  % (len(problems), count, len(vanished), len(conflicts)))
            failed = True
        else:
            print("English: all %d texts of the program are translated" % count)

        dutch = translation_files(args.root, "nl")
        count, problems, vanished = problems_of(up_to_date_combination(args, "nl", dutch, ["-pluralonly"], folder),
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

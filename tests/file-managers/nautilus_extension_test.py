#!/usr/bin/python3
"""The Nautilus extension's own logic, without Nautilus: the size profiles it reads from a
Brixel settings file, the settings file it looks for, its language, its sub-entries, and the
command it starts (each path an argument of its own, whatever the name holds).

Usage: nautilus_extension_test.py EXTENSION_FILE DESKTOP_ENTRY
"""
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

EXTENSION_FILE, DESKTOP_ENTRY = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

spec = importlib.util.spec_from_file_location("brixel_nautilus", EXTENSION_FILE)
extension = importlib.util.module_from_spec(spec)
spec.loader.exec_module(extension)


class ReadProfiles(unittest.TestCase):
    CASES = [
        ("file order, without the general settings",
         b"[Settings]\nLastProfile=Klein\n[Web groot]\nFoto_breedte=800\n[Klein]\nFoto_breedte=320\n",
         ["Web groot", "Klein"]),
        ("\"Settings\" in any case and with blanks is never a profile",
         b"[Groot]\n[ SETTINGS ]\nHost=x\n[settings]\n", ["Groot"]),
        ("names lose their surrounding blanks and tabs", b"[  Foto's voor \t msn \t]\n", ["Foto's voor \t msn"]),
        ("Windows line ends, a byte order mark, comments and stray lines",
         b"\xef\xbb\xbf; opmerking\r\n[Groot]\r\nFoto_breedte=800\r\nlos\r\n[Klein]\r\n", ["Groot", "Klein"]),
        ("a second section of the same name in another case counts once",
         b"[Groot]\n[Klein]\n[GROOT]\n", ["Groot", "Klein"]),
        ("only ASCII letters fold: these are two names", "[\u00c9t\u00e9]\n[\u00e9t\u00e9]\n".encode(),
         ["\u00c9t\u00e9", "\u00e9t\u00e9"]),
        ("a header without its bracket runs to the end of the line", b"[Klein\nFoto_breedte=1\n", ["Klein"]),
        ("a blank name is no profile", b"[ ]\n[]\n[Groot]\n", ["Groot"]),
        ("a profile name may hold \"=\", \";\" and \"$\"", b"[a=b; $HOME]\n", ["a=b; $HOME"]),
        ("an empty file", b"", []),
    ]

    def test_profiles(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "brixel.crp")
            for name, content, expected in self.CASES:
                with self.subTest(name):
                    with open(path, "wb") as f:
                        f.write(content)
                    self.assertEqual(extension.read_profiles(path), expected)

    def test_missing_file_has_no_profiles(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(extension.read_profiles(os.path.join(folder, "brixel.crp")), [])


class SettingsFile(unittest.TestCase):
    def test_folder(self):
        home = os.path.expanduser("~")
        for name, environ, expected in [
            ("XDG_CONFIG_HOME", {"XDG_CONFIG_HOME": "/cfg"}, "/cfg/Brixel/brixel.crp"),
            ("unset", {}, home + "/.config/Brixel/brixel.crp"),
            ("empty", {"XDG_CONFIG_HOME": ""}, home + "/.config/Brixel/brixel.crp"),
            ("a relative folder is ignored", {"XDG_CONFIG_HOME": "cfg"}, home + "/.config/Brixel/brixel.crp"),
        ]:
            with self.subTest(name):
                self.assertEqual(extension.settings_file(environ), expected)


class Language(unittest.TestCase):
    def test_language(self):
        for environ, expected in [
            ({"LANG": "en_US.UTF-8"}, "en"),
            ({"LANG": "nl_NL.UTF-8"}, "nl"),
            ({"LANGUAGE": "en_GB:nl", "LANG": "nl_NL.UTF-8"}, "en"),
            ({"LC_ALL": "nl_BE.UTF-8", "LANG": "en_US.UTF-8"}, "nl"),
            ({"LANG": "de_DE.UTF-8"}, "nl"),  # Brixel's own language for every other
            ({}, "nl"),
        ]:
            with self.subTest(environ=environ):
                self.assertEqual(extension.language(environ), expected)

    def test_menu_entries(self):
        self.assertEqual(extension.menu_entries(["Groot", "Klein"], "nl"),
                         [("Zoals de vorige keer", None), ("Groot", "Groot"), ("Klein", "Klein")])
        self.assertEqual(extension.menu_entries([], "en"), [("As last time", None)])


class Command(unittest.TestCase):
    """The command reaches a program as separate arguments, checked with a stand-in for
    brixel on PATH that records what it was given."""

    def run_recorded(self, argv):
        with tempfile.TemporaryDirectory() as folder:
            record = os.path.join(folder, "arguments.json")
            stand_in = os.path.join(folder, "brixel")
            with open(stand_in, "w") as f:
                f.write("#!/usr/bin/python3\nimport json, sys\njson.dump(sys.argv[1:], open(%r, 'w'))\n" % record)
            os.chmod(stand_in, 0o755)
            environ = dict(os.environ, PATH=folder + os.pathsep + os.environ.get("PATH", ""))
            subprocess.run(argv, env=environ, check=True)
            with open(record) as f:
                return json.load(f)

    def test_names_arrive_intact(self):
        paths = ["/f/vakantie foto.jpg", "/f/Jan's \"beste\".png", "/f/$(touch x) `y` $HOME.gif", "-rood.jpg"]
        for profile in [None, "Web groot", "-5", "it's"]:
            with self.subTest(profile=profile):
                expected = ["--convert"] + (["--profile", profile] if profile is not None else []) + ["--"] + paths
                self.assertEqual(self.run_recorded(extension.command(paths, profile)), expected)


class PhotoKinds(unittest.TestCase):
    def test_the_desktop_entrys_kinds(self):
        with open(DESKTOP_ENTRY) as f:
            line = next(l for l in f if l.startswith("MimeType="))
        kinds = {t for t in line.strip()[len("MimeType="):].split(";") if t}
        self.assertEqual(extension.PHOTO_MIME_TYPES, kinds)
        self.assertIn("image/png", kinds)


if __name__ == "__main__":
    unittest.main()

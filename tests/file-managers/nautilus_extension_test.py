#!/usr/bin/python3
"""The Nautilus extension: the size profiles it reads from a Brixel settings file, the
settings file it looks for, its language, its sub-entries and the command it starts (each
path an argument of its own, whatever the name holds), all without Nautilus; and, where
python3-nautilus is installed, the menu it gives Nautilus and what its entries start.

Usage: nautilus_extension_test.py EXTENSION_FILE DESKTOP_ENTRY
"""
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

EXTENSION_FILE, DESKTOP_ENTRY = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

spec = importlib.util.spec_from_file_location("brixel_nautilus", EXTENSION_FILE)
extension = importlib.util.module_from_spec(spec)
spec.loader.exec_module(extension)


def record_arguments(folder):
    """A stand-in for brixel in `folder` that writes its arguments to a file; that file."""
    record = os.path.join(folder, "arguments.json")
    stand_in = os.path.join(folder, "brixel")
    with open(stand_in, "w") as f:
        f.write("#!/usr/bin/python3\nimport json, sys\njson.dump(sys.argv[1:], open(%r, 'w'))\n" % record)
    os.chmod(stand_in, 0o755)
    return record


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
            record = record_arguments(folder)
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


@unittest.skipIf(getattr(extension, "Nautilus", None) is None, "python3-nautilus is not installed")
class MenuInNautilus(unittest.TestCase):
    """The menu as Nautilus gets it, built with Nautilus's own extension library."""

    class File:
        """What the menu asks of a selected item."""

        def __init__(self, path, mime="image/jpeg", scheme="file", directory=False):
            self.path, self.mime, self.scheme, self.directory = path, mime, scheme, directory

        def get_uri_scheme(self):
            return self.scheme

        def is_directory(self):
            return self.directory

        def get_mime_type(self):
            return self.mime

        def get_location(self):
            from gi.repository import Gio
            return Gio.File.new_for_path(self.path)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.saved = dict(os.environ)
        os.environ["XDG_CONFIG_HOME"] = self.folder.name
        os.environ["PATH"] = self.folder.name + os.pathsep + os.environ.get("PATH", "")
        os.environ["LANG"] = "nl_NL.UTF-8"
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            os.environ.pop(variable, None)
        self.record = record_arguments(self.folder.name)
        self.provider = extension.BrixelMenuProvider()

    def tearDown(self):
        os.environ.clear()
        os.environ.update(self.saved)
        self.folder.cleanup()

    def write_settings(self, content):
        os.makedirs(os.path.join(self.folder.name, "Brixel"), exist_ok=True)
        with open(os.path.join(self.folder.name, "Brixel", "brixel.crp"), "w") as f:
            f.write(content)

    def activated_arguments(self, item):
        item.activate()
        # The program is started in the background; its record shows it ran.
        for _ in range(600):
            if os.path.exists(self.record) and os.path.getsize(self.record) > 0:
                break
            time.sleep(0.05)
        with open(self.record) as f:
            return json.load(f)

    def test_no_entry_unless_every_item_is_a_local_photo(self):
        photo = self.File("/f/a.jpg")
        for name, files in [
            ("a text file among them", [photo, self.File("/f/b.txt", mime="text/plain")]),
            ("a folder", [self.File("/f/map", mime="inode/directory", directory=True)]),
            ("a photo on a server", [self.File("/f/c.jpg", scheme="sftp")]),
            ("nothing", []),
        ]:
            with self.subTest(name):
                self.assertEqual(self.provider.get_file_items(files), [])

    def test_without_profiles_one_entry_converts_as_last_time(self):
        paths = ["/f/vakantie foto.jpg", "/f/-rood.png"]
        items = self.provider.get_file_items([self.File(paths[0]), self.File(paths[1], mime="image/png")])
        self.assertEqual([item.get_property("label") for item in items], ["Verkleinen met Brixel"])
        self.assertIsNone(items[0].get_property("menu"))
        self.assertEqual(self.activated_arguments(items[0]), ["--convert", "--"] + paths)

    def test_a_submenu_per_profile(self):
        self.write_settings("[Settings]\nLastProfile=Klein\n[Web_groot]\n[Klein]\n")
        paths = ["/f/Jan's \"foto\" $HOME.jpg"]
        items = self.provider.get_file_items([self.File(paths[0])])
        submenu = items[0].get_property("menu").get_items()
        self.assertEqual([item.get_property("label") for item in submenu],
                         ["Zoals de vorige keer", "Web__groot", "Klein"])
        self.assertEqual(self.activated_arguments(submenu[1]), ["--convert", "--profile", "Web_groot", "--"] + paths)

    def test_an_english_desktop(self):
        os.environ["LANG"] = "en_US.UTF-8"
        self.write_settings("[Klein]\n")
        items = self.provider.get_file_items([self.File("/f/a.jpg")])
        self.assertEqual(items[0].get_property("label"), "Resize with Brixel")
        self.assertEqual([item.get_property("label") for item in items[0].get_property("menu").get_items()],
                         ["As last time", "Klein"])


class PhotoKinds(unittest.TestCase):
    def test_the_desktop_entrys_kinds(self):
        with open(DESKTOP_ENTRY) as f:
            line = next(l for l in f if l.startswith("MimeType="))
        kinds = {t for t in line.strip()[len("MimeType="):].split(";") if t}
        self.assertEqual(extension.PHOTO_MIME_TYPES, kinds)
        self.assertIn("image/png", kinds)


if __name__ == "__main__":
    unittest.main()

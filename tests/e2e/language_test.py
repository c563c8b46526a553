#!/usr/bin/env python3
"""The built window in the user's language: started as its own process under the language
settings of a desktop, with the catalogue found from the build folder beside the program, and
read through the accessibility bus as a screen reader reads it. Under C it reads the English
texts exactly; under German, the translation's.

Usage: dbus-run-session -- python3 language_test.py TESSEL WRITE_SOLID_FIRMWARE
(Debian's pyatspi is installed for the system's Python, /usr/bin/python3.)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import pyatspi

from accessibility_bus import find_tessel_frame, tree
from window_as_a_user_test import start_x_server

TESSEL = ""
WRITE_SOLID_FIRMWARE = ""
WAIT_SECONDS = 30

ENGLISH = {
    "menus": ["File", "Edit", "View", "Help"],
    "fields": ["Width", "Height"],
    "picture": "Picture 7, 300 \u00d7 200",
}
GERMAN = {
    "menus": ["Datei", "Bearbeiten", "Ansicht", "Hilfe"],
    "fields": ["Breite", "H\u00f6he"],
    "picture": "Bild 7, 300 \u00d7 200",
}
# The language settings of each run, and what it shows: the menu titles, the names the fields
# take from their labels, and the preview's name for the picture on show. LC_ALL=C wins over a
# German desktop's LANG and LANGUAGE, as it does for every gettext program.
RUNS = [
    ("C", {"LC_ALL": "C"}, ENGLISH),
    ("German", {"LC_ALL": "de_DE.UTF-8"}, GERMAN),
    ("German desktop", {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}, GERMAN),
    ("C on a German desktop", {"LANG": "de_DE.UTF-8", "LANGUAGE": "de", "LC_ALL": "C"}, ENGLISH),
]



class WindowUnderLanguage:
    """The window on a firmware under the language settings `language` (LANG, LC_ALL and the
    like, all others unset), in an X server and an empty home of its own."""

    def __init__(self, language, firmware, home):
        self.server, self.display = start_x_server()
        os.makedirs(home)
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("XDG_", "LC_")) and key not in
                       ("NO_AT_BRIDGE", "LANG", "LANGUAGE")}
        environment.update(language, HOME=home, DISPLAY=self.display)
        self.process = subprocess.Popen([TESSEL, firmware], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def frame(self):
        return find_tessel_frame(self.process, WAIT_SECONDS)

    def close(self):
        self.process.kill()
        self.process.wait()
        self.server.terminate()
        self.server.wait()


class Language(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tessel-language-")
        cls.firmware = os.path.join(cls.folder, "solid.bin")
        subprocess.run([WRITE_SOLID_FIRMWARE, cls.firmware, "300", "200", "7:f00", "1:0f0"],
                       check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_the_window_speaks_the_locales_language(self):
        for run, (name, language, expected) in enumerate(RUNS):
            with self.subTest(name):
                window = WindowUnderLanguage(language, self.firmware,
                                           os.path.join(self.folder, f"home-{run}"))
                try:
                    frame = window.frame()
                    nodes = list(tree(frame))
                    bars = [node for node in nodes if node.getRole() == pyatspi.ROLE_MENU_BAR]
                    self.assertEqual(len(bars), 1)
                    titles = [menu.name for menu in bars[0] if menu is not None]
                    self.assertEqual(titles, expected["menus"])
                    fields = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_TEXT
                              and node.name in expected["fields"]]
                    self.assertEqual(sorted(fields), sorted(expected["fields"]))
                    images = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_IMAGE]
                    self.assertIn(expected["picture"], images)
                finally:
                    window.close()


if __name__ == "__main__":
    TESSEL, WRITE_SOLID_FIRMWARE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

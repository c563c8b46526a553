#!/usr/bin/env python3
"""Every shortcut the menus show works from every control that takes the keyboard, in the Windows
build under Wine: tessel.exe started on an X server of its own and driven by real key presses,
with the checks of tests/e2e/shortcuts.py.

Usage: shortcuts_under_wine.py TESSEL_EXE WRITE_SOLID_FIRMWARE WRITE_SOLID_PNG PRINT_SHORTCUTS
       WINEPREFIX [TESTS...]

The three helpers are the Linux build's: the command table is the same code on both systems.
"""

import getpass
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import shortcuts  # noqa: E402

TESSEL_EXE = ""
WINEPREFIX = ""


def windows_path(path):
    """A path of this system as a Windows program names it: on Wine's drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class ShortcutsUnderWine(shortcuts.ShortcutSession):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The server of programs run before without a display would keep the window off this one.
        subprocess.run(["wineserver", "-w"], env=cls.wine_environment(), check=False)

    @staticmethod
    def wine_environment(**extra):
        environment = dict(os.environ, WINEPREFIX=WINEPREFIX, WINEDEBUG="-all",
                           WINEDLLOVERRIDES="mscoree,mshtml=")
        environment.update(extra)
        return environment

    def environment(self, **extra):
        return self.wine_environment(**super().environment(**extra))

    def program(self):
        return ["wine", TESSEL_EXE, windows_path(self.firmware)]

    def settings_file(self):
        return os.path.join(WINEPREFIX, "drive_c", "users", getpass.getuser(), "AppData",
                            "Roaming", "Tessel", "tessel.conf")

    def editor_command(self, png):
        # The settings file reads a backslash twice written as one.
        return "cmd /c copy /y " + windows_path(png).replace("\\", "\\\\")

    def shown_title(self, title):
        # Wine's folder dialog keeps a title of its own.
        return "Select Folder" if title.startswith("Select a folder") else title


if __name__ == "__main__":
    TESSEL_EXE, WINEPREFIX = sys.argv[1], sys.argv[5]
    shortcuts.ShortcutSession.write_solid_firmware = sys.argv[2]
    shortcuts.ShortcutSession.write_solid_png = sys.argv[3]
    shortcuts.ShortcutSession.print_shortcuts = sys.argv[4]
    unittest.main(argv=sys.argv[:1] + sys.argv[6:], verbosity=2)

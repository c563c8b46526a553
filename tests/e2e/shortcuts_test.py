#!/usr/bin/env python3
"""Every shortcut the menus show works from every control that takes the keyboard: the built
window as its own process in a private X server, driven by real key presses (tests/e2e/shortcuts.py
holds the checks, which the Windows build runs under Wine too).

Usage: shortcuts_test.py TESSEL WRITE_SOLID_FIRMWARE WRITE_SOLID_PNG PRINT_SHORTCUTS [TESTS...]
"""

import os
import shlex
import sys
import unittest

import shortcuts

TESSEL = ""


class ShortcutsOnLinux(shortcuts.ShortcutSession):
    def program(self):
        return [TESSEL, self.firmware]

    def settings_file(self):
        return os.path.join(self.home, ".config", "tessel", "tessel.conf")

    def editor_command(self, png):
        return "cp " + shlex.quote(png)


if __name__ == "__main__":
    TESSEL = sys.argv[1]
    shortcuts.ShortcutSession.write_solid_firmware = sys.argv[2]
    shortcuts.ShortcutSession.write_solid_png = sys.argv[3]
    shortcuts.ShortcutSession.print_shortcuts = sys.argv[4]
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)

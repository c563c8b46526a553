#!/usr/bin/env python3
"""The built window as a person meets it: started as its own process in a private X server with an
empty home folder, driven by real key presses through the X server, checked by reading the screen
back and by its exit status. Only such a test sees focus, start-up and shutdown as a user does.

Every picture of the firmware is one opaque colour, so the colour that fills the preview tells
which picture is on show, and the small thumbnails of the other colours tell whether the picture
browser is shown.

Usage: window_as_a_user_test.py TESSEL WRITE_SOLID_FIRMWARE
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

TESSEL = ""
WRITE_SOLID_FIRMWARE = ""

# The rows of the firmware's picture table, in order: ID and colour (three hex digits, one a
# channel). 120 stands before 12, so typing 1 2 must find the exact ID, not the first that starts
# with those digits.
PICTURES = [(7, "f00"), (1, "0f0"), (120, "00f"), (12, "ff0"), (3, "f0f")]
PICTURE_SIZE = (300, 200)
COLOUR = {picture_id: tuple(int(digit * 2, 16) for digit in rgb) for picture_id, rgb in PICTURES}
# Most of a picture's pixels: the preview shows the whole of it, a thumbnail only a few thousand.
SHOWN = PICTURE_SIZE[0] * PICTURE_SIZE[1] * 9 // 10
# Thumbnails are 64 pixels across: this many pixels of a colour not on show mean a thumbnail.
THUMBNAIL = 1000
# Generous: ctest runs other window tests beside this one on a machine of two cores.
WAIT_SECONDS = 30


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        # -noreset: a server resets when its last client leaves, and a program started while
        # it does cannot open the display; each test starts the window anew.
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


class WindowSession(unittest.TestCase):
    """A private X server, an empty home, and the program started in it, with no tests of its own."""

    @classmethod
    def setUpClass(cls):
        cls.server, cls.display = start_x_server()
        cls.folder = tempfile.mkdtemp(prefix="tessel-e2e-")
        cls.firmware = os.path.join(cls.folder, "solid.bin")
        subprocess.run([WRITE_SOLID_FIRMWARE, cls.firmware, str(PICTURE_SIZE[0]),
                        str(PICTURE_SIZE[1])] + [f"{i}:{rgb}" for i, rgb in PICTURES], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.folder)
        self.window = None
        self.process = None

    def tearDown(self):
        if self.process is not None:
            if self.process.poll() is None:
                self.process.kill()
            self.process.communicate()

    # --- the program -------------------------------------------------------------------------

    def environment(self, **extra):
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("XDG_")}
        environment.update(HOME=self.home, DISPLAY=self.display, NO_AT_BRIDGE="1")
        environment.update(extra)
        return environment

    def start(self, **extra):
        self.process = subprocess.Popen([TESSEL, self.firmware], env=self.environment(**extra),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and self.process.poll() is None:
            found = self.xdotool("search", "--onlyvisible", "--name", "Tessel v2.0", check=False)
            if found:
                self.window = found.split()[0]
                break
            time.sleep(0.2)
        if self.window is None:
            self.process.kill()
            _, errors = self.process.communicate()
            self.fail(f"the window never appeared (exit status {self.process.returncode}): {errors}")
        self.xdotool("windowfocus", "--sync", self.window)
        self.wait_for_picture(7)

    def quit_with_alt_f4(self):
        self.keys("alt+F4")
        try:
            _, errors = self.process.communicate(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail("still running after Alt+F4")
        return self.process.returncode, errors

    def settings(self):
        with open(os.path.join(self.home, ".config", "tessel", "tessel.conf")) as file:
            return file.read()

    # --- the X server --------------------------------------------------------------------------

    def xdotool(self, *arguments, check=True):
        result = subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.display},
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if check and result.returncode != 0:
            self.fail(f"xdotool {' '.join(arguments)} failed")
        return result.stdout.strip()

    def keys(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def screen(self):
        """The whole screen's red, green and blue planes."""
        dump = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                              stdout=subprocess.PIPE, check=True).stdout
        ppm = subprocess.run(["xwdtopnm"], input=dump, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # P6, width, height, maximum, each after white space
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        pixels = ppm[at + 1:]
        if int(fields[3]) > 255:  # two bytes a sample, the high one first
            pixels = pixels[0::2]
        return pixels[0::3], pixels[1::3], pixels[2::3]

    @staticmethod
    def count(planes, colour):
        """How many pixels of the screen are exactly `colour`."""
        matches = -1
        for plane, level in zip(planes, colour):
            table = bytes(1 if value == level else 0 for value in range(256))
            matches &= int.from_bytes(plane.translate(table), "big")
        return bin(matches).count("1") if matches >= 0 else 0

    def wait_for_picture(self, picture_id):
        deadline = time.monotonic() + WAIT_SECONDS
        shown = 0
        while time.monotonic() < deadline:
            shown = self.count(self.screen(), COLOUR[picture_id])
            if shown >= SHOWN:
                return
            time.sleep(0.2)
        self.fail(f"picture {picture_id} is not on show ({shown} of its pixels on screen)")

    def browser_shown(self):
        """Whether thumbnails of the pictures not on show are on the screen."""
        planes = self.screen()
        return all(self.count(planes, COLOUR[picture_id]) >= THUMBNAIL
                   for picture_id, _ in PICTURES)

    def settle(self):
        # Long enough for the window to act on the keys and to end a typed ID.
        time.sleep(1.3)


class WindowAsAUser(WindowSession):

    def test_first_start_on_an_empty_home_quits_with_0_and_keeps_the_settings(self):
        self.start()
        status, errors = self.quit_with_alt_f4()
        self.assertEqual(status, 0, errors)
        self.assertIn("file1=" + self.firmware, self.settings())
        self.assertIn("BrowserWidth=", self.settings())
        self.assertEqual(errors.strip(), "")

    def test_settings_that_cannot_be_written_are_reported_and_the_quit_still_ends_with_0(self):
        blocked = os.path.join(self.home, "not-a-folder")
        open(blocked, "w").close()
        self.start(XDG_CONFIG_HOME=os.path.join(blocked, "config"))
        status, errors = self.quit_with_alt_f4()
        self.assertEqual(status, 0, errors)
        # Start-up says the settings cannot be kept; the quit must say, once, that they were not
        # written, apart from that.
        at_close = ("tessel: the settings could not be written to "
                    + os.path.join(blocked, "config", "tessel", "tessel.conf") + "\n")
        self.assertEqual(errors.count(at_close), 1, errors)

    def test_typing_an_id_and_stepping_through_the_list(self):
        self.start()
        self.assertTrue(self.browser_shown())
        self.keys("1", "2")
        self.wait_for_picture(12)
        self.settle()
        self.keys("1")
        self.wait_for_picture(1)
        self.keys("Down")
        self.wait_for_picture(120)
        self.keys("End")
        self.wait_for_picture(3)
        self.keys("Home")
        self.wait_for_picture(7)

    def test_tab_and_shift_tab_move_between_the_box_the_browser_and_the_preview(self):
        self.start()
        # Box, browser, preview: the preview takes no digits.
        self.keys("Tab", "Tab")
        self.settle()
        self.keys("1", "2")
        self.settle()
        self.wait_for_picture(7)
        self.keys("shift+Tab")
        self.settle()
        self.keys("1", "2")
        self.wait_for_picture(12)
        self.settle()
        self.keys("shift+Tab")
        self.settle()
        self.keys("1")
        self.wait_for_picture(1)

    def test_alt_down_and_f4_open_the_list_enter_chooses_escape_closes(self):
        self.start()
        # With the list open, Down moves only within it: one step in all, chosen by Enter.
        self.keys("alt+Down")
        self.settle()
        self.keys("Down", "Return")
        self.wait_for_picture(1)
        self.keys("F4")
        self.settle()
        self.keys("Down", "Escape")
        self.settle()
        self.wait_for_picture(1)
        # The list is closed again: Down steps the box.
        self.keys("Down")
        self.wait_for_picture(120)

    def test_digits_typed_in_the_open_list_move_to_that_id_and_enter_chooses_it(self):
        self.start()
        self.keys("alt+Down")
        self.settle()
        # Not a search of the list's own, which would take the digits and Enter for itself.
        self.keys("1", "2", "Return")
        self.wait_for_picture(12)

    def test_keys_with_the_browser_hidden_and_the_choice_remembered(self):
        self.start()
        self.keys("alt+v")
        self.settle()
        self.keys("p")
        self.settle()
        self.assertFalse(self.browser_shown())
        self.keys("Down")
        self.wait_for_picture(1)
        self.settle()
        self.keys("1", "2", "0")
        self.wait_for_picture(120)
        status, errors = self.quit_with_alt_f4()
        self.assertEqual(status, 0, errors)

        self.window = None
        self.start()
        self.assertFalse(self.browser_shown())
        status, errors = self.quit_with_alt_f4()
        self.assertEqual(status, 0, errors)


class WindowUnderAWindowManager(WindowSession):
    """The same window under a window manager, which places new windows where it likes, draws
    the frame's decorations and takes Alt+F4 for itself."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.manager = subprocess.Popen(["openbox", "--sm-disable"],
                                       env={**os.environ, "DISPLAY": cls.display},
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            # A window manager owns the screen's selection of its own name once it runs.
            owner = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env={**os.environ, "DISPLAY": cls.display},
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            if "window id" in owner.stdout:
                break
            time.sleep(0.2)

    @classmethod
    def tearDownClass(cls):
        cls.manager.terminate()
        cls.manager.wait()
        super().tearDownClass()

    def frame_place(self):
        """Where the window manager's frame stands: the window's inside, less its decorations."""
        info = subprocess.run(["xwininfo", "-id", self.window],
                              env={**os.environ, "DISPLAY": self.display},
                              stdout=subprocess.PIPE, check=True, text=True).stdout
        value = {line.split(":")[0].strip(): int(line.split(":")[1])
                 for line in info.splitlines()
                 if line.strip().startswith(("Absolute", "Relative"))}
        return (value["Absolute upper-left X"] - value["Relative upper-left X"],
                value["Absolute upper-left Y"] - value["Relative upper-left Y"])

    def test_the_place_left_is_where_the_next_window_opens(self):
        os.makedirs(os.path.join(self.home, ".config", "tessel"))
        with open(os.path.join(self.home, ".config", "tessel", "tessel.conf"), "w") as file:
            file.write("[Window]\nX=200\nY=150\n")
        self.start()
        # The window manager places the window, and the window moves back, as each gets to it.
        deadline = time.monotonic() + WAIT_SECONDS
        while self.frame_place() != (200, 150) and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(self.frame_place(), (200, 150))
        status, errors = self.quit_with_alt_f4()
        self.assertEqual(status, 0, errors)
        self.assertIn("X=200", self.settings())
        self.assertIn("Y=150", self.settings())

    def test_the_window_shrinks_to_its_controls_without_a_warning_and_ctrl_q_quits(self):
        self.start()
        self.xdotool("windowsize", "--sync", self.window, "400", "300")
        self.settle()
        width, height = (int(value) for value in self.xdotool(
            "getwindowgeometry", self.window).split("Geometry:")[1].split("x"))
        self.assertLess(width, 861)
        self.xdotool("windowsize", "--sync", self.window, "900", "700")
        self.settle()
        self.xdotool("windowfocus", "--sync", self.window)
        self.keys("ctrl+q")
        try:
            _, errors = self.process.communicate(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail("still running after Ctrl+Q")
        self.assertEqual(self.process.returncode, 0, errors)
        self.assertNotIn("CRITICAL", errors)
        self.assertNotIn("WARNING", errors)


if __name__ == "__main__":
    TESSEL, WRITE_SOLID_FIRMWARE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

"""Every shortcut the window's menus show, pressed as a person presses it (real key presses through
the X server, `xdotool`), from each control that takes the keyboard: the Image ID box, the
picture browser and the preview. What each shortcut did is read where a person sees it: a dialog
that opens (found by its title), the picture on the screen (its colour, and how much of the
screen it covers at each zoom), the title's unsaved mark, the file on disk, the program's end.

The same checks serve the Linux build and the Windows build under Wine: a subclass says how its
program starts and where it keeps its settings. The firmware holds pictures of one colour each, so
the colours on the screen tell which picture is shown and at what zoom; Edit in External Editor
runs a "program" that copies a blue PNG over the picture, which gives Undo, Redo and Save a change
to act on.
"""

import os
import subprocess
import tempfile
import time

from window_as_a_user_test import WindowSession, start_x_server

# Picture 7, on show at the start, is red; the editor's PNG is blue.
PICTURES = [(7, "f00"), (1, "0f0"), (12, "ff0")]
WIDTH, HEIGHT = 100, 60
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
WAIT_SECONDS = 30

# Each control that takes the keyboard, and the Tabs that reach it from the Image ID box, which
# has the keyboard after the firmware opens.
CONTROLS = [("the Image ID box", 0), ("the picture browser", 1), ("the preview", 2)]

# What each command that has keys does where a person sees it, by its label in the menus. The keys
# themselves are read from the window's command table (`print_shortcuts`), so a key added there
# without a check here fails the tests.
QUESTIONS = {
    "Open": "Open a firmware:",
    "Save As": "Save firmware as:",
    "Load PNG": "Open a PNG:",
    "Load All PNGs": "Select a folder:",
    "Export PNG...": "Export the picture as:",
    "Export All PNGs...": "Select a folder to export to:",
}
ZOOM_IN, ZOOM_OUT, ACTUAL_SIZE = "Zoom In", "Zoom Out", "Actual Size"
EDIT, UNDO, REDO, SAVE = "Edit in External Editor", "Undo", "Redo", "Save"
QUIT = "Quit"
CHECKED = set(QUESTIONS) | {ZOOM_IN, ZOOM_OUT, ACTUAL_SIZE, EDIT, UNDO, REDO, SAVE, QUIT}


def read_shortcuts(print_shortcuts):
    """Each command's label and the keys that run it, as the window's command table has them."""
    lines = subprocess.run([print_shortcuts], stdout=subprocess.PIPE, check=True,
                           text=True).stdout.splitlines()
    shortcuts = {}
    for line in lines:
        _, label, keys = line.split("\t")
        shortcuts.setdefault(label, []).append(keys)
    return shortcuts


class ShortcutSession(WindowSession):
    """A private X server, a firmware of solid pictures and a blue PNG; the program started anew
    for each test. A subclass supplies `program`, `settings_file` and `editor_command`, and runs
    the tests; this class itself is left out of a test run by being imported as a module's."""

    write_solid_firmware = ""
    write_solid_png = ""
    print_shortcuts = ""

    @classmethod
    def setUpClass(cls):
        cls.server, cls.display = start_x_server()
        cls.folder = tempfile.mkdtemp(prefix="tessel-keys-")
        cls.blue_png = os.path.join(cls.folder, "blue.png")
        subprocess.run([cls.write_solid_png, cls.blue_png, str(WIDTH), str(HEIGHT), "00f"],
                       check=True)
        cls.shortcuts = read_shortcuts(cls.print_shortcuts)

    def setUp(self):
        super().setUp()
        self.firmware = os.path.join(self.home, "solid.bin")
        subprocess.run([self.write_solid_firmware, self.firmware, str(WIDTH), str(HEIGHT)]
                       + [f"{i}:{rgb}" for i, rgb in PICTURES], check=True)
        settings = self.settings_file()
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w") as file:
            file.write("[Editor]\nCommand=" + self.editor_command(self.blue_png) + "\n")

    # --- supplied by each system -------------------------------------------------------------

    def program(self):
        """The command line that starts the window on `self.firmware`."""
        raise NotImplementedError

    def settings_file(self):
        raise NotImplementedError

    def editor_command(self, png):
        """The setting [Editor] Command that copies `png` over the file named after it."""
        raise NotImplementedError

    def shown_title(self, title):
        """The title the system shows of a dialog asked for with `title`."""
        return title

    # --- the program ---------------------------------------------------------------------------

    def start(self, **extra):
        self.window = None
        self.process = subprocess.Popen(self.program(), env=self.environment(**extra),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 2 * WAIT_SECONDS
        while time.monotonic() < deadline and self.process.poll() is None:
            found = self.xdotool("search", "--onlyvisible", "--name", "Tessel v2.0", check=False)
            if found:
                self.window = found.split()[-1]
                break
            time.sleep(0.3)
        if self.window is None:
            self.process.kill()
            _, errors = self.process.communicate()
            self.fail(f"the window never appeared (exit status {self.process.returncode}): {errors}")
        self.wait_for_colour(RED, 1)

    def title(self):
        return self.xdotool("getwindowname", self.window, check=False)

    def focus(self, control):
        """The keyboard to `control`, as a person takes it there: Tab from the Image ID box."""
        self.press(*["Tab"] * control[1])

    def press(self, *keys):
        """Keys to the window, whose control that had the keyboard has it again once a dialog
        over it has closed."""
        self.xdotool("windowfocus", "--sync", self.window, check=False)
        if keys:
            self.keys(*keys)
        time.sleep(0.5)

    def come_back(self):
        """As a person comes back to the window from the editor, which took the desktop's focus:
        a click on the window's status bar, which takes no keyboard of its own, so the control
        that had it has it again (Wine, for one, takes the window for the active one again only
        on such a click, not when it merely gains the X server's focus)."""
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        place = dict(line.split("=") for line in geometry.splitlines() if "=" in line)
        self.xdotool("mousemove", "--sync", str(int(place["X"]) + 4),
                     str(int(place["Y"]) + int(place["HEIGHT"]) - 6), "click", "1")
        self.press()

    def expect_keyboard_in(self, control, why, seven=RED):
        """Digits typed choose a picture in the box and the browser, 1 the green one, and do
        nothing in the preview; picture 7 is `seven` by then."""
        self.press("1")
        if control[1] < 2:
            self.wait_for_colour(GREEN, 1, f"{why}: 1 typed in {control[0]}")
        else:
            time.sleep(1.5)
            self.wait_for_colour(seven, 1, f"{why}: 1 typed in {control[0]}")
        # A pause ends the ID typed, and 7 brings picture 7 back.
        time.sleep(1.2)
        self.press("7")
        self.wait_for_colour(seven, 1, f"{why}: 7 typed in {control[0]}")

    def wait_until(self, condition, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.3)
        self.fail(what)

    def wait_for_colour(self, colour, zoom, why=""):
        """`colour` on the screen at `zoom`: the picture's pixels, with a thumbnail's at most."""
        area = WIDTH * HEIGHT * zoom * zoom

        def shown():
            count = self.count(self.screen(), colour)
            return area * 9 // 10 <= count <= area + 2 * WIDTH * HEIGHT

        self.wait_until(shown, f"{why}: not {colour} at {zoom}x "
                               f"({self.count(self.screen(), colour)} pixels of it)")

    def wait_for_mark(self, marked, why):
        self.wait_until(lambda: ("*" in self.title()) == marked,
                        f"{why}: the title {self.title()!r} should {'' if marked else 'not '}"
                        "carry the unsaved mark")

    def dialog(self, title):
        return self.xdotool("search", "--onlyvisible", "--name", "^" + title + "$", check=False)

    # --- the checks ----------------------------------------------------------------------------

    def test_every_command_with_keys_is_checked(self):
        unchecked = set(self.shortcuts) - CHECKED
        self.assertFalse(unchecked, "keys of the command table whose effect no test checks")

    def keys_of(self, label):
        keys = self.shortcuts.get(label, [])
        self.assertTrue(keys, f"the command table has no keys for {label}")
        return keys

    def zooms_from(self, name):
        """Each zoom key between 1x and 2x, the other way back by a key of its own."""
        zoom_in, actual_size = self.keys_of(ZOOM_IN)[0], self.keys_of(ACTUAL_SIZE)[0]
        for key in self.keys_of(ZOOM_IN):
            self.press(key)
            self.wait_for_colour(RED, 2, f"{key} from {name}")
            self.press(actual_size)
            self.wait_for_colour(RED, 1, f"{actual_size} from {name}")
        for key in self.keys_of(ZOOM_OUT) + self.keys_of(ACTUAL_SIZE):
            self.press(zoom_in)
            self.wait_for_colour(RED, 2, f"{zoom_in} from {name}")
            self.press(key)
            self.wait_for_colour(RED, 1, f"{key} from {name}")

    def questions_from(self, name):
        for label, asked in QUESTIONS.items():
            title = self.shown_title(asked)
            for key in self.keys_of(label):
                self.press(key)
                self.wait_until(lambda: self.dialog(title),
                                f"{key} ({label}) from {name} opened no {title!r}")
                self.xdotool("windowfocus", "--sync", self.dialog(title).split()[0], check=False)
                self.keys("Escape")
                self.wait_until(lambda: not self.dialog(title), f"{title!r} stayed open")

    def expect_change(self, key, name, colour, marked):
        self.press(key)
        self.wait_for_colour(colour, 1, f"{key} from {name}")
        self.wait_for_mark(marked, f"{key} from {name}")

    def edits_from(self, name):
        """A change by the external editor, then each key of Undo, Redo and Save on it."""
        for key in self.keys_of(EDIT):
            self.press(key)
            self.wait_for_colour(BLUE, 1, f"{key} from {name}")
            self.wait_for_mark(True, f"{key} from {name}")
            self.come_back()
            self.expect_change(self.keys_of(UNDO)[0], name, RED, False)
        self.expect_change(self.keys_of(REDO)[0], name, BLUE, True)
        for key in self.keys_of(UNDO):
            self.expect_change(key, name, RED, False)
            self.expect_change(self.keys_of(REDO)[0], name, BLUE, True)
        for key in self.keys_of(REDO):
            self.expect_change(self.keys_of(UNDO)[0], name, RED, False)
            self.expect_change(key, name, BLUE, True)
        for key in self.keys_of(SAVE):
            if "*" not in self.title():
                self.expect_change(self.keys_of(UNDO)[0], name, RED, True)
            saved = os.stat(self.firmware).st_mtime_ns
            self.press(key)
            self.wait_for_mark(False, f"{key} from {name}")
            self.assertNotEqual(os.stat(self.firmware).st_mtime_ns, saved, f"{key} from {name}")

    def every_shortcut_from(self, control):
        """Every key of the table but Quit's, from `control`, which keeps the keyboard."""
        name = control[0]
        self.start()
        self.focus(control)
        self.expect_keyboard_in(control, "at the start")
        self.zooms_from(name)
        self.questions_from(name)
        self.edits_from(name)
        # The keys went where they were meant to: the keyboard never left the control.
        self.expect_keyboard_in(control, "at the end", seven=BLUE)

    # --- the tests each system runs ------------------------------------------------------------

    def test_every_shortcut_from_the_image_id_box(self):
        self.every_shortcut_from(CONTROLS[0])

    def test_every_shortcut_from_the_picture_browser(self):
        self.every_shortcut_from(CONTROLS[1])

    def test_every_shortcut_from_the_preview(self):
        self.every_shortcut_from(CONTROLS[2])

    def test_every_quit_key_from_every_control(self):
        for control in CONTROLS:
            for key in self.keys_of(QUIT):
                with self.subTest(control=control[0], key=key):
                    self.quits_from(control, key)

    def quits_from(self, control, key):
        self.start()
        self.focus(control)
        self.press(key)
        try:
            _, errors = self.process.communicate(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail(f"still running after {key} from {control[0]}")
        self.assertEqual(self.process.returncode, 0, errors)

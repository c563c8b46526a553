#!/usr/bin/env python3
"""The built window as a screen reader meets it: started as its own process in a private X
server, with the desktop's accessibility bus in a session bus of its own, read through the same
AT-SPI interface that a screen reader reads, and driven by real key presses.

Usage: dbus-run-session -- python3 screen_reader_test.py TESSEL WRITE_SOLID_FIRMWARE
(Debian's pyatspi is installed for the system's Python, /usr/bin/python3.)
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import GLib

from accessibility_bus import events_during, find_tessel_frame, tree
from window_as_a_user_test import start_x_server

TESSEL = ""
WRITE_SOLID_FIRMWARE = ""
WAIT_SECONDS = 30
# Every picture 300 x 200, in this table order; the window opens on the first.
PICTURES = [(7, "f00"), (1, "0f0"), (12, "00f")]



class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.display = start_x_server()
        cls.folder = tempfile.mkdtemp(prefix="tessel-a11y-")
        cls.firmware = os.path.join(cls.folder, "solid.bin")
        subprocess.run([WRITE_SOLID_FIRMWARE, cls.firmware, "300", "200"]
                       + [f"{i}:{rgb}" for i, rgb in PICTURES], check=True)
        home = os.path.join(cls.folder, "home")
        os.makedirs(home)
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("XDG_") and key != "NO_AT_BRIDGE"}
        environment.update(HOME=home, DISPLAY=cls.display)
        cls.process = subprocess.Popen([TESSEL, cls.firmware], env=environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                       text=True)
        cls.frame = cls.find_frame()

    @classmethod
    def tearDownClass(cls):
        cls.process.kill()
        cls.process.communicate()
        cls.server.terminate()
        cls.server.wait()
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def find_frame(cls):
        return find_tessel_frame(cls.process, WAIT_SECONDS)

    def controls(self):
        """Everything in the window but its menus, which the toolkit names itself."""
        return [node for node in tree(self.frame)
                if node.getRole() not in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU,
                                          pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                                          pyatspi.ROLE_RADIO_MENU_ITEM)]

    def find(self, role, name=None):
        for node in self.controls():
            if node.getRole() == role and (name is None or node.name == name):
                return node
        self.fail(f"no control of role {role} named {name!r}")

    def wait_for(self, condition, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.2)
        self.fail(what)

    def test_every_control_that_takes_the_keyboard_is_named(self):
        focusable = [node for node in self.controls()
                     if node.getState().contains(pyatspi.STATE_FOCUSABLE)
                     and node.getState().contains(pyatspi.STATE_SHOWING)]
        self.assertGreaterEqual(len(focusable), 3)
        for node in focusable:
            self.assertTrue(node.name, f"a nameless {node.getRoleName()}")
        self.find(pyatspi.ROLE_COMBO_BOX, "Image ID")
        self.find(pyatspi.ROLE_LIST)
        self.find(pyatspi.ROLE_STATUS_BAR)

    def test_alt_i_takes_the_keyboard_to_the_image_id_box(self):
        display = {**os.environ, "DISPLAY": self.display}
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Tessel v2.0",
                        "windowfocus", "--sync"], env=display, check=True,
                       stdout=subprocess.DEVNULL)
        box = self.find(pyatspi.ROLE_COMBO_BOX, "Image ID")
        subprocess.run(["xdotool", "key", "Tab"], env=display, check=True)
        self.wait_for(lambda: not box.getState().contains(pyatspi.STATE_FOCUSED),
                      "Tab left the keyboard in the Image ID box")
        subprocess.run(["xdotool", "key", "alt+i"], env=display, check=True)
        self.wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED),
                      "Alt+I did not take the keyboard to the Image ID box")
        label = self.find(pyatspi.ROLE_LABEL, "Image ID:")
        self.assertEqual(label.queryText().getText(0, -1), "Image ID:")

    def test_the_size_fields_are_tied_to_their_labels(self):
        for name in ("Width", "Height"):
            field = self.find(pyatspi.ROLE_TEXT, name)
            labels = [target.name
                      for relation in field.getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for target in (relation.getTarget(i)
                                     for i in range(relation.getNTargets()))]
            self.assertEqual(labels, [name + ":"])

    def test_the_picture_on_show_follows_down(self):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Tessel v2.0",
                        "windowfocus", "--sync"],
                       env={**os.environ, "DISPLAY": self.display}, check=True,
                       stdout=subprocess.DEVNULL)
        image = self.find(pyatspi.ROLE_IMAGE, "Picture 7, 300 \u00d7 200")
        box = self.find(pyatspi.ROLE_COMBO_BOX, "Image ID")
        self.assertEqual(box.description, "7")
        subprocess.run(["xdotool", "key", "Down"], env={**os.environ, "DISPLAY": self.display},
                       check=True)
        self.wait_for(lambda: image.name == "Picture 1, 300 \u00d7 200",
                      f"the preview is still named {image.name!r} after Down")
        self.assertEqual(box.description, "1")


    def keys(self, *names, to_the_window=True):
        """Presses keys; first into the window, or else where the keyboard is (an open list,
        which focusing the window would close)."""
        display = {**os.environ, "DISPLAY": self.display}
        if to_the_window:
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "Tessel v2.0", "windowfocus", "--sync"],
                           env=display, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["xdotool", "key", "--delay", "100", *names], env=display, check=True)

    def open_list(self):
        """The table of the Image ID box's open list, once it is on the bus."""
        application = self.frame.parent
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            for window in application:
                if window is None or window == self.frame:
                    continue
                for node in tree(window):
                    if (node.getRole() == pyatspi.ROLE_TABLE and node.name == "Image ID"
                            and node.getState().contains(pyatspi.STATE_SHOWING)):
                        return node
            time.sleep(0.2)
        self.fail("the open list never reached the bus")

    def test_the_open_image_id_list_says_its_rows_and_follows_the_keys(self):
        events = events_during(lambda: self.keys("alt+Down"),
                               ["object:active-descendant-changed"], WAIT_SECONDS,
                               lambda events: bool(events))
        table = self.open_list()
        cells = [cell for cell in table if cell.getRole() == pyatspi.ROLE_TABLE_CELL]
        # A row a picture, in table order: its ID, then its size.
        self.assertEqual([cell.name for cell in cells],
                         [text for picture_id, _ in PICTURES
                          for text in (str(picture_id), "300 \u00d7 200")])
        self.assertTrue(cells[0].getState().contains(pyatspi.STATE_SELECTED),
                        "the picture on show is the row chosen")
        self.assertTrue(any(name == "Image ID" and data == "7" for _, _, name, data in events),
                        f"opening did not make row 7 the one a screen reader follows: {events}")

        moved = events_during(lambda: self.keys("Down", to_the_window=False),
                              ["object:active-descendant-changed"], WAIT_SECONDS,
                              lambda events: any(data == "1" for *_, data in events))
        self.assertTrue(any(data == "1" for *_, data in moved),
                        f"Down did not move to row 1 as a screen reader hears it: {moved}")
        self.assertTrue(cells[2].getState().contains(pyatspi.STATE_SELECTED))
        self.keys("Escape", to_the_window=False)
        self.wait_for(lambda: not table.getState().contains(pyatspi.STATE_SHOWING),
                      "Escape left the list open")

    def test_the_status_bar_says_its_fields_and_a_new_report_renames_it(self):
        bar = self.find(pyatspi.ROLE_STATUS_BAR)
        # What a screen reader reads of a status bar: the items in it.
        fields = [child.name for child in bar]
        self.assertEqual(fields[0], "Opened solid.bin, 3 pictures")
        self.assertRegex(fields[1], "^Picture (7|1|12), 300 \u00d7 200, ARGB4444, row [1-3] of 3$")
        self.assertEqual(fields[2:], ["100%", "No changes"])
        self.assertEqual(bar.name, fields[0])
        self.assertTrue(all(child.getRole() == pyatspi.ROLE_LABEL for child in bar))

        def announced(events):
            return any(role == pyatspi.ROLE_STATUS_BAR and data == "No picture 5"
                       for _, role, _, data in events)

        events = events_during(lambda: self.keys("5"),
                               ["object:property-change:accessible-name"], WAIT_SECONDS,
                               announced)
        self.assertTrue(announced(events), f"no change of the status bar's name in {events}")
        self.assertEqual(bar[0].name, "No picture 5")


def read_everything(node):
    """What a screen reader may ask of every object: its states, relations, attributes, place,
    text, actions, value, image and selection."""
    questions = (
        lambda n: n.getState().getStates(),
        lambda n: [r.getRelationType() for r in n.getRelationSet()],
        lambda n: n.getAttributes(),
        lambda n: n.getIndexInParent(),
        lambda n: n.getLocalizedRoleName(),
        lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS),
        lambda n: n.queryText().getText(0, -1),
        lambda n: n.queryText().getDefaultAttributes(),
        lambda n: [n.queryAction().getKeyBinding(i) for i in range(n.queryAction().nActions)],
        lambda n: n.queryValue().currentValue,
        lambda n: n.queryImage().imageDescription,
        lambda n: n.querySelection().nSelectedChildren,
    )
    for each in tree(node):
        for question in questions:
            try:
                question(each)
            except NotImplementedError:
                pass


class MessageBoxes(unittest.TestCase):
    """The empty window, its message boxes as a screen reader meets them, and what the program
    says on standard error meanwhile."""

    @classmethod
    def setUpClass(cls):
        cls.server, cls.display = start_x_server()
        cls.folder = tempfile.mkdtemp(prefix="tessel-a11y-")
        home = os.path.join(cls.folder, "home")
        os.makedirs(home)
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("XDG_") and key != "NO_AT_BRIDGE"}
        environment.update(HOME=home, DISPLAY=cls.display)
        cls.errors = open(os.path.join(cls.folder, "stderr.txt"), "w+")
        cls.process = subprocess.Popen([TESSEL], env=environment, stdout=subprocess.DEVNULL,
                                       stderr=cls.errors, text=True)
        # As a screen reader does: the program then tells the bus of every change.
        cls.events = []
        pyatspi.Registry.registerEventListener(cls.events.append, "object", "window", "focus")
        cls.frame = find_tessel_frame(cls.process, WAIT_SECONDS)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Tessel v2.0",
                        "windowfocus", "--sync"], env={**os.environ, "DISPLAY": cls.display},
                       check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(cls.events.append, "object", "window", "focus")
        cls.process.kill()
        cls.process.communicate()
        cls.errors.close()
        cls.server.terminate()
        cls.server.wait()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def press(self, *keys):
        subprocess.run(["xdotool", "key", *keys], env={**os.environ, "DISPLAY": self.display},
                       check=True)

    def wait_for_alert(self, text):
        """The alert whose text begins with `text`, once the program has put it on the bus."""
        deadline = time.monotonic() + WAIT_SECONDS
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            for window in self.frame.getApplication():
                if window is not None and window.getRole() == pyatspi.ROLE_ALERT and any(
                        node.getRole() == pyatspi.ROLE_LABEL and node.name.startswith(text)
                        for node in tree(window)):
                    return window
            time.sleep(0.2)
        self.fail(f"no alert saying {text!r}")

    def errors_written(self):
        self.errors.flush()
        self.errors.seek(0)
        return self.errors.read()

    def test_the_empty_windows_hint_is_read_with_the_preview(self):
        preview = next(node for node in tree(self.frame)
                       if node.getRole() == pyatspi.ROLE_IMAGE and node.name == "No picture")
        self.assertEqual(preview.description,
                         "Open a firmware with File, Open (Ctrl+O), or drop one here.")

    def test_a_failure_is_an_error_and_about_is_information_and_reading_them_is_quiet(self):
        # Save with nothing open fails.
        self.press("ctrl+s")
        failure = self.wait_for_alert("Couldn't save the firmware.")
        self.assertEqual(failure.name, "Error")
        read_everything(self.frame.getApplication())
        self.press("Return")
        self.press("alt+h", "a")
        about = self.wait_for_alert("Tessel Version 2.0")
        self.assertEqual(about.name, "Information")
        read_everything(self.frame.getApplication())
        self.press("Return")
        time.sleep(1)
        written = self.errors_written()
        self.assertNotIn("CRITICAL", written)
        self.assertNotIn("WARNING", written)


if __name__ == "__main__":
    TESSEL, WRITE_SOLID_FIRMWARE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

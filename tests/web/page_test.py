#!/usr/bin/env python3
"""The page as a person meets it: build-web/tessel.html opened from disk in headless Chromium,
driven through its own controls, checked by what it shows and by the bytes it hands back, which
must be the bytes tessel-cli writes for the same steps. A German browser gets the German texts,
axe-core finds no violation of WCAG 2.1 A and AA, and no request leaves the page.

Usage: page_test.py PAGE TESSEL_CLI WRITE_WEB_FIXTURES AXE_SCRIPT
"""

import io
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import zlib

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = TESSEL_CLI = WRITE_WEB_FIXTURES = AXE_SCRIPT = ""
# Generous: ctest runs other tests beside these on a machine of two cores.
WAIT_SECONDS = 60
TITLE_SUFFIX = " - Tessel v2.0"


def chromium_program():
    """Chromium on PATH, or where TESSEL_CHROMIUM names it."""
    for candidate in (os.environ.get("TESSEL_CHROMIUM"), shutil.which("chromium"),
                      shutil.which("chromium-browser")):
        if candidate:
            return candidate
    raise RuntimeError("no Chromium found: install chromium or set TESSEL_CHROMIUM")


def start_browser(profile, downloads, language="en-US"):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_program()
    # No background connections of the browser's own: a request that shows up is the page's.
    for argument in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", f"--user-data-dir={profile}",
                     f"--lang={language}", "--window-size=1280,900"):
        options.add_argument(argument)
    # Chromium will not start as root without it; users are not root, and it turns off the
    # browser's own protection, so it is passed only then.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"intl.accept_languages": language,
                                              "download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver_program = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(driver_program), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


def png_pixels(data):
    """The RGBA pixels of an 8-bit, non-interlaced RGBA PNG, as libpng writes one."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, compressed, width, height = 8, b"", 0, 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0)
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


class PageSession(unittest.TestCase):
    """A fresh browser per test, the fixtures written once."""

    language = "en-US"

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tessel-web-")
        cls.fixtures = os.path.join(cls.folder, "fixtures")
        subprocess.run([WRITE_WEB_FIXTURES, cls.fixtures], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.folder)
        self.downloads = os.path.join(self.work, "downloads")
        os.makedirs(self.downloads)
        self.driver = start_browser(os.path.join(self.work, "profile"), self.downloads,
                                    self.language)
        # What the browser asked for before the page was opened (its new tab) is not the page's.
        self.driver.get_log("performance")
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready"))

    def tearDown(self):
        self.driver.quit()

    # --- Helpers -------------------------------------------------------------------------

    def fixture(self, name):
        return os.path.join(self.fixtures, name)

    def wait_until(self, condition, message="the page did not get there"):
        # The page may replace an element between the lookup and the read of a condition (the
        # Image ID list is filled anew as a firmware opens): that is asked again, not a failure.
        try:
            return WebDriverWait(self.driver, WAIT_SECONDS, poll_frequency=0.05,
                                 ignored_exceptions=[StaleElementReferenceException]).until(
                lambda _: condition())
        except TimeoutException:
            self.fail(f"{message}; title {self.driver.title!r}")

    def element(self, identifier):
        return self.driver.find_element(By.ID, identifier)

    def choose(self, identifier, *paths):
        self.element(identifier).send_keys("\n".join(paths))

    def idle(self):
        return self.driver.execute_script(
            "return !document.getElementById('open').disabled && "
            "!document.getElementById('message').open")

    def open(self, name="firmware.bin"):
        self.choose("open", self.fixture(name))
        self.wait_until(lambda: self.driver.title == name + TITLE_SUFFIX and self.idle(),
                        f"{name} did not open")

    def hold(self, path):
        """PATH chosen in a file input of the test's own, to be dropped on the page later."""
        self.driver.execute_script(
            "const input = document.createElement('input'); input.type = 'file';"
            "input.id = 'dropped'; document.body.append(input);")
        self.choose("dropped", path)

    def drop_held(self):
        """The file held drops on the page, as a person drops one."""
        self.driver.execute_script(
            "const file = document.getElementById('dropped').files[0];"
            "const carried = new DataTransfer(); carried.items.add(file);"
            "document.getElementById('preview-area').dispatchEvent(new DragEvent('drop',"
            " {dataTransfer: carried, bubbles: true, cancelable: true}));")

    def listed(self):
        return [option.text for option in self.driver.find_elements(By.CSS_SELECTOR, "#image-id option")]

    def message(self):
        """The caption and text of the message on show, once one is."""
        self.wait_until(lambda: self.element("message").get_attribute("open") is not None,
                        "no message was shown")
        return self.element("message-caption").text, self.element("message-text").text

    def answer(self, text):
        for button in self.driver.find_elements(By.CSS_SELECTOR, "#message-answers button"):
            if button.text == text:
                button.click()
                return
        self.fail(f"no answer {text!r} in the message")

    def preview(self):
        """The preview canvas's size and RGBA pixels."""
        width, height, pixels = self.driver.execute_script(
            "const c = document.getElementById('preview');"
            "if (!c.width || !c.height) return [c.width, c.height, []];"
            "return [c.width, c.height, Array.from(c.getContext('2d')"
            ".getImageData(0, 0, c.width, c.height).data)];")
        return width, height, bytes(pixels)

    def saved(self, name="firmware.bin"):
        """Save, and the bytes the page hands back as a download."""
        return self.downloaded("save", name)

    def downloaded(self, control, name):
        """The bytes the page hands back as the download NAME when CONTROL is clicked."""
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        self.element(control).click()
        path = os.path.join(self.downloads, name)
        self.wait_until(lambda: os.path.exists(path) and not any(
            entry.endswith(".crdownload") for entry in os.listdir(self.downloads)),
            "the save was not downloaded")
        with open(path, "rb") as download:
            return download.read()

    def cli(self, *arguments):
        subprocess.run([TESSEL_CLI, *arguments], check=True, capture_output=True,
                       env={**os.environ, "LC_ALL": "C", "LANGUAGE": ""})

    def cli_firmware(self, *steps):
        """The firmware tessel-cli writes for STEPS, each a command's arguments after the firmware."""
        firmware = os.path.join(self.work, "cli.bin")
        shutil.copy(self.fixture("firmware.bin"), firmware)
        for step in steps:
            self.cli(step[0], firmware, *step[1:])
        with open(firmware, "rb") as written:
            return written.read()

    def requests(self):
        """Every address the page asked for, from the browser's own record of its network."""
        addresses = []
        for entry in self.driver.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            if event["method"] == "Network.requestWillBeSent":
                addresses.append(event["params"]["request"]["url"])
        return addresses


class PageTest(PageSession):

    def assertSamePixels(self, shown, expected):
        """A canvas keeps its colours multiplied by their alpha, so a pixel reads back with its
        alpha exact and its colour as near as that allows: the same colour once multiplied,
        within a step of rounding."""
        self.assertEqual(shown[:2], expected[:2])
        for offset in range(0, len(expected[2]), 4):
            got, want = shown[2][offset:offset + 4], expected[2][offset:offset + 4]
            self.assertEqual(got[3], want[3], f"alpha of pixel {offset // 4}")
            for channel in range(3):
                self.assertLessEqual(abs(got[channel] * got[3] - want[channel] * want[3]),
                                     255 + got[3], f"pixel {offset // 4}: {got} for {want}")

    def test_open_lists_the_argb4444_pictures_and_shows_the_first(self):
        self.assertEqual(self.driver.title, "Tessel v2.0")
        self.assertFalse(self.element("load-png").is_enabled())
        self.open()
        self.assertEqual(self.listed(), ["7", "3", "12"])
        self.assertEqual(self.element("image-id").get_attribute("value"), "0")
        self.assertEqual((self.element("width").get_attribute("value"),
                          self.element("height").get_attribute("value")), ("40", "30"))
        self.assertTrue(self.element("load-png").is_enabled())
        # The preview's pixels are the picture's words decoded, as tessel-cli exports them.
        exported = os.path.join(self.work, "pic7.png")
        self.cli("export", self.fixture("firmware.bin"), "7", exported)
        with open(exported, "rb") as png:
            self.assertSamePixels(self.preview(), png_pixels(png.read()))

        # Choosing another picture shows it; RGB565 pictures only under All Picture Formats.
        ActionChains(self.driver).click(self.element("image-id")).send_keys(Keys.DOWN).send_keys(
            Keys.ENTER).perform()
        self.wait_until(lambda: self.element("width").get_attribute("value") == "24")
        self.element("all-formats").click()
        self.wait_until(lambda: self.listed() == ["7", "3", "12", "20"])

    def test_a_dropped_firmware_opens_and_the_view_zooms_by_whole_steps(self):
        self.hold(self.fixture("firmware.bin"))
        self.drop_held()
        self.wait_until(lambda: self.driver.title == "firmware.bin" + TITLE_SUFFIX and self.idle())
        # What a screen reader says of the picture on show.
        self.assertEqual(self.element("announcement").get_attribute("textContent"),
                         "Picture 7, 40 \u00d7 30")
        shown = lambda: self.driver.execute_script(
            "const c = document.getElementById('preview'); return [c.style.width, c.style.height];")
        self.assertEqual(shown(), ["40px", "30px"])
        self.element("zoom-in").click()
        self.element("zoom-in").click()
        self.assertEqual(shown(), ["120px", "90px"])
        self.element("zoom-out").click()
        self.assertEqual(shown(), ["80px", "60px"])
        self.element("actual-size").click()
        self.assertEqual(shown(), ["40px", "30px"])
        self.assertFalse(self.element("zoom-out").is_enabled())
        self.element("checkerboard").click()
        self.assertIn("checkerboard", self.element("preview-area").get_attribute("class"))

    def test_a_refused_firmware_gives_the_models_message(self):
        broken = os.path.join(self.work, "short.bin")
        with open(broken, "wb") as file:
            file.write(b"\0" * 0x4400)
        self.choose("open", broken)
        self.assertEqual(self.message(), (
            "Oops!", "Invalid firmware! File doesn't meet minimum length requirements!"))
        self.answer("OK")
        self.assertEqual(self.driver.title, "Tessel v2.0")

    def test_a_firmware_gone_before_it_is_read_gives_the_models_message(self):
        self.open()
        gone = os.path.join(self.work, "gone.bin")
        shutil.copy(self.fixture("firmware.bin"), gone)
        self.hold(gone)
        # The browser learns a chosen file's size once, as the page asks for it.
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('dropped').files[0].size;"), os.path.getsize(gone))
        os.remove(gone)
        self.drop_held()
        self.assertEqual(self.message(), ("Oops!", "Invalid firmware! The file could not be read."))
        self.answer("OK")
        # The title stays, but the firmware it names is given up, as after any refusal.
        self.assertEqual(self.driver.title, "firmware.bin" + TITLE_SUFFIX)
        self.assertFalse(self.element("save").is_enabled())

    def test_a_png_of_the_wrong_size_is_refused_and_changes_nothing(self):
        self.open()
        before = self.preview()
        for name in ("wrong-width.png", "wrong-height.png"):
            self.choose("load-png", self.fixture(name))
            self.assertEqual(self.message(), ("Oops!", name + " is not the right size!"))
            self.assertIn("the picture is 40 \u00d7 30", self.element("message-detail").text)
            self.answer("OK")
            self.wait_until(self.idle)
        self.assertEqual(self.driver.title, "firmware.bin" + TITLE_SUFFIX)
        self.assertEqual(self.preview(), before)
        self.assertEqual(self.saved(), self.cli_firmware())

    def test_the_windows_steps_give_the_bytes_tessel_cli_writes(self):
        self.open()
        self.choose("load-png", self.fixture("right.png"))
        self.wait_until(lambda: self.driver.title == "firmware.bin*" + TITLE_SUFFIX)
        pngs = [self.fixture(os.path.join("pngs", name))
                for name in ("pic3.png", "pic12.png", "picture.png")]
        self.choose("load-all-pngs", *pngs)
        self.wait_until(self.idle)
        expected = self.cli_firmware(("import", "7", self.fixture("right.png")),
                                     ("import-all", self.fixture("pngs")))
        self.assertEqual(self.saved(), expected)
        self.assertEqual(self.driver.title, "firmware.bin" + TITLE_SUFFIX)

    def test_the_exports_give_the_pngs_tessel_cli_writes(self):
        self.open()
        exported = os.path.join(self.work, "exported")
        self.cli("export-all", self.fixture("firmware.bin"), exported)
        with open(os.path.join(exported, "pic7.png"), "rb") as png:
            self.assertEqual(self.downloaded("export-png", "pic7.png"), png.read())
        with zipfile.ZipFile(io.BytesIO(self.downloaded("export-all-pngs", "firmware.zip"))) as archive:
            self.assertIsNone(archive.testzip())
            self.assertEqual(sorted(archive.namelist()), sorted(os.listdir(exported)))
            for name in archive.namelist():
                with open(os.path.join(exported, name), "rb") as png:
                    self.assertEqual(archive.read(name), png.read(), name)

    def test_undo_and_redo_by_keys(self):
        self.open()
        original = self.preview()
        self.choose("load-png", self.fixture("right.png"))
        self.wait_until(lambda: self.driver.title.startswith("firmware.bin*") and self.idle())
        self.wait_until(lambda: self.preview() != original, "Load PNG did not change the preview")
        changed = self.preview()
        body = self.driver.find_element(By.TAG_NAME, "body")
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.wait_until(lambda: self.driver.title == "firmware.bin" + TITLE_SUFFIX)
        # The preview follows once the worker has decoded the picture again.
        self.wait_until(lambda: self.preview() == original, "Undo did not show the picture as it was")
        body.send_keys(Keys.CONTROL, Keys.SHIFT, "z")
        self.wait_until(lambda: self.driver.title.startswith("firmware.bin*"))
        self.wait_until(lambda: self.preview() == changed, "Redo did not show the changed picture")
        self.assertEqual(self.saved(), self.cli_firmware(("import", "7", self.fixture("right.png"))))

    def test_a_run_stopped_at_a_file_can_go_on_past_such_files(self):
        self.open()
        refused = [self.fixture(os.path.join("refused", name))
                   for name in ("pic7.png", "pic3.png", "pic12.png")]
        self.choose("load-all-pngs", *refused)
        # In the order of the files' names, as a folder is read: pic12.png first.
        self.assertEqual(self.message(), ("Oops!", "pic12.png is not the right size!"))
        self.answer("Skip Such Files")
        # pic7.png is refused too, and passed over without a second question.
        self.wait_until(self.idle, "the run asked again")
        skipped = os.path.join(self.work, "skipped.bin")
        subprocess.run([TESSEL_CLI, "import-all", self.fixture("firmware.bin"),
                        self.fixture("refused"), "--skip-mismatched", "-o", skipped],
                       capture_output=True, check=False)
        with open(skipped, "rb") as written:
            self.assertEqual(self.saved(), written.read())

    def test_a_folder_without_picture_files_says_how_to_name_them(self):
        self.open()
        self.choose("load-all-pngs", self.fixture("right.png"))
        self.assertEqual(self.message(), (
            "Oops!", "Couldn't find PNG files to load!\nMake sure they're named "
            "\"picXXXXX.png\" where XXXXX is the image's ID in the firmware."))
        self.answer("OK")
        self.assertEqual(self.driver.title, "firmware.bin" + TITLE_SUFFIX)

    def test_leaving_with_unsaved_changes_asks_first(self):
        asks = ("const e = new Event('beforeunload', {cancelable: true});"
                "window.dispatchEvent(e); return e.defaultPrevented;")
        self.open()
        self.assertFalse(self.driver.execute_script(asks))
        self.choose("load-png", self.fixture("right.png"))
        self.wait_until(lambda: self.driver.title.startswith("firmware.bin*"))
        self.assertTrue(self.driver.execute_script(asks))

    def test_the_large_firmware_opens_and_lists(self):
        self.open("large.bin")
        self.assertEqual(len(self.listed()), 5000)

    def test_nothing_leaves_the_page(self):
        self.open()
        self.choose("load-png", self.fixture("right.png"))
        self.wait_until(lambda: self.driver.title.startswith("firmware.bin*"))
        self.saved()
        # The page's own connection attempt is refused by its policy, before any connection.
        refused = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; const seen = [];"
            "document.addEventListener('securitypolicyviolation', e => seen.push(e.effectiveDirective));"
            "fetch('http://127.0.0.1:9/').catch(() => {}).finally(() => setTimeout(() => done(seen), 100));")
        self.assertEqual(refused, ["connect-src"])
        for address in self.requests():
            self.assertTrue(address.split(":")[0] in ("file", "blob", "data"), address)
        policy = self.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        self.assertIn("connect-src 'none'", policy)
        self.assertIn("default-src 'none'", policy)

    def test_axe_finds_no_wcag_violation(self):
        with open(AXE_SCRIPT, encoding="utf-8") as axe:
            self.driver.execute_script(axe.read())

        def violations():
            return self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document, {runOnly: {type: 'tag', values: "
                "['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
                ".then(r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target).join(' '))),"
                " e => done(['axe failed: ' + e]));")

        self.assertEqual(violations(), [])
        self.open()
        self.assertEqual(violations(), [])
        self.choose("load-png", self.fixture("wrong-width.png"))
        self.message()
        self.assertEqual(violations(), [])


class GermanPageTest(PageSession):
    language = "de-DE"

    def test_a_german_browser_gets_the_german_texts(self):
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#open-label .label").text,
                         "Öffnen")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "label[for='image-id']").text,
                         "Bild-ID:")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "de")
        broken = os.path.join(self.work, "short.bin")
        with open(broken, "wb") as file:
            file.write(b"\0" * 16)
        self.choose("open", broken)
        caption, text = self.message()
        self.assertEqual(caption, "Hoppla!")
        self.assertNotEqual(text, "Invalid firmware! File doesn't meet minimum length requirements!")


if __name__ == "__main__":
    PAGE, TESSEL_CLI, WRITE_WEB_FIXTURES, AXE_SCRIPT = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)

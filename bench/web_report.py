#!/usr/bin/env python3
"""The page's speed against tessel-cli's on the same files, each figure the median of several
runs, and the page's size: one row each, with its goal and whether it was met.

- Import a 1024 x 1024 PNG: the page's Open, Load PNG and Save of a firmware with one picture of
  that size, each the worker's time (the file read into the core, the core's work, the bytes
  handed back; the preview's drawing, which the command line does not do, left out), against
  `tessel-cli import` of the same PNG into the same firmware, which reads, imports and writes it,
  as a process of its own: within 2 x.
- Open and list a 64 MiB firmware of 5,000 pictures: from the file chosen to the Image ID list
  filled and the first picture shown, against `tessel-cli list`: within 3 x.
- The page ready to open a file, from the start of its loading from disk: within 1 s.

Usage: web_report.py PAGE TESSEL_CLI WRITE_WEB_FIXTURES [RUNS]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_test import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

WAIT_SECONDS = 120


def measure(driver, name):
    """The last measure NAME the page took, in milliseconds."""
    return driver.execute_script(
        f"const m = performance.getEntriesByName('tessel:{name}'); return m.length ? m[m.length - 1].duration : null;")


class Page:
    def __init__(self, page, work):
        self.page = "file://" + os.path.abspath(page)
        self.downloads = os.path.join(work, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        self.driver = start_browser(os.path.join(work, "profile"), self.downloads)

    def load(self):
        self.driver.get(self.page)
        self.until(lambda: self.driver.execute_script("return document.body.dataset.ready"))
        return self.driver.execute_script(
            "return performance.getEntriesByName('tessel:ready')[0].startTime;")

    def until(self, condition):
        WebDriverWait(self.driver, WAIT_SECONDS, poll_frequency=0.02).until(lambda _: condition())

    def idle(self):
        return self.driver.execute_script(
            "return !document.getElementById('open').disabled;")

    def open(self, path):
        name = os.path.basename(path)
        self.driver.find_element(By.ID, "open").send_keys(path)
        self.until(lambda: self.driver.title.startswith(name + " ") and self.idle()
                   and measure(self.driver, "open-and-list") is not None)
        return measure(self.driver, "open-and-list")

    def load_png(self, path):
        self.driver.find_element(By.ID, "load-png").send_keys(path)
        self.until(lambda: "*" in self.driver.title and self.idle())
        return measure(self.driver, "loadPng")

    def save(self):
        self.driver.find_element(By.ID, "save").click()
        self.until(lambda: "*" not in self.driver.title and self.idle())
        return measure(self.driver, "save")

    def quit(self):
        self.driver.quit()


def seconds_of(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def row(label, figure, goal, met):
    print(f"{label} | {figure} | {goal} | {'met' if met else 'NOT MET'}")
    return met


def main():
    page_file, cli, write_fixtures = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    work = tempfile.mkdtemp(prefix="tessel-web-bench-")
    try:
        fixtures = os.path.join(work, "fixtures")
        subprocess.run([write_fixtures, fixtures], check=True)
        big_firmware = os.path.join(fixtures, "big-picture.bin")
        big_png = os.path.join(fixtures, "big.png")
        large = os.path.join(fixtures, "large.bin")
        output = os.path.join(work, "out.bin")

        page = Page(page_file, work)
        ready, importing, opening = [], [], []
        try:
            for _ in range(runs):
                ready.append(page.load())
                page.open(big_firmware)
                opened = measure(page.driver, "open")
                importing.append(opened + page.load_png(big_png) + page.save())
                page.load()
                opening.append(page.open(large))
        finally:
            page.quit()
        cli_import = [seconds_of([cli, "import", big_firmware, "1", big_png, "-o", output])
                      for _ in range(runs)]
        cli_list = [seconds_of([cli, "list", large]) for _ in range(runs)]

        met = True
        page_import, native_import = statistics.median(importing), statistics.median(cli_import)
        met &= row("Importing a 1024 x 1024 PNG: the page (open, Load PNG, save) vs tessel-cli import",
                   f"{page_import:.0f} ms / {native_import:.0f} ms = {page_import / native_import:.2f} x",
                   "<= 2.0 x", page_import <= 2.0 * native_import)
        page_open, native_list = statistics.median(opening), statistics.median(cli_list)
        met &= row("Opening and listing a 64 MiB firmware of 5,000 pictures: the page vs tessel-cli list",
                   f"{page_open:.0f} ms / {native_list:.0f} ms = {page_open / native_list:.2f} x",
                   "<= 3.0 x", page_open <= 3.0 * native_list)
        page_ready = statistics.median(ready)
        met &= row("The page ready to open a file, from its start of loading from disk",
                   f"{page_ready:.0f} ms", "< 1000 ms", page_ready < 1000)
        size = os.path.getsize(page_file)
        print(f"The page's file size | {size} bytes ({size / 1024 / 1024:.2f} MiB) | - | -")
        return 0 if met else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

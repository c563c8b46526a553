"""What the tests that read the window as a screen reader does share: walking the accessible
tree, and waiting for the window to reach the accessibility bus."""

import time

import pyatspi


def tree(node):
    yield node
    for child in node:
        if child is not None:
            yield from tree(child)


def find_tessel_frame(process, wait_seconds):
    """The frame of the window that `process` shows, once it is on the bus."""
    deadline = time.monotonic() + wait_seconds
    while time.monotonic() < deadline and process.poll() is None:
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != "tessel":
                continue
            for frame in application:
                if frame is not None and "Tessel v2.0" in frame.name:
                    return frame
        time.sleep(0.3)
    raise RuntimeError("the window never reached the accessibility bus")

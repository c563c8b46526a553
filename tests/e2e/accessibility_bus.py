"""What the tests that read the window as a screen reader does share: walking the accessible
tree, and waiting for the window to reach the accessibility bus."""

import threading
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


def events_during(action, event_types, wait_seconds, until):
    """The events of `event_types` (as (type, role of the source, source's name, any_data, or the
    name of the object it is)) that the bus delivers once `action` has run, until
    `until(events)` holds or the wait runs out."""
    events = []

    def listen(event):
        data = event.any_data
        if hasattr(data, "getRole"):
            data = data.name
        events.append((event.type, event.source.getRole(), event.source.name, data))

    def act():
        action()
        deadline = time.monotonic() + wait_seconds
        while time.monotonic() < deadline and not until(events):
            time.sleep(0.1)
        pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(listen, *event_types)
    worker = threading.Thread(target=act)
    worker.start()
    pyatspi.Registry.start()
    worker.join()
    pyatspi.Registry.deregisterEventListener(listen, *event_types)
    return events

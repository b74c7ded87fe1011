"""The browser page in Debian's headless Chromium, as the browser test and
the page benchmark drive it.

A PageSession serves the page's folder from 127.0.0.1 on a free port (with
the page's own server, shell/web/PageServer.py), starts
Chromium through chromium-driver with a fresh profile and opens the page.
It knows the page's canvas and its 640 x 480 drawing space, and the
program's hooks on the page (Module.frames); it deliberately knows nothing
of the calculator's keys or of what a test expects.
"""

import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell", "web"))
from PageServer import make_server  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WIDTH, HEIGHT = 640, 480


class PageSession:
    def __init__(self, page_dir, window=(900, 760)):
        self.page_dir = page_dir
        self.window = window
        self.server = None
        self.port = 0
        self.driver = None
        self.profile = None

    def __enter__(self):
        self.start_server()
        self.url = "http://127.0.0.1:%d/index.html" % self.port

        self.profile = tempfile.mkdtemp(prefix="numora-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + self.profile,
                     "--window-size=%d,%d" % self.window):
            options.add_argument(flag)
        # Chromium refuses to start its sandbox as root.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        return self

    def __exit__(self, *exc):
        if self.driver:
            self.driver.quit()
        self.stop_server()
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def start_server(self):
        """Serves the page's folder: on a free port the first time, on the
        same one again after stop_server (the page's origin stays)."""
        self.server = make_server(self.page_dir, self.port)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop_server(self):
        """Takes the page's server away: from now on the page's address
        refuses connections."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def open(self):
        self.driver.get(self.url)
        self.canvas = self.driver.find_element("id", "canvas")

    def frames(self):
        return self.driver.execute_script("return Module.frames")

    def has_frames(self):
        """Whether the page open is Numora's (and not another page)."""
        return self.driver.execute_script(
            "return typeof Module !== 'undefined' && !!Module.frames")

    def wait_for(self, condition, what, timeout=30, seen=None):
        """condition()'s first true value; on timeout the error says what
        seen() (or else condition()) last gave."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= deadline:
                last = seen() if seen else value
                raise AssertionError("timed out after %d s waiting for %s (last seen: %r)"
                                     % (timeout, what, last))
            time.sleep(0.02)

    def wait_for_frames(self, count):
        return self.wait_for(lambda: self.frames()["shown"] >= count,
                             "frame %d on the page" % count)

    def wait_frames(self, count):
        """Returns once count more frames were shown."""
        self.wait_for_frames(self.frames()["shown"] + count)

    def click(self, x, y):
        """A click on drawing-space pixel x, y of the canvas, with the mouse
        moved there first and the press in a later frame, as a hand would."""
        rect = self.driver.execute_script(
            "var r = arguments[0].getBoundingClientRect();"
            "return [r.width, r.height];", self.canvas)
        dx = round((x + 0.5) * rect[0] / WIDTH - rect[0] / 2)
        dy = round((y + 0.5) * rect[1] / HEIGHT - rect[1] / 2)
        actions = ActionChains(self.driver)
        actions.move_to_element_with_offset(self.canvas, dx, dy).perform()
        self.wait_frames(3)
        ActionChains(self.driver).click().perform()
        self.wait_frames(3)

    def tap(self, x, y):
        """A finger's tap on drawing-space pixel x, y, held for a few frames."""
        left, top, width, height = self.driver.execute_script(
            "var r = arguments[0].getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", self.canvas)
        point = {"x": left + (x + 0.5) * width / WIDTH, "y": top + (y + 0.5) * height / HEIGHT}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [point]})
        self.wait_frames(3)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})
        self.wait_frames(3)

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

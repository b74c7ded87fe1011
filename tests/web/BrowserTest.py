"""The browser page in a real browser: leaves the splash with a click,
clicks 6 x 7 =, types 1/3=, taps c 5 ! with a finger, presses Escape
(clear, as in the desktop window), and after each compares the canvas's
display strip with the strip a headless run of the same keys shows (the
desktop program's --headless, clicking each key) and the page's live
region with the text that run's --print-display printed last. The sound
must start at the first click, and HOME must show the quit message. The
page with a picture that fails to decode must show the red screen, the
program's message and the desktop shell's line in words.

Then the page as installed: loaded once from its own server (which sends
the script and wasm gzip-compressed), with a manifest the browser would
install it by and its service worker active, it reloads with the server
gone, shows the splash, and works from the keyboard alone: Tab reaches the
canvas (which says how to use it), 6 x 7 = typed makes the live region say
42, Tab leaves it again. A rebuilt page then replaces the cached one. No
page may leave an error in the browser's console.

The headless clicks come from this test's own copy of the key centres, so a
wrong centre in the program's table shows as a different strip.

Usage: BrowserTest.py PAGE_DIR BAD_PICTURE_PAGE_DIR NUMORA_BINARY CMAKE WORK_PARENT

Each run works in a folder of its own under WORK_PARENT (private_work).
"""

import base64
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PageSession import PageSession  # noqa: E402

CENTRES = {
    "7": (162, 180), "8": (262, 180), "9": (362, 180), "/": (462, 180),
    "4": (162, 240), "5": (262, 240), "6": (362, 240), "*": (462, 240),
    "1": (162, 300), "2": (262, 300), "3": (362, 300), "-": (462, 300),
    "0": (162, 360), ".": (262, 360), "!": (362, 360), "+": (462, 360),
    "=": (562, 360), "c": (311, 118),
}

# The display strip's text area, clear of the key ring and the hand.
STRIP = (40, 32, 560, 40)  # x, y, width, height

# How far a colour channel may be off. The desktop's SDL blends and scales
# with its vector code, the page's with its portable code, and the two
# round the edges of the digits up to two steps apart; a wrong or missing
# digit is off by far more.
TOLERANCE = 3

# Each step: its name, how the page is given the keys (clicked, typed or
# tapped), the keys, and every key clicked since the splash (what the
# headless run clicks).
STEPS = [
    ("clicked", "clicked", "6*7=", "6*7="),
    ("typed", "typed", "1/3=", "6*7=1/3="),
    ("tapped", "tapped", "c5!", "6*7=1/3=c5!"),
    ("escape", "typed", Keys.ESCAPE, "6*7=1/3=c5!c"),
]

# The strip of one picture, counting pixels that differ from another's, in
# the page itself: the headless PNG is decoded by the browser, so the page's
# pixels are never re-encoded on the way.
COMPARE_STRIP = """
var png = arguments[0], x = arguments[1], y = arguments[2], w = arguments[3],
    h = arguments[4], tolerance = arguments[5], done = arguments[arguments.length - 1];
var image = new Image();
image.onload = function () {
  var reference = document.createElement('canvas');
  reference.width = 640; reference.height = 480;
  var context = reference.getContext('2d');
  context.drawImage(image, 0, 0);
  var want = context.getImageData(x, y, w, h).data;
  var shown = Module.canvas.getContext('2d').getImageData(x, y, w, h);
  var got = shown.data, differing = 0, most = 0;
  for (var i = 0; i < want.length; i += 4) {
    var off = Math.max(Math.abs(want[i] - got[i]), Math.abs(want[i + 1] - got[i + 1]),
                       Math.abs(want[i + 2] - got[i + 2]));
    most = Math.max(most, off);
    if (off > tolerance) ++differing;
  }
  var strip = document.createElement('canvas');
  strip.width = w; strip.height = h;
  strip.getContext('2d').putImageData(shown, 0, 0);
  done([differing, most, strip.toDataURL('image/png')]);
};
image.onerror = function () { done([-1, 0, '']); };
image.src = 'data:image/png;base64,' + png;
"""


def fail(message):
    print("browser test: " + message, file=sys.stderr)
    sys.exit(1)


def private_work(parent, name):
    """A new folder under parent for one run alone, so that two runs of one
    build at once never overwrite each other's pictures or page copy. A
    passing run removes it; a failing one leaves it, named in its message."""
    os.makedirs(parent, exist_ok=True)
    return tempfile.mkdtemp(prefix=name + "-", dir=parent)


def headless_reference(numora, work, name, keys):
    """The headless screenshot after clicking keys, as PNG bytes, and the
    display's last text as --print-display prints it."""
    lines = ["1 tap A"]
    frame = 10
    for key in keys:
        x, y = CENTRES[key]
        lines += ["%d pointer %d %d" % (frame, x, y), "%d tap A" % (frame + 1)]
        frame += 10
    script = os.path.join(work, name + ".script")
    shot = os.path.join(work, name + "_headless.png")
    with open(script, "w") as out:
        out.write("\n".join(lines) + "\n")
    run = subprocess.run([numora, "--headless", "--script", script, "--frames", str(frame),
                          "--screenshot", "%d:%s" % (frame, shot), "--print-display"],
                         stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    if run.returncode != 0:
        fail("the headless reference run %s failed (status %d)" % (name, run.returncode))
    with open(shot, "rb") as png:
        return png.read(), run.stdout.splitlines()[-1].split("\t", 1)[1]


def spoken(page):
    """What the page's live region holds, found by its ARIA attributes."""
    return page.driver.execute_script(
        "var live = document.querySelector('[aria-live]');"
        "return live ? live.textContent : null;")


def expect_spoken(page, name, text):
    page.wait_for(lambda: spoken(page) == text, "%s: the live region to say %r" % (name, text),
                  seen=lambda: spoken(page))
    print("browser test: %s: the live region says %r" % (name, text))


def expect_strip(page, work, name, reference):
    page.wait_frames(20)
    expect_region(page, work, name, reference, STRIP)


def expect_region(page, work, name, reference, region):
    differing, most, strip = page.driver.execute_async_script(
        COMPARE_STRIP, base64.b64encode(reference).decode(), *region, TOLERANCE)
    if differing < 0:
        fail("%s: the browser could not decode the headless screenshot" % name)
    with open(os.path.join(work, name + "_page_strip.png"), "wb") as out:
        out.write(base64.b64decode(strip.split(",", 1)[1]))
    print("browser test: %s: strip pixels off by more than %d from headless: %d "
          "(most off: %d)" % (name, TOLERANCE, differing, most))
    if differing != 0:
        fail("%s: the page's display strip differs from headless (see %s)" % (name, work))


# The state of the Web Audio context SDL plays through; null before SDL
# made it.
AUDIO_STATE = ("var sdl = Module.SDL2;"
               "return sdl && sdl.audioContext ? sdl.audioContext.state : null;")

# What the page with the undecodable hand picture must say: the program's
# own message, then the shell's line in words.
FAILURE_MESSAGES = ("Image Load Error HandPointer",
                    "numora: the picture HandPointer is not an 8-bit PNG")
RED = [255, 0, 0, 255]


def expect_no_console_errors(page, which):
    errors = page.console_errors()
    if errors:
        fail("%s: the browser console shows errors: %r" % (which, errors))


def check_failure_page(bad_page_dir):
    with PageSession(bad_page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        message = page.wait_for(
            lambda: page.driver.find_element("id", "message").text
            if FAILURE_MESSAGES[-1] in page.driver.find_element("id", "message").text
            else None, "the failure's words on the page")
        places = [message.find(expected) for expected in FAILURE_MESSAGES]
        if -1 in places or places != sorted(places):
            fail("the failure page says %r, not %r in that order" % (message, FAILURE_MESSAGES))
        for x, y in ((0, 0), (320, 240), (639, 479)):
            pixel = page.driver.execute_script(
                "return Array.from(Module.canvas.getContext('2d')"
                ".getImageData(arguments[0], arguments[1], 1, 1).data)", x, y)
            if pixel != RED:
                fail("the failure page shows %r at %d, %d, not red" % (pixel, x, y))
        expect_no_console_errors(page, "failure page")
    print("browser test: the failure page is red and says %r" % message.strip())


def cache_name(page_dir):
    """The cache the page's service worker fills, as the build named it."""
    with open(os.path.join(page_dir, "service-worker.js")) as worker:
        match = re.search(r"const CACHE = '([^']+)';", worker.read())
    if not match:
        fail("%s/service-worker.js names no cache" % page_dir)
    return match.group(1)


def caches(page):
    return page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1];"
        "caches.keys().then(done, function (e) { done('no caches: ' + e); });")


def expect_installable(page):
    def state():
        return page.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration().then(function (r) {"
            "  done(r && r.active ? r.active.state : null); });")

    page.wait_for(lambda: state() == "activated", "the service worker to be active", seen=state)
    errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
    if errors["installabilityErrors"]:
        fail("the browser would not install the page: %r" % errors["installabilityErrors"])
    manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
    if manifest.get("errors"):
        fail("the manifest has errors: %r" % manifest["errors"])


# What the browser fetched of each big file: compressed on the way, each
# must arrive as the file itself.
TRANSFERS = ("return performance.getEntriesByType('resource')"
             ".map(function (e) { return [e.name, e.encodedBodySize, e.decodedBodySize]; });")


def expect_compressed_transfers(page, page_dir):
    fetched = {name.rsplit("/", 1)[-1]: (encoded, decoded)
               for name, encoded, decoded in page.driver.execute_script(TRANSFERS)}
    for name in ("index.js", "index.wasm"):
        size = os.path.getsize(os.path.join(page_dir, name))
        gz = os.path.getsize(os.path.join(page_dir, name + ".gz"))
        if fetched.get(name) != (gz, size):
            fail("%s came as %r bytes (sent, decoded), not its .gz's %d decoding to %d"
                 % (name, fetched.get(name), gz, size))


def expect_server_gone(page):
    with socket.socket() as probe:
        if probe.connect_ex(("127.0.0.1", page.port)) == 0:
            fail("the page's server still answers on port %d" % page.port)


def reload_offline(page):
    """Reloads the page with its server gone and waits for the splash."""
    page.stop_server()
    expect_server_gone(page)
    page.driver.refresh()
    page.canvas = page.driver.find_element("id", "canvas")
    page.wait_for_frames(2)
    if not page.driver.execute_script("return !!navigator.serviceWorker.controller"):
        fail("the page reloaded offline without its service worker")


def expect_splash(page, work, name, numora):
    """The splash, as a headless run shows it before any press."""
    script = os.path.join(work, name + ".script")
    shot = os.path.join(work, name + "_headless.png")
    with open(script, "w") as out:
        out.write("# nothing pressed\n")
    run = subprocess.run([numora, "--headless", "--script", script, "--frames", "10",
                          "--screenshot", "10:" + shot], stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        fail("the headless splash run failed (status %d)" % run.returncode)
    with open(shot, "rb") as png:
        expect_region(page, work, name, png.read(), (0, 0, 640, 480))


def press_keys(page, keys):
    ActionChains(page.driver).send_keys(keys).perform()


# Keys typed with the focus on the canvas, the first of them on the splash,
# and what the live region must then say. A typed key holds the pointer on
# its key, so Space presses the factorial key again.
KEYBOARD_STEPS = [
    ("5+3=", "8"),
    (Keys.ESCAPE, "0"),
    ("6*7=", "42"),
    ("5!", "120"),
    (Keys.SPACE, "6.6895029e+198"),
    (Keys.ESCAPE, "0"),
    ("2+3" + Keys.ENTER, "5"),
]


def expect_keyboard_alone(page):
    """Tab reaches the canvas, which says how to use it; keys typed at once
    on the splash leave it and are entered (5 + 3 = gives 8), typed keys and
    Space give their numbers in the live region; Tab leaves the canvas
    again."""
    driver = page.driver
    role, label, live = driver.execute_script(
        "var c = Module.canvas, live = document.querySelector('[aria-live]');"
        "return [c.getAttribute('role'), c.getAttribute('aria-label'),"
        " live && live.getAttribute('aria-live')];")
    if role != "application" or live != "polite":
        fail("the canvas's role is %r and the live region's politeness %r" % (role, live))
    for word in ("digits", "Enter", "factorial", "Escape"):
        if word not in (label or ""):
            fail("the canvas's label %r does not say %r" % (label, word))
    driver.execute_script("document.activeElement.blur();")
    press_keys(page, Keys.TAB)
    if not driver.execute_script("return document.activeElement === Module.canvas"):
        fail("Tab does not reach the canvas")
    for keys, text in KEYBOARD_STEPS:
        press_keys(page, keys)
        expect_spoken(page, "keyboard alone", text)
    press_keys(page, Keys.TAB)
    if driver.execute_script("return document.activeElement === Module.canvas"):
        fail("Tab does not leave the canvas: the keyboard is trapped there")


# What the test's rebuild adds to the page (the program sets the title).
MARKER = '<meta name="rebuilt" content="by the browser test">'


def check_offline_page(page_dir, cmake, numora, work):
    """Loads a copy of the page once, takes its server away and reloads it;
    then builds the copy's extras again after a change, as a new build
    would, and the new build's cache replaces the old one."""
    copy = os.path.join(work, "offline_page")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(page_dir, copy)
    first = cache_name(copy)
    with PageSession(copy) as page:
        page.open()
        page.wait_for_frames(2)
        expect_installable(page)
        expect_compressed_transfers(page, copy)
        page.wait_for(lambda: caches(page) == [first], "the page's cache %s" % first,
                      seen=lambda: caches(page))

        reload_offline(page)
        expect_splash(page, work, "offline_splash", numora)
        expect_keyboard_alone(page)
        expect_no_console_errors(page, "offline page")

        # A new build: a changed page, its extras written again.
        html_path = os.path.join(copy, "index.html")
        with open(html_path) as html:
            text = html.read()
        with open(html_path, "w") as html:
            html.write(text.replace("<title>Numora</title>", "<title>Numora</title>" + MARKER))
        here = os.path.dirname(os.path.abspath(__file__))
        subprocess.run([cmake, "-DPAGE_DIR=" + copy,
                        "-DWEB_DIR=" + os.path.join(here, "..", "..", "shell", "web"),
                        "-DICON_DIR=" + os.path.join(here, "..", "..", "shell", "desktop", "icons"),
                        "-P", os.path.join(here, "..", "..", "shell", "web", "PageExtras.cmake")],
                       check=True, stdin=subprocess.DEVNULL)
        second = cache_name(copy)
        if second == first:
            fail("the rebuilt page's cache keeps the name %s" % first)
        page.start_server()
        page.driver.refresh()
        page.wait_for(lambda: caches(page) == [second],
                      "the new build's cache %s alone" % second, seen=lambda: caches(page))
        reload_offline(page)
        if not page.driver.execute_script("return !!document.querySelector('meta[name=rebuilt]')"):
            fail("offline after the new build the page is still the old one")
    print("browser test: the page installs, reloads offline, and a new build's cache %s "
          "replaced %s" % (second, first))


def main():
    if len(sys.argv) != 6:
        fail("usage: BrowserTest.py PAGE_DIR BAD_PICTURE_PAGE_DIR NUMORA_BINARY CMAKE WORK_PARENT")
    page_dir, bad_page_dir, numora, cmake, work_parent = sys.argv[1:]
    for folder in (page_dir, bad_page_dir):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            fail("no page in %s: scripts/web builds it" % folder)
    if not os.access(numora, os.X_OK):
        fail("no desktop program %s for the headless references" % numora)
    work = private_work(work_parent, "browser")

    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        # Browsers let sound start only at a gesture: the mixer's device is
        # open on the splash but silent (what it does from the first click
        # on is web_sound's, PageSound.py).
        audio_before = page.wait_for(lambda: page.driver.execute_script(AUDIO_STATE),
                                     "the sound device")
        if audio_before != "suspended":
            fail("the sound is %s before the first click" % audio_before)
        # Leaves the splash.
        page.click(320, 240)
        for name, how, keys, clicked in STEPS:
            if how == "typed":
                page.type(keys)
            else:
                for key in keys:
                    (page.click if how == "clicked" else page.tap)(*CENTRES[key])
            picture, text = headless_reference(numora, work, name, clicked)
            expect_strip(page, work, name, picture)
            expect_spoken(page, name, text)

        ActionChains(page.driver).key_down(Keys.HOME).perform()
        page.wait_for(lambda: page.driver.find_element("id", "quit").is_displayed(),
                      "the quit message after HOME")
        ActionChains(page.driver).key_up(Keys.HOME).perform()
        text = page.driver.find_element("id", "quit").text
        if "Numora has quit" not in text:
            fail("after HOME the page says %r" % text)

        expect_no_console_errors(page, "page")
    check_failure_page(bad_page_dir)
    check_offline_page(page_dir, cmake, numora, work)
    shutil.rmtree(work, ignore_errors=True)
    print("browser test: passed")


if __name__ == "__main__":
    main()

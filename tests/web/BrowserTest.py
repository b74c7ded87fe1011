"""The browser page in a real browser: leaves the splash with a click,
clicks 6 x 7 =, types 1/3=, taps c 5 ! with a finger, presses Escape
(clear, as in the desktop window), and after each
compares the canvas's display strip with the strip a headless run of the
same keys shows (the desktop program's --headless, clicking each key). The
sound must start at the first click, and HOME must show the quit message.
The page with a picture that fails to decode must show the red screen, the
program's message and the desktop shell's line in words. Neither page may leave an error in the browser's console.

The headless clicks come from this test's own copy of the key centres, so a
wrong centre in the program's table shows as a different strip.

Usage: BrowserTest.py PAGE_DIR BAD_PICTURE_PAGE_DIR NUMORA_BINARY WORK_DIR
"""

import base64
import os
import subprocess
import sys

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


def headless_reference(numora, work, name, keys):
    """The headless screenshot after clicking keys, as PNG bytes."""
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
                          "--screenshot", "%d:%s" % (frame, shot)],
                         stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        fail("the headless reference run %s failed (status %d)" % (name, run.returncode))
    with open(shot, "rb") as png:
        return png.read()


def expect_strip(page, work, name, reference):
    page.wait_frames(20)
    differing, most, strip = page.driver.execute_async_script(
        COMPARE_STRIP, base64.b64encode(reference).decode(), *STRIP, TOLERANCE)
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


def main():
    if len(sys.argv) != 5:
        fail("usage: BrowserTest.py PAGE_DIR BAD_PICTURE_PAGE_DIR NUMORA_BINARY WORK_DIR")
    page_dir, bad_page_dir, numora, work = sys.argv[1:]
    for folder in (page_dir, bad_page_dir):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            fail("no page in %s: scripts/web builds it" % folder)
    if not os.access(numora, os.X_OK):
        fail("no desktop program %s for the headless references" % numora)
    os.makedirs(work, exist_ok=True)

    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        # Browsers let sound start only at a gesture: the mixer's device is
        # open on the splash but silent, and plays from the first click on.
        audio_before = page.wait_for(lambda: page.driver.execute_script(AUDIO_STATE),
                                     "the sound device")
        # Leaves the splash.
        page.click(320, 240)
        audio_after = page.driver.execute_script(AUDIO_STATE)
        if (audio_before, audio_after) != ("suspended", "running"):
            fail("the sound is %s before the first click and %s after it"
                 % (audio_before, audio_after))
        for name, how, keys, clicked in STEPS:
            if how == "typed":
                page.type(keys)
            else:
                for key in keys:
                    (page.click if how == "clicked" else page.tap)(*CENTRES[key])
            expect_strip(page, work, name, headless_reference(numora, work, name, clicked))

        ActionChains(page.driver).key_down(Keys.HOME).perform()
        page.wait_for(lambda: page.driver.find_element("id", "quit").is_displayed(),
                      "the quit message after HOME")
        ActionChains(page.driver).key_up(Keys.HOME).perform()
        text = page.driver.find_element("id", "quit").text
        if "Numora has quit" not in text:
            fail("after HOME the page says %r" % text)

        expect_no_console_errors(page, "page")
    check_failure_page(bad_page_dir)
    print("browser test: passed")


if __name__ == "__main__":
    main()

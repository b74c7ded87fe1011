"""The page's sound device costs nothing while the program is silent: its
Web Audio context is suspended once a second of silence was played, stays
suspended through silence and through a key typed (a gesture at which
Emscripten's SDL asks the context to resume), and runs again as soon as
the audio DMA hands out sound, then is suspended once that sound has
ended. The program makes no sound of its own, so the test page's
numora_test_play_sound gives the DMA half a second of it, as the mixer
would.

Usage: PageSound.py SOUNDING_PAGE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from BrowserTest import AUDIO_STATE, fail  # noqa: E402
from PageSession import PageSession  # noqa: E402

PLAY_SOUND = "Module._numora_test_play_sound();"
# Every state the context takes from now on, in order.
WATCH_STATES = ("var context = Module.SDL2.audioContext;"
                "window.audioStates = [context.state];"
                "context.addEventListener('statechange', function() {"
                "  audioStates.push(context.state); });")
STATES = "return window.audioStates;"


def main():
    if len(sys.argv) != 2:
        fail("usage: PageSound.py SOUNDING_PAGE_DIR")
    page_dir = sys.argv[1]
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        fail("no page in %s: scripts/web builds it" % page_dir)

    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        page.wait_for(lambda: page.driver.execute_script(AUDIO_STATE), "the sound device")
        page.driver.execute_script(WATCH_STATES)

        def states():
            return page.driver.execute_script(STATES)

        def ran_then_suspended(since, why):
            """Waits until the context ran and was suspended after entry
            since of its states, and is suspended now."""
            def done():
                later = states()[since:]
                return ("running" in later and
                        "suspended" in later[later.index("running"):] and
                        page.driver.execute_script(AUDIO_STATE) == "suspended")
            page.wait_for(done, "the audio context to run and be suspended %s" % why,
                          seen=lambda: states()[since:])
            print("page sound: ran and suspended %s" % why)
            return len(states())

        # Browsers let the context run only from a gesture on.
        if states() != ["suspended"]:
            fail("the audio context is %s before the first click" % states())
        page.click(320, 240)  # leaves the splash
        seen = ran_then_suspended(0, "after the first click, in the program's silence")
        page.wait_frames(60)
        if len(states()) != seen:
            fail("the audio context changed in silence: %s" % states()[seen:])
        # Emscripten's SDL resumes the context at the first key typed.
        page.type("5")
        page.wait_frames(60)
        page.wait_for(lambda: page.driver.execute_script(AUDIO_STATE) == "suspended",
                      "the audio context suspended again after a key",
                      seen=lambda: states()[seen:])
        for turn in ("first", "second"):
            seen = len(states())
            page.driver.execute_script(PLAY_SOUND)
            ran_then_suspended(seen, "for the %s sound" % turn)
        errors = page.console_errors()
        if errors:
            fail("the browser's console shows errors: %s" % errors)
    print("page sound: passed")


if __name__ == "__main__":
    main()

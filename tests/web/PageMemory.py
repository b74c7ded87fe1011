"""A long session of the page keeps its memory: clicks 6 x 7 = and leaves 42
on the display, so the spiral starts again each time the last one has left
(every 6.5 s), then reads the size of the page's wasm memory once a second
for SECONDS seconds. A wasm memory only ever grows, by whole pages, so what
a frame left behind shows as growth; after the first spiral the memory may
grow by at most 1 MB.

Usage: PageMemory.py PAGE_DIR NUMORA_BINARY WORK_PARENT [SECONDS]

Each run works in a folder of its own under WORK_PARENT, as the browser
test does.
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from BrowserTest import CENTRES, expect_strip, fail, headless_reference, private_work  # noqa: E402
from PageSession import PageSession  # noqa: E402

SPIRAL_SECONDS = 6.5
MOST_GROWTH = 1 << 20

# The page's memory: Emscripten's wasmMemory is a global of the page.
WASM_BYTES = "return wasmMemory.buffer.byteLength;"
CANVAS_PICTURE = "return Module.canvas.toDataURL('image/png');"


def main():
    if len(sys.argv) not in (4, 5):
        fail("usage: PageMemory.py PAGE_DIR NUMORA_BINARY WORK_PARENT [SECONDS]")
    page_dir, numora, work_parent = sys.argv[1:4]
    seconds = int(sys.argv[4]) if len(sys.argv) == 5 else 60
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        fail("no page in %s: scripts/web builds it" % page_dir)
    work = private_work(work_parent, "memory")

    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        page.click(320, 240)  # leaves the splash
        for key in "6*7=":
            page.click(*CENTRES[key])
        picture, _ = headless_reference(numora, work, "memory42", "6*7=")
        expect_strip(page, work, "memory42", picture)

        time.sleep(SPIRAL_SECONDS)
        first = page.driver.execute_script(WASM_BYTES)
        shown_first = page.frames()["shown"]
        pictures = set()
        largest = first
        for _ in range(seconds):
            time.sleep(1)
            largest = max(largest, page.driver.execute_script(WASM_BYTES))
            if len(pictures) < 2:
                pictures.add(page.driver.execute_script(CANVAS_PICTURE))
        shown = page.frames()["shown"] - shown_first
        print("page memory: wasm memory %.1f MB after the first spiral, at most %.1f MB over "
              "%d s (+%d bytes), %d frames shown"
              % (first / 1e6, largest / 1e6, seconds, largest - first, shown))
        # The spiral must have run: the canvas changed, and the page kept
        # showing frames.
        if len(pictures) < 2:
            fail("the canvas never changed: no spiral ran")
        if shown < seconds * 10:
            fail("only %d frames were shown in %d s" % (shown, seconds))
        if largest - first > MOST_GROWTH:
            fail("the page's wasm memory grew by %d bytes in %d s" % (largest - first, seconds))
    shutil.rmtree(work, ignore_errors=True)
    print("page memory: passed")


if __name__ == "__main__":
    main()

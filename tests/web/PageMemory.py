"""A long session of the page keeps its memory: clicks 6 x 7 = and leaves 42
on the display, so the spiral starts again each time the last one has left
(every 6.5 s, 390 frames), then reads the size of the page's wasm memory
while the page shows SECONDS x 60 frames (counted in frames, so a slow
machine only takes longer). A wasm memory only ever grows, by whole pages, so what
a frame left behind shows as growth; after the first spiral the memory may
grow by at most 1 MB.

Usage: PageMemory.py PAGE_DIR NUMORA_BINARY WORK_PARENT [SECONDS]

Each run works in a folder of its own under WORK_PARENT, as the browser
test does.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from BrowserTest import CENTRES, expect_strip, fail, headless_reference, private_work  # noqa: E402
from PageSession import PageSession  # noqa: E402

# The first spiral's frames: what it allocates once is not growth.
FIRST_SPIRAL_FRAMES = 390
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

        start = page.frames()["shown"]
        page.wait_for(lambda: page.frames()["shown"] - start >= FIRST_SPIRAL_FRAMES,
                      "the first spiral's %d frames" % FIRST_SPIRAL_FRAMES, timeout=120)
        first = page.driver.execute_script(WASM_BYTES)
        shown_first = page.frames()["shown"]
        frames = seconds * 60
        pictures = set()
        largest = first

        # A minute of spirals is counted in frames, not by the clock: a slow
        # machine takes longer over it, and only a page that stopped showing
        # frames runs into the deadline.
        def spirals_done():
            nonlocal largest
            largest = max(largest, page.driver.execute_script(WASM_BYTES))
            if len(pictures) < 2:
                pictures.add(page.driver.execute_script(CANVAS_PICTURE))
            return page.frames()["shown"] - shown_first >= frames

        page.wait_for(spirals_done, "%d frames of spirals" % frames, timeout=seconds * 10,
                      seen=lambda: "%d frames" % (page.frames()["shown"] - shown_first))
        shown = page.frames()["shown"] - shown_first
        print("page memory: wasm memory %.1f MB after the first spiral, at most %.1f MB over "
              "%d frames (+%d bytes)" % (first / 1e6, largest / 1e6, shown, largest - first))
        # The spiral must have run: the canvas changed.
        if len(pictures) < 2:
            fail("the canvas never changed: no spiral ran")
        if largest - first > MOST_GROWTH:
            fail("the page's wasm memory grew by %d bytes in %d s" % (largest - first, seconds))
    shutil.rmtree(work, ignore_errors=True)
    print("page memory: passed")


if __name__ == "__main__":
    main()

"""The browser page's size and speed, in Debian's headless Chromium from a
local server:

- transfer size: index.html, index.js and index.wasm as the page's server
  sends them to a browser that accepts gzip: the .gz files scripts/web
  writes (gzip -9), or compressed at level 6 (a web server's default) for
  a file without one;
- start-up: from navigation to the first frame of the frame loop (the
  splash) on the page, over fresh browsers, median and worst;
- frame cost: the work of the costliest frame (from the retrace's return to
  the frame shown on the canvas) while the page runs its heaviest scenes,
  6 x 7 = (the spiral) and the Vantor strip (the bugs), with the pointer
  moving; beside it the native headless figure of bench_frame, when built;
- CPU: the browser's processes (every process under chromedriver) over
  10 s of an idle keypad (two seconds after the first click, which started
  the sound: the page lets its AudioContext go after a second of silence;
  the context's state then is printed), again with the page's sound
  suspended by the benchmark, 5 s of the spiral (42 on
  the display) and 10 s of a static page in the same browser, in per cent
  of one core; with the frames shown and painted meanwhile.

It prints the figures; it asserts nothing.

Usage: PageBench.py PAGE_DIR [BENCH_FRAME_BINARY]
"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from PageSession import PageSession  # noqa: E402

STARTS = 5
IDLE_SECONDS = 10
SPIRAL_SECONDS = 5
# Six, times, seven, equals on the keypad, in drawing-space pixels.
SIX_TIMES_SEVEN = ((362, 240), (462, 240), (162, 180), (562, 360))
STATIC_PAGE = "data:text/html,<!doctype html><title>static</title><p>A static page.</p>"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# The page's sound device: Emscripten's SDL keeps its Web Audio context here.
SOUND_CONTEXT = "Module.SDL2.audioContext"


def transfer_sizes(page_dir):
    sizes = {}
    for name in ("index.html", "index.js", "index.wasm"):
        path = os.path.join(page_dir, name)
        with open(path, "rb") as f:
            data = f.read()
        if os.path.isfile(path + ".gz"):
            sizes[name] = (len(data), os.path.getsize(path + ".gz"))
        else:
            sizes[name] = (len(data), len(gzip.compress(data, compresslevel=6)))
    return sizes


def start_up(page_dir):
    times = []
    for _ in range(STARTS):
        with PageSession(page_dir) as page:
            page.open()
            page.wait_for_frames(2)
            frames = page.frames()
            times.append((frames["runtimeAt"], frames["startUpFrameAt"],
                          frames["firstLoopFrameAt"]))
    return times


def heaviest_frames(page_dir):
    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        page.click(320, 240)  # leaves the splash
        for x, y in SIX_TIMES_SEVEN:
            page.click(x, y)
        for x in range(40, 600, 40):  # the Vantor strip, again and again
            page.click(x, 424)
        page.wait_frames(120)
        return page.frames()


def process_ticks():
    """Each process's parent and CPU ticks (user and system), from /proc."""
    ticks = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        ticks[int(name)] = (int(fields[1]), int(fields[11]) + int(fields[12]))
    return ticks


def browser_ticks(root):
    """The CPU ticks of root's descendants (the browser's processes)."""
    ticks = process_ticks()
    children = {}
    for pid, (parent, _) in ticks.items():
        children.setdefault(parent, []).append(pid)
    found, todo = {}, list(children.get(root, []))
    while todo:
        pid = todo.pop()
        found[pid] = ticks[pid][1]
        todo.extend(children.get(pid, []))
    return found


def browser_cpu(page, seconds):
    """Per cent of one core the browser used over the next seconds, and the
    frames the page showed and painted meanwhile."""
    root = page.driver.service.process.pid
    before = browser_ticks(root)
    frames_before = page.frames() if page.has_frames() else None
    time.sleep(seconds)
    frames_after = page.frames() if frames_before else None
    after = browser_ticks(root)
    used = sum(t - before.get(pid, 0) for pid, t in after.items())
    shown = painted = 0
    if frames_before:
        shown = frames_after["shown"] - frames_before["shown"]
        painted = frames_after["painted"] - frames_before["painted"]
    return 100.0 * used / (seconds * CLOCK_TICKS), shown, painted


def cpu_figures(page_dir):
    with PageSession(page_dir) as page:
        page.open()
        page.wait_for_frames(2)
        page.click(320, 240)  # leaves the splash, and starts the sound
        # Past the second of silence after which the page lets its sound go.
        page.wait_frames(120)
        sound = page.driver.execute_script("return %s.state" % SOUND_CONTEXT)
        idle = browser_cpu(page, IDLE_SECONDS)
        page.driver.execute_script(SOUND_CONTEXT + ".suspend()")
        page.wait_frames(30)
        silent = browser_cpu(page, IDLE_SECONDS)
        page.driver.execute_script(SOUND_CONTEXT + ".resume()")
        for x, y in SIX_TIMES_SEVEN:
            page.click(x, y)
        page.wait_frames(30)
        spiral = browser_cpu(page, SPIRAL_SECONDS)
        page.driver.get(STATIC_PAGE)
        time.sleep(2)
        static = browser_cpu(page, IDLE_SECONDS)
        return idle, sound, silent, spiral, static


def native_worst(bench_frame):
    if not bench_frame or not os.access(bench_frame, os.X_OK):
        return None
    out = subprocess.run([bench_frame, "--benchmark_filter=WorstCaseFrameOfTheProgramsPictures$",
                          "--benchmark_format=json"], capture_output=True, text=True,
                         check=True, stdin=subprocess.DEVNULL).stdout
    run = json.loads(out)["benchmarks"][0]
    return run["real_time"], run["time_unit"]


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    page_dir = sys.argv[1]
    sizes = transfer_sizes(page_dir)
    total = sum(z for _, z in sizes.values())
    for name, (raw, zipped) in sizes.items():
        print("%-11s %8d bytes, %7d gzip-compressed" % (name, raw, zipped))
    print("transfer    %7.1f KB gzip-compressed" % (total / 1024))

    times = start_up(page_dir)
    for index, what in enumerate(("runtime ready", "start-up screen", "first splash frame")):
        each = [t[index] for t in times]
        print("%s after navigation: median %.0f ms, worst %.0f ms (%d starts)"
              % (what, statistics.median(each), max(each), len(each)))

    frames = heaviest_frames(page_dir)
    work = frames["workMs"][2:]
    print("frames in the browser: costliest %.2f ms (frame %d of %d), mean %.2f ms"
          % (frames["worstWorkMs"], frames["worstFrame"], frames["shown"],
             frames["totalWorkMs"] / max(1, frames["shown"] - 2)))
    settled = sorted(work[60:])  # the first second made the textures
    print("  after the first second: costliest %.2f ms, 99th percentile %.2f ms, median %.2f ms"
          % (settled[-1], settled[len(settled) * 99 // 100], statistics.median(settled)))
    idle, sound, silent, spiral, static = cpu_figures(page_dir)
    print("browser CPU, per cent of a core (frames shown, painted):")
    for what, (cpu, shown, painted), seconds in (
            ("idle keypad", idle, IDLE_SECONDS),
            ("idle keypad, sound suspended", silent, IDLE_SECONDS),
            ("spiral", spiral, SPIRAL_SECONDS)):
        print("  %-29s %5.1f%% over %2d s (%d, %d): %.1f times the static page"
              % (what, cpu, seconds, shown, painted, cpu / max(static[0], 0.1)))
    print("  %-29s %5.1f%% over %2d s" % ("static page", static[0], IDLE_SECONDS))
    print("  (the sound's audio context was %s when the idle keypad was measured)" % sound)
    native = native_worst(sys.argv[2] if len(sys.argv) == 3 else None)
    if native:
        print("native headless worst-case frame (bench_frame): %.2f %s" % native)


if __name__ == "__main__":
    main()

"""The page's server (shell/web/PageServer.py) on a small folder: a file with a
fresh .gz beside it goes out as the .gz, marked gzip and typed as the file,
only to a client that accepts gzip; a .gz older than its file, or a file
without one, goes out as itself; an unchanged file revalidates to 304.

Usage: PageServerTest.py
"""

import gzip
import http.client
import os
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell", "web"))
from PageServer import make_server  # noqa: E402

FILES = {
    "index.html": b"<!doctype html><title>page</title>" * 20,
    "index.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 8,
    "stale.js": b"var now = 'the file changed after its .gz was made';" * 10,
    "plain.js": b"var alone = true;" * 10,
}
COMPRESSED = ("index.html", "index.wasm", "stale.js")

# path asked for, Accept-Encoding (None: no header), file whose bytes must
# come, whether as its .gz, Content-Type
CASES = [
    ("/index.wasm", "gzip, deflate, br", "index.wasm", True, "application/wasm"),
    ("/index.wasm", None, "index.wasm", False, "application/wasm"),
    ("/index.wasm", "br", "index.wasm", False, "application/wasm"),
    ("/index.wasm", "gzip;q=0, br", "index.wasm", False, "application/wasm"),
    ("/index.wasm", "br;q=1.0, GZIP; q=0.5", "index.wasm", True, "application/wasm"),
    ("/index.wasm", "*", "index.wasm", True, "application/wasm"),
    ("/", "gzip", "index.html", True, "text/html"),
    ("/index.html?v=2", "gzip", "index.html", True, "text/html"),
    ("/stale.js", "gzip", "stale.js", False, "text/javascript"),
    ("/plain.js", "gzip", "plain.js", False, "text/javascript"),
]


def make_folder(folder):
    for name, data in FILES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        if name in COMPRESSED:
            with open(os.path.join(folder, name + ".gz"), "wb") as out:
                out.write(gzip.compress(data, mtime=0))
    stale = os.path.join(folder, "stale.js")
    when = os.stat(stale).st_mtime
    os.utime(stale + ".gz", (when - 60, when - 60))


def fetch(port, path, headers):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.request("GET", path, headers=headers)
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response, body


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="numora-pageserver-") as folder:
        make_folder(folder)
        server = make_server(folder)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        port = server.server_address[1]
        try:
            for path, accept, name, as_gz, content_type in CASES:
                headers = {"Accept-Encoding": accept} if accept is not None else {}
                response, body = fetch(port, path, headers)
                with open(os.path.join(folder, name + (".gz" if as_gz else "")), "rb") as f:
                    want = f.read()
                got = (response.status, response.getheader("Content-Encoding"),
                       response.getheader("Content-Type", "").split(";")[0], body == want)
                expected = (200, "gzip" if as_gz else None, content_type, True)
                if got != expected:
                    failures.append("%s with Accept-Encoding %r: status, encoding, type, bytes "
                                    "%r, not %r" % (path, accept, got, expected))
            first, _ = fetch(port, "/index.wasm", {"Accept-Encoding": "gzip"})
            again, body = fetch(port, "/index.wasm", {
                "Accept-Encoding": "gzip", "If-Modified-Since": first.getheader("Last-Modified")})
            if again.status != 304 or body:
                failures.append("an unchanged index.wasm revalidates to %d with %d bytes, not 304"
                                % (again.status, len(body)))
        finally:
            server.shutdown()
            server.server_close()
    for failure in failures:
        print("page server test: " + failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("page server test: passed (%d requests)" % (len(CASES) + 2))


if __name__ == "__main__":
    main()

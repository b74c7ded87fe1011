"""Serves the browser page's folder over HTTP, as scripts/web serve and the
page's tests do. A file with a precompressed FILE.gz beside it (scripts/web
writes them for the big files) is sent as that .gz with Content-Encoding:
gzip to a browser that accepts gzip, and as itself to one that does not.
Every answer asks the browser to check again before reusing its copy, so a
new build is seen at the next load (the service worker's cache aside).

It is a plain static server otherwise: no ranges, no compression on the
fly, and a .gz older than its file is not used.

Usage: PageServer.py DIRECTORY [PORT]   (port 8000 by default, on 127.0.0.1)
"""

import email.utils
import http.server
import os
import sys


def accepts_gzip(header):
    """Whether an Accept-Encoding value admits gzip (or any coding), q=0
    being a refusal."""
    for item in (header or "").split(","):
        coding, _, params = item.strip().partition(";")
        if coding.strip().lower() not in ("gzip", "x-gzip", "*"):
            continue
        quality = 1.0
        for param in params.split(";"):
            name, _, value = param.strip().partition("=")
            if name.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        return quality > 0
    return False


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        # What comes may depend on Accept-Encoding, for a cache on the way.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_head(self):
        compressed = self.precompressed_path()
        if compressed is None:
            return super().send_head()
        original, gz = compressed
        stat = os.stat(gz)
        since = self.headers.get("If-Modified-Since")
        if since and self.headers.get("If-None-Match") is None:
            try:
                when = email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                when = None
            if when is not None and int(os.stat(original).st_mtime) <= when:
                self.send_response(http.HTTPStatus.NOT_MODIFIED)
                self.end_headers()
                return None
        body = open(gz, "rb")
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(original))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(os.stat(original).st_mtime))
        self.end_headers()
        return body

    def precompressed_path(self):
        """The file asked for and its .gz, when the .gz is to be sent."""
        if not accepts_gzip(self.headers.get("Accept-Encoding")):
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return None  # the parent's redirect to the folder's address
            path = os.path.join(path, "index.html")
        gz = path + ".gz"
        if not (os.path.isfile(path) and os.path.isfile(gz)):
            return None
        if os.stat(gz).st_mtime < os.stat(path).st_mtime:
            return None
        return path, gz

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)


def make_server(directory, port=0, verbose=False):
    """A threading server of directory on 127.0.0.1 (port 0: a free one)."""
    handler = lambda *args: PageHandler(*args, directory=directory)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    return server


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    server = make_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8000,
                         verbose=True)
    print("web: serving %s at http://127.0.0.1:%d/ (Ctrl-C stops)"
          % (sys.argv[1], server.server_address[1]), file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()

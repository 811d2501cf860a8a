"""Serves the browser build's site: compressed where the browser accepts it, never cached stale.

    serve.py SITE_DIR [--host HOST] [--port PORT]
"""
import argparse
import functools
import gzip
import http.server
import os

COMPRESSIBLE = (".html", ".js", ".css", ".json", ".wasm", ".bundle", ".txt", ".svg", ".webmanifest")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".bundle": "application/octet-stream"}
    cache = {}

    def end_headers(self):
        # A new build replaces the old one at the next visit.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and path.endswith(COMPRESSIBLE) and os.path.isfile(path)):
            return super().do_GET()
        stamp = os.stat(path).st_mtime_ns
        cached = self.cache.get(path)
        if not cached or cached[0] != stamp:
            with open(path, "rb") as f:
                cached = (stamp, gzip.compress(f.read(), 9))
            self.cache[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serve the Quillaby Salon web build.")
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8800)
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = "127.0.0.1" if args.host in ("127.0.0.1", "0.0.0.0") else args.host
    port = server.server_address[1]  # the one the system gave, for --port 0
    print(f"Quillaby Salon is served at http://{shown}:{port}/"
          + (" (and on this machine's network addresses)" if args.host == "0.0.0.0" else ""), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The sample promotion server: serves a folder of feeds, pictures and pages on 127.0.0.1 with
Python's standard library only. In feeds (*.xml) every "{base}" becomes the server's own address,
so their picture and link addresses point back at it whatever port it listens on.

    python3 tools/promo/serve.py --root build/release/promo-site            # on port 8765
    python3 tools/promo/serve.py --root DIR --port 0 --port-file FILE       # any free port

The game's default promo.baseUrl is http://127.0.0.1:8765; with another port, start the game
with --set promo.baseUrl=http://127.0.0.1:PORT."""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    base = ""

    def list_directory(self, path):
        self.send_error(404)
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if not path.endswith(".xml") or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as f:
            body = f.read().replace(b"{base}", self.base.encode())
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False

    def handle_error(self, request, client_address):
        # The game drops a load it no longer needs (a banner on a screen that was left): that
        # is no error of the server's.
        if self.verbose or not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class _Body:
    """The templated feed, read once by copyfile()."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the folder served")
    parser.add_argument("--port", type=int, default=8765, help="0: any free port")
    parser.add_argument("--port-file", help="written with the port once the server listens")
    parser.add_argument("--verbose", action="store_true", help="log each request to stderr")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        sys.exit("serve.py: no folder %s" % args.root)

    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = Server(("127.0.0.1", args.port), handler)
    server.verbose = args.verbose
    port = server.server_address[1]
    Handler.base = "http://127.0.0.1:%d" % port
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()

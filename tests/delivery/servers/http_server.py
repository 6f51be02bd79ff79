#!/usr/bin/python3
"""HTTP server for the delivery tests.

Appends the path of every request to --log, one per line, then answers:
  /hang...            never answers (holds the connection for a minute)
  /redirect-to-file   302 to file:///etc/hostname
  /redirect           302 to /page
  anything else       200 with an HTML page naming the path
Binds a free port on 127.0.0.1 and prints "PORT <n>" once it listens.
"""
import argparse
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    log = open(args.log, "a", buffering=1, encoding="utf-8")

    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            log.write(self.path + "\n")
            if self.path.startswith("/hang"):
                time.sleep(60)
                return
            if self.path == "/redirect-to-file":
                self.send_response(302)
                self.send_header("Location", "file:///etc/hostname")
                self.end_headers()
                return
            if self.path == "/redirect":
                self.send_response(302)
                self.send_header("Location", "/page")
                self.end_headers()
                return
            body = f"<html><body>Pagina {self.path}</body></html>".encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, format, *args):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""FTP server for the delivery tests.

One account whose home is --root. Every control connection gets a number; each command
is appended to --log as "<number> <command line>" (the PASS argument masked) and each new
connection as "<number> CONNECT", so a test can count connections and see the commands.
With --tls explicit the server offers AUTH TLS and requires it, and protected data
connections, before the login; with --tls implicit every connection starts with the TLS
handshake (FTPS on its own port). The certificate is the self-signed one in --tls-dir
(made there when missing, see test_certificate.py).
Binds a free port on --host and prints "PORT <n>" once it listens.
"""
import argparse
import itertools
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler

from test_certificate import ensure_certificate
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--idle-timeout", type=float, default=300,
                        help="seconds of silence after which the server drops a control connection")
    parser.add_argument("--tls", choices=["none", "explicit", "implicit"], default="none")
    parser.add_argument("--tls-dir", help="folder of the server's certificate (needed with --tls)")
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    log = open(args.log, "a", buffering=1, encoding="utf-8")
    numbers = itertools.count(1)

    base = FTPHandler
    if args.tls != "none":
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base = TLS_FTPHandler

        class DataHandler(TLS_DTPHandler):
            # libcurl starts the TLS handshake of a data connection as soon as it is
            # connected, before the STOR; pyftpdlib's data channel would take that early
            # ClientHello for a hang-up and close.
            def readable(self):
                return self._ssl_accepting or super().readable()

    class Handler(base):
        auth_failed_timeout = 0  # answer a wrong password at once
        timeout = args.idle_timeout

        def on_connect(self):
            self.connection_number = next(numbers)
            log.write(f"{self.connection_number} CONNECT\n")

        def handle(self):
            if args.tls == "implicit":
                # The handshake comes first; the greeting waits in the buffer until it is done.
                self.secure_connection(self.ssl_context)
            super().handle()

        def pre_process_command(self, line, cmd, arg):
            shown = "PASS ****" if cmd == "PASS" else line
            log.write(f"{self.connection_number} {shown}\n")
            super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    if args.tls != "none":
        Handler.certfile, Handler.keyfile = ensure_certificate(args.tls_dir)
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        Handler.dtp_handler = DataHandler
    server = FTPServer((args.host, 0), Handler)
    print(f"PORT {server.socket.getsockname()[1]}", flush=True)
    # A short poll interval: with none, pyftpdlib misses an idle timer that commands have pushed back.
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""SMTP server for the delivery tests.

Accepts every message and unpacks it into --outdir/message<n>/:
  envelope.txt   "FROM <address>" and one "RCPT <address>" line per recipient
  headers.txt    every header as "Name: value" (encoded words decoded)
  body.txt       the lines of the text/plain body, decoded, as UTF-8 lines ending in "\n"
  attachments/   one file per attachment, under its file name, with its decoded content
  raw.eml        the message as received
The folder appears complete (written under another name, then renamed) before the server
answers 250. With --no-ehlo the server refuses EHLO like an old server, so clients must
fall back to HELO. With --greeting-delay S the server waits S seconds after accepting a
connection before it greets, like a busy server.

Security, with the self-signed certificate of --tls-dir (see test_certificate.py):
  --tls starttls   offers STARTTLS and refuses everything but EHLO, NOOP and QUIT before it
  --tls implicit   TLS from the first byte (SMTPS)
  --auth PLAIN,LOGIN  requires a login with --user and --password by one of these
                   mechanisms before MAIL. Every attempt is appended to --outdir/auth.txt as
                   "<mechanism> <login> ok|refused tls|plain" (never the password). Without
                   --tls the mechanisms are offered over the unencrypted connection, so a
                   client that would send its password there is caught.
Binds a free port on 127.0.0.1 and prints "PORT <n>" once it listens.
"""
import argparse
import asyncio
import email
import email.policy
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

from test_certificate import ensure_certificate


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        final = os.path.join(self.outdir, f"message{self.count}")
        work = final + ".part"
        os.makedirs(os.path.join(work, "attachments"))
        raw = envelope.original_content or envelope.content
        with open(os.path.join(work, "raw.eml"), "wb") as f:
            f.write(raw)
        with open(os.path.join(work, "envelope.txt"), "w", encoding="utf-8") as f:
            f.write(f"FROM {envelope.mail_from}\n")
            for rcpt in envelope.rcpt_tos:
                f.write(f"RCPT {rcpt}\n")
        message = email.message_from_bytes(raw, policy=email.policy.default)
        with open(os.path.join(work, "headers.txt"), "w", encoding="utf-8") as f:
            for name, value in message.items():
                f.write(f"{name}: {value}\n")
        body = message.get_body(preferencelist=("plain",))
        with open(os.path.join(work, "body.txt"), "w", encoding="utf-8", newline="") as f:
            for line in (body.get_content() if body is not None else "").splitlines():
                f.write(line + "\n")
        for part in message.iter_attachments():
            name = os.path.basename(part.get_filename() or "unnamed")
            with open(os.path.join(work, "attachments", name), "wb") as f:
                f.write(part.get_payload(decode=True))
        os.rename(work, final)
        return "250 Message accepted"


class HeloOnlySMTP(SMTP):
    async def smtp_EHLO(self, hostname):
        await self.push("502 Command not implemented")


def slow_greeting(base, delay):
    class SlowGreetingSMTP(base):
        async def _handle_client(self):
            await asyncio.sleep(delay)
            await super()._handle_client()
    return SlowGreetingSMTP


class Authenticator:
    def __init__(self, outdir, user, password, implicit_tls):
        self.log = os.path.join(outdir, "auth.txt")
        self.implicit_tls = implicit_tls
        self.user = user.encode("utf-8")
        self.password = password.encode("utf-8")

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        login = auth_data.login.decode("utf-8", "replace") if isinstance(auth_data, LoginPassword) else "?"
        channel = "tls" if session.ssl is not None or self.implicit_tls else "plain"
        with open(self.log, "a", encoding="utf-8") as f:
            f.write(f"{mechanism} {login} {'ok' if ok else 'refused'} {channel}\n")
        return AuthResult(success=ok, handled=False)


async def serve(args):
    loop = asyncio.get_running_loop()
    handler = Handler(args.outdir)
    protocol = HeloOnlySMTP if args.no_ehlo else SMTP
    if args.greeting_delay > 0:
        protocol = slow_greeting(protocol, args.greeting_delay)
    context = None
    if args.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*ensure_certificate(args.tls_dir))
    options = {"hostname": "brixel-test"}
    if args.tls == "starttls":
        options.update(tls_context=context, require_starttls=True)
    if args.auth:
        mechanisms = {m.strip().upper() for m in args.auth.split(",")}
        options.update(
            auth_required=True,
            # Over implicit TLS aiosmtpd does not know the connection is encrypted; without
            # --tls the test wants the mechanisms offered in the clear.
            auth_require_tls=args.tls == "starttls",
            auth_exclude_mechanism=[m for m in ("PLAIN", "LOGIN") if m not in mechanisms],
            authenticator=Authenticator(args.outdir, args.user, args.password, args.tls == "implicit"))
    server = await loop.create_server(lambda: protocol(handler, **options), "127.0.0.1", 0,
                                      ssl=context if args.tls == "implicit" else None)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--no-ehlo", action="store_true")
    parser.add_argument("--greeting-delay", type=float, default=0)
    parser.add_argument("--tls", choices=["none", "starttls", "implicit"], default="none")
    parser.add_argument("--tls-dir")
    parser.add_argument("--auth", default="", help="mechanisms to require, for example PLAIN,LOGIN")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    args = parser.parse_args()
    asyncio.run(serve(args))


if __name__ == "__main__":
    main()

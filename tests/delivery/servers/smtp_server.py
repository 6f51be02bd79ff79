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
connection before it greets, like a busy server. Binds a free port on 127.0.0.1 and prints "PORT <n>" once it listens.
"""
import argparse
import asyncio
import email
import email.policy
import os

from aiosmtpd.smtp import SMTP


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


async def serve(outdir, no_ehlo, greeting_delay):
    loop = asyncio.get_running_loop()
    handler = Handler(outdir)
    protocol = HeloOnlySMTP if no_ehlo else SMTP
    if greeting_delay > 0:
        protocol = slow_greeting(protocol, greeting_delay)
    server = await loop.create_server(lambda: protocol(handler, hostname="brixel-test"), "127.0.0.1", 0)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--no-ehlo", action="store_true")
    parser.add_argument("--greeting-delay", type=float, default=0)
    args = parser.parse_args()
    asyncio.run(serve(args.outdir, args.no_ehlo, args.greeting_delay))


if __name__ == "__main__":
    main()

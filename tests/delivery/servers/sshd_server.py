"""An OpenSSH server for the SFTP tests: Debian's sshd on 127.0.0.1, with its own host key and configuration.

Usage: sshd_server.py FOLDER [--host-key FILE] [--authorized-key PUBFILE ...] [--password TEXT]

Everything the server needs lives in FOLDER: its configuration, its host key (a new ed25519
key unless --host-key names one), the authorized keys and the folder the SFTP logins start in
(FOLDER/home). The login user's name is written to FOLDER/login_user.

Run as an ordinary user, sshd can only log that same user in, and only by key: checking a
password needs the system's password database, which only root may read. Run as root (as in
CI), the server logs in a dedicated account, "brixelsftp", made here when it is missing; with
--password that account gets the password, so password logins can be tested too.

Prints "PORT <n>" once sshd accepts connections; SIGTERM ends sshd and the script.
"""

import argparse
import getpass
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import time

SSHD = "/usr/sbin/sshd"  # sshd refuses to start from a relative path
ROOT_TEST_USER = "brixelsftp"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def ensure_root_test_user(password):
    try:
        pwd.getpwnam(ROOT_TEST_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                        "--shell", "/bin/sh", ROOT_TEST_USER], check=True)
    # A locked account (no password at all) is refused even for key logins.
    secret = password if password else os.urandom(12).hex()
    subprocess.run(["chpasswd"], input=f"{ROOT_TEST_USER}:{secret}\n", text=True, check=True)
    # Privilege separation needs this folder; a machine without a running sshd may lack it.
    os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    return ROOT_TEST_USER


def write_config(folder, port, user, host_key):
    config = os.path.join(folder, "sshd_config")
    home = os.path.join(folder, "home")
    lines = [
        "ListenAddress 127.0.0.1",
        f"Port {port}",
        f"HostKey {host_key}",
        f"PidFile {os.path.join(folder, 'sshd.pid')}",
        f"AuthorizedKeysFile {os.path.join(folder, 'authorized_keys')}",
        f"AllowUsers {user}",
        "UsePAM no",
        "StrictModes no",
        "PubkeyAuthentication yes",
        "PasswordAuthentication yes",
        "PermitEmptyPasswords no",
        "KbdInteractiveAuthentication no",
        "PermitRootLogin no",
        "AllowTcpForwarding no",
        "X11Forwarding no",
        "PrintMotd no",
        "UseDNS no",
        "LogLevel VERBOSE",
        f"Subsystem sftp internal-sftp -d {home}",
        f"ForceCommand internal-sftp -d {home}",
    ]
    with open(config, "w") as out:
        out.write("\n".join(lines) + "\n")
    return config


def wait_for_banner(port, process, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return False
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1) as connection:
                if connection.recv(64).startswith(b"SSH-"):
                    return True
        except OSError:
            time.sleep(0.05)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--host-key")
    parser.add_argument("--authorized-key", action="append", default=[])
    parser.add_argument("--password")
    args = parser.parse_args()

    folder = os.path.abspath(args.folder)
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    host_key = os.path.abspath(args.host_key) if args.host_key else os.path.join(folder, "ssh_host_ed25519_key")
    if not os.path.exists(host_key):
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host_key], check=True)
    with open(os.path.join(folder, "authorized_keys"), "w") as out:
        for key_file in args.authorized_key:
            with open(key_file) as key:
                out.write(key.read().strip() + "\n")

    if os.geteuid() == 0:
        user = ensure_root_test_user(args.password)
        # sshd reads the authorized keys as the user, who also writes the uploads: the
        # folders above (a private temporary folder among them) must let that user pass.
        parent = os.path.dirname(folder)
        while parent != os.path.dirname(parent):
            mode = os.stat(parent).st_mode
            if not mode & 0o001:
                os.chmod(parent, (mode & 0o7777) | 0o001)
            parent = os.path.dirname(parent)
        os.chmod(folder, 0o755)
        os.chmod(os.path.join(folder, "authorized_keys"), 0o644)
        shutil.chown(home, user=user)
    else:
        user = getpass.getuser()
    with open(os.path.join(folder, "login_user"), "w") as out:
        out.write(user)

    process = None

    def stop(*_):
        # The main loop below is waiting for sshd; it returns once sshd has ended.
        if process and process.poll() is None:
            process.terminate()
        else:
            sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    # Another program may take the free port before sshd binds it: then try another.
    for _ in range(5):
        port = free_port()
        config = write_config(folder, port, user, host_key)
        process = subprocess.Popen([SSHD, "-D", "-e", "-f", config], stdin=subprocess.DEVNULL)
        if wait_for_banner(port, process):
            print(f"PORT {port}", flush=True)
            process.wait()
            return
        if process.poll() is None:
            process.terminate()
            process.wait()
    sys.exit("sshd did not start")


if __name__ == "__main__":
    main()

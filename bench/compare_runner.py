#!/usr/bin/env python3
"""Times brixel-batch against the floor program, libvips and ImageMagick on a folder of
photos and prints per-photo medians, totals per picture kind and the ratios to the floor.

Started by bench/compare.sh, which builds the floor program first. Every tool is timed per
photo (one process per photo, median of --runs runs) in CPU time (user + system of the
process, robust on a busy machine) and wall time; brixel-batch is also timed on the whole
folder in one call with one and with two jobs, and for its start-up.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BOXES = [(650, 0), (800, 600)]
QUALITY = 90


def kind_of(path):
    with open(path, "rb") as f:
        head = f.read(8)
        if head[:3] == b"GIF":
            return "gif"
        if head[:3] == b"\xff\xd8\xff":
            return "jpeg-progressive" if is_progressive(path) else "jpeg-baseline"
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            return "png"
        if head[:2] == b"BM":
            return "bmp"
    return None


def is_progressive(path):
    data = open(path, "rb").read()
    at = 2
    while at + 4 <= len(data) and data[at] == 0xFF:
        marker = data[at + 1]
        if marker in (0xC2, 0xC6, 0xCA, 0xCE):
            return True
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return False
        at += 2 + ((data[at + 2] << 8) | data[at + 3])
    return False


def size_of(path):
    """Width and height from the file header (JPEG SOF, PNG IHDR, GIF screen, BMP header)."""
    data = open(path, "rb").read(1 << 20)
    if data[:3] == b"GIF":
        return int.from_bytes(data[6:8], "little"), int.from_bytes(data[8:10], "little")
    if data[:4] == b"\x89PNG":
        return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    if data[:2] == b"BM":
        return int.from_bytes(data[18:22], "little", signed=True), abs(int.from_bytes(data[22:26], "little", signed=True))
    data = open(path, "rb").read()
    at = 2
    while at + 9 <= len(data):
        marker = data[at + 1]
        length = (data[at + 2] << 8) | data[at + 3]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return (data[at + 7] << 8) | data[at + 8], (data[at + 5] << 8) | data[at + 6]
        at += 2 + length
    raise ValueError(f"no size in {path}")


def round_half_even(v):
    return int(round(v))  # Python rounds halves to even, as the engine does


def fitted(w, h, box_w, box_h):
    """Fitted picture size by brixel's rule (the box's shape decides the fitted side)."""
    if box_w > 0 and box_h > 0:
        if box_h > box_w:
            return box_w, round_half_even(h * box_w / w)
        return round_half_even(w * box_h / h), box_h
    if box_w > 0:
        return box_w, round_half_even(h * box_w / w)
    return round_half_even(w * box_h / h), box_h


def timed(cmd, env=None):
    """(cpu seconds, wall seconds) of one run; fails loudly on a non-zero exit."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if proc.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed ({proc.returncode}): {err.strip()}")
    return usage.ru_utime + usage.ru_stime, wall


def median_of(cmd, runs, env=None):
    cpu, wall = zip(*(timed(cmd, env) for _ in range(runs)))
    return statistics.median(cpu), statistics.median(wall)


def tools(args, out):
    single = dict(os.environ, VIPS_CONCURRENCY="1", MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1")
    convert = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else shutil.which("convert")
    found = [("brixel", None)]
    if not args.skip_peers:
        if shutil.which("vipsthumbnail"):
            found.append(("vipsthumbnail", single))
        if shutil.which("vips"):
            found.append(("vips-lanczos3", single))
        if convert:
            found.append(("magick-lanczos", single))

    def command(name, photo, box_w, box_h, w, h):
        target = os.path.join(out, name + ".jpg")
        if name == "brixel":
            return [args.batch, "-o", out, "-W", str(box_w), "-H", str(box_h), "-q", str(QUALITY), "-j", "1",
                    "--overwrite", photo]
        if name == "vipsthumbnail":
            size = f"{box_w}x{box_h}" if box_h else f"{box_w}x"
            return ["vipsthumbnail", photo, "-s", size, "-o", os.path.join(out, f"%s-thumb.jpg[Q={QUALITY}]")]
        fw, fh = fitted(w, h, box_w, box_h)
        if name == "vips-lanczos3":
            # Full decode, no box pre-shrink (gap 0): Lanczos-3 all the way, as brixel does.
            return ["vips", "resize", photo, f"{target}[Q={QUALITY}]", str(fw / w), "--vscale", str(fh / h),
                    "--kernel", "lanczos3", "--gap", "0"]
        return [convert, photo, "-filter", "Lanczos", "-resize", f"{fw}x{fh}!", "-quality", str(QUALITY), target]

    return found, command


def floor_times(args, photos, box_w, box_h):
    out = subprocess.run([args.floor, "--tsv", "-W", str(box_w), "-H", str(box_h), "-q", str(QUALITY), "-r",
                          str(args.runs)] + photos, check=True, capture_output=True, text=True).stdout
    times = {}
    for line in out.splitlines():
        path, _mp, cpu, wall = line.split("\t")
        times[path] = (float(cpu) / 1e3, float(wall) / 1e3)
    return times


def ms(v):
    return f"{v * 1e3:8.1f}"


def ratio(v, base):
    return f"{v / base:5.2f}x" if base > 0 else "    -"


def report_box(args, photos, info, box_w, box_h):
    print(f"\n=== box {box_w} x {box_h}, quality {QUALITY}, one job ===")
    floor = floor_times(args, photos, box_w, box_h)
    with tempfile.TemporaryDirectory(prefix="brixel-bench-") as out:
        found, command = tools(args, out)
        results = {}  # photo -> tool -> (cpu, wall)
        for photo in photos:
            w, h = info[photo][1]
            results[photo] = {name: median_of(command(name, photo, box_w, box_h, w, h), args.runs, env)
                              for name, env in found}
        names = [n for n, _ in found]

        for metric, index in (("CPU time", 0), ("wall time", 1)):
            print(f"\nper photo, median {metric} in ms (ratio to the floor)")
            header = f"{'photo':34} {'kind':17} {'MP':>5} {'floor':>8}" + "".join(f" {n:>17}" for n in names)
            print(header)
            for photo in photos:
                base = floor[photo][index]
                row = f"{os.path.basename(photo)[:34]:34} {info[photo][0]:17} {info[photo][2]:5.1f} {ms(base)}"
                for n in names:
                    v = results[photo][n][index]
                    row += f" {ms(v)} {ratio(v, base)}"
                print(row)
            print(f"\ntotals per kind, {metric} in ms (ratio to the floor)")
            print(f"{'kind':17} {'photos':>6} {'MP':>6} {'floor':>8}" + "".join(f" {n:>17}" for n in names))
            kinds = sorted({info[p][0] for p in photos}) + ["TOTAL"]
            for kind in kinds:
                chosen = [p for p in photos if kind == "TOTAL" or info[p][0] == kind]
                base = sum(floor[p][index] for p in chosen)
                mp = sum(info[p][2] for p in chosen)
                row = f"{kind:17} {len(chosen):6} {mp:6.1f} {ms(base)}"
                for n in names:
                    v = sum(results[p][n][index] for p in chosen)
                    row += f" {ms(v)} {ratio(v, base)}"
                print(row)

        # The whole folder in one brixel-batch call: the figure the engine is held to.
        base_cpu = sum(floor[p][0] for p in photos)
        base_wall = sum(floor[p][1] for p in photos)
        print(f"\nwhole folder in one brixel-batch call ({len(photos)} photos), median of {args.runs}")
        print(f"{'':12} {'cpu ms':>9} {'ratio':>6} {'wall ms':>9} {'ratio':>6}")
        print(f"{'floor':12} {ms(base_cpu)}  {'':6} {ms(base_wall)}")
        for jobs in (1, 2):
            cmd = [args.batch, "-o", out, "-W", str(box_w), "-H", str(box_h), "-q", str(QUALITY), "-j", str(jobs),
                   "--overwrite"] + photos
            cpu, wall = median_of(cmd, args.runs)
            print(f"{'brixel -j ' + str(jobs):12} {ms(cpu)} {ratio(cpu, base_cpu)} {ms(wall)} {ratio(wall, base_wall)}")


def report_startup(args):
    with tempfile.TemporaryDirectory(prefix="brixel-bench-") as out:
        tiny = os.path.join(out, "tiny.bmp")
        # 2 x 2 24-bit bottom-up BMP.
        pixels = bytes([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])
        header = b"BM" + (54 + len(pixels)).to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little")
        info = (40).to_bytes(4, "little") + (2).to_bytes(4, "little") + (2).to_bytes(4, "little") + \
            (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24)
        open(tiny, "wb").write(header + info + pixels)
        runs = max(args.runs, 20)
        version = median_of([args.batch, "--version"], runs)
        one = median_of([args.batch, "-o", os.path.join(out, "o"), "-W", "650", "--overwrite", tiny], runs)
        print(f"\nstart-up, median of {runs} (wall ms): --version {ms(version[1])}, "
              f"one 2 x 2 photo {ms(one[1])}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--batch", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--skip-peers", action="store_true")
    args = parser.parse_args()

    photos = []
    for name in sorted(os.listdir(args.folder)):
        path = os.path.join(args.folder, name)
        if os.path.isfile(path) and kind_of(path):
            photos.append(path)
    if not photos:
        sys.exit(f"no photos in {args.folder}")
    info = {}
    for p in photos:
        w, h = size_of(p)
        info[p] = (kind_of(p), (w, h), w * h / 1e6)
    print(f"{len(photos)} photos, {sum(i[2] for i in info.values()):.1f} MP, runs {args.runs}, "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    report_startup(args)
    for box_w, box_h in BOXES:
        report_box(args, photos, info, box_w, box_h)


if __name__ == "__main__":
    main()

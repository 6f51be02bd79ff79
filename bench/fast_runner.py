#!/usr/bin/env python3
"""Times `brixel-batch --fast` against the exact mode, the floor and `vipsthumbnail -s 650x`
on a folder of photos, each tool on the whole folder in one call with one job, then on each
kind of picture (baseline JPEG, progressive JPEG, PNG, ...) in one call per kind, and prints
the quality of the fast outputs against the exact ones (PSNR per photo, median, minimum).

Started by bench/fast.sh, which builds the floor program first. Times are CPU time (user +
system of the process; the floor counts its decoding thread), the only figure that compares
fairly on a shared, loaded machine; wall times are printed beside them for an idle one.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

from compare_runner import floor_times, kind_of, median_of, ms, ratio, size_of

BOX_WIDTH = 650
QUALITY = 90


def psnr(a, b):
    """PSNR in dB of two pictures by ImageMagick's compare (inf for identical pictures)."""
    proc = subprocess.run(["compare", "-metric", "PSNR", a, b, "null:"], capture_output=True, text=True)
    found = re.match(r"\s*(inf|[0-9.]+)", proc.stderr)
    if not found:
        raise RuntimeError(f"compare {a} {b}: {proc.stderr.strip()}")
    return float(found.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--batch", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    photos = sorted(os.path.join(args.folder, n) for n in os.listdir(args.folder)
                    if os.path.isfile(os.path.join(args.folder, n)) and kind_of(os.path.join(args.folder, n)))
    if not photos:
        sys.exit(f"no photos in {args.folder}")
    mp = sum(w * h for w, h in map(size_of, photos)) / 1e6
    print(f"{len(photos)} photos, {mp:.1f} MP, box {BOX_WIDTH} x 0, quality {QUALITY}, one job, "
          f"median of {args.runs} runs; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")

    floor = floor_times(argparse.Namespace(floor=args.floor, runs=args.runs), photos, BOX_WIDTH, 0)
    floor_cpu = sum(t[0] for t in floor.values())
    floor_wall = sum(t[1] for t in floor.values())
    single = dict(os.environ, VIPS_CONCURRENCY="1")
    with tempfile.TemporaryDirectory(prefix="brixel-fast-") as out:
        exact_dir, fast_dir, vips_dir = (os.path.join(out, d) for d in ("exact", "fast", "vips"))
        for d in (exact_dir, fast_dir, vips_dir):
            os.mkdir(d)
        batch = [args.batch, "-W", str(BOX_WIDTH), "-H", "0", "-q", str(QUALITY), "-j", "1", "--overwrite"]

        def tools(some):
            return [
                ("brixel exact", batch + ["-o", exact_dir] + some, None),
                ("brixel --fast", batch + ["-o", fast_dir, "--fast"] + some, None),
                ("vipsthumbnail", ["vipsthumbnail", "-s", f"{BOX_WIDTH}x", "-o",
                                   os.path.join(vips_dir, f"%s.jpg[Q={QUALITY}]")] + some, single),
            ]

        print(f"\nwhole folder in one call: CPU time (user + sys) and wall time in ms, ratio to the floor")
        print(f"{'':14} {'cpu ms':>9} {'ratio':>6} {'wall ms':>9} {'ratio':>6}")
        print(f"{'floor':14} {ms(floor_cpu)}  {'':6} {ms(floor_wall)}")
        cpu_of = {}
        for name, cmd, env in tools(photos):
            cpu, wall = median_of(cmd, args.runs, env)
            cpu_of[name] = cpu
            print(f"{name:14} {ms(cpu)} {ratio(cpu, floor_cpu)} {ms(wall)} {ratio(wall, floor_wall)}")
        print(f"\n--fast: {cpu_of['brixel exact'] / cpu_of['brixel --fast']:.2f} x faster than exact, "
              f"{cpu_of['vipsthumbnail'] / cpu_of['brixel --fast']:.2f} x faster than vipsthumbnail (CPU time)")

        # Where the time goes: each kind's photos in one call per tool (start-up counted once
        # per kind), CPU ms and the ratio to that kind's floor.
        kinds = {}
        for photo in photos:
            kinds.setdefault(kind_of(photo), []).append(photo)
        print(f"\nper kind, each kind's photos in one call: CPU ms (ratio to the kind's floor)")
        print(f"{'':17} {'photos':>6} {'MP':>6} {'floor':>8} {'exact':>16} {'--fast':>16} {'vipsthumbnail':>16}")
        for kind, some in sorted(kinds.items()):
            kind_floor = sum(floor[p][0] for p in some)
            cells = []
            for _name, cmd, env in tools(some):
                cpu, _wall = median_of(cmd, args.runs, env)
                cells.append(f"{ms(cpu)} ({ratio(cpu, kind_floor)})")
            kind_mp = sum(w * h for w, h in map(size_of, some)) / 1e6
            print(f"{kind:17} {len(some):6} {kind_mp:6.1f} {ms(kind_floor)} {' '.join(cells)}")
        print(f"{'share of the floor':17} " + ", ".join(
            f"{kind} {sum(floor[p][0] for p in some) / floor_cpu:.0%}" for kind, some in sorted(kinds.items())))

        print("\nquality of --fast against the exact output (PSNR, dB)")
        values = []
        for photo in photos:
            name = os.path.splitext(os.path.basename(photo))[0] + ".jpg"
            value = psnr(os.path.join(exact_dir, name), os.path.join(fast_dir, name))
            values.append(value)
            print(f"  {os.path.basename(photo):34} {kind_of(photo):17} {value:7.2f}")
        print(f"  all photos: median {statistics.median(values):.2f} dB, minimum {min(values):.2f} dB "
              f"({sum(v < 35 for v in values)} below 35 dB)")
        jpeg = [v for p, v in zip(photos, values) if kind_of(p).startswith("jpeg")]
        print(f"  JPEG only (the others decode fully and come out identical): median "
              f"{statistics.median(jpeg):.2f} dB, minimum {min(jpeg):.2f} dB")


if __name__ == "__main__":
    main()

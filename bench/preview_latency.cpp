// Preview and thumbnail latency of one photo: read, decode and scale to a preview box, as the
// previews and thumbnails do (LoadReducedPicture), once with every pixel decoded and once with
// shrink-on-load. Prints the median CPU time of the calling thread over RUNS runs.
//
//   bench-preview-latency [-r RUNS] FILE...
//
// The boxes are the previews' kept side (1024) and the thumbnails' normal size (128).
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/Raster.h"
#include "imaging/resample/DrawScaled.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The same steps as LoadReducedPicture, without Qt.
brixel::Raster LoadForBox(const std::string& path, int box, bool shrink_on_load) {
  const std::vector<std::uint8_t> bytes = brixel::ReadFileBytes(path);
  const auto decoder = brixel::OpenDecoder(brixel::ProbeImageBytes(bytes.data(), bytes.size()), bytes);
  int w = decoder->Width(), h = decoder->Height();
  if (w > box || h > box) {
    const double scale = std::min(static_cast<double>(box) / w, static_cast<double>(box) / h);
    w = std::clamp(static_cast<int>(std::lround(w * scale)), 1, box);
    h = std::clamp(static_cast<int>(std::lround(h * scale)), 1, box);
  }
  if (shrink_on_load) decoder->ReduceWhileDecoding(w, h);
  brixel::Raster out(w, h);
  brixel::resample::DrawScaled(*decoder, {0, 0, w, h}, 0xFFFFFFFF, out);
  return out;
}

double MedianMs(const std::string& path, int box, bool shrink_on_load, int runs) {
  std::vector<double> times;
  LoadForBox(path, box, shrink_on_load);  // warm-up: file cache, colour transforms
  for (int i = 0; i < runs; ++i) {
    const double start = ThreadCpuMs();
    LoadForBox(path, box, shrink_on_load);
    times.push_back(ThreadCpuMs() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-r" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: bench-preview-latency [-r RUNS] FILE...\n");
    return 2;
  }
  std::printf("median CPU ms of %d runs: read + decode + scale into the box\n", runs);
  std::printf("%-36s %5s %12s %16s %7s\n", "photo", "box", "every pixel", "shrink-on-load", "faster");
  try {
    for (const std::string& file : files) {
      for (const int box : {1024, 128}) {
        const double full = MedianMs(file, box, false, runs);
        const double reduced = MedianMs(file, box, true, runs);
        const std::string name = file.substr(file.find_last_of('/') + 1);
        std::printf("%-36s %5d %12.1f %16.1f %6.1fx\n", name.c_str(), box, full, reduced, full / reduced);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// Times the desktop program's conversion run (the same ConversionRun the main window drives)
// over a batch of photos with one worker and with two, so the gain of the worker pool can be
// read off: with two cores the two-worker run should take close to half the time.
//
//   bench-conversion-run [-n PHOTOS] [-W WIDTH] [-H HEIGHT] FOLDER
//
// The photos of FOLDER (JPEG, PNG, BMP, GIF; sorted by name) are repeated in turn until the
// batch has PHOTOS entries (default 200); each gets its own output name, so no photo waits for
// another. Output goes to a temporary folder that is removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "conversion/ConversionRun.h"
#include "imaging/ImageKind.h"

namespace fs = std::filesystem;
using brixel::ConversionOptions;
using brixel::ConversionRun;
using brixel::PhotoOutcome;
using brixel::SourcePhoto;

namespace {

std::vector<SourcePhoto> Batch(const fs::path& folder, std::size_t count) {
  std::vector<fs::path> photos;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (brixel::ProbeImageFile(entry.path()) == brixel::ikNone) continue;
    photos.push_back(entry.path());
  }
  std::sort(photos.begin(), photos.end());
  std::vector<SourcePhoto> batch;
  for (std::size_t i = 0; !photos.empty() && i < count; ++i) {
    const fs::path& photo = photos[i % photos.size()];
    batch.push_back({photo.parent_path().string(), photo.filename().string()});
  }
  return batch;
}

struct Timing {
  double wall_s = 0;
  std::size_t converted = 0;
};

Timing Run(const std::vector<SourcePhoto>& batch, const fs::path& out, int workers, int width, int height) {
  fs::remove_all(out);
  ConversionOptions options;
  options.export_folder = out.string();
  options.width_text = std::to_string(width);
  options.height_text = std::to_string(height);
  options.naming_mode = brixel::NamingMode::Generate;  // one name per entry: no entry waits for another
  options.name_rule.prefix = "foto_";
  options.worker_count = workers;
  if (!brixel::PrepareExportFolder(options.export_folder)) {
    std::fprintf(stderr, "cannot make %s\n", out.c_str());
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  ConversionRun run(options, batch);
  Timing timing;
  // Decide every photo first, as the window does when no question is asked, keeping at most
  // workers + 1 in flight like the window's walk.
  std::size_t next = 0;
  std::size_t in_flight = 0;
  while (next < batch.size() || in_flight > 0) {
    while (next < batch.size() && in_flight < static_cast<std::size_t>(workers) + 1) {
      run.Accept(run.Plan(next++));
      ++in_flight;
    }
    const auto result = run.Next();
    if (!result) break;
    --in_flight;
    if (result->outcome == PhotoOutcome::Converted) ++timing.converted;
    else std::fprintf(stderr, "%s\n", result->status_line.c_str());
  }
  timing.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 200;
  int width = 650;
  int height = 0;
  int option;
  while ((option = getopt(argc, argv, "n:W:H:")) != -1) {
    if (option == 'n') count = std::strtoul(optarg, nullptr, 10);
    else if (option == 'W') width = std::atoi(optarg);
    else if (option == 'H') height = std::atoi(optarg);
    else return 2;
  }
  if (optind + 1 != argc) {
    std::fprintf(stderr, "usage: bench-conversion-run [-n PHOTOS] [-W WIDTH] [-H HEIGHT] FOLDER\n");
    return 2;
  }
  const std::vector<SourcePhoto> batch = Batch(argv[optind], count);
  if (batch.empty()) {
    std::fprintf(stderr, "no photos in %s\n", argv[optind]);
    return 1;
  }
  const fs::path out = fs::temp_directory_path() / ("brixel-bench-run-" + std::to_string(getpid()));
  std::printf("%zu photos, box %d x %d, %u processor cores\n", batch.size(), width, height,
              std::max(1u, std::thread::hardware_concurrency()));
  const Timing one = Run(batch, out, 1, width, height);
  std::printf("1 worker : %8.2f s (%zu converted)\n", one.wall_s, one.converted);
  const Timing two = Run(batch, out, 2, width, height);
  std::printf("2 workers: %8.2f s (%zu converted), %.2f of the one-worker time\n", two.wall_s, two.converted,
              two.wall_s / one.wall_s);
  fs::remove_all(out);
  return one.converted == batch.size() && two.converted == batch.size() ? 0 : 1;
}

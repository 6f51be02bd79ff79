// The floor for brixel-batch: a full decode of every photo plus the encode of its output,
// in one process with warm buffers, libjpeg-turbo and libpng used directly. No conversion
// can be faster than this; bench/compare.sh reports every tool as a multiple of it.
//
//   floor [-W N] [-H N] [-q N] [-r RUNS] [--tsv] [--standard-tables] FILE...
//
// The encode uses optimized Huffman tables, as brixel's does; --standard-tables encodes with
// libjpeg's standard ones, as brixel did before (to compare old and new on the same footing).
//
// Prints one line per photo (median of RUNS timed runs after one warm-up, in CPU time of the
// decoding thread and in wall time) and the total; --tsv prints tab-separated rows
// "file, megapixels, cpu ms, wall ms" for bench/compare.sh instead.
#include <cstdio>  // jpeglib.h needs FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <malloc.h>
#include <png.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // B G R X in memory, as the engine's raster
};

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

bool DecodeJpeg(const std::vector<std::uint8_t>& data, Picture& pic) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), data.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  pic.width = cinfo.output_width;
  pic.height = cinfo.output_height;
  pic.pixels.resize(std::size_t(pic.width) * pic.height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pic.pixels.data() + std::size_t(cinfo.output_scanline) * pic.width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool DecodePng(const std::vector<std::uint8_t>& data, Picture& pic) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
  image.format = PNG_FORMAT_BGRA;
  pic.width = image.width;
  pic.height = image.height;
  pic.pixels.resize(std::size_t(pic.width) * pic.height);
  return png_image_finish_read(&image, nullptr, pic.pixels.data(), 0, nullptr) != 0;
}

struct GifSource {
  const std::vector<std::uint8_t>* data;
  std::size_t pos;
};
int GifRead(GifFileType* gif, GifByteType* buf, int len) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  int n = int(std::min<std::size_t>(len, src->data->size() - src->pos));
  std::memcpy(buf, src->data->data() + src->pos, n);
  src->pos += n;
  return n;
}

bool DecodeGif(const std::vector<std::uint8_t>& data, Picture& pic) {
  GifSource src{&data, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, GifRead, &error);
  if (!gif) return false;
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
  if (ok) {
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    pic.width = gif->SWidth;
    pic.height = gif->SHeight;
    pic.pixels.assign(std::size_t(pic.width) * pic.height, 0xFF000000u);
    for (int y = 0; y < frame.ImageDesc.Height && y + frame.ImageDesc.Top < pic.height; ++y) {
      for (int x = 0; x < frame.ImageDesc.Width && x + frame.ImageDesc.Left < pic.width; ++x) {
        const GifColorType& c = map->Colors[frame.RasterBits[std::size_t(y) * frame.ImageDesc.Width + x]];
        pic.pixels[std::size_t(y + frame.ImageDesc.Top) * pic.width + x + frame.ImageDesc.Left] =
            0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return ok;
}

// 24-bit bottom-up BMP only (what the corpus holds).
bool DecodeBmp(const std::vector<std::uint8_t>& data, Picture& pic) {
  if (data.size() < 54) return false;
  auto u32 = [&](std::size_t at) { std::uint32_t v; std::memcpy(&v, data.data() + at, 4); return v; };
  const std::uint32_t offset = u32(10);
  const int w = int(u32(18)), h = int(u32(22));
  if (data[28] != 24 || w <= 0 || h <= 0) return false;
  const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  if (offset + stride * h > data.size()) return false;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = data.data() + offset + stride * (h - 1 - y);
    std::uint32_t* dst = pic.pixels.data() + std::size_t(y) * w;
    for (int x = 0; x < w; ++x) dst[x] = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
  }
  return true;
}

bool Decode(const std::vector<std::uint8_t>& data, Picture& pic) {
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, pic);
  if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P') return DecodePng(data, pic);
  if (data.size() >= 3 && std::memcmp(data.data(), "GIF", 3) == 0) return DecodeGif(data, pic);
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, pic);
  return false;
}

bool g_standard_tables = false;  // --standard-tables

// Encodes an out_w x out_h picture from the top-left of the decoded one (the pixels do not
// matter for the cost, the size does), baseline with libjpeg's defaults.
std::size_t Encode(const Picture& pic, int out_w, int out_h, int quality, std::vector<std::uint32_t>& canvas) {
  canvas.resize(std::size_t(out_w) * out_h);
  for (int y = 0; y < out_h; ++y) {
    const std::uint32_t* src = pic.pixels.data() + std::size_t(y % pic.height) * pic.width;
    std::uint32_t* dst = canvas.data() + std::size_t(y) * out_w;
    for (int x = 0; x < out_w; ++x) dst[x] = src[x % pic.width];
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = out_w;
  cinfo.image_height = out_h;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = g_standard_tables ? FALSE : TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(canvas.data() + std::size_t(cinfo.next_scanline) * out_w);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return size;
}

// Output size of the box fit: W x H when both are set, else the free side follows.
void OutputSize(int w, int h, int box_w, int box_h, int& out_w, int& out_h) {
  if (box_w > 0 && box_h > 0) {
    out_w = box_w;
    out_h = box_h;
  } else if (box_w > 0) {
    out_w = box_w;
    out_h = int(std::nearbyint(h * (double(box_w) / w)));
  } else {
    out_h = box_h;
    out_w = int(std::nearbyint(w * (double(box_h) / h)));
  }
}

std::vector<std::uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// CPU time of this thread (on a busy machine wall time measures the neighbours too; the
// peers are timed the same way, user + system time of their process) and wall time.
struct Stamp {
  double cpu, wall;
};
Stamp Now() {
  timespec c{}, w{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
  clock_gettime(CLOCK_MONOTONIC, &w);
  return {c.tv_sec + c.tv_nsec * 1e-9, w.tv_sec + w.tv_nsec * 1e-9};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Same allocator policy as brixel-batch: freed memory stays with the process, so the
  // buffers of one photo are warm for the next.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);

  int box_w = 650, box_h = 0, quality = 90, runs = 3;
  bool tsv = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tsv") {
      tsv = true;
    } else if (a == "--standard-tables") {
      g_standard_tables = true;
    } else if ((a == "-W" || a == "-H" || a == "-q" || a == "-r") && i + 1 < argc) {
      int v = std::atoi(argv[++i]);
      (a == "-W" ? box_w : a == "-H" ? box_h : a == "-q" ? quality : runs) = v;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty() || runs < 1) {
    std::fprintf(stderr, "usage: floor [-W N] [-H N] [-q N] [-r RUNS] [--tsv] [--standard-tables] FILE...\n");
    return 2;
  }

  Picture pic;
  std::vector<std::uint32_t> canvas;
  double total_decode = 0, total_encode = 0, total_wall = 0, total_mp = 0;
  for (const char* path : files) {
    const std::vector<std::uint8_t> data = ReadAll(path);
    std::vector<double> decode_times, encode_times, wall_times;
    int out_w = 0, out_h = 0;
    for (int r = 0; r <= runs; ++r) {
      const Stamp t0 = Now();
      if (!Decode(data, pic)) {
        std::fprintf(stderr, "%s: cannot decode\n", path);
        return 1;
      }
      const Stamp t1 = Now();
      OutputSize(pic.width, pic.height, box_w, box_h, out_w, out_h);
      Encode(pic, out_w, out_h, quality, canvas);
      const Stamp t2 = Now();
      if (r > 0) {  // run 0 warms the buffers
        decode_times.push_back(t1.cpu - t0.cpu);
        encode_times.push_back(t2.cpu - t1.cpu);
        wall_times.push_back(t2.wall - t0.wall);
      }
    }
    const double d = Median(decode_times), e = Median(encode_times), w = Median(wall_times);
    const double mp = pic.width * double(pic.height) / 1e6;
    if (tsv) {
      std::printf("%s\t%.2f\t%.2f\t%.2f\n", path, mp, (d + e) * 1e3, w * 1e3);
    } else {
      std::printf("%-40s %6.1f MP  decode %8.1f ms  encode %6.1f ms  floor %8.1f ms cpu %8.1f ms wall\n", path, mp,
                  d * 1e3, e * 1e3, (d + e) * 1e3, w * 1e3);
    }
    total_decode += d;
    total_encode += e;
    total_wall += w;
    total_mp += mp;
  }
  if (!tsv) {
    std::printf("TOTAL %d files %.1f MP  decode %.1f ms  encode %.1f ms  floor %.1f ms cpu %.1f ms wall\n",
                int(files.size()), total_mp, total_decode * 1e3, total_encode * 1e3,
                (total_decode + total_encode) * 1e3, total_wall * 1e3);
  }
  return 0;
}

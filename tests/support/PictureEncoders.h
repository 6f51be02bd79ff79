// Test pictures in the kinds only Debian's encoders write: WebP, HEIC and AVIF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/Raster.h"

namespace brixel::test {

// Runs an encoder on the given pictures and returns the file it wrote. `command` is the
// program and its arguments, in which "{in0}", "{in1}", ... stand for the pictures
// (written as PNG, with their alpha) and "{out}" for the output file. The program runs
// directly, without a shell. A missing encoder or one that fails makes the test fail
// with its output and the Debian package that brings it (install-deps.sh installs
// them all); the result is then empty.
std::vector<std::uint8_t> EncodeWithTool(const std::vector<std::string>& command,
                                         const std::vector<Raster>& pictures);

// The same with input files the test made itself, given as name (its extension tells the
// encoder the format) and bytes.
struct InputFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
std::vector<std::uint8_t> EncodeFilesWithTool(const std::vector<std::string>& command,
                                              const std::vector<InputFile>& files);

}  // namespace brixel::test

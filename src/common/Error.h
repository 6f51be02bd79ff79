// The one exception family of the program: a cause code and the text a user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace brixel {

enum class ErrorCode {
  Io,              // a file or folder could not be opened, read, written or made
  NotAPicture,     // the data is none of the picture kinds we read
  CorruptPicture,  // the picture's data is damaged or truncated
  TooLarge,        // the picture claims more pixels than we are willing to allocate
  InvalidArgument, // a value given by the caller is out of range
  SameFile,        // a target path names its own source
  Settings,        // the settings file could not be written
  Network,         // a server could not be reached or refused a command
  Format,          // a text template could not be filled
  Font,            // no usable font was found
  Certificate,     // a server's certificate failed the check (see delivery/CertificateError.h)
};

class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode Code() const noexcept { return code_; }

 private:
  ErrorCode code_;
};

}  // namespace brixel

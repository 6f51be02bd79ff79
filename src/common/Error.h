// The one exception family of the program: a cause code and the text a user sees.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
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

  // An error about one file: `message` names the file (it is what a message box shows),
  // `reason` says the same without the path, for a line that names the file already.
  Error(ErrorCode code, const std::string& message, const std::filesystem::path& file,
        const std::string& reason)
      : std::runtime_error(message),
        code_(code),
        about_(std::make_shared<const About>(About{file, reason})) {}

  ErrorCode Code() const noexcept { return code_; }

  // The text to put beside `file`: the reason alone when this error is about that file,
  // otherwise the whole message (which then names whatever else it is about).
  std::string TextBeside(const std::filesystem::path& file) const {
    if (about_ != nullptr && about_->file.lexically_normal() == file.lexically_normal()) {
      return about_->reason;
    }
    return what();
  }

 private:
  struct About {
    std::filesystem::path file;
    std::string reason;
  };

  ErrorCode code_;
  // Shared, so that copying the exception cannot fail.
  std::shared_ptr<const About> about_;
};

// What went wrong with `file`, for a line that already names it: Error::TextBeside for our
// own errors, what() for any other exception.
inline std::string ErrorTextBeside(const std::exception& error, const std::filesystem::path& file) {
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->TextBeside(file);
  return error.what();
}

}  // namespace brixel

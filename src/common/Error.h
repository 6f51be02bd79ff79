// The one exception family of the program: a cause code, the English text of what() (the
// command line's) and, where a person is told, the same as a message the windows word.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/UserMessage.h"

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

  // `words` is the same as `message`, for a person: a pattern the windows translate.
  Error(ErrorCode code, const std::string& message, UserMessage words)
      : std::runtime_error(message), code_(code), detail_(MakeDetail(std::move(words))) {}

  // An error about one file: `message` names the file (it is what a message box shows),
  // `reason` says the same without the path, for a line that names the file already.
  Error(ErrorCode code, const std::string& message, const std::filesystem::path& file,
        const std::string& reason)
      : std::runtime_error(message), code_(code), detail_(MakeDetail({}, About{file, reason, {}})) {}

  // The same with both texts as messages for a person.
  Error(ErrorCode code, const std::string& message, const std::filesystem::path& file,
        const std::string& reason, UserMessage words, UserMessage reason_words)
      : std::runtime_error(message),
        code_(code),
        detail_(MakeDetail(std::move(words), About{file, reason, std::move(reason_words)})) {}

  ErrorCode Code() const noexcept { return code_; }

  // The text to put beside `file`: the reason alone when this error is about that file,
  // otherwise the whole message (which then names whatever else it is about).
  std::string TextBeside(const std::filesystem::path& file) const {
    if (IsAbout(file)) return detail_->about->reason;
    return what();
  }

  // what() as a message for a person; empty for errors that no person is meant to read
  // (programming errors), whose what() is shown as it is.
  const UserMessage& Words() const noexcept { return detail_ ? detail_->words : NoWords(); }

  // TextBeside as a message for a person (empty as for Words()).
  const UserMessage& WordsBeside(const std::filesystem::path& file) const {
    if (IsAbout(file)) return detail_->about->reason_words;
    return Words();
  }

  // This error said of `file`: "<file>: <this error>", with this error as the reason beside it.
  Error AboutFile(const std::filesystem::path& file) const {
    UserValue cause = Words().Empty() ? UserValue(what()) : UserValue(Words());
    UserMessage reason_words;
    if (!Words().Empty()) reason_words = Words();
    return Error(code_, file.string() + ": " + what(), file, what(),
                 {"brixel::Error", BRIXEL_TR_NOOP("brixel::Error", "%1: %2"), {file.string(), std::move(cause)}},
                 std::move(reason_words));
  }

 private:
  struct About {
    std::filesystem::path file;
    std::string reason;
    UserMessage reason_words;
  };
  struct Detail {
    UserMessage words;
    std::shared_ptr<const About> about;
  };

  static std::shared_ptr<const Detail> MakeDetail(UserMessage words, std::optional<About> about = std::nullopt) {
    auto detail = std::make_shared<Detail>();
    detail->words = std::move(words);
    if (about) detail->about = std::make_shared<const About>(std::move(*about));
    return detail;
  }
  static const UserMessage& NoWords() noexcept {
    static const UserMessage none;
    return none;
  }
  bool IsAbout(const std::filesystem::path& file) const {
    return detail_ != nullptr && detail_->about != nullptr &&
           detail_->about->file.lexically_normal() == file.lexically_normal();
  }

  ErrorCode code_;
  // Shared, so that copying the exception cannot fail.
  std::shared_ptr<const Detail> detail_;
};

// What went wrong with `file`, for a line that already names it: Error::TextBeside for our
// own errors, what() for any other exception.
inline std::string ErrorTextBeside(const std::exception& error, const std::filesystem::path& file) {
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->TextBeside(file);
  return error.what();
}


// An exception as a value of another message: its words when it has them, else what().
inline UserValue ErrorWords(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Error*>(&error); own != nullptr && !own->Words().Empty()) {
    return UserValue(own->Words());
  }
  return UserValue(error.what());
}

// ErrorTextBeside as a value of another message.
inline UserValue ErrorWordsBeside(const std::exception& error, const std::filesystem::path& file) {
  if (const auto* own = dynamic_cast<const Error*>(&error)) {
    if (!own->WordsBeside(file).Empty()) return UserValue(own->WordsBeside(file));
    return UserValue(own->TextBeside(file));
  }
  return UserValue(error.what());
}

}  // namespace brixel

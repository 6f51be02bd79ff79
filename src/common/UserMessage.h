// What the core has to say to a person, kept apart from its wording: the desktop layer
// words it in the language of the windows, the command line keeps the English what().
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Marks a Dutch message pattern of the core for the translation tools (they read it like
// QT_TRANSLATE_NOOP) and stands for the pattern itself; the core has no Qt to translate with.
#define BRIXEL_TR_NOOP(context, pattern) pattern

namespace brixel {

struct UserMessage;

// One value of a message: a text put in as it is (a server, a file, a server's own reply),
// or a message of its own that is worded in turn (the cause of a wrapped error).
struct UserValue {
  UserValue() = default;
  UserValue(std::string text) : text(std::move(text)) {}  // NOLINT: values read as plain texts
  UserValue(const char* text) : text(text) {}             // NOLINT
  UserValue(UserMessage message);                         // NOLINT

  std::string text;
  std::shared_ptr<const UserMessage> message;  // set: this value is worded, `text` unused
};

// A message for a person: a context and a Dutch pattern marked with BRIXEL_TR_NOOP (static texts:
// they travel in exceptions), whose %1, %2, ... take the values in order. Empty without a pattern.
struct UserMessage {
  UserMessage() = default;
  UserMessage(const char* context, const char* pattern, std::vector<UserValue> values = {})
      : context(context), pattern(pattern), values(std::move(values)) {}

  const char* context = nullptr;
  const char* pattern = nullptr;
  std::vector<UserValue> values;

  bool Empty() const { return pattern == nullptr; }
};

inline UserValue::UserValue(UserMessage words) : message(std::make_shared<const UserMessage>(std::move(words))) {}

}  // namespace brixel

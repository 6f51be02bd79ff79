// Turning a website title into a folder name that is safe on any FTP server and in a URL.
#pragma once

#include <string>

namespace brixel {

// Keeps the ASCII letters, digits, '-' and '_' of `title`. Accented Latin letters become
// their plain letter ("é" -> "e", "ß" -> "ss"); every run of other characters (blanks,
// punctuation, other scripts) becomes one '_', never at the start or the end. The result is
// at most 64 characters long and never empty: a title with nothing usable gives "groep".
std::string SafeGroupFolderName(const std::string& title);

}  // namespace brixel

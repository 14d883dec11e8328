// Words from outside (a script line, a command-line argument) as error
// messages quote them: at most kQuotedBytes bytes of the word, then "...";
// control bytes, DEL and non-ASCII bytes shown as \xHH, so nothing raw
// reaches the terminal. Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kQuotedBytes = 60;

// The word in double quotes, made printable and cut ("abc", "\x1b[2J",
// "1111...").
std::string quoted(std::string_view word);

}  // namespace host

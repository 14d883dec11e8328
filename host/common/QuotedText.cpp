/*
 * Cuts the word first and escapes it byte by byte afterwards.
 */
#include "common/QuotedText.h"

namespace host {

std::string quoted(std::string_view word) {
    static const char kHex[] = "0123456789ABCDEF";
    const bool cut = word.size() > kQuotedBytes;
    // The limit counts input bytes, so 60 escaped ones still grow to 240 characters.
    if (cut) word = word.substr(0, kQuotedBytes);
    std::string out = "\"";
    for (const char c : word) {
        // Unsigned, so that byte 0xC3 gives the table indexes 12 and 3, not negative ones.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    return out + "\"";
}

}  // namespace host

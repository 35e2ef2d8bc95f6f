/*
 * Makes file bytes printable for messages, one byte at a time.
 */
#include "platform/services/escaped_text.h"

namespace briko {

std::string EscapedText(std::string_view bytes) {
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    // Unsigned, because a negative char would index Hex out of range; byte 0xE9 gives the digits E
    // and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte <= 0x7E) {
      text += c;
    } else {
      text += "\\x";
      text += Hex[byte >> 4];
      text += Hex[byte & 0xF];
    }
  }
  return text;
}

std::string EscapedExcerpt(std::string_view bytes) {
  constexpr std::size_t MostQuoted = 40;
  if (bytes.size() <= MostQuoted) return EscapedText(bytes);
  // Cut before escaping, so 40 bytes may still become 160 characters.
  return EscapedText(bytes.substr(0, MostQuoted)) + "...";
}

}  // namespace briko

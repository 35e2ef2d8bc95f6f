#pragma once
// Text from a file shown inside a message: the printable ASCII bytes as
// they are, every other byte as \xHH, so a damaged or foreign file can
// neither move the terminal's cursor nor hide what is wrong.
#include <string>
#include <string_view>

namespace briko {

// The bytes with '\\' and '"' as \\ and \" and every byte outside 0x20 to
// 0x7E as \xHH (upper-case hex digits).
std::string EscapedText(std::string_view bytes);

// [short-quote] At most the first 40 bytes, escaped, and "..." when there
// were more: a message quotes a bad line, not a whole damaged file.
std::string EscapedExcerpt(std::string_view bytes);

}  // namespace briko

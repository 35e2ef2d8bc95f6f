/*
 * Sends code page 866 text to standard output, as UTF-8 unless the locale's character set is code
 * page 866 itself. ConsoleStart makes that choice once, and both forms of ConsoleWrite follow it.
 * Text stays in the stdio buffer until the end of a line, a clear or an explicit flush.
 */
#include "platform/pc/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace briko {

namespace {

// Text written before ConsoleStart goes out as UTF-8.
bool convertToUtf8 = true;

// Code page 866: 80h-AFh and E0h-EFh are Cyrillic letters, B0h-DFh box
// drawing, F0h-FFh a few letters and signs.
constexpr char16_t Cp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425,
    0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430,
    0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442,
    0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// Three bytes are enough, because the table's entries are 16 bits wide and none is a surrogate.
// U+0410 takes two bytes, D0 90; U+2502 takes three, E2 94 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void WriteRaw(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

}  // namespace

std::string Cp866ToUtf8(std::string_view cp866Text) {
  std::string out;
  // The unsigned loop variable matters: with a signed char, bytes from 80h up would be negative
  // and miss the table. Here 80h picks entry 0, U+0410.
  for (unsigned char c : cp866Text) AppendUtf8(out, c < 0x80 ? c : Cp866High[c - 0x80]);
  return out;
}

void ConsoleStart() {
  // Must come before nl_langinfo, which would otherwise describe the "C" locale every program
  // starts in. Setting LC_CTYPE alone leaves number formats as they were.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  // Only a terminal that really speaks code page 866 gets the bytes as stored.
  convertToUtf8 = !(std::strcmp(codeset, "CP866") == 0 || std::strcmp(codeset, "IBM866") == 0);
}

void ConsoleWrite(std::string_view cp866Text) {
  if (convertToUtf8)
    WriteRaw(Cp866ToUtf8(cp866Text));
  else
    WriteRaw(cp866Text);
}

// One byte is a whole character in code page 866, so text can be written a char at a time and
// still convert correctly.
void ConsoleWrite(char c) { ConsoleWrite(std::string_view(&c, 1)); }

void ConsoleEndLine() {
  WriteRaw("\n");
  ConsoleFlush();
}

void ClearConsole() {
  // Keeps the escape codes out of a file or pipe.
  if (!isatty(STDOUT_FILENO)) return;
  // Attributes are reset first, so the cleared screen does not take on a leftover background
  // colour; then the cursor goes home.
  WriteRaw("\x1b[0m\x1b[2J\x1b[H");
  ConsoleFlush();
}

void ConsoleFlush() { std::fflush(stdout); }

}  // namespace briko

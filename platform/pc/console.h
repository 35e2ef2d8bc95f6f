#pragma once
// The text console: messages of start-up and of fatal failures.
// Texts are code page 866 bytes; the console converts them for the terminal.
#include <string_view>

namespace briko {

constexpr char Bell = 7;

void ConsoleStart();  // reads the locale: UTF-8 output or raw CP866 bytes
void ConsoleWrite(std::string_view cp866Text);
void ConsoleWrite(char c);
void ConsoleEndLine();
void ClearConsole();  // only when standard output is a terminal
void ConsoleFlush();

// Converts code page 866 bytes to UTF-8.
std::string Cp866ToUtf8(std::string_view cp866Text);

}  // namespace briko

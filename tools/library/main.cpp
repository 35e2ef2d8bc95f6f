// briko-library OUT.txt: writes the default pattern library in the text
// form that "briko-patterns import" turns into a pattern file.
#include <fstream>
#include <iostream>

#include "tools/library/library_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: briko-library OUT.txt\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << briko::library::LibraryText(briko::library::LibrarySituations({}));
  out.close();
  if (!out) {
    std::cerr << "briko-library: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}

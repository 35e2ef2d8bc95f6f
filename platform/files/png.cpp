#include "platform/files/png.h"

#include <png.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/files/file_replacement.h"

namespace briko {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  bool appended = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");  // only once nothing is left to unwind
}

void Flush(png_structp) {}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The picture is made in memory, then put in place as any file that
  // replaces another: a screenshot never goes through a planted link.
  std::string bytes;
  bool made = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &bytes, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    made = true;
  }
  png_destroy_write_struct(&png, &info);
  if (!made) {
    errno = ENOMEM;  // the only way encoding into memory fails
    return false;
  }
  const int status = ReplaceWholeFile(path, bytes);
  errno = status;
  return status == 0;
}

}  // namespace briko

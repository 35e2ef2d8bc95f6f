#include "platform/window/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "platform/pc/pc.h"

namespace briko {

struct WindowDisplay::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;    // 320 by 200, enlarged without smoothing
  std::vector<std::uint32_t> pixels;  // the frame in the texture's format
  bool software = false;             // drawn by the processor: enlarged in one step
  SDL_Texture* prescaled = nullptr;  // whole multiples of it, smoothed to the rectangle
  Size prescaledFactors;             // what `prescaled` was made for
  int maxTextureWidth = 0;
  int maxTextureHeight = 0;

  ~Impl() {
    if (prescaled) SDL_DestroyTexture(prescaled);
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  // The enlarged picture for this rectangle, or null when the renderer
  // cannot draw into textures (the picture is then scaled without smoothing).
  SDL_Texture* Prescaled(ViewRect rect) {
    if (software) return nullptr;
    Size factors = PrescaleFactors(rect);
    if (maxTextureWidth > 0) factors.width = std::min(factors.width, maxTextureWidth / pc::ScreenWidth);
    if (maxTextureHeight > 0) factors.height = std::min(factors.height, maxTextureHeight / pc::ScreenHeight);
    // Made once for each size (or found impossible once).
    if (factors.width == prescaledFactors.width && factors.height == prescaledFactors.height)
      return prescaled;
    prescaledFactors = factors;
    if (prescaled) SDL_DestroyTexture(prescaled);
    prescaled = nullptr;
    if (!SDL_RenderTargetSupported(renderer) || factors.width < 1 || factors.height < 1) return nullptr;
    prescaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  pc::ScreenWidth * factors.width, pc::ScreenHeight * factors.height);
    if (prescaled) SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
    return prescaled;
  }
};

namespace {

// Whether a GL renderer draws through a GL that runs on the processor
// (Mesa's llvmpipe, softpipe, swrast, as under Xvfb or without a GPU driver).
// Its threads then take a whole core for what the software renderer does
// with a tenth of it.
bool GlRunsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned GlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* known : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (std::strstr(name, known)) return true;
  return false;
}

// The window's renderer: the first the library offers, unless that is a GL
// on the processor and the user named none (SDL_RENDER_DRIVER).
SDL_Renderer* CreateRenderer(SDL_Window* window, bool& software) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  software = false;
  if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && GlRunsInSoftware(renderer)) {
    SDL_DestroyRenderer(renderer);
    // The window's own surface, shared with the X server, not a GL texture
    // behind it again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return renderer;
}

}  // namespace

WindowDisplay::WindowDisplay(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
WindowDisplay::~WindowDisplay() = default;

std::unique_ptr<WindowDisplay> WindowDisplay::Open(std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("briko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl->window) impl->renderer = CreateRenderer(impl->window, impl->software);
  if (impl->renderer)
    impl->picture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, pc::ScreenWidth, pc::ScreenHeight);
  if (!impl->picture) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureScaleMode(impl->picture, SDL_ScaleModeNearest);
  SDL_SetWindowMinimumSize(impl->window, pc::ScreenWidth, pc::ScreenHeight * 6 / 5);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
    impl->maxTextureWidth = info.max_texture_width;
    impl->maxTextureHeight = info.max_texture_height;
  }
  return std::unique_ptr<WindowDisplay>(new WindowDisplay(std::move(impl)));
}

void WindowDisplay::Show(const std::vector<std::uint8_t>& rgb) {
  stale = false;
  SDL_Renderer* renderer = impl->renderer;
  // In the window's own pixel format, so that the software renderer enlarges
  // it without a conversion.
  impl->pixels.resize(pc::ScreenBytes);
  for (int i = 0; i < pc::ScreenBytes; ++i)
    impl->pixels[i] = std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  SDL_UpdateTexture(impl->picture, nullptr, impl->pixels.data(), pc::ScreenWidth * 4);
  ViewRect rect = PictureRect(DrawableSize());
  SDL_Texture* source = impl->picture;
  if (rect.width > 0) {
    if (SDL_Texture* prescaled = impl->Prescaled(rect)) {
      SDL_SetRenderTarget(renderer, prescaled);
      SDL_RenderCopy(renderer, impl->picture, nullptr, nullptr);
      source = prescaled;
    }
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (rect.width > 0) {
    SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopy(renderer, source, nullptr, &target);
  }
  SDL_RenderPresent(renderer);
}

void WindowDisplay::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(impl->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Invalidate();
}

void WindowDisplay::Close() { SDL_HideWindow(impl->window); }

void WindowDisplay::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(impl->window, title.c_str());
#ifdef SDL_VIDEO_DRIVER_X11
  // The window library rewrites WM_NAME as UTF-8 text, which tools that find
  // a window by its name (xdotool search --name) do not read: it stays a
  // plain string, as the window was created with. The titles are ASCII.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(impl->window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XStoreName(info.info.x11.display, info.info.x11.window, title.c_str());
    XFlush(info.info.x11.display);
  }
#endif
}

Size WindowDisplay::WindowSize() const {
  Size size;
  SDL_GetWindowSize(impl->window, &size.width, &size.height);
  return size;
}

Size WindowDisplay::DrawableSize() const {
  Size size;
  SDL_GetRendererOutputSize(impl->renderer, &size.width, &size.height);
  return size;
}

}  // namespace briko

/*
 * Opens a resizable window through SDL and draws each RGB frame into it, centred on black. Open
 * builds the window, renderer and frame texture in that order and hands them to the object through
 * Impl, which owns them from then on. Show uploads a frame, enlarges it by whole factors into a
 * second texture when Impl can supply one, then stretches the result to the picture rectangle.
 * Invalidate marks the shown frame as outdated, and the next Show clears the mark.
 */
#include "platform/window_display.h"

#include <SDL.h>

#include <algorithm>

#include "platform/pc.h"

namespace briko {

struct WindowDisplay::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;    // 320 by 200, enlarged without smoothing
  SDL_Texture* prescaled = nullptr;  // whole multiples of it, smoothed to the rectangle
  Size prescaledFactors;             // what `prescaled` was made for
  int maxTextureWidth = 0;
  int maxTextureHeight = 0;

  // Textures go before the renderer and the renderer before the window, since each belongs to the
  // next. The null checks let an Impl that Open only half filled be destroyed too.
  ~Impl() {
    if (prescaled) SDL_DestroyTexture(prescaled);
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  // The enlarged picture for this rectangle, or null when the renderer
  // cannot draw into textures (the picture is then scaled without smoothing).
  SDL_Texture* Prescaled(ViewRect rect) {
    Size factors = PrescaleFactors(rect);
    // Keeps the texture within the renderer's limit: at 2048 pixels the width factor is at most
    // 2048 / 320 = 6, giving 1920. A limit of 0 means none is known.
    if (maxTextureWidth > 0) factors.width = std::min(factors.width, maxTextureWidth / pc::ScreenWidth);
    if (maxTextureHeight > 0) factors.height = std::min(factors.height, maxTextureHeight / pc::ScreenHeight);
    // Made once for each size (or found impossible once).
    if (factors.width == prescaledFactors.width && factors.height == prescaledFactors.height)
      return prescaled;
    // Stored before the attempt, so a failure is remembered as well and not retried on every
    // frame.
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

WindowDisplay::WindowDisplay(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
WindowDisplay::~WindowDisplay() = default;

std::unique_ptr<WindowDisplay> WindowDisplay::Open(std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("briko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (impl->renderer)
    impl->picture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB24,
                                      SDL_TEXTUREACCESS_STREAMING, pc::ScreenWidth, pc::ScreenHeight);
  // Each step above runs only if the one before succeeded, so this one test catches a failure of
  // all three.
  if (!impl->picture) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureScaleMode(impl->picture, SDL_ScaleModeNearest);
  // 200 * 6 / 5 = 240, multiplied first because 6 / 5 alone would truncate to 1.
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
  // The last argument is the bytes in a row, 320 * 3 = 960, so `rgb` must hold 200 such rows.
  SDL_UpdateTexture(impl->picture, nullptr, rgb.data(), pc::ScreenWidth * 3);
  ViewRect rect = PictureRect(DrawableSize());
  SDL_Texture* source = impl->picture;
  if (rect.width > 0) {
    if (SDL_Texture* prescaled = impl->Prescaled(rect)) {
      SDL_SetRenderTarget(renderer, prescaled);
      SDL_RenderCopy(renderer, impl->picture, nullptr, nullptr);
      source = prescaled;
    }
  }
  // Back to the window, as the enlarged texture cannot be drawn from while it is the target.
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

// Whole runs of the game in its window, on a virtual X display: a key ends
// the title and a click on the menu's exit area ends the program; closing
// the window or a termination signal ends it too, each with exit code 0.
// The system's cursor hides over the picture, and the click that focuses
// the window acts. Needs Xvfb and xdotool; skipped without them.
#ifdef BRIKO_HAS_WINDOW
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shared/view_geometry.h"
#include "tests/support/game_run.h"
// Last: the X headers define short macros such as None and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace briko {
namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Kills and reaps a child process at the end of its scope.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // The exit status once the process has ended, without waiting.
  std::optional<int> Ended() {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Xvfb on the first free display; the server names it on a pipe.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server.pid = fork();
    if (server.pid == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }

  std::string name;  // empty when the server did not start

 private:
  Child server;
};

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
  }

  // Runs xdotool on the virtual display and gives its output.
  std::string Xdotool(const std::string& arguments) {
    std::string command = "DISPLAY=" + display.name + " xdotool " + arguments + " 2>/dev/null";
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

  void StartGame() {
    game.pid = fork();
    if (game.pid == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(127);
      int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      for (const char* name : {"BRIKO_VIDEO", "BRIKO_SCRIPT", "BRIKO_SEED", "BRIKO_MOUSE", "BRIKO_HEAP",
                               "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(name);
      setenv("DISPLAY", display.name.c_str(), 1);
      execl("./briko", "briko", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  // The game's window, once it is there to stay: the window library may
  // replace its first window while it sets up the renderer.
  std::string FindWindow() {
    std::string seen;
    for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;) {
      std::istringstream found(Xdotool("search --onlyvisible --name '^briko$'"));
      std::string id;
      found >> id;
      if (!id.empty() && id == seen) return id;
      seen = id;
      if (game.Ended()) return {};
      std::this_thread::sleep_for(300ms);
    }
    return {};
  }

  // Asks the window to close, as a window manager does for the user. A
  // window that is gone already makes the program's end the only check.
  void CloseWindow(const std::string& window) {
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    ::Display* x = XOpenDisplay(display.name.c_str());
    ASSERT_NE(x, nullptr);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = std::stoul(window);
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, close.xclient.window, False, NoEventMask, &close);
    XCloseDisplay(x);
  }

  // The exit code once the game has ended, if it does within the time.
  std::optional<int> WaitForEnd(std::chrono::seconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      if (std::optional<int> code = game.Ended()) return code;
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  std::string Said() { return dir.Read("stdout.txt") + dir.Read("stderr.txt"); }

  Size WindowSize(const std::string& window) {
    std::istringstream lines(Xdotool("getwindowgeometry --shell " + window));
    Size size;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("WIDTH=", 0) == 0) size.width = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) size.height = std::stoi(line.substr(7));
    }
    return size;
  }

  // Whether the cursor the X server shows now has any pixel that is not
  // fully transparent.
  bool CursorVisible() {
    ::Display* x = XOpenDisplay(display.name.c_str());
    if (!x) return false;
    bool visible = false;
    if (XFixesCursorImage* image = XFixesGetCursorImage(x)) {
      for (int i = 0; i < image->width * image->height; ++i)
        if ((image->pixels[i] >> 24) & 0xFF) visible = true;
      XFree(image);
    }
    XCloseDisplay(x);
    return visible;
  }

  // Waits up to 5 s for the cursor to be shown or hidden as asked.
  bool CursorBecomes(bool visible) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (CursorVisible() == visible) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // The window's picture as X holds it now; empty when it cannot be read.
  std::vector<unsigned long> WindowPicture(const std::string& window) {
    std::vector<unsigned long> pixels;
    ::Display* x = XOpenDisplay(display.name.c_str());
    if (!x) return pixels;
    const Window id = std::stoul(window);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, id, &attributes) != 0) {
      if (XImage* image = XGetImage(x, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
        for (int py = 0; py < image->height; ++py)
          for (int px = 0; px < image->width; ++px) pixels.push_back(XGetPixel(image, px, py));
        XDestroyImage(image);
      }
    }
    XCloseDisplay(x);
    return pixels;
  }

  static bool Lit(const std::vector<unsigned long>& picture) {
    return std::any_of(picture.begin(), picture.end(), [](unsigned long pixel) { return pixel != 0; });
  }

  // Waits up to 10 s for the window to show more than black: a fade-in has
  // begun.
  bool WindowLightsUp(const std::string& window) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
      if (Lit(WindowPicture(window))) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // Waits up to 15 s for a lit picture that stays the same for 300 ms: the
  // fades are over and the game waits.
  bool WindowSettles(const std::string& window) {
    std::vector<unsigned long> before = WindowPicture(window);
    for (auto until = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(300ms);
      std::vector<unsigned long> now = WindowPicture(window);
      if (Lit(now) && now == before) return true;
      before = std::move(now);
    }
    return false;
  }

  // The game's window, focused and shown, with the title ended by a key.
  std::string WindowPastTheTitle() {
    std::string window = FindWindow();
    if (window.empty()) return {};
    Xdotool("windowfocus --sync " + window);
    Xdotool("key Return");
    return window;
  }

  std::string PointerAt(const std::string& window, PointF point) {
    return " mousemove --window " + window + " " + std::to_string(int(point.x)) + " " +
           std::to_string(int(point.y));
  }

  VirtualDisplay display;
  test::GameDir dir;
  Child game;
};

// A small window of the test's own that can take the focus away.
class OtherWindow {
 public:
  explicit OtherWindow(const std::string& displayName) : x(XOpenDisplay(displayName.c_str())) {
    if (!x) return;
    window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 40, 40, 0, 0, 0);
    XMapWindow(x, window);
    XSync(x, False);
  }
  ~OtherWindow() {
    if (x) XCloseDisplay(x);
  }
  // Takes the focus and keeps it long enough for the game to notice.
  void TakeFocus() {
    XSetInputFocus(x, window, RevertToParent, CurrentTime);
    XSync(x, False);
    std::this_thread::sleep_for(400ms);
  }
  bool Open() const { return x != nullptr; }

 private:
  ::Display* x;
  Window window = 0;
};

TEST_F(WindowRun, AKeyEndsTheTitleAndAClickOnExitEndsTheProgram) {
  StartGame();
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  Size size = WindowSize(window);
  ASSERT_GT(size.width, 0);
  // The middle of the exit area, pixels 99 to 177 by 157 to 189. Under X
  // the drawable is as large as the window.
  PointF exit = WindowPointOfPixel(138, 173, size, size);
  std::string move = "mousemove --window " + window + " " + std::to_string(int(exit.x)) + " " +
                     std::to_string(int(exit.y));
  Xdotool("windowfocus --sync " + window);
  Xdotool(move);
  Xdotool("key Return");
  // The menu needs a moment to come up; clicks before it are not acted on.
  std::optional<int> exitCode;
  bool goneWhileRunning = false;
  for (auto until = std::chrono::steady_clock::now() + 30s;
       !exitCode && std::chrono::steady_clock::now() < until;) {
    Xdotool(move + " click 1");
    for (int i = 0; i < 10 && !exitCode; ++i) {
      std::this_thread::sleep_for(50ms);
      const bool gone = Xdotool("search --onlyvisible --name '^briko$'").empty();
      exitCode = game.Ended();  // once it has ended, the window is gone anyway
      if (gone && !exitCode) goneWhileRunning = true;
    }
  }
  ASSERT_TRUE(exitCode.has_value()) << "still running after 30 s";
  EXPECT_EQ(*exitCode, 0) << Said();
  // Back in text mode the window goes at once: the text screen's fades
  // that follow cannot be shown in it.
  EXPECT_TRUE(goneWhileRunning);
}

// At once means within a frame or so; the limit only guards against a hang.
TEST_F(WindowRun, ClosingTheWindowEndsTheProgramAtOnce) {
  StartGame();
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  ASSERT_TRUE(WindowLightsUp(window)) << "the title never faded in";
  CloseWindow(window);
  std::optional<int> exitCode = WaitForEnd(5s);
  ASSERT_TRUE(exitCode.has_value()) << "still running 5 s after the close";
  EXPECT_EQ(*exitCode, 0) << Said();
}

TEST_F(WindowRun, TerminationWhileTheTitleWaitsForAKeyEndsTheProgram) {
  StartGame();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  ASSERT_TRUE(WindowSettles(window)) << "the title never stood still";  // it waits for a key
  kill(game.pid, SIGTERM);
  std::optional<int> exitCode = WaitForEnd(5s);
  ASSERT_TRUE(exitCode.has_value()) << "still running 5 s after SIGTERM";
  EXPECT_EQ(*exitCode, 0) << Said();
}

TEST_F(WindowRun, TheSystemCursorHidesOverThePictureAndShowsOverTheBars) {
  StartGame();
  std::string window = WindowPastTheTitle();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  // 1200 by 720: the picture is x 120 to 1079, black bars either side.
  Xdotool("windowsize --sync " + window + " 1200 720");
  std::this_thread::sleep_for(500ms);
  Xdotool(PointerAt(window, {600, 360}));
  EXPECT_TRUE(CursorBecomes(false)) << "the system's cursor stays over the picture";
  Xdotool(PointerAt(window, {40, 360}));
  EXPECT_TRUE(CursorBecomes(true)) << "no cursor over the bar";
  Xdotool(PointerAt(window, {1160, 360}));
  EXPECT_TRUE(CursorVisible()) << "no cursor over the right bar";
  Xdotool(PointerAt(window, {1000, 700}));
  EXPECT_TRUE(CursorBecomes(false)) << "the system's cursor is back over the picture";
}

// [focus-click] A click into the window while another has the focus, which
// the window gets only after the click, as a window manager gives it: the
// click acts. The menu needs a moment to come up, so the click is repeated
// until it ends the program from the exit area.
TEST_F(WindowRun, TheClickThatFocusesTheWindowActs) {
  OtherWindow other(display.name);
  ASSERT_TRUE(other.Open());
  StartGame();
  std::string window = WindowPastTheTitle();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  Size size = WindowSize(window);
  std::string toExit = PointerAt(window, WindowPointOfPixel(138, 173, size, size));
  std::optional<int> exitCode;
  for (auto until = std::chrono::steady_clock::now() + 30s;
       !exitCode && std::chrono::steady_clock::now() < until;) {
    other.TakeFocus();
    Xdotool(toExit);
    Xdotool("click 1");  // on its own, so that it goes through the server's input
    Xdotool("windowfocus " + window);
    for (int i = 0; i < 10 && !(exitCode = game.Ended()); ++i) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(exitCode.has_value()) << "no click into the unfocused window acted in 30 s";
  EXPECT_EQ(*exitCode, 0) << Said();
}

// [fast-forward] F11 belongs to the window: each press moves the game's
// speed on, and the title names it.
TEST_F(WindowRun, TheFastForwardKeyCyclesTheSpeedShownInTheTitle) {
  StartGame();
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  Xdotool("windowfocus --sync " + window);
  for (const char* title : {"briko - 2x speed", "briko - 4x speed", "briko - 8x speed", "briko - full speed",
                            "briko"}) {
    Xdotool("key F11");
    std::string name;
    for (auto until = std::chrono::steady_clock::now() + 5s;
         name != title && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(50ms);
      name = Xdotool("getwindowname " + window);
      if (!name.empty() && name.back() == '\n') name.pop_back();
    }
    EXPECT_EQ(name, title);
    // Found by its name, as a desktop's tools find windows.
    EXPECT_EQ(Xdotool("search --name '^" + std::string(title) + "$'"), window + "\n") << title;
  }
}

// The width and height a PNG file's header gives, or 0 by 0.
Size PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return {};
  auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST_F(WindowRun, F12SavesTheScreenAtFourByThree) {
  StartGame();
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window; the game said: " << Said();
  Xdotool("windowfocus --sync " + window);
  Xdotool("key F12");
  Size size;
  for (auto until = std::chrono::steady_clock::now() + 5s;
       size.width == 0 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    if (dir.Exists("briko001.png")) size = PngSize(dir.Read("briko001.png"));
  }
  EXPECT_EQ(size.width, 960) << Said();
  EXPECT_EQ(size.height, 720);
}

}  // namespace
}  // namespace briko
#endif

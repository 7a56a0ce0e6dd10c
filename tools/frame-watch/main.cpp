// Starts a program under the current X display and times its frames as
// they reach the screen, not as the program reports them: it waits for the
// program's first top-level window to be mapped, then reads a band of that
// window from the X server every millisecond, keeping each distinct look
// with its time. Once the window has settled it prints, in milliseconds
// from the start of the program:
//   mapped <ms> first-frame <ms> settled-frame <ms>
// "first-frame" is the first look that differs from the window as mapped;
// "settled-frame" the first look that matches the settled one in at least
// the given share of its pixels (text that ticks, a pulse or a logo that
// comes later do not hold it back).
//   frame-watch [--band TOP,HEIGHT] [--match SHARE] [--settle MS] [--timeout MS] -- program [args...]
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Look
{
    double at;
    std::vector<uint8_t> pixels;
};

std::vector<uint8_t> grab(xcb_connection_t *x, xcb_window_t root, int left, int top, int width, int height)
{
    const auto cookie = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(left), int16_t(top),
                                      uint16_t(width), uint16_t(height), ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(x, cookie, nullptr),
                                                                       &std::free);
    if (!reply)
        return {};
    const uint8_t *data = xcb_get_image_data(reply.get());
    return std::vector<uint8_t>(data, data + xcb_get_image_data_length(reply.get()));
}

// The share of 4-byte pixels that are equal.
double sameShare(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    if (a.size() != b.size() || a.size() < 4)
        return 0;
    size_t same = 0;
    for (size_t i = 0; i + 4 <= a.size(); i += 4)
        same += std::memcmp(&a[i], &b[i], 3) == 0;
    return double(same) / double(a.size() / 4);
}

int usage()
{
    std::fprintf(stderr, "usage: frame-watch [--band TOP,HEIGHT] [--match SHARE] [--settle MS] [--timeout MS] "
                         "-- program [args...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int bandTop = 0;
    int bandHeight = -1;
    double match = 0.9;
    double settleMs = 2500;
    double timeoutMs = 15000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (i + 1 >= argc)
            return usage();
        if (arg == "--band") {
            if (std::sscanf(argv[++i], "%d,%d", &bandTop, &bandHeight) != 2)
                return usage();
        } else if (arg == "--match") {
            match = std::atof(argv[++i]);
        } else if (arg == "--settle") {
            settleMs = std::atof(argv[++i]);
        } else if (arg == "--timeout") {
            timeoutMs = std::atof(argv[++i]);
        } else {
            return usage();
        }
    }
    if (i + 1 >= argc)
        return usage();

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "frame-watch: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t root = screen->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        std::perror("frame-watch: exec");
        _exit(127);
    }
    const auto finish = [&](int code) {
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        xcb_disconnect(x);
        return code;
    };

    // The program's first top-level window to be mapped (tool tips and
    // menus, which bypass the window manager, do not count).
    xcb_window_t window = 0;
    double mapped = 0;
    while (!window) {
        if (nowMs() - start > timeoutMs) {
            std::fprintf(stderr, "frame-watch: no window within %.0f ms\n", timeoutMs);
            return finish(1);
        }
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x), &std::free);
        if (!event) {
            usleep(200);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            if (!map->override_redirect) {
                window = map->window;
                mapped = nowMs() - start;
            }
        }
    }
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    if (!geometry)
        return finish(1);
    const int left = std::max(0, int(geometry->x));
    const int width = std::min(int(geometry->width), int(screen->width_in_pixels) - left);
    const int top = std::max(0, int(geometry->y) + bandTop);
    const int height = std::min(bandHeight < 0 ? int(geometry->height) - bandTop : bandHeight,
                                int(screen->height_in_pixels) - top);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "frame-watch: the band lies outside the window\n");
        return finish(1);
    }

    std::vector<Look> looks;
    looks.push_back({nowMs() - start, grab(x, root, left, top, width, height)});
    double lastChange = -1;
    while (true) {
        const double at = nowMs() - start;
        if (at > timeoutMs) {
            std::fprintf(stderr, "frame-watch: the window did not settle within %.0f ms\n", timeoutMs);
            return finish(1);
        }
        if (lastChange >= 0 && at - lastChange > settleMs)
            break;
        if (lastChange < 0 && at - looks.front().at > settleMs * 2)
            break;
        std::vector<uint8_t> pixels = grab(x, root, left, top, width, height);
        if (pixels != looks.back().pixels) {
            looks.push_back({at, std::move(pixels)});
            lastChange = at;
        }
        usleep(1000);
    }
    if (looks.size() < 2) {
        std::fprintf(stderr, "frame-watch: the window never drew\n");
        return finish(1);
    }
    const std::vector<uint8_t> settled = grab(x, root, left, top, width, height);
    double settledAt = looks.back().at;
    for (size_t k = 1; k < looks.size(); ++k) {
        if (sameShare(looks[k].pixels, settled) >= match) {
            settledAt = looks[k].at;
            break;
        }
    }
    std::printf("mapped %.1f first-frame %.1f settled-frame %.1f\n", mapped, looks[1].at, settledAt);
    std::fflush(stdout);
    return finish(0);
}

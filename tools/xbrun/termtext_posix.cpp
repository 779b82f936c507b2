// The runner's console text on a UTF-8 terminal: stdout and stderr as converting streams.
#include "termtext.h"
#include "../xbc/encoding.h"
#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace xbrun {
namespace {

const size_t kChunk = 4096;

struct Channel { int fd; };
Channel gOut = {STDOUT_FILENO}, gErr = {STDERR_FILENO};

bool WriteAll(int fd, const char* p, size_t n) {
    while (n) {
        const ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

ssize_t WriteConverted(void* cookie, const char* buf, size_t n) {
    const int fd = static_cast<Channel*>(cookie)->fd;
    char out[3 * kChunk];
    for (size_t done = 0; done < n;) {
        const size_t part = n - done < kChunk ? n - done : kChunk;
        if (!WriteAll(fd, out, xbc::Utf8From1252(buf + done, part, out)))
            return done ? ssize_t(done) : -1;
        done += part;
    }
    return ssize_t(n);
}

// A stream over the channel's descriptor that converts what is written, or the old stream
// when one cannot be made.
FILE* Converting(FILE* old, Channel* ch, int buffering) {
    cookie_io_functions_t io = {nullptr, WriteConverted, nullptr, nullptr};
    FILE* f = fopencookie(ch, "w", io);
    if (!f) return old;
    setvbuf(f, nullptr, buffering, BUFSIZ);
    return f;
}

}  // namespace

void ConvertConsoleText() {
    if (!setlocale(LC_CTYPE, "")) return;
    const bool utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    setlocale(LC_CTYPE, "C");
    if (!utf8) return;
    fflush(stdout);
    fflush(stderr);
    stdout = Converting(stdout, &gOut, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF);
    stderr = Converting(stderr, &gErr, _IONBF);
}

}  // namespace xbrun

// Console output of the native build: standard output, through the C library's buffer; the
// terminal's size and keys for the screen functions (lang/screen.cpp).
#include <poll.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length) { fwrite(text, 1, length, stdout); }
void ConsoleNewLine() { fputc('\n', stdout); }
void ConsoleHandOver() { fflush(stdout); }
bool ConsoleIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

// A terminal that takes escape sequences: standard output is one and TERM is not "dumb".
bool ConsoleAnsi() {
    const char* term = getenv("TERM");
    return isatty(STDOUT_FILENO) && !(term && strcmp(term, "dumb") == 0);
}

bool ConsoleSize(int* rows, int* cols) {
    struct winsize w;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_row == 0 || w.ws_col == 0) return false;
    *rows = w.ws_row;
    *cols = w.ws_col;
    return true;
}

// One byte of standard input within `waitMs` milliseconds (-1: as long as it takes), or -1
// when none came (end of input included). A terminal is read byte by byte without echo for
// the call's length.
int ConsoleReadByte(int waitMs) {
    struct termios saved, raw;
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        raw = saved;
        raw.c_lflag &= (tcflag_t)~(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    unsigned char b = 0;
    int got = -1;
    if (poll(&p, 1, waitMs) > 0 && read(STDIN_FILENO, &b, 1) == 1) got = b;
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got;
}

}  // namespace xb

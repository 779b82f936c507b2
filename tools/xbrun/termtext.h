// The runner's console text on a UTF-8 terminal: the program's Windows-1252 text converted
// on its way to standard output and standard error (Linux; the Windows runner writes the
// bytes as they are and leaves them to the console's code page).
#pragma once

namespace xbrun {

// When the codeset of the locale that the environment names (LC_ALL, LC_CTYPE, LANG) is
// UTF-8, replaces stdout and stderr by streams that convert each byte above 0x7F to its
// UTF-8 form. Files the program writes and Error.txt do not pass through them and stay
// Windows-1252. Called once, before the program runs; the locale of the runtime itself stays
// "C".
void ConvertConsoleText();

}  // namespace xbrun

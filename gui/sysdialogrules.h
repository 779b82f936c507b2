// The portable rules of the system dialogs: where a dialog window is centred, the filter text
// of the open and save dialogs, the extension a chosen filter appends, the initial directory
// a file name names, the final backslash of folders, and the drive letters of the format
// dialog.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace xb {

const size_t kDialogPath = 260;   // FileName and Folder: 259 characters and the NUL

// The top-left corner of a w x h window centred on a screen of sw x sh: truncated halves,
// a negative coordinate raised to 0, then pulled back so the window ends on the screen.
void CentreOnScreen(int sw, int sh, int w, int h, int* x, int* y);

// The filter text: each description and mask followed by a NUL, one more NUL at the end.
// `pairs` holds 2 n texts, description and mask alternating.
std::string FilterText(const char* const* pairs, size_t n);

// A name that ends with "\" names the directory to open in: it is copied into `dir` and the
// name emptied; answers whether it did.
bool TakeInitialDirectory(char* name, char* dir);

// After a confirmed open or save: when the chosen name has no extension and the chosen
// filter's mask has one beginning "." whose second character is not "*", it is appended,
// shortened so the name stays within 259 characters.
void AppendFilterExtension(char* name, const char* mask);

// The folder handed to the tree as its selection: a final "\" is dropped when the text is
// longer than 3 characters (a root such as D:\ keeps it).
void FolderSelection(const char* folder, char* out);
// The chosen path as Folder stores it: 1 to 259 characters not ending in "\" get one.
void FolderResult(const char* path, char* folder);

// Drive: "A" to "Z" select 0 to 25; anything else (lower case too, or no text) selects 0.
uint8_t DriveFromText(const char* text, size_t n);
inline char DriveLetter(uint8_t drive) { return (char)('A' + (drive < 26 ? drive : 0)); }

}  // namespace xb

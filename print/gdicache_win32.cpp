// The shared GDI handles of fonts, brushes and pens: per kind a doubly linked list of
// entries {references, handle, attributes}; equal attributes share one entry, the last
// release deletes the handle. Colours are resolved when the handle is made.
#include "print/color.h"
#include "print/graphics.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// Keeps one Windows handle for each distinct set of font, brush or pen attributes and counts its
// users. GdiAcquire searches the kind's list with that kind's comparison, then either adds a
// reference or makes a handle through kKinds and puts the new entry first; GdiRelease undoes one
// acquire. The lists hang from s_heads and nothing here takes a lock, so calls have to come one at
// a time.
struct GdiEntry {
    GdiEntry *prev, *next;
    int32_t refs;
    HGDIOBJ handle;
    union {
        FontKey font;
        BrushKey brush;
        PenKey pen;
    } key;
};

// The bytes before the face are compared raw, padding included, so a key must be zeroed before it
// is filled or equal fonts would not match.
static bool SameFont(const void* a, const void* b) {
    const FontKey *x = (const FontKey*)a, *y = (const FontKey*)b;
    return memcmp(x, y, offsetof(FontKey, face)) == 0 && lstrcmpiA(x->face, y->face) == 0;
}
static bool SameBytes8(const void* a, const void* b) { return memcmp(a, b, sizeof(BrushKey)) == 0; }
static bool SameBytes12(const void* a, const void* b) { return memcmp(a, b, sizeof(PenKey)) == 0; }

static HGDIOBJ MakeFont(const void* k) {
    const FontKey* f = (const FontKey*)k;
    LOGFONTA lf = {};
    lf.lfHeight = f->height;
    lf.lfWeight = f->bold ? FW_BOLD : FW_NORMAL;
    // Comparing with 0 before the cast keeps a flag such as 256 from turning into 0 as a byte.
    lf.lfItalic = (BYTE)(f->italic != 0);
    lf.lfUnderline = (BYTE)(f->underline != 0);
    lf.lfStrikeOut = (BYTE)(f->strikeOut != 0);
    lf.lfCharSet = f->charSet;
    memcpy(lf.lfFaceName, f->face, sizeof lf.lfFaceName);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return CreateFontIndirectA(&lf);
}

// Style 0 solid, 1 null, 2-7 the hatches 0-5.
static HGDIOBJ MakeBrush(const void* k) {
    const BrushKey* b = (const BrushKey*)k;
    LOGBRUSH lb = {};
    lb.lbColor = ResolveColor(b->color);
    // Style 4, for example, gives hatch 2; a style above 7 ends as solid, like 0.
    if (b->style == 1) lb.lbStyle = BS_NULL;
    else if (b->style >= 2 && b->style <= 7) lb.lbStyle = BS_HATCHED, lb.lbHatch = b->style - 2;
    else lb.lbStyle = BS_SOLID;
    return CreateBrushIndirect(&lb);
}

static HGDIOBJ MakePen(const void* k) {
    const PenKey* p = (const PenKey*)k;
    return CreatePen(p->style, p->width, ResolveColor(p->color));
}

struct KindTable {
    uint32_t keySize;
    bool (*same)(const void*, const void*);
    HGDIOBJ (*make)(const void*);
};
// Indexed by GdiKind, so the rows must stay in the order of that enumeration.
static const KindTable kKinds[GK_COUNT] = {
    {sizeof(FontKey), SameFont, MakeFont},
    {sizeof(BrushKey), SameBytes8, MakeBrush},
    {sizeof(PenKey), SameBytes12, MakePen},
};
static GdiEntry* s_heads[GK_COUNT];

GdiEntry* GdiAcquire(GdiKind kind, const void* key) {
    const KindTable& k = kKinds[kind];
    for (GdiEntry* e = s_heads[kind]; e; e = e->next)
        if (k.same(&e->key, key)) {
            e->refs++;
            return e;
        }
    // The zeroed memory leaves prev null, which is how GdiRelease recognises the first entry of a
    // list.
    GdiEntry* e = (GdiEntry*)AllocZeroed(sizeof(GdiEntry));
    memcpy(&e->key, key, k.keySize);
    // If no handle could be made, the entry stays with a null one, which GdiRelease does not try
    // to delete.
    e->handle = k.make(key);
    e->refs = 1;
    e->next = s_heads[kind];
    if (e->next) e->next->prev = e;
    s_heads[kind] = e;
    return e;
}

void GdiRelease(GdiKind kind, GdiEntry** slot) {
    GdiEntry* e = *slot;
    *slot = nullptr;
    if (!e || --e->refs > 0) return;
    if (e->handle) DeleteObject(e->handle);
    if (e->prev) e->prev->next = e->next;
    else s_heads[kind] = e->next;
    if (e->next) e->next->prev = e->prev;
    memset(e, 0xDD, sizeof *e);   // a use after the release finds no handle
    FreeMemory(e);
}

HGDIOBJ GdiHandle(const GdiEntry* e) { return e ? e->handle : nullptr; }

// Counts entries, not references: three fonts with equal attributes add one.
uint32_t GdiEntries(GdiKind kind) {
    uint32_t n = 0;
    for (GdiEntry* e = s_heads[kind]; e; e = e->next) n++;
    return n;
}

}  // namespace xb

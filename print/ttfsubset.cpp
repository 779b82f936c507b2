// TrueType metrics and subsets (see ttfsubset.h).
#include "print/ttfsubset.h"
#include <string.h>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace xb {

// Reads TrueType fonts from a byte buffer, either to extract scaled metrics or to assemble a
// smaller font. Both entry points start with Font::Open, and the other Font methods depend on the
// tables, counts and character map it established. Font points into the caller's bytes, which must
// outlive it. Subsetting gathers glyphs from the characters, adds composite parts until none are
// new, renumbers them, rewrites the tables and finally computes the checksums. Font numbers are
// big-endian, so they pass through the small read and write helpers.
static uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] << 8 | p[1]); }
// Each byte is widened before shifting, since a first byte of 0x80 or more shifted by 24 would not
// fit a signed int.
static uint32_t U32(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
// The Put functions overwrite bytes that must already exist in the string, while the Add functions
// append.
static void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = (char)(v >> 8), s[at + 1] = (char)v;
}
static void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, (uint16_t)(v >> 16)), Put16(s, at + 2, (uint16_t)v);
}
static void Add16(std::string& s, uint16_t v) { s += (char)(v >> 8), s += (char)v; }
static void Add32(std::string& s, uint32_t v) { Add16(s, (uint16_t)(v >> 16)), Add16(s, (uint16_t)v); }

// Packing the four characters big-endian makes numeric order equal to the byte order of tags, so a
// map keyed by tag iterates in directory order.
static uint32_t Tag(const char* t) { return U32((const uint8_t*)t); }

// Glyph composition flags.
enum : uint16_t {
    kArgWords = 0x0001, kScale = 0x0008, kMoreComponents = 0x0020, kXYScale = 0x0040,
    kTwoByTwo = 0x0080, kInstructions = 0x0100,
};

// A font whose table directory, the tables the subset needs and their fixed parts were
// checked against its bytes.
struct Font {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> tables;   // tag -> offset, length
    // metrics counts the leading hmtx records that carry their own advance; later glyphs have only
    // a side bearing.
    uint16_t glyphs = 0, metrics = 0;
    bool longLoca = false;
    const uint8_t* cmap = nullptr;   // the chosen format-4 subtable
    uint32_t cmapLength = 0;
    bool symbol = false;

    // Returns null when the table is absent or shorter than minLength, and writes length only on
    // success. Callers use minLength to cover the fixed fields they read next.
    const uint8_t* Table(const char* tag, uint32_t minLength, uint32_t* length = nullptr) const {
        auto it = tables.find(Tag(tag));
        if (it == tables.end() || it->second.second < minLength) return nullptr;
        if (length) *length = it->second.second;
        return data + it->second.first;
    }

    bool Open(const uint8_t* bytes, size_t n) {
        data = bytes, size = n;
        if (!bytes || n < 12) return false;
        uint32_t version = U32(bytes);
        // Only TrueType outlines are accepted; an OpenType font with the "OTTO" signature is
        // refused here.
        if (version != 0x00010000 && version != Tag("true")) return false;
        uint16_t count = U16(bytes + 4);
        if (12 + 16ull * count > n) return false;
        for (uint16_t i = 0; i < count; i++) {
            const uint8_t* r = bytes + 12 + 16 * i;
            uint32_t off = U32(r + 8), len = U32(r + 12);
            // The sum is made in 64 bits because two 32-bit values could wrap round and appear to
            // fit.
            if ((uint64_t)off + len > n) return false;
            tables[U32(r)] = {off, len};
        }
        const uint8_t *head = Table("head", 54), *maxp = Table("maxp", 6),
                      *hhea = Table("hhea", 36);
        // glyf and hmtx are only checked for presence at this point; the length hmtx needs depends
        // on counts read below.
        if (!head || !maxp || !hhea || !Table("glyf", 0) || !Table("hmtx", 0)) return false;
        // ReadTrueTypeMetrics divides by this value, so zero is refused.
        if (!U16(head + 18)) return false;   // units per em
        longLoca = U16(head + 50) != 0;
        glyphs = U16(maxp + 4);
        metrics = U16(hhea + 34);
        uint32_t locaLength = 0, hmtxLength = 0;
        // Metric reads record metrics - 1 for the trailing glyphs, so at least one record is
        // needed.
        if (!glyphs || !metrics || metrics > glyphs) return false;
        // loca holds one entry more than there are glyphs, because a glyph ends where the next
        // begins. 100 glyphs in the short form need 202 bytes.
        if (!Table("loca", (glyphs + 1u) * (longLoca ? 4 : 2), &locaLength)) return false;
        // Four bytes for each full record and two for each remaining side bearing: 100 glyphs with
        // 90 records need 380 bytes.
        if (!Table("hmtx", 4u * metrics + 2u * (glyphs - metrics), &hmtxLength)) return false;
        return FindMap();
    }

    // The (3,1) format-4 map, else the (3,0) one.
    bool FindMap() {
        uint32_t length = 0;
        const uint8_t* t = Table("cmap", 4, &length);
        if (!t) return false;
        uint16_t n = U16(t + 2);
        if (4 + 8ull * n > length) return false;
        // All records are searched for encoding 1 before any is considered for encoding 0, so
        // their order in the table does not matter.
        for (int want = 1; want >= 0; want--)
            for (uint16_t i = 0; i < n; i++) {
                const uint8_t* r = t + 4 + 8 * i;
                uint32_t off = U32(r + 4);
                if (U16(r) != 3 || U16(r + 2) != want || off + 14ull > length) continue;
                const uint8_t* sub = t + off;
                uint32_t subLength = U16(sub + 2);
                if (U16(sub) != 4 || off + (uint64_t)subLength > length) continue;
                uint32_t segs = U16(sub + 6) / 2;
                // 14 header bytes, 2 padding bytes and four 2-byte arrays of segs entries. This
                // bound is what lets Glyph read the arrays without further checks.
                if (16 + 8ull * segs > subLength) continue;
                cmap = sub, cmapLength = subLength, symbol = want == 0;
                return true;
            }
        return false;
    }

    // The glyph of a code point through the format-4 map (0 when none or out of range).
    uint16_t Glyph(uint16_t c) const {
        uint32_t segs = U16(cmap + 6) / 2;
        // The extra 2 skips the padding word between the end codes and the start codes.
        const uint8_t *ends = cmap + 14, *starts = ends + 2 * segs + 2,
                      *deltas = starts + 2 * segs, *ranges = deltas + 2 * segs;
        for (uint32_t s = 0; s < segs; s++) {
            // End codes ascend, so the first segment ending at or after c is the only one that can
            // hold it; if it starts later, c is unmapped.
            if (U16(ends + 2 * s) < c) continue;
            uint16_t start = U16(starts + 2 * s);
            if (start > c) return 0;
            uint16_t delta = U16(deltas + 2 * s), range = U16(ranges + 2 * s);
            uint16_t g;
            if (!range) {
                // The sum wraps modulo 65536, which is how a delta lowers a code: 65 with delta
                // 65474 gives glyph 3.
                g = (uint16_t)(c + delta);
            } else {
                // The range offset counts from its own place in the ranges array, not from the
                // start of the subtable.
                uint64_t at = (uint64_t)(ranges + 2 * s - cmap) + range + 2ull * (c - start);
                if (at + 2 > cmapLength) return 0;
                g = U16(cmap + at);
                // Zero in the glyph array means no glyph and must not be shifted by the delta.
                if (g) g = (uint16_t)(g + delta);
            }
            return g < glyphs ? g : 0;
        }
        return 0;
    }

    // The fallback applies only when a symbol map lacks the Unicode value: code 0x41 is then
    // looked up as 0xF041.
    uint16_t GlyphOf(const TtfChar& ch) const {
        uint16_t g = Glyph(ch.unicode);
        if (!g && symbol) g = Glyph((uint16_t)(0xF000 + ch.code));
        return g;
    }

    // The bytes of glyph g (possibly empty); false when loca points outside glyf.
    bool GlyphBytes(uint16_t g, const uint8_t** at, uint32_t* length) const {
        // g must be below glyphs, since Open sized loca for exactly that many glyphs plus the
        // closing entry.
        uint32_t glyfLength = 0;
        const uint8_t* glyf = Table("glyf", 0, &glyfLength);
        const uint8_t* loca = Table("loca", 0);
        // The short form stores half the byte offset, so an entry of 150 means byte 300.
        uint32_t a = longLoca ? U32(loca + 4 * g) : 2u * U16(loca + 2 * g);
        uint32_t b = longLoca ? U32(loca + 4 * g + 4) : 2u * U16(loca + 2 * g + 2);
        if (a > b || b > glyfLength) return false;
        *at = glyf + a, *length = b - a;
        return true;
    }

    void Metric(uint16_t g, uint16_t* advance, uint16_t* lsb) const {
        const uint8_t* hmtx = Table("hmtx", 0);
        // Glyphs past the full records repeat the last advance. With 90 records, glyph 95 takes
        // the advance of glyph 89 and the side bearing at byte 370.
        if (g < metrics) {
            *advance = U16(hmtx + 4 * g), *lsb = U16(hmtx + 4 * g + 2);
        } else {
            *advance = U16(hmtx + 4 * (metrics - 1));
            *lsb = U16(hmtx + 4 * metrics + 2 * (g - metrics));
        }
    }
};

// The component glyphs of a composite glyph, each with the offset of its index in the
// glyph's bytes, and where the instructions begin; false when it runs past its bytes.
struct Component { uint16_t glyph; uint32_t at; };
static bool Components(const uint8_t* g, uint32_t length, std::vector<Component>* parts,
                       uint32_t* end, bool* instructions) {
    // The component records follow the contour count and the bounding box, 10 bytes together.
    uint32_t p = 10;
    uint16_t flags;
    *instructions = false;
    do {
        if (p + 4 > length) return false;
        flags = U16(g + p);
        parts->push_back({U16(g + p + 2), p + 2});
        // The 4 covers the flags and glyph index; the two arguments then take two bytes each or
        // one byte each.
        p += 4 + ((flags & kArgWords) ? 4 : 2);
        // The transform is one, two or four 2-byte values, and at most one of these forms is
        // counted.
        p += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
        if (flags & kInstructions) *instructions = true;
    } while (flags & kMoreComponents);
    // The loop checks only the start of each record, so the last one's arguments and transform are
    // checked here.
    if (p > length) return false;
    *end = p;
    return true;
}

// Simple glyph flags.
enum : uint8_t {
    kShortX = 0x02, kShortY = 0x04, kRepeat = 0x08, kSameX = 0x10, kSameY = 0x20,
};

// Where the points of a simple glyph end: after the flags of its points from `p`, and the
// coordinates those flags size. False when they run past the glyph's bytes.
static bool PointsEnd(const uint8_t* g, uint32_t length, uint32_t p, uint32_t points,
                      uint32_t* end) {
    uint64_t xBytes = 0, yBytes = 0;
    for (uint32_t n = 0; n < points;) {
        if (p >= length) return false;
        const uint8_t flag = g[p++];
        uint32_t times = 1;
        if (flag & kRepeat) {
            if (p >= length) return false;
            // The repeat byte counts additional points: a value of 3 makes the flag stand for 4
            // points.
            times += g[p++];
        }
        // A short coordinate takes one byte. Without the short flag, the same flag means nothing
        // is stored; otherwise two bytes are.
        xBytes += (uint64_t)times * ((flag & kShortX) ? 1 : (flag & kSameX) ? 0 : 2);
        yBytes += (uint64_t)times * ((flag & kShortY) ? 1 : (flag & kSameY) ? 0 : 2);
        n += times;
    }
    if (p + xBytes + yBytes > length) return false;
    *end = (uint32_t)(p + xBytes + yBytes);
    return true;
}

// A glyph without its instructions or the padding after its points, its component indexes
// renumbered through newIds.
static bool RewriteGlyph(const uint8_t* g, uint32_t length, const std::map<uint16_t, uint16_t>& newIds,
                         std::string* out) {
    out->clear();
    // An empty glyph, such as a space, is valid and stays empty.
    if (!length) return true;
    if (length < 10) return false;
    int16_t contours = (int16_t)U16(g);
    if (contours >= 0) {
        // Header, end points, instruction length and instructions, then flags and points.
        uint32_t p = 10 + 2u * (uint32_t)contours;
        if (p + 2 > length) return false;
        uint32_t skip = U16(g + p), end;
        if (p + 2 + skip > length) return false;
        // The last end point is the highest point index, so the count is one more. It sits just
        // before the instruction length at p.
        const uint32_t points = contours ? U16(g + p - 2) + 1u : 0;
        if (!PointsEnd(g, length, p + 2 + skip, points, &end)) return false;
        out->assign((const char*)g, p);
        // A zero instruction length replaces the old one and its bytes. With 2 contours and 30
        // instruction bytes, 14 header bytes are copied and the flags resume from byte 46.
        Add16(*out, 0);
        out->append((const char*)g + p + 2 + skip, end - p - 2 - skip);
    } else {
        std::vector<Component> parts;
        uint32_t end;
        bool instructions;
        if (!Components(g, length, &parts, &end, &instructions)) return false;
        out->assign((const char*)g, end);
        for (const Component& c : parts) {
            auto it = newIds.find(c.glyph);
            if (it == newIds.end()) return false;
            Put16(*out, c.at, it->second);
            uint16_t flags = U16((const uint8_t*)out->data() + c.at - 2);
            // end stops before the instructions, so a flag left set would announce bytes that are
            // no longer there.
            Put16(*out, c.at - 2, (uint16_t)(flags & ~kInstructions));
        }
    }
    while (out->size() % 4) *out += '\0';
    return true;
}

// Sums big-endian 32-bit words modulo 2^32, treating a short tail as padded with zeros, so the
// padding added in the file does not alter a table's sum.
static uint32_t Checksum(const std::string& t) {
    uint32_t sum = 0;
    for (size_t i = 0; i < t.size(); i += 4) {
        uint8_t w[4] = {0, 0, 0, 0};
        memcpy(w, t.data() + i, t.size() - i < 4 ? t.size() - i : 4);
        sum += U32(w);
    }
    return sum;
}

// Format 4 over the sorted (code point, glyph) pairs: one segment per run of consecutive
// codes with consecutive glyphs, then the closing 0xFFFF segment.
static std::string MakeCmap(const std::map<uint16_t, uint16_t>& codes, bool symbol) {
    std::vector<uint16_t> starts, ends, deltas;
    for (auto& [code, glyph] : codes) {
        // Codes 65, 66 and 67 for glyphs 1, 2 and 3 share delta 65472 and form one segment; a gap
        // in the codes or a jump in the glyphs starts another.
        if (!ends.empty() && ends.back() + 1 == code &&
            (uint16_t)(code + deltas.back()) == glyph) {
            ends.back() = code;
            continue;
        }
        starts.push_back(code), ends.push_back(code);
        deltas.push_back((uint16_t)(glyph - code));
    }
    // Delta 1 takes 0xFFFF to glyph 0, the missing glyph.
    starts.push_back(0xFFFF), ends.push_back(0xFFFF), deltas.push_back(1);
    // The search fields need the largest power of two not above the segment count: 5 segments give
    // range 4 and selector 2, written as 10, 8, 2 and 2.
    uint16_t segs = (uint16_t)starts.size(), range = 1, selector = 0;
    while (range * 2 <= segs) range *= 2, selector++;
    std::string sub;
    Add16(sub, 4), Add16(sub, (uint16_t)(16 + 8 * segs)), Add16(sub, 0);
    Add16(sub, (uint16_t)(segs * 2)), Add16(sub, (uint16_t)(range * 2)), Add16(sub, selector);
    Add16(sub, (uint16_t)(segs * 2 - range * 2));
    for (uint16_t e : ends) Add16(sub, e);
    Add16(sub, 0);
    for (uint16_t s : starts) Add16(sub, s);
    for (uint16_t d : deltas) Add16(sub, d);
    // Zero range offsets make every segment resolve by its delta alone, so no glyph array follows.
    for (uint16_t i = 0; i < segs; i++) Add16(sub, 0);
    std::string t;
    // One encoding record, whose offset 12 is the 4-byte header plus the 8-byte record itself.
    Add16(t, 0), Add16(t, 1), Add16(t, 3), Add16(t, symbol ? 0 : 1), Add32(t, 12);
    return t + sub;
}

bool SubsetTrueType(const uint8_t* bytes, size_t size, const TtfChar* chars, size_t count,
                    std::string* out) {
    Font f;
    if (!f.Open(bytes, size)) return false;

    // The glyphs to keep: 0, the characters', and every part of a composite among them.
    std::map<uint16_t, uint16_t> codeGlyph;   // code point in the new map -> old glyph
    std::set<uint16_t> keep = {0};
    for (size_t i = 0; i < count; i++) {
        uint16_t g = f.Glyph(chars[i].unicode), code = chars[i].unicode;
        // The map must use the code under which the glyph was found, so a symbol font's fallback
        // replaces the Unicode value.
        if (!g && f.symbol) code = (uint16_t)(0xF000 + chars[i].code), g = f.Glyph(code);
        // A character without a glyph is left out of the map and does not fail the subset.
        if (!g) continue;
        codeGlyph[code] = g;
        keep.insert(g);
    }
    std::vector<uint16_t> work(keep.begin(), keep.end());
    while (!work.empty()) {
        uint16_t g = work.back();
        work.pop_back();
        const uint8_t* at;
        uint32_t length;
        if (!f.GlyphBytes(g, &at, &length)) return false;
        if (length < 10 || (int16_t)U16(at) >= 0) continue;
        std::vector<Component> parts;
        uint32_t end;
        bool instructions;
        if (!Components(at, length, &parts, &end, &instructions)) return false;
        for (const Component& c : parts) {
            // Checked before queuing because GlyphBytes indexes loca with this number.
            if (c.glyph >= f.glyphs) return false;
            // Only newly inserted glyphs are queued, so composites that share parts or refer to
            // each other still let the loop end.
            if (keep.insert(c.glyph).second) work.push_back(c.glyph);
        }
    }
    std::map<uint16_t, uint16_t> newIds;
    // The right side is evaluated before the new entry is created, so ids start at 0: kept glyphs
    // 0, 5 and 9 become 0, 1 and 2.
    for (uint16_t g : keep) newIds[g] = (uint16_t)newIds.size();
    const uint16_t kept = (uint16_t)newIds.size();

    // glyf, loca and hmtx of the kept glyphs.
    std::string glyf, loca, hmtx, glyph;
    for (auto& [old, id] : newIds) {
        (void)id;
        const uint8_t* at;
        uint32_t length;
        // The result can be ignored because every kept glyph went through the same call in the
        // loop above.
        f.GlyphBytes(old, &at, &length);
        if (!RewriteGlyph(at, length, newIds, &glyph)) return false;
        Add32(loca, (uint32_t)glyf.size());
        glyf += glyph;
        uint16_t advance, lsb;
        f.Metric(old, &advance, &lsb);
        // Every kept glyph gets a full record, even one that shared the last advance, which is why
        // hhea's record count becomes kept below.
        Add16(hmtx, advance), Add16(hmtx, lsb);
    }
    Add32(loca, (uint32_t)glyf.size());

    uint32_t length = 0;
    const uint8_t* src = f.Table("head", 54, &length);
    std::string head((const char*)src, 54);
    Put32(head, 8, 0);           // checkSumAdjustment, set last
    Put16(head, 50, 1);          // long loca
    src = f.Table("hhea", 36);
    std::string hhea((const char*)src, 36);
    Put16(hhea, 34, kept);
    src = f.Table("maxp", 6, &length);
    // A maxp of 32 bytes or more keeps its full profile, a shorter one just the version and glyph
    // count.
    std::string maxp((const char*)src, length >= 32 ? 32 : 6);
    Put16(maxp, 4, kept);
    // The header of version 3 from what the font's holds (a short one's angle and pitch
    // too, when it reaches them as the metrics reader requires), the rest zero.
    std::string post(32, '\0');
    if ((src = f.Table("post", 16, &length)))
        post.replace(0, std::min(length, 32u), (const char*)src, std::min(length, 32u));
    Put32(post, 0, 0x00030000);

    std::map<uint16_t, uint16_t> newMap;
    for (auto& [code, old] : codeGlyph) newMap[code] = newIds[old];
    std::map<uint32_t, std::string> tables = {
        {Tag("cmap"), MakeCmap(newMap, f.symbol)}, {Tag("glyf"), glyf}, {Tag("head"), head},
        {Tag("hhea"), hhea}, {Tag("hmtx"), hmtx}, {Tag("loca"), loca}, {Tag("maxp"), maxp},
        {Tag("post"), post},
    };
    for (const char* copied : {"name", "OS/2"})
        if ((src = f.Table(copied, 0, &length)))
            tables[Tag(copied)] = std::string((const char*)src, length);

    // Directory, then the tables in tag order, each padded to 4 bytes.
    uint16_t n = (uint16_t)tables.size(), range = 1, selector = 0;
    while (range * 2 <= n) range *= 2, selector++;
    std::string font;
    // For 10 tables the search fields are 128, 3 and 32: 8 entries of 16 bytes, the power of two,
    // and the remaining 2 entries.
    Add32(font, 0x00010000), Add16(font, n), Add16(font, (uint16_t)(range * 16));
    Add16(font, selector), Add16(font, (uint16_t)(n * 16 - range * 16));
    size_t offset = 12 + 16u * n, headAt = 0;
    std::string body;
    for (auto& [tag, t] : tables) {
        if (tag == Tag("head")) headAt = offset;
        Add32(font, tag), Add32(font, Checksum(t)), Add32(font, (uint32_t)offset);
        // The directory states the length without padding, while the next offset includes it.
        Add32(font, (uint32_t)t.size());
        body += t;
        while (body.size() % 4) body += '\0';
        offset = 12 + 16u * n + body.size();
    }
    font += body;
    // The sum is taken while the adjustment field is still zero, as it was for head's own
    // checksum. Any later change to the bytes would make the value wrong.
    Put32(font, headAt + 8, 0xB1B0AFBAu - Checksum(font));
    *out = std::move(font);
    return true;
}

bool ReadTrueTypeMetrics(const uint8_t* bytes, size_t size, const TtfChar* chars,
                         TtfMetrics* out) {
    Font f;
    if (!f.Open(bytes, size)) return false;
    const uint8_t* head = f.Table("head", 54);
    const uint8_t* hhea = f.Table("hhea", 36);
    const uint8_t* post = f.Table("post", 16);
    const int32_t em = U16(head + 18);
    // Rounds to nearest, away from zero on both sides: with 2048 units per em, 1200 becomes 586
    // and -1200 becomes -586.
    auto scale = [em](int32_t v) { return (int32_t)((v * 1000 + (v < 0 ? -em : em) / 2) / em); };
    // The int16_t cast restores the sign that U16 drops; box corners and the descent are often
    // negative.
    for (int i = 0; i < 4; i++) out->box[i] = scale((int16_t)U16(head + 36 + 2 * i));
    out->ascent = scale((int16_t)U16(hhea + 4));
    out->descent = scale((int16_t)U16(hhea + 6));
    // The angle is 16.16 fixed point, widened before the multiplication: -12 degrees is stored as
    // -786432 and gives -120. Without a post table the angle is 0 and the pitch is not fixed.
    out->italicAngle = post ? (int32_t)((int64_t)(int32_t)U32(post + 4) * 10 / 65536) : 0;
    out->fixedPitch = post && U32(post + 12) != 0;
    out->symbol = f.symbol;
    for (int i = 0; i < 224; i++) {
        uint16_t g = f.GlyphOf(chars[i]), advance = 0, lsb;
        f.Metric(g, &advance, &lsb);   // no glyph: the missing glyph's
        out->widths[i] = scale(advance);
    }
    return true;
}

}  // namespace xb

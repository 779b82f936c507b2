// Robustness of the compiler against mangled input: the test programs and error cases are
// mutated at random (bytes flipped, inserted and deleted, lines dropped, duplicated and
// swapped, pieces of other sources spliced in) and compiled; the compiler must answer with
// a module or with messages, never crash or hang. Usage: fuzz ITERATIONS SEED FILE...
#include "tools/xbc/compiler.h"
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kPieces[] = {"(", ")", "{", "}", "[", "]", "{|", "|", ":=", "::", "->", "&",
                               "@", ";", "\n", "\"", "'", "/*", "*/", "//", "&&", ".AND.",
                               "IF ", "ENDIF", "DO WHILE ", "END", "NEXT", "FOR i := 1 TO ",
                               "CLASS X", "ENDCLASS", "METHOD m() CLASS X", "#define A(x) x",
                               "#ifdef A", "#endif", "#include \"x\"", "RETURN ", "BREAK",
                               "BEGIN SEQUENCE", "RECOVER USING v", "WITH OBJECT o", ":x",
                               "LOCAL a[2]", "STATIC s := 1", "99999999999", ".5", "0x"};

std::string Mutate(std::string s, const std::vector<std::string>& all, std::mt19937& rng) {
    const int n = 1 + int(rng() % 6);
    for (int k = 0; k < n; ++k) {
        const size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 7) {
        case 0: if (!s.empty()) s[at] = char(rng() % 256); break;
        case 1: s.insert(at, 1, char(rng() % 128)); break;
        case 2: if (!s.empty()) s.erase(at, 1 + rng() % 8); break;
        case 3: s.insert(at, kPieces[rng() % (sizeof kPieces / sizeof *kPieces)]); break;
        case 4: {   // drop or duplicate a line
            const size_t a = s.rfind('\n', at), b = s.find('\n', at);
            const size_t from = a == std::string::npos ? 0 : a + 1;
            const size_t to = b == std::string::npos ? s.size() : b + 1;
            if (rng() % 2) s.erase(from, to - from);
            else s.insert(from, s.substr(from, to - from));
            break;
        }
        case 5: {   // splice a piece of another source
            const std::string& o = all[rng() % all.size()];
            if (o.empty()) break;
            const size_t f = rng() % o.size();
            s.insert(at, o.substr(f, rng() % 200));
            break;
        }
        default: {   // deep nesting
            const int depth = int(rng() % 400);
            std::string open(size_t(depth), "({["[rng() % 3]);
            s.insert(at, open);
            break;
        }
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: fuzz ITERATIONS SEED FILE...\n");
        return 2;
    }
    const long iterations = atol(argv[1]);
    std::mt19937 rng(unsigned(atol(argv[2])));
    std::vector<std::string> all;
    for (int i = 3; i < argc; ++i) all.push_back(Read(argv[i]));
    long compiled = 0;
    for (long i = 0; i < iterations; ++i) {
        const std::string text = Mutate(all[size_t(i) % all.size()], all, rng);
        xbc::CompileResult r;
        if (xbc::CompileText("fuzz.prg", text, {}, &r)) {
            ++compiled;
            for (const auto& m : r.modules)
                if (m->emitAssembly().empty()) {
                    fprintf(stderr, "iteration %ld: a finished module without assembly text\n", i);
                    return 1;
                }
        } else if (r.errors.empty()) {
            fprintf(stderr, "iteration %ld: failed without a message\n", i);
            return 1;
        }
    }
    printf("%ld inputs, %ld compiled\n", iterations, compiled);
    return 0;
}

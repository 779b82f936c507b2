// The fuzz target's entry when libFuzzer is not available: runs each file given once.
#include <stdint.h>
#include <stdio.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        FILE* f = fopen(argv[i], "rb");
        if (!f) { fprintf(stderr, "%s: cannot open\n", argv[i]); return 1; }
        std::vector<uint8_t> bytes;
        for (int c; (c = fgetc(f)) != EOF;) bytes.push_back((uint8_t)c);
        fclose(f);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    printf("%d inputs\n", argc - 1);
    return 0;
}

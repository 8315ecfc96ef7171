// One libFuzzer program over one harness, which the build names.

#include "tests/fuzz/Harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vexa::fuzz::VEXA_FUZZ_HARNESS(data, size);
}

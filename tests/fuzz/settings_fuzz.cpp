// libFuzzer target: any bytes read as a settings file must leave a valid state,
// and the same bytes taken as a module path must give its settings file's path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/settings_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string broken = settings_check::CheckSettingsInput(input);
    if (broken.empty()) broken = settings_check::CheckSettingsPath(input);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// What the GL probe may ask of the system. Mesa's software rasteriser starts a thread per core,
// each with its own address space, for a picture a single core could draw; it also keeps a
// shader cache under the home folder, where this program writes nothing. Both are set before
// GL loads, unless the user set them.
#include "platform/edition.hpp"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {
// What the probe maps at most with two rasteriser threads is some 550 MB beyond the rest of
// the program: with less room than this under a limit it is not tried.
constexpr unsigned long long room_for_probe = 1ULL << 30;

unsigned long long mapped_now()
{
    unsigned long long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    if (std::fscanf(statm, "%llu", &pages) != 1)
        pages = 0;
    std::fclose(statm);
    return pages * 4096;
}
}  // namespace

void prepare_gl()
{
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

bool gl_probe_has_room()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    const unsigned long long mapped = mapped_now();
    return limit.rlim_cur > mapped && limit.rlim_cur - mapped >= room_for_probe;
}

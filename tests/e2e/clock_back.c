/* Loaded into the program by the end-to-end test of a clock that steps back: from 3 s after
   its first reading, the monotonic clock reads 30 s earlier than it is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>

int clock_gettime(clockid_t id, struct timespec* now)
{
    static int (*real)(clockid_t, struct timespec*);
    static time_t first;
    if (real == NULL)
        real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    const int status = real(id, now);
    if (status == 0 && (id == CLOCK_MONOTONIC || id == CLOCK_MONOTONIC_RAW)) {
        if (first == 0)
            first = now->tv_sec;
        if (now->tv_sec - first >= 3)
            now->tv_sec -= 30;
    }
    return status;
}

// The one line the program may print, on Windows: a GUI program has no console, so no quiet
// section silences it.
#include "platform/edition.hpp"

#include <cstring>
#include <unistd.h>

void write_error_line(const char* line)
{
    const ssize_t ignored = write(2, line, std::strlen(line));
    (void)ignored;
}

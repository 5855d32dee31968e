// Quiet sections on Windows: a GUI program has no console, so what the libraries print goes
// nowhere already.
#include "platform/sdl_kit.hpp"

#include <cstring>
#include <unistd.h>

quiet_output::quiet_output() {}

quiet_output::~quiet_output() {}

void write_error_line(const char* line)
{
    const ssize_t ignored = write(2, line, std::strlen(line));
    (void)ignored;
}

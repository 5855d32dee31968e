// What the GL probe may ask of the system: Windows' drivers need no bounds set here, and a
// process's address space has no limit of its own.
#include "platform/sdl_kit.hpp"

void prepare_gl() {}

bool gl_probe_has_room()
{
    return true;
}

// The keys X holds down at launch, which SDL learns of only when they change: a key held since
// before the window showed is the reader's first press.
#include "platform/edition.hpp"
#include "platform/x11/x11_watched.hpp"

#include <X11/Xlib.h>

bool display_key_held(const char* key_name)
{
    Display* display = x11_watched_display();
    if (display == nullptr || key_name == nullptr)
        return false;
    // SDL's key names are X's keysym names for these keys (Escape, Up, K).
    const KeySym symbol = XStringToKeysym(key_name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

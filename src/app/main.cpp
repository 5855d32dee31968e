// Program entry: no arguments are read, nothing is printed.
#include "app/app.hpp"
#include "platform/platform.hpp"

int main()
{
    start_up();
    const int status = run_magazine();
    plat_shutdown();
    plat_exit(status);
}

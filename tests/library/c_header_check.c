/* The public header must serve a host written in C: it only has to compile here. */
#include "library/kngui.h"

_Static_assert(sizeof(KnWindowHandle) == sizeof(void*), "a window handle holds a native window id");

int knguiHeaderCompilesAsC(void);
int knguiHeaderCompilesAsC(void) {
    KnPasswordFunction decode = 0;
    return decode == 0;
}

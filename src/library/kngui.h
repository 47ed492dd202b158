/* The tracker's dialog library: splash screen, planned-time alarm, about box and options dialog.
 *
 * Load libkngui.so with dlopen() and look the functions up by name. Call them from the thread that
 * runs (or will run) the user interface, one call at a time, never while a modal one is open.
 * A host without a QApplication gets one made by the library on the first call.
 *
 * No error leaves these functions: each shows the error's text and returns its neutral result.
 */
#ifndef KNGUI_H
#define KNGUI_H

#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define KNGUI_API __attribute__((visibility("default")))

/* A native window handle (X11 window id); 0 for none. */
typedef uintptr_t KnWindowHandle;

/* The tracker's password routines. The argument is 0 for an empty text, else the address of a
 * zero-filled block from calloc() holding the text and its terminating zero; the block then belongs
 * to the routine, which frees it with free(). The result is a zero-terminated text in the settings
 * file's code page (Windows-1252) that must stay valid until the routine is called again; the
 * library copies it at once. A null result counts as an empty text. */
typedef const char* (*KnPasswordFunction)(uintptr_t text);

/* Shows the splash screen and returns at once (always false). It stays until CloseSplash(). */
KNGUI_API bool ShowSplash(uint32_t unused);

/* Closes the splash screen, if any, and handles the waiting window events. */
KNGUI_API void CloseSplash(void);

/* Tells the user that the planned time of a task is over. Texts are Windows-1252, copied during the
 * call; null counts as empty.
 * Returns 1 snooze ten minutes, 2 change the planned time, 3 stop the task, 4 show the task list,
 * 0 close (also on an error). */
KNGUI_API int32_t ShowAlarm(KnWindowHandle owner, const char* heading, const char* task, const char* project);

/* Shows the about box until the user closes it. */
KNGUI_API void ShowAbout(KnWindowHandle owner, uint32_t unused1, uint32_t unused2);

/* Shows the options dialog on the settings file "kestrin.ini" in the folder of the running
 * executable. firstStart (its low byte) opens it in first-start setup mode. Either password routine
 * may be null. Returns 1 when the user saved the options, else 0. */
KNGUI_API int32_t ShowOptions(KnWindowHandle owner, uint32_t firstStart, KnPasswordFunction decodePassword,
                              KnPasswordFunction encodePassword);

#ifdef __cplusplus
}
#endif

#endif /* KNGUI_H */

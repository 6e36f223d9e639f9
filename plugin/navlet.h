/* navlet: one web browser placed inside a window of the caller's, steered through functions
   whose arguments and results are 32-bit integers. The C interface of libnavlet.so. */
#ifndef NAVLET_H
#define NAVLET_H

#include <stdint.h>

#if defined(__GNUC__)
#define NAVLET_API __attribute__((visibility("default")))
#else
#define NAVLET_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Every function returns 0. A call that finds no browser (or, for WBCreate, finds one already)
   does nothing. Window handles are native window ids of widgets of the calling process. */

/* Creates the browser as a child of the window `parent`. */
NAVLET_API int32_t WBCreate(int32_t parent);
/* Places and sizes the browser in its parent's client area, in pixels. */
NAVLET_API int32_t WBLocate(int32_t left, int32_t top, int32_t width, int32_t height);
/* `text_cell` is the address of a pointer-sized cell holding the address of a NUL-terminated
   Windows-1252 text: the address to open. Returns when the page itself (not only one of its
   frames) has completed, letting the caller's pending window messages run meanwhile. */
NAVLET_API int32_t WBUrl(int32_t text_cell);
/* A left-button press in the page sets the text of window `target` to
   "<browser handle>:<x>,<y>". A later call only changes the target. */
NAVLET_API int32_t WBHook(int32_t target);
/* Looks at the browser's current document; no other effect. */
NAVLET_API int32_t WBOnClick(void);
/* Destroys the browser. */
NAVLET_API int32_t WBDelete(void);
/* mode 1: every click (as WBHook reports it) and every completed navigation (its address) is
   reported as the text of window `target`; mode 0: reporting stops. */
NAVLET_API int32_t WBSurvey(int32_t mode, int32_t target);

#ifdef __cplusplus
}
#endif

#endif

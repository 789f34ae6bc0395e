/*
 * Sends a click as three requests to the X server, after checking that GDK's display is an X one
 * and that the extension is there.
 */
#include "tools/desktop-driver/XTestPointer.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
// After GDK's: the X headers' macros must not reach any other header.
#include <X11/extensions/XTest.h>

namespace XTestPointer {

std::optional<std::string> click(int rootX, int rootY) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return "the display is not an X server";
  Display* x = gdk_x11_display_get_xdisplay(display);
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(x, &eventBase, &errorBase, &major, &minor)) return "the X server has no XTest";
  XTestFakeMotionEvent(x, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  // Xlib buffers requests, so without the flush the click could stay queued. Nothing here waits
  // for its delivery.
  XFlush(x);
  return std::nullopt;
}

}  // namespace XTestPointer

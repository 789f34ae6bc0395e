/*
 * Holds page settings; scripts are on and script-opened windows off by default.
 */
#pragma once

namespace platform::web {

struct WebPreferences {
  bool javaScriptEnabled = true;
  bool javaScriptCanOpenWindowsAutomatically = false;
  double minimumFontSize = 0;
};

}  // namespace platform::web

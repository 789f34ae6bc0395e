#pragma once

#include <functional>

// Clears what the web views keep on the device for the portal's pages.
class QVCacheManager {
 public:
  // Removes the caches, local and session storage and the databases of every site, and with
  // `includeCookie` the cookies too, whenever they were written. Returns at once; the removal finishes in
  // the background. Systems before 9 have no website data store: the web view's folders in the
  // application's own folder are deleted instead.
  static void deleteWebCacheIncludeCookie(bool includeCookie);
  // The same; `completion` runs on the main queue once the data is gone.
  static void deleteWebCacheIncludeCookie(bool includeCookie, std::function<void()> completion);
};

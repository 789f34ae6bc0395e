#pragma once

#include <string>

namespace platform {

// Writes a moment as text the way the phone's date formatter does (ICU underneath): by a date style and a
// time style of a locale, or by a fixed pattern, in a time zone.
class DateFormatter {
 public:
  enum class Style { None, Short, Medium };

  // An empty locale or time zone means the device's: the process's locale (LC_ALL, LC_MESSAGES, LANG) and
  // its time zone (TZ, else the system's).
  explicit DateFormatter(std::string locale = {}, std::string timeZone = {});

  void setDateStyle(Style style) { dateStyle_ = style; }
  void setTimeStyle(Style style) { timeStyle_ = style; }
  // A pattern such as "yyyy-MM-dd HH:mm:ss"; once set it takes the place of the styles.
  void setDateFormat(std::string pattern) { pattern_ = std::move(pattern); }

  // The text for that many seconds since 1970; empty when ICU cannot format it.
  std::string stringFromDate(double secondsSince1970) const;

 private:
  std::string locale_;
  std::string timeZone_;
  Style dateStyle_ = Style::None;
  Style timeStyle_ = Style::None;
  std::string pattern_;
};

}  // namespace platform

#include "platform/foundation/DateFormatter.h"

#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <memory>

namespace platform {
namespace {

UDateFormatStyle icuStyle(DateFormatter::Style style) {
  switch (style) {
    case DateFormatter::Style::Short:
      return UDAT_SHORT;
    case DateFormatter::Style::Medium:
      return UDAT_MEDIUM;
    case DateFormatter::Style::None:
      break;
  }
  return UDAT_NONE;
}

std::u16string toUChars(const std::string& utf8) {
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string toUtf8(const std::u16string& chars) {
  std::string out(chars.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, chars.data(),
              static_cast<int32_t>(chars.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

struct CloseFormat {
  void operator()(UDateFormat* format) const { udat_close(format); }
};

}  // namespace

DateFormatter::DateFormatter(std::string locale, std::string timeZone)
    : locale_(std::move(locale)), timeZone_(std::move(timeZone)) {}

std::string DateFormatter::stringFromDate(double secondsSince1970) const {
  const std::u16string zone = toUChars(timeZone_);
  const std::u16string pattern = toUChars(pattern_);
  UErrorCode status = U_ZERO_ERROR;
  const bool patterned = !pattern.empty();
  std::unique_ptr<UDateFormat, CloseFormat> format(udat_open(
      patterned ? UDAT_PATTERN : icuStyle(timeStyle_), patterned ? UDAT_PATTERN : icuStyle(dateStyle_),
      locale_.empty() ? nullptr : locale_.c_str(), zone.empty() ? nullptr : zone.data(),
      zone.empty() ? 0 : static_cast<int32_t>(zone.size()), patterned ? pattern.data() : nullptr,
      patterned ? static_cast<int32_t>(pattern.size()) : 0, &status));
  if (U_FAILURE(status)) return {};
  const UDate when = secondsSince1970 * 1000.0;
  status = U_ZERO_ERROR;
  const int32_t needed = udat_format(format.get(), when, nullptr, 0, nullptr, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::u16string text(static_cast<size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  udat_format(format.get(), when, text.data(), needed, nullptr, &status);
  if (U_FAILURE(status)) return {};
  return toUtf8(text);
}

}  // namespace platform

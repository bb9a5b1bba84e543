/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, calling Windows twice each time:
 * first without a buffer to learn the size, then to fill a string of that size.
 */
#include "Utf8.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view text) {
  // Windows treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

namespace {

std::string NarrowFromWide(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string narrow(
      static_cast<std::size_t>(::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                        nullptr);
  return narrow;
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) { return NarrowFromWide(CP_UTF8, text); }

// Goes through UTF-16, as Windows converts only to or from it.
std::string AnsiFromUtf8(std::string_view text) { return NarrowFromWide(CP_ACP, WideFromUtf8(text)); }

#pragma once

#include <string>
#include <string_view>

// The framework's own texts are UTF-8: file names, captions, messages and
// the strings of the resources, so that they may hold any character. Only
// what a control holds is exchanged in the ANSI code page (CWindow's
// GetWindowText and SetWindowText), as the program's texts are 8-bit.
// Windows takes the wide form.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// For a control: the characters that the code page lacks become its default character.
std::string AnsiFromUtf8(std::string_view text);

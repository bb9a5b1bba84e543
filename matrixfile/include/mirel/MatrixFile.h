#pragma once

#include <string>
#include <string_view>

#include "mirel/ScoreMatrix.h"

// Substitution matrices of the user's own, read from a file or from its text.
namespace mirel {

// Reads a substitution matrix from the text file at path into matrix, which
// is first set to all zeros; entries the file does not set stay 0. Returns
// whether the file was valid. Not valid: the file cannot be opened or read (a
// folder, for instance), the header gives no column but row entries follow, a
// row begins with a character that is no symbol, or a number field holds no
// integer (which also ends the reading; what was stored before it stays). The
// file is opened read-only and closed before returning.
//
// Format: lines that begin with "#" at the start of the file are comments.
// The first line after them lists the column symbols ("A" to "Z" except J, O
// and U, and "*"; at most 27, repeats allowed; other characters ignored).
// Every further entry is a row symbol followed by one integer per column,
// separated by any white space including line breaks; the rest of the line
// after the last number is skipped. Carriage returns count as white space,
// so files with CR LF line ends read the same on every platform.
bool ReadMatrixFile(const std::string& path, ScoreMatrix& matrix);

// The same for the text of such a file.
bool ReadMatrixText(std::string_view text, ScoreMatrix& matrix);

}  // namespace mirel

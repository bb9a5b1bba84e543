#pragma once

#include <string>
#include <string_view>

// SVG elements as text. Every look is given by presentation attributes, not
// by style sheets, which not every renderer reads.
namespace mirel::svg {

// Text for an SVG document: markup characters escaped, and bytes outside
// printable ASCII (which may not be valid UTF-8) shown as "?".
std::string Escape(std::string_view text);

// A number with at most two decimals, as SVG attributes take it.
std::string Number(double value);

// The attribute that fills a shape or text with the colour.
std::string Fill(std::string_view colour);

std::string Rect(double x, double y, double width, double height, std::string_view attributes);
std::string Line(double x1, double y1, double x2, double y2, std::string_view attributes);
std::string Text(double x, double y, std::string_view attributes, std::string_view content);
// points: "x,y x,y ...".
std::string Polyline(std::string_view points, std::string_view attributes);
// The document must declare the xlink namespace.
std::string Image(double x, double y, double width, double height, std::string_view href);

}  // namespace mirel::svg

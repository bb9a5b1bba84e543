/*
 * Builds SVG elements as strings, each ending in a line feed so that callers can append one after
 * another; coordinates go through Number, and only Text escapes its content, so attributes, points
 * and links must arrive ready for markup.
 */
#include "SvgElements.h"

#include <cmath>
#include <cstdio>

namespace mirel::svg {

std::string Escape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c >= 32 && c < 127 ? c : '?';
    }
  }
  return escaped;
}

std::string Number(double value) {
  char text[32];
  // The fixed two decimals put a point in front of the zeros to strip, which protects those of the
  // whole part: "100.00" becomes "100." and then "100".
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  // A small negative value such as -0.001 prints as "-0.00" and is stripped to "-0".
  return number == "-0" ? "0" : number;
}

std::string Fill(std::string_view colour) { return "fill=\"" + std::string(colour) + "\""; }

std::string Rect(double x, double y, double width, double height, std::string_view attributes) {
  return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" " + std::string(attributes) + "/>\n";
}

std::string Line(double x1, double y1, double x2, double y2, std::string_view attributes) {
  return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
         "\"" + (attributes.empty() ? "" : " ") + std::string(attributes) + "/>\n";
}

std::string Text(double x, double y, std::string_view attributes, std::string_view content) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"" + (attributes.empty() ? "" : " ") +
         std::string(attributes) + ">" + Escape(content) + "</text>\n";
}

std::string Polyline(std::string_view points, std::string_view attributes) {
  return "<polyline points=\"" + std::string(points) + "\" " + std::string(attributes) + "/>\n";
}

// The image is stretched to width and height, whatever its own proportions.
std::string Image(double x, double y, double width, double height, std::string_view href) {
  // Pixels stay sharp; xlink:href, which renderers of SVG 1.1 read too.
  return "<image x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" xlink:href=\"" +
         std::string(href) + "\"/>\n";
}

}  // namespace mirel::svg

/*
 * Turns the text of an SVG into plain boxes in canvas coordinates, so that tests can ask whether
 * drawn things collide. ReadSvgLayout walks the tags once from front to back and keeps a stack of
 * styles: an opening group pushes a changed copy of the current style, and a closing group pops
 * it. Attribute and Number look values up in a single tag's text. Tags must have double-quoted
 * attributes, each after a space, and no ">" inside a value.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// The places of what a picture of Mirel's draws, read back from its SVG:
// the canvas, every element's bounding box and every text's box, the text
// measured with a fixed width a character (digits 0.64 em, other characters
// 0.58 em in sans-serif, 10 % more in bold; 0.6 em in monospace) and from
// 0.78 em above its baseline to 0.22 em below. Reads the subset of SVG that
// the picture writes: groups that set font and a translation, and rect,
// line, polyline, polygon, circle, image and text elements.
namespace mirel::test {

struct Box {
  double left, top, right, bottom;
  std::string text;  // for a text's box

  // Boxes that touch or share no more than 0.01 do not count as overlapping: a right edge at 10
  // and a left edge at 9.995 pass. A line without height still overlaps a box that it runs
  // through.
  bool Overlaps(const Box& other) const {
    constexpr double kTolerance = 0.01;
    return left < other.right - kTolerance && other.left < right - kTolerance && top < other.bottom - kTolerance &&
           other.top < bottom - kTolerance;
  }
};

struct SvgLayout {
  double width = 0, height = 0;
  std::vector<Box> texts;
  std::vector<Box> shapes;
};

inline std::string Attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps "x" from matching inside "cx", and "width" inside "stroke-width".
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const std::size_t begin = at + key.size();
  return tag.substr(begin, tag.find('"', begin) - begin);
}

inline double Number(const std::string& tag, const std::string& name) {
  // A missing attribute reads as 0, which is also SVG's default for x and y.
  return std::strtod(Attribute(tag, name).c_str(), nullptr);
}

inline SvgLayout ReadSvgLayout(const std::string& svg) {
  struct Style {
    double x = 0, y = 0, fontSize = 16;
    bool bold = false, monospace = false;
    std::string anchor = "start";
  };
  SvgLayout layout;
  std::vector<Style> styles{Style{}};
  // Takes the style by value, so the parent's stays untouched, and attributes that the tag lacks
  // keep their inherited values. Translations add up through nested groups.
  const auto update = [](Style style, const std::string& tag) {
    if (!Attribute(tag, "font-size").empty()) style.fontSize = Number(tag, "font-size");
    if (!Attribute(tag, "font-weight").empty()) style.bold = Attribute(tag, "font-weight") == "bold";
    if (!Attribute(tag, "font-family").empty()) style.monospace = Attribute(tag, "font-family") == "monospace";
    if (!Attribute(tag, "text-anchor").empty()) style.anchor = Attribute(tag, "text-anchor");
    const std::string transform = Attribute(tag, "transform");
    if (transform.rfind("translate(", 0) == 0) {
      char* end = nullptr;
      // Skips the ten characters of "translate("; the second number starts one character after the
      // first ends.
      style.x += std::strtod(transform.c_str() + 10, &end);
      style.y += std::strtod(end + 1, nullptr);
    }
    return style;
  };
  const auto points = [&](const std::string& list, const Style& style) {
    // Starts inside out so that the first point sets all four edges: "0,5 10,2" gives left 0, top
    // 2, right 10, bottom 5. An empty list stays inside out and overlaps nothing.
    Box box{1e18, 1e18, -1e18, -1e18, ""};
    const char* at = list.c_str();
    for (char* end = nullptr;; at = end) {
      const double x = std::strtod(at, &end);
      if (end == at) break;
      const double y = std::strtod(end + 1, &end);
      box = {std::min(box.left, x + style.x), std::min(box.top, y + style.y), std::max(box.right, x + style.x),
             std::max(box.bottom, y + style.y), ""};
    }
    return box;
  };
  for (std::size_t open = svg.find('<'); open != std::string::npos; open = svg.find('<', open + 1)) {
    const std::size_t close = svg.find('>', open);
    const std::string tag = svg.substr(open, close - open + 1);
    // Searching from index 2 steps over the slash of a closing tag, so "</g>" yields "/g" and
    // "<g>" yields "g".
    const std::string name = tag.substr(1, tag.find_first_of(" />", 2) - 1);
    // Pushing or popping can invalidate this reference, so a branch must be done with it before it
    // changes the stack.
    const Style& style = styles.back();
    if (name == "svg") {
      layout.width = Number(tag, "width");
      layout.height = Number(tag, "height");
    } else if (name == "g") {
      styles.push_back(update(style, tag));
    } else if (name == "/g") {
      styles.pop_back();
    } else if (name == "text") {
      const Style own = update(style, tag);
      const std::size_t end = svg.find("</text>", close);
      std::string content = svg.substr(close + 1, end - close - 1);
      double ems = 0;
      for (std::size_t k = 0; k < content.size(); ++k) {
        // An entity such as "&amp;" counts as one character: the index jumps to its semicolon,
        // which is then measured.
        if (content[k] == '&') k = content.find(';', k);
        ems += own.monospace ? 0.6 : content[k] >= '0' && content[k] <= '9' ? 0.64 : 0.58;
      }
      // For "12" at size 10 this gives 2 * 0.64 * 10 = 12.8, or 14.08 in bold. Centred on x = 100,
      // the plain text spans 93.6 to 106.4.
      const double width = ems * own.fontSize * (own.bold && !own.monospace ? 1.1 : 1.0);
      const double x = Number(tag, "x") + own.x;
      const double y = Number(tag, "y") + own.y;
      const double left = own.anchor == "middle" ? x - width / 2 : own.anchor == "end" ? x - width : x;
      layout.texts.push_back(
          {left, y - 0.78 * own.fontSize, left + width, y + 0.22 * own.fontSize, std::move(content)});
    } else if (name == "rect" && Attribute(tag, "width").find('%') == std::string::npos) {
      // Rectangles with a percentage width are left out, since their numbers are not in canvas
      // units.
      const double x = Number(tag, "x") + style.x, y = Number(tag, "y") + style.y;
      layout.shapes.push_back({x, y, x + Number(tag, "width"), y + Number(tag, "height"), ""});
    } else if (name == "image") {
      const double x = Number(tag, "x") + style.x, y = Number(tag, "y") + style.y;
      layout.shapes.push_back({x, y, x + Number(tag, "width"), y + Number(tag, "height"), ""});
    } else if (name == "line") {
      layout.shapes.push_back(points(
          Attribute(tag, "x1") + "," + Attribute(tag, "y1") + " " + Attribute(tag, "x2") + "," + Attribute(tag, "y2"),
          style));
    } else if (name == "polyline" || name == "polygon") {
      layout.shapes.push_back(points(Attribute(tag, "points"), style));
    } else if (name == "circle") {
      const double x = Number(tag, "cx") + style.x, y = Number(tag, "cy") + style.y, r = Number(tag, "r");
      layout.shapes.push_back({x - r, y - r, x + r, y + r, ""});
    }
  }
  return layout;
}

}  // namespace mirel::test

// The white header band every window of the program shows at its top: title, description
// line and the product logo on the right.
#pragma once

#include <tuple>

class QBoxLayout;
class QFrame;
class QLabel;
class QWidget;

namespace brixel {

struct HeaderBand {
  QFrame* panelHeader = nullptr;
  QLabel* lblTitle = nullptr;        // "Brixel 3.0", bold 10 point
  QLabel* lblDescription = nullptr;  // one line below the title
  QLabel* logo = nullptr;            // 75 x 55, right-aligned

  // For std::tie into a window's own members.
  std::tuple<QFrame*, QLabel*, QLabel*, QLabel*> Parts() const { return {panelHeader, lblTitle, lblDescription, logo}; }
};

// Builds the 57-pixel band with empty texts; `logo_name` is the logo's object name
// ("Image1" in most windows, "Image2" in the photo editor).
HeaderBand MakeHeaderBand(QWidget* parent, const char* logo_name);

// The same band added to the top of `layout`, the window's outer layout.
HeaderBand AddHeaderBand(QWidget* window, QBoxLayout* layout, const char* logo_name);

}  // namespace brixel

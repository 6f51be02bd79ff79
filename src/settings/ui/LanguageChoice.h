// The language choice of the settings window: which language the windows speak, each
// language named in itself, or the desktop's language; the choice takes effect at the next
// start, as the part says beneath it.
#pragma once

#include <QWidget>
#include <string>

class QComboBox;
class QLabel;

namespace brixel {

class LanguageChoice : public QWidget {
  Q_OBJECT

 public:
  explicit LanguageChoice(QWidget* parent);

  // Shows the stored Language value; one the program does not have shows as the desktop's
  // language, which is what a start would use.
  void ShowSetting(const std::string& language);
  // The value to store: a language code, or empty to follow the desktop.
  std::string Setting() const;

 private:
  QComboBox* language_combo_ = nullptr;  // cmbTaal
  QLabel* next_start_note_ = nullptr;    // lblTaalVolgendeStart
};

}  // namespace brixel

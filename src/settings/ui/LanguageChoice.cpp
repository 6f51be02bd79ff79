// The settings window's language choice.
#include "settings/ui/LanguageChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/ChooseLanguage.h"
#include "common/ui/QtText.h"
#include "common/ui/Translations.h"

namespace brixel {

LanguageChoice::LanguageChoice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("panelTaal"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 0);
  layout->setSpacing(2);

  auto* row = new QHBoxLayout;
  language_combo_ = new QComboBox(this);
  language_combo_->setObjectName(QStringLiteral("cmbTaal"));
  // Each language in itself, so that a person who cannot read the current one still finds
  // their own; the desktop's language first, as the usual choice.
  language_combo_->addItem(tr("Taal van het systeem"), QString());
  for (const QString& language : AvailableLanguages()) language_combo_->addItem(LanguageNameInItself(language), language);
  // No accelerator: the window's other labels have none, and a label reads as its text.
  auto* label = new QLabel(tr("Taal"), this);
  label->setBuddy(language_combo_);
  row->addWidget(label);
  row->addWidget(language_combo_);
  row->addStretch(1);
  layout->addLayout(row);

  next_start_note_ = new QLabel(tr("Een andere taal geldt vanaf de volgende start van Brixel."), this);
  next_start_note_->setObjectName(QStringLiteral("lblTaalVolgendeStart"));
  next_start_note_->setWordWrap(true);
  language_combo_->setAccessibleDescription(next_start_note_->text());
  layout->addWidget(next_start_note_);
}

void LanguageChoice::ShowSetting(const std::string& language) {
  const int index = language_combo_->findData(MatchLanguage(FromUtf8(language), AvailableLanguages()));
  language_combo_->setCurrentIndex(index > 0 ? index : 0);
}

std::string LanguageChoice::Setting() const { return ToUtf8(language_combo_->currentData().toString()); }

}  // namespace brixel

// The list export window: kind, template, the generated lines and the clipboard copy.
#include "tools/ui/TFormExport.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "common/ui/CenterOnScreen.h"
#include "common/ui/HeaderBand.h"
#include "common/ui/QtText.h"
#include "tools/ListExport.h"

namespace brixel {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 544;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAccessibleName(caption);
  button->setAutoDefault(false);
  button->setMinimumSize(100, 27);
  return button;
}

}  // namespace

TFormExport::TFormExport(QList<ExportRow> rows, QWidget* owner) : QDialog(owner), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("FormExport"));
  setModal(true);
  BuildLayout();
  FormCreate();
  connect(comboSoort, &QComboBox::activated, this, [this] { comboSoortClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  CenterOnScreen(*this, owner);
}

void TFormExport::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  std::tie(panelHeader, lblTitle, lblDescription, Image1) = AddHeaderBand(this, layout, "Image1").Parts();

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 10, 12, 0);
  body->setSpacing(8);
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setTextFormat(Qt::PlainText);
  body->addWidget(lblStatus);

  auto* template_row = new QHBoxLayout;
  template_row->setSpacing(8);
  auto* lbl_soort = new QLabel(QStringLiteral("Soort"), this);
  lbl_soort->setObjectName(QStringLiteral("lblSoort"));
  comboSoort = new QComboBox(this);
  comboSoort->setObjectName(QStringLiteral("comboSoort"));
  comboSoort->setAccessibleName(QStringLiteral("Soort"));
  comboSoort->setEditable(false);
  for (std::string_view name : ExportKindNames()) comboSoort->addItem(FromUtf8(name));
  comboSoort->setMinimumWidth(130);
  lbl_soort->setBuddy(comboSoort);
  auto* lbl_script = new QLabel(QStringLiteral("Regel"), this);
  lbl_script->setObjectName(QStringLiteral("lblScript"));
  editScript = new QLineEdit(this);
  editScript->setObjectName(QStringLiteral("editScript"));
  editScript->setAccessibleName(QStringLiteral("Regel"));
  lbl_script->setBuddy(editScript);
  Button1 = MakeButton(this, "Button1", QStringLiteral("OK"));
  Button1->setMinimumWidth(75);
  template_row->addWidget(lbl_soort);
  template_row->addWidget(comboSoort);
  template_row->addSpacing(6);
  template_row->addWidget(lbl_script);
  template_row->addWidget(editScript, 1);
  template_row->addWidget(Button1);
  body->addLayout(template_row);

  memoExport = new QPlainTextEdit(this);
  memoExport->setObjectName(QStringLiteral("memoExport"));
  memoExport->setAccessibleName(QStringLiteral("Lijst"));
  memoExport->setReadOnly(true);
  memoExport->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoExport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(memoExport, 1);
  layout->addLayout(body, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(12, 8, 12, 10);
  bottom->addStretch(1);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Alles kopieeren"));
  btnClose = MakeButton(this, "btnClose", QStringLiteral("Sluiten"));
  bottom->addWidget(Button2);
  bottom->addWidget(btnClose);
  layout->addLayout(bottom);

  resize(kWidth, kHeight);
  setMinimumSize(420, 320);
}

void TFormExport::FormCreate() {
  setWindowTitle(QStringLiteral("Exporteren"));
  lblTitle->setText(QStringLiteral("Brixel 3.0"));
  lblDescription->setText(QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
  lblStatus->setText(QStringLiteral(
      "Hieronder kun je eenvoudig een lijst realiseren van alle foto's om bijv. op je website te plaatsen."));
  comboSoort->setCurrentIndex(static_cast<int>(ExportKind::Fotos));
  ShowTemplate(ExportKind::Fotos);
}

void TFormExport::ShowTemplate(ExportKind kind) {
  editScript->setText(FromUtf8(ExportTemplate(kind)));
  editScript->setCursorPosition(0);  // a long tag shows its beginning
}

void TFormExport::comboSoortClick() { ShowTemplate(ExportKindFromIndex(comboSoort->currentIndex())); }

void TFormExport::Button1Click() {
  const ExportKind kind = ExportKindFromIndex(comboSoort->currentIndex());
  const std::string template_text = ToUtf8(editScript->text());
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(rows_.size()));
  QStringList shown;
  for (const ExportRow& row : rows_) {
    lines_.push_back(ExportLine(template_text, kind, ToUtf8(row.folder), ToUtf8(row.file_name)));
    shown.push_back(FromUtf8(lines_.back()));
  }
  // One text for all lines: appending line by line would lay out the memo once per row.
  memoExport->setPlainText(shown.join(QLatin1Char('\n')));
}

void TFormExport::Button2Click() {
  // The whole list, selected as the user sees it copied; the clipboard gets the lines
  // joined with carriage return and line feed.
  memoExport->selectAll();
  QGuiApplication::clipboard()->setText(FromUtf8(ExportText(lines_)));
}

void TFormExport::btnCloseClick() { close(); }

}  // namespace brixel

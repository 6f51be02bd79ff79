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
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/ui/CenterOnScreen.h"
#include "common/ui/HeaderBand.h"
#include "common/ui/QtText.h"
#include "tools/ListExport.h"

namespace brixel {

namespace {

// The window's starting size. BuildLayout applies it and also sets a smaller minimum size.
constexpr int kWidth = 640;
constexpr int kHeight = 544;

// The kind list's entries as the person reads them, in the order of ExportKindNames();
// the kinds themselves go by their index.
constexpr const char* kKindCaptions[] = {
    QT_TRANSLATE_NOOP("brixel::TFormExport", "FOTOS"),
    QT_TRANSLATE_NOOP("brixel::TFormExport", "FOTOS + MAP"),
    QT_TRANSLATE_NOOP("brixel::TFormExport", "HTML"),
    QT_TRANSLATE_NOOP("brixel::TFormExport", "XML"),
};
// Keeps the captions and the kind names the same length, so each combo index maps onto an
// ExportKind through ExportKindFromIndex. remove_cvref strips the const reference that
// ExportKindNames returns.
static_assert(std::size(kKindCaptions) == std::tuple_size_v<std::remove_cvref_t<decltype(ExportKindNames())>>);

// With autoDefault off, no button becomes the dialog's default, so pressing Enter in the template
// field does not press OK or Close. The caption also serves as the accessible name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAccessibleName(caption);
  button->setAutoDefault(false);
  button->setMinimumSize(100, 27);
  return button;
}

}  // namespace

// The connections and FormCreate use the widget pointers that BuildLayout creates, so BuildLayout
// must run first.
TFormExport::TFormExport(QList<ExportRow> rows, QWidget* owner) : QDialog(owner), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("FormExport"));
  setModal(true);
  BuildLayout();
  FormCreate();
  // activated fires only when the user makes a choice, not for FormCreate's setCurrentIndex.
  // Choosing a kind replaces whatever the user has typed in the template field.
  connect(kind_combo_, &QComboBox::activated, this, [this] { comboSoortClick(); });
  connect(generate_button_, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(copy_all_button_, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(close_button_, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  // The dialog is placed relative to its owner window.
  CenterOnScreen(*this, owner);
}

void TFormExport::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The header band's four parts are unpacked into their members in the order that Parts() gives
  // them.
  std::tie(header_band_, title_label_, description_label_, logo_label_) = AddHeaderBand(this, layout, "Image1").Parts();

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 10, 12, 0);
  body->setSpacing(8);
  explanation_label_ = new QLabel(this);
  explanation_label_->setObjectName(QStringLiteral("lblStatus"));
  explanation_label_->setWordWrap(true);
  // Plain text, so the explanation is never read as rich text.
  explanation_label_->setTextFormat(Qt::PlainText);
  body->addWidget(explanation_label_);

  auto* template_row = new QHBoxLayout;
  template_row->setSpacing(8);
  auto* lbl_soort = new QLabel(tr("Soort"), this);
  lbl_soort->setObjectName(QStringLiteral("lblSoort"));
  kind_combo_ = new QComboBox(this);
  kind_combo_->setObjectName(QStringLiteral("comboSoort"));
  kind_combo_->setAccessibleName(tr("Soort"));
  kind_combo_->setEditable(false);
  // tr() looks up each caption under this class's context "brixel::TFormExport", the same context
  // that QT_TRANSLATE_NOOP marked it with.
  for (const char* caption : kKindCaptions) kind_combo_->addItem(tr(caption));
  kind_combo_->setMinimumWidth(130);
  lbl_soort->setBuddy(kind_combo_);
  auto* lbl_script = new QLabel(tr("Regel"), this);
  lbl_script->setObjectName(QStringLiteral("lblScript"));
  line_template_edit_ = new QLineEdit(this);
  line_template_edit_->setObjectName(QStringLiteral("editScript"));
  line_template_edit_->setAccessibleName(tr("Regel"));
  lbl_script->setBuddy(line_template_edit_);
  generate_button_ = MakeButton(this, "Button1", tr("OK"));
  generate_button_->setMinimumWidth(75);
  template_row->addWidget(lbl_soort);
  template_row->addWidget(kind_combo_);
  template_row->addSpacing(6);
  template_row->addWidget(lbl_script);
  template_row->addWidget(line_template_edit_, 1);
  template_row->addWidget(generate_button_);
  body->addLayout(template_row);

  list_memo_ = new QPlainTextEdit(this);
  list_memo_->setObjectName(QStringLiteral("memoExport"));
  list_memo_->setAccessibleName(tr("Lijst"));
  list_memo_->setReadOnly(true);
  // No wrapping, so each generated line shows as one row, however long.
  list_memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  list_memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(list_memo_, 1);
  layout->addLayout(body, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(12, 8, 12, 10);
  bottom->addStretch(1);
  copy_all_button_ = MakeButton(this, "Button2", tr("Alles kopieeren"));
  close_button_ = MakeButton(this, "btnClose", tr("Sluiten"));
  bottom->addWidget(copy_all_button_);
  bottom->addWidget(close_button_);
  layout->addLayout(bottom);

  resize(kWidth, kHeight);
  setMinimumSize(420, 320);
}

void TFormExport::FormCreate() {
  setWindowTitle(tr("Exporteren"));
  title_label_->setText(QStringLiteral("Brixel 3.0"));
  description_label_->setText(tr("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
  explanation_label_->setText(tr(
      "Hieronder kun je eenvoudig een lijst realiseren van alle foto's om bijv. op je website te plaatsen."));
  // The Fotos item and its template are shown from the start, so OK works before any kind is
  // chosen.
  kind_combo_->setCurrentIndex(static_cast<int>(ExportKind::Fotos));
  ShowTemplate(ExportKind::Fotos);
}

void TFormExport::ShowTemplate(ExportKind kind) {
  line_template_edit_->setText(FromUtf8(ExportTemplate(kind)));
  line_template_edit_->setCursorPosition(0);  // a long tag shows its beginning
}

// The default template for the chosen kind replaces the field's text, including any edits the user
// has made.
void TFormExport::comboSoortClick() { ShowTemplate(ExportKindFromIndex(kind_combo_->currentIndex())); }

// The template is taken from the field as it stands, so a user-edited template is used instead of
// the kind's default. Every row gives one line, in list order.
void TFormExport::Button1Click() {
  const ExportKind kind = ExportKindFromIndex(kind_combo_->currentIndex());
  const std::string template_text = ToUtf8(line_template_edit_->text());
  // lines_ is rebuilt on every press, so a later copy always gets the latest generation. Before
  // the first press it is empty, and the copy puts empty text on the clipboard.
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(rows_.size()));
  QStringList shown;
  for (const ExportRow& row : rows_) {
    lines_.push_back(ExportLine(template_text, kind, ToUtf8(row.folder), ToUtf8(row.file_name)));
    // shown holds the same lines as Qt strings for the memo, while lines_ keeps the UTF-8 text for
    // the clipboard.
    shown.push_back(FromUtf8(lines_.back()));
  }
  // One text for all lines: appending line by line would lay out the memo once per row.
  list_memo_->setPlainText(shown.join(QLatin1Char('\n')));
}

void TFormExport::Button2Click() {
  // The whole list, selected as the user sees it copied; the clipboard gets the lines
  // joined with carriage return and line feed.
  list_memo_->selectAll();
  // The copy comes from lines_, not from the memo's text. The two differ only in their line
  // separator.
  QGuiApplication::clipboard()->setText(FromUtf8(ExportText(lines_)));
}

// close() hides the dialog.
void TFormExport::btnCloseClick() { close(); }

}  // namespace brixel

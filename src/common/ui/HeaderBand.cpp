// The white header band every window of the program shows at its top.
#include "common/ui/HeaderBand.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace brixel {

// Builds the frame, then lays out two stacked labels that take all spare width, with the
// fixed-size logo at the right. The four pointers returned are owned by `parent` through Qt's
// parent chain, and the caller fills in the label texts.
HeaderBand MakeHeaderBand(QWidget* parent, const char* logo_name) {
  HeaderBand band;
  band.panelHeader = new QFrame(parent);
  band.panelHeader->setObjectName(QStringLiteral("panelHeader"));
  band.panelHeader->setAccessibleName(QCoreApplication::translate("brixel::HeaderBand", "Kop"));
  band.panelHeader->setFrameShape(QFrame::NoFrame);
  // The logo is 55 px tall and the layout adds a 1 px margin above and below it, so 55 + 1 + 1 =
  // 57 fits exactly.
  band.panelHeader->setFixedHeight(57);
  band.panelHeader->setAutoFillBackground(true);
  QPalette pal = band.panelHeader->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  band.panelHeader->setPalette(pal);
  // A hairline under the white band separates it from the window's face colour.
  band.panelHeader->setStyleSheet(
      QStringLiteral("QFrame#panelHeader { background: white; border-bottom: 1px solid #c8c8c8; }"));

  // Margins are 14 left, 1 top, 10 right and 1 bottom.
  auto* layout = new QHBoxLayout(band.panelHeader);
  layout->setContentsMargins(14, 1, 10, 1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  band.lblTitle = new QLabel(band.panelHeader);
  // The labels get no accessible name: a screen reader reads their text.
  band.lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont title_font = band.lblTitle->font();
  title_font.setPointSize(10);
  title_font.setBold(true);
  band.lblTitle->setFont(title_font);
  band.lblDescription = new QLabel(band.panelHeader);
  band.lblDescription->setObjectName(QStringLiteral("lblDescription"));
  QFont description_font = band.lblDescription->font();
  description_font.setPointSize(8);
  band.lblDescription->setFont(description_font);
  // The stretches above and below the labels centre the title and description vertically in the
  // band.
  texts->addStretch(1);
  texts->addWidget(band.lblTitle);
  texts->addWidget(band.lblDescription);
  texts->addStretch(1);
  // Stretch factor 1 gives the texts all the spare width, which pushes the logo to the right edge.
  layout->addLayout(texts, 1);

  band.logo = new QLabel(band.panelHeader);
  band.logo->setObjectName(QLatin1String(logo_name));
  band.logo->setAccessibleName(QCoreApplication::translate("brixel::HeaderBand", "Brixel logo"));
  band.logo->setFixedSize(75, 55);
  band.logo->setPixmap(QPixmap(QStringLiteral(":/art/logo.png")));
  // The picture is drawn at 75 x 55 whatever its own pixel size.
  band.logo->setScaledContents(true);
  layout->addWidget(band.logo, 0, Qt::AlignRight | Qt::AlignVCenter);
  return band;
}

// addWidget appends, so the band is only at the top when this is called before anything else is
// added to `layout`.
HeaderBand AddHeaderBand(QWidget* window, QBoxLayout* layout, const char* logo_name) {
  HeaderBand band = MakeHeaderBand(window, logo_name);
  layout->addWidget(band.panelHeader);
  return band;
}

}  // namespace brixel

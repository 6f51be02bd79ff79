// The step-3 page of the main window (the result list with its preview and buttons) and
// its context menu PopupMenu2. The handlers are connected by their own groups.
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/TFormMain.h"
#include "app/TFormMainWidgets.h"
#include "common/ui/PhotoPreview.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

// Builds the page from left to right: the fixed strip in Panel13, then Panel4, which takes all
// spare width and frames the title above Panel16. Panel16 holds the result list and a side column
// with the preview and buttons. It assigns ListView3 and Image322, which BuildPopupMenu2
// dereferences, so this method has to run first.
QWidget* TFormMain::BuildStep3Page() {
  auto* page = Named(new QWidget, "Notebook1Page1", QStringLiteral("Stap 3: Overzicht aangepaste foto's"));
  auto* page_layout = new QHBoxLayout(page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  page_layout->setSpacing(0);

  Panel13 = Named(new QWidget(page), "Panel13", QStringLiteral("Fotostrook"));
  auto* panel13_layout = new QVBoxLayout(Panel13);
  panel13_layout->setContentsMargins(0, 0, 0, 0);
  Panel19 = MakeBlackStrip(Panel13, "Panel19", "Image323", QStringLiteral(":/art/strip-step3.png"), &Image323);
  panel13_layout->addWidget(Panel19);
  // Without a stretch factor the strip keeps its own width, while Panel4 below gets factor 1 and
  // absorbs any resize of the window.
  page_layout->addWidget(Panel13);

  Panel4 = Named(new QWidget(page), "Panel4", QStringLiteral("Paginarand"));
  auto* panel4_layout = new QVBoxLayout(Panel4);
  panel4_layout->setContentsMargins(10, 10, 10, 10);
  Panel14 = Named(new QFrame(Panel4), "Panel14", QStringLiteral("Overzicht"));
  static_cast<QFrame*>(Panel14)->setFrameShape(QFrame::StyledPanel);
  auto* panel14_layout = new QVBoxLayout(Panel14);
  panel14_layout->setContentsMargins(10, 10, 10, 10);
  panel14_layout->setSpacing(8);
  panel4_layout->addWidget(Panel14);
  page_layout->addWidget(Panel4, 1);

  lblTitleStap3 = Named(new QLabel(QStringLiteral("Stap 3: Overzicht aangepaste foto's"), Panel14), "lblTitleStap3",
                        QStringLiteral("Stap 3: Overzicht aangepaste foto's"));
  // The title copies the inherited font and only changes it: bold and one point larger, so a
  // 9-point default becomes 10 points.
  QFont title_font = lblTitleStap3->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() + 1);
  lblTitleStap3->setFont(title_font);
  panel14_layout->addWidget(lblTitleStap3);

  Panel16 = Named(new QWidget(Panel14), "Panel16", QStringLiteral("Aangepaste foto's"));
  auto* panel16_layout = new QHBoxLayout(Panel16);
  panel16_layout->setContentsMargins(0, 0, 0, 0);
  panel16_layout->setSpacing(10);
  ListView3 = Named(new QTreeWidget(Panel16), "ListView3", QStringLiteral("Aangepaste foto's"));
  ConfigurePhotoList(ListView3, true);
  // With the custom policy the list emits customContextMenuRequested instead of showing a menu of
  // its own; BuildPopupMenu2 connects that signal to PopupMenu2.
  ListView3->setContextMenuPolicy(Qt::CustomContextMenu);
  panel16_layout->addWidget(ListView3, 1);

  auto* side = new QVBoxLayout;
  side->setSpacing(6);
  Panel15 = Named(new QFrame(Panel16), "Panel15", QStringLiteral("Voorbeeld"));
  Panel15->setFrameShape(QFrame::StyledPanel);
  // The frame never resizes: after the 2-pixel margins the preview always gets 196 by 146 pixels,
  // whatever size the photo has.
  Panel15->setFixedSize(200, 150);
  auto* panel15_layout = new QVBoxLayout(Panel15);
  panel15_layout->setContentsMargins(2, 2, 2, 2);
  Image322 = Named(new PhotoPreview(PhotoPreview::ScaleMode::Stretch, Panel15), "Image322",
                   QStringLiteral("Voorbeeld van de aangepaste foto"));
  Image322->setContextMenuPolicy(Qt::CustomContextMenu);
  panel15_layout->addWidget(Image322);
  side->addWidget(Panel15);
  auto* picture_buttons = new QHBoxLayout;
  // Both picture buttons start enabled here; WireStep3 later holds them disabled until their menu
  // entries are marked available.
  SpeedButton8 = MakeIconButton(Panel16, "SpeedButton8", QStringLiteral("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  SpeedButton9 = MakeIconButton(Panel16, "SpeedButton9", QStringLiteral("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  picture_buttons->addWidget(SpeedButton8);
  picture_buttons->addWidget(SpeedButton9);
  picture_buttons->addStretch(1);
  side->addLayout(picture_buttons);
  // The captions end in a space; the loop below trims it for the accessible name, so "Map openen "
  // is announced as "Map openen".
  btnMapOpenen = MakeButton(Panel16, "btnMapOpenen", QStringLiteral("Map openen "), QStringLiteral(":/icons/folder-open.png"));
  btnExtra = MakeButton(Panel16, "btnExtra", QStringLiteral("Opties >"), QStringLiteral(":/icons/options.png"));
  btnMailen = MakeButton(Panel16, "btnMailen", QStringLiteral("Foto's mailen "), QStringLiteral(":/icons/mail.png"));
  btnUploaden = MakeButton(Panel16, "btnUploaden", QStringLiteral("Foto's uploaden "), QStringLiteral(":/icons/upload.png"));
  for (QPushButton* b : {btnMapOpenen, btnExtra, btnMailen, btnUploaden}) {
    b->setAccessibleName(b->text().trimmed());
    // Left-aligned text with an 8-pixel indent keeps the icons of the four stacked buttons in one
    // column.
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
    side->addWidget(b);
  }
  // The stretch after the last button keeps the column packed at the top when the list grows
  // taller than it.
  side->addStretch(1);
  panel16_layout->addLayout(side);
  // Factor 1 gives Panel16 all the height left under the title.
  panel14_layout->addWidget(Panel16, 1);
  return page;
}

// The menu lists its entries in the order they are added here. It needs ListView3 and Image322 to
// exist already. WireStep3 later disables the entries of later work.
void TFormMain::BuildPopupMenu2() {
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  PopupMenu2->setAccessibleName(QStringLiteral("Menu aangepaste foto's"));
  // Separators get object names like every other entry, so each one can be found by its name.
  auto separator = [this](const char* name) {
    QAction* s = PopupMenu2->addSeparator();
    s->setObjectName(QLatin1String(name));
    return s;
  };
  Maplinkkopieeren1 = MakeAction(PopupMenu2, "Maplinkkopieeren1", QStringLiteral("Map link kopieeren"), QStringLiteral(":/icons/copy.png"));
  Bestandsnaamwijzigen2 = MakeAction(PopupMenu2, "Bestandsnaamwijzigen2", QStringLiteral("Bestandsnaam wijzigen"), QString());
  // F2, F5 and F9 work only because the loop below adds each action to the list and the preview.
  // An action that sits only in a menu that is not open never receives its shortcut.
  Bestandsnaamwijzigen2->setShortcut(QKeySequence(Qt::Key_F2));
  N3 = separator("N3");
  Allesselecteren1 = MakeAction(PopupMenu2, "Allesselecteren1", QStringLiteral("Alle regels aanvinken"), QString());
  Selectiesverwijderen1 = MakeAction(PopupMenu2, "Selectiesverwijderen1", QStringLiteral("Alle regels uitvinken"), QString());
  FTPLine = separator("FTPLine");
  Emailinstellingen1 = MakeAction(PopupMenu2, "Emailinstellingen1", QStringLiteral("Email gegevens instellen"), QStringLiteral(":/icons/mail.png"));
  FTPgegevensinstellen = MakeAction(PopupMenu2, "FTPgegevensinstellen", QStringLiteral("FTP gegevens instellen"), QStringLiteral(":/icons/upload.png"));
  N4 = separator("N4");
  Roteren90graden = MakeAction(PopupMenu2, "Roteren90graden", QStringLiteral("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  Roteren90graden->setShortcut(QKeySequence(Qt::Key_F5));
  Afbeeldingbewerken1 = MakeAction(PopupMenu2, "Afbeeldingbewerken1", QStringLiteral("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  Afbeeldingbewerken1->setShortcut(QKeySequence(Qt::Key_F9));
  N2 = separator("N2");
  Fotosexporteren1 = MakeAction(PopupMenu2, "Fotosexporteren1", QStringLiteral("Foto's exporteren..."), QString());
  Mapopenen1 = MakeAction(PopupMenu2, "Mapopenen1", QStringLiteral("Map openen"), QStringLiteral(":/icons/folder-open.png"));
  // The shortcuts act while the result list or its preview has the focus.
  for (QAction* action : PopupMenu2->actions()) {
    // Separators carry no command, so they are added to neither widget.
    if (action->isSeparator()) continue;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The same action added to both widgets still triggers once per key press, because only the
    // widget that has the focus matches the shortcut context.
    ListView3->addAction(action);
    Image322->addAction(action);
  }
  // The menu pops up over the result list and its preview.
  connect(ListView3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(ListView3->viewport()->mapToGlobal(pos)); });
  // The preview maps the position from its own coordinates, while the list maps it through its
  // viewport: a scroll area reports context-menu positions in viewport coordinates.
  connect(Image322, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(Image322->mapToGlobal(pos)); });
}

}  // namespace brixel
